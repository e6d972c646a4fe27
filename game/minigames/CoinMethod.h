#pragma once
// One coin: a start coin dragged into the machine's slot, or a big reward coin tapped in
// the coin rain. Each coin counts once.
#include "engine/core/Behaviour.h"
#include "engine/core/Sprite.h"

namespace engine {
class Collider3D;
}

class CoinMethod : public engine::Behaviour {
  BW_COMPONENT(CoinMethod)
 public:
  engine::SpriteRef _CoinTrun;  // the coin seen edge-on, sliding through the slot
  // A reward coin: a press collects it (ours; a start coin is dragged instead).
  bool tapToCollect = false;

  CoinMethod();
  void OnTriggerEnter(engine::Collider3D* other) override;
  void OnMouseDown() override {
    if (tapToCollect) OnClickCoin();
  }
  void OnClickCoin();
  engine::Routine OnClickCoinRoutine();
  engine::Routine DestroyCoinAndGenerateSmallOne();
  void _DisablePopUp();

  bool counted() const { return counted_; }

 private:
  bool counted_ = false;
};

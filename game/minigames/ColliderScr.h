#pragma once
// On a toy: when a released toy reaches the bottom of the prize chute it is taken away
// (and the board learns what was won).
#include "engine/core/Behaviour.h"

namespace engine {
class Collider3D;
}

class ColliderScr : public engine::Behaviour {
  BW_COMPONENT(ColliderScr)
 public:
  void OnTriggerEnter(engine::Collider3D* other) override;

 private:
  bool taken_ = false;
};

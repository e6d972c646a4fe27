#pragma once
// The water hose nozzle ("Tools2/WaterHose/Nozzle"). This holds the switching on and off
// the wash controller relies on; the spraying and the hose chain come with the tool.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Sprite.h"

class WaterHose : public engine::Behaviour {
  BW_COMPONENT(WaterHose)
 public:
  WaterHose();

  // The drawn hose: sprites of every object tagged "T2", shown and hidden together.
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesCompressor;
  bool bEnableDrag = true;
  bool bDrag = false;
  // Dirt patches still on the vehicle, "Dirt1,Dirt3," (read by the tutorial hand).
  std::string LeftToBeCleaned;

  void Start() override;
  void Activate();
  void Deactivate();
  void SetVisible(bool visible);
  // True when the first hose sprite exists and is shown (the hose is in hand).
  bool InUse() const;

 private:
  engine::Routine DeactivateWaterHose();
  void EnableCollider(bool on);
};

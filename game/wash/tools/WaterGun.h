#pragma once
// The water gun ("Tools2/Compressor/WaterGun"), whose parent is the compressor. This holds
// the switching the wash controller relies on; aiming and stains come with the tool.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Sprite.h"

class WaterGun : public engine::Behaviour {
  BW_COMPONENT(WaterGun)
 public:
  WaterGun();

  // The drawn gun hose: sprites of every object tagged "T1".
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesCompressor;
  bool bEnableDrag = true;
  bool bDrag = false;
  // Stains still on the vehicle, "stain1,stain2," (read by the tutorial hand).
  std::string LeftToBeCleaned;

  void Start() override;
  void Activate();
  void Deactivate();
  void SetVisible(bool visible);
  bool InUse() const;

 private:
  engine::Routine DeactivateWaterHose();
};

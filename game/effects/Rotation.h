#pragma once
// A slow turn to the right (20 degrees a second) that lasts a good twelve minutes: sun
// rays, a glow behind a prize.
#include "engine/core/Behaviour.h"

class Rotation : public engine::Behaviour {
  BW_COMPONENT(Rotation)
 public:
  void Start() override;
};

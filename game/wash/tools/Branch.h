#pragma once
// A branch on the vehicle ("CAR/Branches/branchN"). Once cut it hops up a little, then
// tumbles off the bottom of the screen and is removed.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class Branch : public engine::Behaviour {
  BW_COMPONENT(Branch)
 public:
  // Its own rect, taken when it starts (a transform lives as long as its object).
  engine::Transform* rect = nullptr;
  bool bCut = false;
  // Pixels per physics step on the vehicle's canvas.
  float speedx = 1, speedy = 1;
  float gravity = -0.2f;

  void Start() override;
  void FixedUpdate() override;
};

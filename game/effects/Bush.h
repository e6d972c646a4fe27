#pragma once
// A bush by the road that rushes past the driving vehicle (7 units a second to the
// left) and comes round again from the right.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Bush : public engine::Behaviour {
  BW_COMPONENT(Bush)
 public:
  float speed = 0;
  engine::Vec3 move{0, 0, 0};

  void Start() override;
  void Update() override;
};

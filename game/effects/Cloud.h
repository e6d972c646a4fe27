#pragma once
// A cloud that drifts left at its own pace (1.0 to 1.9 units a second, in tenths,
// picked when it starts) and comes round again from the right.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Cloud : public engine::Behaviour {
  BW_COMPONENT(Cloud)
 public:
  float speed = 0;
  engine::Vec3 move{0, 0, 0};

  void Start() override;
  void Update() override;
};

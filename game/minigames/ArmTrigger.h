#pragma once
// Put on a caught toy: each closing arm stops where it meets the toy, and once both
// hold it the toy gives up its physics body and rides with the claw.
#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
}

class ArmTrigger : public engine::Behaviour {
  BW_COMPONENT(ArmTrigger)
 public:
  int count = 0;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

#pragma once
// Turns to the right for ever, 45 degrees a second: three whole turns, then again from
// where it began (so the restart never shows).
#include "engine/core/Behaviour.h"

class LoopRotate : public engine::Behaviour {
  BW_COMPONENT(LoopRotate)
 public:
  void Start() override;
};

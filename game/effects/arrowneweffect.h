#pragma once
// An arrow that bobs towards the lower left of where it started and back, for ever
// (it points at something down there).
#include "engine/core/Behaviour.h"

class arrowneweffect : public engine::Behaviour {
  BW_COMPONENT(arrowneweffect)
 public:
  void Start() override;
};

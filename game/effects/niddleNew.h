#pragma once
// A gentler needle: three degrees either way, for ever.
#include "engine/core/Behaviour.h"

class niddleNew : public engine::Behaviour {
  BW_COMPONENT(niddleNew)
 public:
  void Start() override;
};

#pragma once
// A head that nods: a slow tilt of one degree either way, for ever.
#include "engine/core/Behaviour.h"

class headEffect : public engine::Behaviour {
  BW_COMPONENT(headEffect)
 public:
  void Start() override;
};

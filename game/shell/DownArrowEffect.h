#pragma once
// Bobs its object a little below where it started, back and forth for ever.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class DownArrowEffect : public engine::Behaviour {
  BW_COMPONENT(DownArrowEffect)
 public:
  void Start() override;
};

#pragma once
// A crane arm that sways three degrees either way, once a second, for ever.
#include "engine/core/Behaviour.h"

class CranEffect : public engine::Behaviour {
  BW_COMPONENT(CranEffect)
 public:
  void Start() override;
};

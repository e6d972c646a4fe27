#pragma once
// Button target: back to the scene at build position 0.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BackHome : public engine::Behaviour {
  BW_COMPONENT(BackHome)
 public:
  BackHome();
  void LoadHome();
};

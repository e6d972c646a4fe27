#pragma once
// Button target: opens the intro splash.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class IntroLoading : public engine::Behaviour {
  BW_COMPONENT(IntroLoading)
 public:
  IntroLoading();
  void LoadSpashScreen();
};

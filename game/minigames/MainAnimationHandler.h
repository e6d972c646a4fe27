#pragma once
// Switches the look of the mascot "DodedCharacter" (called from its walk's events).
#include "engine/core/Behaviour.h"

class MainAnimationHandler : public engine::Behaviour {
  BW_COMPONENT(MainAnimationHandler)

 public:
  MainAnimationHandler();
  // Hides pose 4 and shows pose 5.
  void Enable_Normal_Doded();
};

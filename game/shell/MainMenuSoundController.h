#pragma once
// Keeps the home scene's music object alive across scene loads once it starts.
#include "engine/core/Behaviour.h"

class MainMenuSoundController : public engine::Behaviour {
  BW_COMPONENT(MainMenuSoundController)

 public:
  void Start() override;
};

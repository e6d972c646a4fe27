#pragma once
// Keeps its music object alive across scene loads once it starts.
#include "engine/core/Behaviour.h"

class BgSoundScript : public engine::Behaviour {
  BW_COMPONENT(BgSoundScript)

 public:
  void Start() override;
};

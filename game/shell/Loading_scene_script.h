#pragma once
// The short loading scene before the wash: keeps the screen awake and opens "Gameplay"
// a second after it starts.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Loading_scene_script : public engine::Behaviour {
  BW_COMPONENT(Loading_scene_script)
 public:
  void Start() override;

 private:
  engine::Routine LoadGameplay();
};

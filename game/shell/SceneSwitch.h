#pragma once
// Turns sounds on and moves on to the scene at build position 1 after `time` seconds.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class SceneSwitch : public engine::Behaviour {
  BW_COMPONENT(SceneSwitch)
 public:
  SceneSwitch();
  float time = 3;

  void Start() override;

 private:
  void LoadNext();
};

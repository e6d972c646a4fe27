#pragma once
// Eyelids that blink: the picture shows for about half a second, hides for one to two
// seconds, for ever, from the moment the object shows. Works on a sprite or a UI image.
#include "engine/core/Behaviour.h"

class Eye_Blinking : public engine::Behaviour {
  BW_COMPONENT(Eye_Blinking)
 public:
  void OnEnable() override;

 private:
  engine::Routine Blink();
};

#pragma once
// A general move request other behaviours and animations can make: moves the object
// named `gameobjectname` to (X, Y) over `time` after `delaytime`, with an ease by name,
// and sends `oncompltefunction` to `obj` when it arrives. An unknown object is skipped.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class MoveTo : public engine::Behaviour {
  BW_COMPONENT(MoveTo)
 public:
  void Moveto(const std::string& gameobjectname, float X, float Y, float time, float delaytime,
              const std::string& easingEffect, const std::string& oncompltefunction, engine::GameObject* obj);
};

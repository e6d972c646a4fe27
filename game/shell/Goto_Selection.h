#pragma once
// Button target: on to the vehicle selection "SelectCar".
#include "engine/core/Behaviour.h"

class Goto_Selection : public engine::Behaviour {
  BW_COMPONENT(Goto_Selection)

 public:
  Goto_Selection();
  void GoToSelection();
};

#pragma once
// The wheel brush ("Tools/WheelBrush"). The tutorial hand reads what is left to do;
// dragging and measuring come with the tool.
#include <string>

#include "engine/core/Behaviour.h"

class WheelBrush : public engine::Behaviour {
  BW_COMPONENT(WheelBrush)
 public:
  bool bEnableDrag = true;
  bool bDrag = false;
  // Wheel dirt still to brush, as object names separated by commas ("WheelDirt01,").
  std::string LeftToBeCleaned;
};

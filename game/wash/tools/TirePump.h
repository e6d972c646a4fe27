#pragma once
// The tyre pump ("Tools/TirePump"). The controller puts it away with "DisableTirePump";
// the tutorial hand reads the tyres still to inflate. Pumping comes with the tool.
#include <string>

#include "engine/core/Behaviour.h"

class TirePump : public engine::Behaviour {
  BW_COMPONENT(TirePump)
 public:
  TirePump();

  bool bEnableDrag = true;
  bool bDrag = false;
  bool bPumping = false;
  // Tyres still flat, as object names separated by commas ("Wheel1,Wheel2,").
  std::string LeftToBeCleaned;

  void DisableTirePump();
};

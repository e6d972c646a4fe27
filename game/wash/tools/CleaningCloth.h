#pragma once
// The wax cloth ("Tools/CleaningCloth"). The tutorial hand reads what is left to do;
// dragging and measuring come with the tool.
#include <string>

#include "engine/core/Behaviour.h"

class CleaningCloth : public engine::Behaviour {
  BW_COMPONENT(CleaningCloth)
 public:
  bool bEnableDrag = true;
  bool bDrag = false;
  // Wax spots still to rub, as object names separated by commas ("Wax1,Wax2,").
  std::string LeftToBeCleaned;
};

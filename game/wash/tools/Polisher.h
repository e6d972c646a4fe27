#pragma once
// The polisher ("Tools/Polisher"). The tutorial hand reads what is left to do;
// dragging and measuring come with the tool.
#include <string>

#include "engine/core/Behaviour.h"

class Polisher : public engine::Behaviour {
  BW_COMPONENT(Polisher)
 public:
  bool bEnableDrag = true;
  bool bDrag = false;
  // Waxed spots still to polish, as object names separated by commas ("Wax1,Wax2,").
  std::string LeftToBeCleaned;
};

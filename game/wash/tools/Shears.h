#pragma once
// The shears ("Tools/Shears"). The tutorial hand reads the branches left to cut;
// cutting comes with the tool.
#include <string>

#include "engine/core/Behaviour.h"

class Shears : public engine::Behaviour {
  BW_COMPONENT(Shears)
 public:
  bool bEnableDrag = true;
  bool bDrag = false;
  // Branches still on the vehicle, as object names separated by commas ("branch1,branch4,").
  std::string BranchesToCut;
};

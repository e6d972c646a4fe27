#pragma once
// Lines up the tool buttons left in a row: the plan removes some buttons, and the rest
// close ranks, centred, so the row never shows holes.
#include "engine/core/Behaviour.h"

class ToolButtonsRow : public engine::Behaviour {
  BW_COMPONENT(ToolButtonsRow)
 public:
  // Centre-to-centre distance of two buttons, in the row's pixels.
  float spacing = 210;

  void LateUpdate() override { Arrange(); }
  void Arrange();
};

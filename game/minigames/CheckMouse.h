#pragma once
// The claw's control pad: while a finger holds it, the claw controller steers toward
// the handle zone under the finger.
#include "engine/core/Behaviour.h"

class CheckMouse : public engine::Behaviour {
  BW_COMPONENT(CheckMouse)
 public:
  bool Mouse_Down = false;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnDisable() override { Mouse_Down = false; }
};

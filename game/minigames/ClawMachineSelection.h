#pragma once
// The claw machines' lobby ("ClawMachineSelection"): a tap on an open machine sets the
// loading scene's destination and opens the balloon game; a locked machine asks the
// machine shop instead.
#include "engine/core/Behaviour.h"

class ClawMachineSelection : public engine::Behaviour {
  BW_COMPONENT(ClawMachineSelection)

 public:
  ClawMachineSelection();
  void Start() override;

  void OnClickMachine(int index);
  // The back key and the home button: back to the mini-games.
  void btnBackClick();

 private:
  bool leaving_ = false;
};

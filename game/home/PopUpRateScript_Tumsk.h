#pragma once
// The store button of a rate panel: a click, then the store page after the grown-ups' check.
#include "engine/core/Behaviour.h"

class PopUpRateScript_Tumsk : public engine::Behaviour {
  BW_COMPONENT(PopUpRateScript_Tumsk)

 public:
  PopUpRateScript_Tumsk();
  void GoingToStore();
};

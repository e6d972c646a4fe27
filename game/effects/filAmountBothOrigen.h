#pragma once
// A two-layer bar that fills and empties for ever: its own image fills from one end
// while its first child's image grows behind it; once full, its own image empties
// towards the other end and leaves the child's showing. The child only ever grows and
// stays full once it is.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class filAmountBothOrigen : public engine::Behaviour {
  BW_COMPONENT(filAmountBothOrigen)
 public:
  bool b_start = false;  // false while filling, true while emptying

  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::Image> own_;
  engine::Ref<engine::Image> child_;
};

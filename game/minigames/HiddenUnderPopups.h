#pragma once
// A pointing hand of the claw machine that steps out of sight while a popup is open: the
// popup brings its own hint, and one hand at a time is what a child can follow. Only the
// picture goes, so whatever switches the hand on and off keeps doing so unchanged.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class HiddenUnderPopups : public engine::Behaviour {
  BW_COMPONENT(HiddenUnderPopups)
 public:
  std::vector<engine::Ref<engine::GameObject>> popups;

  void LateUpdate() override;
  void OnDisable() override;
};

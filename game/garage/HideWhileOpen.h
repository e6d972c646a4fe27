#pragma once
// Sits on a panel that brings its own copy of something the screen under it already
// shows (the garage's money badge over the wash's coin counter): while the panel is open
// the one underneath is switched off, so it cannot show faintly through, and it comes
// back as it was when the panel closes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class HideWhileOpen : public engine::Behaviour {
  BW_COMPONENT(HideWhileOpen)
 public:
  std::vector<engine::Ref<engine::GameObject>> hidden;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> switchedOff_;
};

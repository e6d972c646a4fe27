#pragma once
// Shows its picture fully, then lets it fade away (a little every frame, about three
// seconds) and hides the object when it is gone.
#include "engine/core/Behaviour.h"

class fadindscript : public engine::Behaviour {
  BW_COMPONENT(fadindscript)
 public:
  bool fg = false;

  void OnEnable() override;
  void Update() override;
};

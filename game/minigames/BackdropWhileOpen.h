#pragma once
// The dark backdrop of a popup that springs open by scaling: the backdrop is a sibling
// under the popup, not its child, so it covers the whole screen from the first frame to
// the last instead of growing and shrinking with the popup. It is on exactly while the
// popup is.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BackdropWhileOpen : public engine::Behaviour {
  BW_COMPONENT(BackdropWhileOpen)
 public:
  engine::Ref<engine::GameObject> backdrop;

  void OnEnable() override;
  void OnDisable() override;
};

#pragma once
// The rinse counter on the hose's spray objects. For now it only carries the
// task-complete event the wash controller listens to while it is active.
#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

class bubblesChang : public engine::Behaviour {
  BW_COMPONENT(bubblesChang)
 public:
  // Raised when the rinse layer finishes its task.
  static engine::UIEvent<> Tools_setting;
  static engine::Ref<bubblesChang> ins;
};

#pragma once
// Keeps screen-space canvases over the camera view: before input is handled each frame
// and again before drawing, so a moved camera never leaves the UI behind.
#include "engine/core/Engine.h"

namespace engine {

class UISystem : public EngineSystem {
 public:
  static UISystem& Get();  // created and registered on first use
  const char* SystemName() const override { return "UI"; }
  int Order() const override { return -100; }  // before the event system
  void PreUpdate() override;
  void LateUpdate() override;
};

}  // namespace engine

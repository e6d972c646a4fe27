#pragma once
// The fuel pump ("GasPump"). The controller only puts it away through the message
// "DisableGasPump"; dragging and tanking come with the tool.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class GasPump : public engine::Behaviour {
  BW_COMPONENT(GasPump)
 public:
  GasPump();

  bool bEnableDrag = true;
  bool bDrag = false;
  bool bTanking = false;
  engine::Ref<engine::GameObject> Nozzle;
  engine::Ref<engine::GameObject> NozzleMask;

  // Back to free and hidden, from any state.
  void DisableGasPump();
};

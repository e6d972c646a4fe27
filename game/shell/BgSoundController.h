#pragma once
// Background music holder that survives scene loads; only the first one lives, a later
// copy (the scene loaded again) removes its own object.
#include "engine/core/Behaviour.h"

class BgSoundController : public engine::Behaviour {
  BW_COMPONENT(BgSoundController)

 public:
  static engine::Ref<BgSoundController> instance;
  void Awake() override;
};

#pragma once
// A loading card kept for a native ad; it hides itself as soon as its scene starts.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class LoadScreenWithNativeAd_Ume : public engine::Behaviour {
  BW_COMPONENT(LoadScreenWithNativeAd_Ume)
 public:
  void Start() override { gameObject()->SetActive(false); }
};

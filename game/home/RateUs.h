#pragma once
// The home's "rate us" panel: its store button and its close button (which hides `oth`).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class RateUs : public engine::Behaviour {
  BW_COMPONENT(RateUs)

 public:
  RateUs();

  engine::Ref<engine::GameObject> oth;

  void RemapRefs(const engine::CloneMap& m) override;
  void GoingToStore();
  void HideAllPanel();
};

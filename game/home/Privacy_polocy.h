#pragma once
// The privacy notice for grown-ups shown on the first home visit, until it is answered
// ("privacy" = 1). While it shows, the home's buttons wait; "later" and "visit the
// website" (after the grown-ups' check) both answer it and give the buttons back.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Privacy_polocy : public engine::Behaviour {
  BW_COMPONENT(Privacy_polocy)

 public:
  Privacy_polocy();

  std::vector<engine::Ref<engine::GameObject>> Buttons;
  // The "visit the website" button: shown only when a privacy address is set.
  engine::Ref<engine::GameObject> websiteButton;

  void Awake() override;
  void Start() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void Later();
  void vist_website();

 private:
  void Answered();
  void BackPressed();
};

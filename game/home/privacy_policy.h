#pragma once
// The privacy popup the grown-ups' corner of the home opens: "accept" ("PrivacyPolicy" =
// 1) and "visit the website" (after the grown-ups' check; offered only when a privacy
// address is set).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class privacy_policy : public engine::Behaviour {
  BW_COMPONENT(privacy_policy)

 public:
  privacy_policy();

  engine::Ref<engine::GameObject> websiteButton;
  // When true the popup hides itself once accepted (a notice); the home's popup opened
  // from its button stays available.
  bool hideWhenAccepted = false;

  void Start() override;
  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void AcceptOurPrivacyPolicy();
  void VisitWebsite();
};

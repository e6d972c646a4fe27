#pragma once
// Keeps the wash's tool rows clear of the advertisement strip: while a banner shows at
// the bottom of the screen (family mode off), the rows, their shelf and their stars sit
// higher, and they drop back when it goes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BannerClearance : public engine::Behaviour {
  BW_COMPONENT(BannerClearance)
 public:
  // How far the rows rise (reference px) while the banner shows.
  static constexpr float kLift = 100;
  // The banner's root object, as the house ad provider names it.
  static constexpr const char* kBannerName = "HouseBanner";

  // A row to lift; its current place is the place without a banner.
  void Add(engine::GameObject* row);
  bool lifted() const { return lifted_; }

  void Update() override;

 private:
  struct Row {
    engine::Ref<engine::GameObject> obj;
    float baseY = 0;
  };
  static constexpr float kSearchEvery = 0.25f;  // s, while no banner was ever made
  std::vector<Row> rows_;
  engine::Ref<engine::GameObject> banner_;
  float searchIn_ = 0;
  bool lifted_ = false;
};

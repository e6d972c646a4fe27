#pragma once
// Keeps the wash's tool rows clear of the advertisement strip: while the house banner
// shows at the foot of the screen (family mode off), the rows, their shelf and their
// stars sit higher, and they drop back when it goes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BannerClearance : public engine::Behaviour {
  BW_COMPONENT(BannerClearance)
 public:
  // How far the rows rise (reference px) while the banner shows.
  static constexpr float kLift = 100;

  // A row to lift; its current place is the place without a banner.
  void Add(engine::GameObject* row);
  bool lifted() const { return lifted_; }

  void Update() override;

 private:
  struct Row {
    engine::Ref<engine::GameObject> obj;
    float baseY = 0;
  };
  std::vector<Row> rows_;
  bool lifted_ = false;
};

#pragma once
// The road of the test drive: four background pictures side by side slide left, and the
// one that leaves on the left is put back at the right end, so the road never ends.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class ScrollBackground : public engine::Behaviour {
  BW_COMPONENT(ScrollBackground)
 public:
  // Four pictures in a row, left to right, one width apart; the first starts off-screen.
  std::vector<engine::Ref<engine::GameObject>> BG;
  engine::Vec3 leftLimit{0, 0, 0};
  engine::Vec3 offset{0, 0, 0};
  float speed = 4;
  engine::Vec3 move{0, 0, 0};
  // Three looks of the road; one is picked per drive.
  std::vector<std::string> spritesTestDriveBG;
  engine::Vec2 spriteSize{1920, 1080};
  engine::Ref<engine::GameObject> Bushes;

  void Awake() override;
  void Start() override;
  void Update() override;
};

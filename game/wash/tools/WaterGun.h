#pragma once
// The water gun ("Tools2/Compressor/WaterGun", tool id "04"), a pressure washer on its
// own hose chain hanging from the compressor. While its trigger is held the spray point
// "splash2" is tested every 0.5 s against the stains; a stain in reach fades away and
// earns a star. Markers ("StainNew1".."5") show the stains still to hit while aiming.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "game/kit/FingerDrag.h"

class WaterGun : public engine::Behaviour, public FingerDrag::Tool {
  BW_COMPONENT(WaterGun)
 public:
  WaterGun();

  // The hose chain: its fixed first segment and the segment at the gun.
  engine::Ref<engine::GameObject> StartSegment, EndSegment;
  int startSegmentNo = 3;
  int segmentCount = 30;
  engine::Vec3 offset{-0.08f, 0, 0};
  // Stains still on the vehicle, "stain1,stain2," (read by the tutorial hand).
  std::string LeftToBeCleaned;
  // The drawn gun and hose: sprites of every object tagged "T1", shown and hidden together.
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesCompressor;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> splash2;
  bool bStain1 = false, bStain2 = false, bStain3 = false, bStain4 = false, bStain5 = false;
  engine::Ref<engine::GameObject> Stain1, Stain2, Stain3, Stain4, Stain5;
  float distance = 0.5f;
  engine::Vec3 destinationPos{0, 0, 0};
  engine::Vec3 difVelocity{0, 0, 0};
  float maxSpeed = 20, minSpeed = 5;

  void Awake() override;
  void Start() override;
  void Update() override;
  FingerDrag& drag();
  bool OnTake(FingerDrag&) override;
  void OnScrub(FingerDrag&, engine::Vec3 at) override;
  void OnLetGo(FingerDrag&, std::optional<engine::Vec3> settle) override;

  void Activate();
  void Deactivate();
  void SetVisible(bool visible);
  // True when the first gun sprite exists and is shown (the gun is in hand).
  bool InUse() const;

  void TestClean();

  bool* StainFlag(int n);
  engine::GameObject* Stain(int n) const;

 private:
  engine::Routine DeactivateWaterHose();
  engine::Routine HideStain(engine::Ref<engine::GameObject> stain);
  void BuildHose();
  void CollectSprites();
  bool handedOver_ = false;  // Activate came, no deactivation since
};

#pragma once
// The water hose nozzle ("Tools2/WaterHose/Nozzle"). The finger drags the nozzle, which
// follows at a limited speed and pulls the hose, a chain of physics segments built from
// StartSegment when the tool starts. While pressed, a water sheet rises over the vehicle
// and every 0.3 s the spot under the spray is tested for dirt: a patch hit four times is
// washed off and earns one star.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"
#include "game/kit/FingerDrag.h"

class WaterHose : public engine::Behaviour, public FingerDrag::Tool {
  BW_COMPONENT(WaterHose)
 public:
  WaterHose();

  // ---- scene data ----
  // Fixed first segment at the tap: rigid body, hinge, LimitRotation, SegmentDistanceScale.
  engine::Ref<engine::GameObject> StartSegment;
  // Segment at the nozzle end; its hinge is tied to the last built segment.
  engine::Ref<engine::GameObject> EndSegment;
  int startSegmentNo = 3;
  int segmentCount = 30;
  // World offset of each built segment from the previous one.
  engine::Vec3 offset{0.08f, 0, 0};
  // The splash in front of the nozzle; its circle trigger is on only while spraying.
  engine::Ref<engine::GameObject> spalch;

  // ---- state ----
  // The drawn hose: sprites of every object tagged "T2", shown and hidden together.
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesCompressor;
  float washedPercent = 0;
  engine::PointerEventData pointerData;
  bool stopAnim = false;
  // Bool parameter "clean" is true while spraying.
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> testPos;
  int dirt1Status = 0, dirt2Status = 0, dirt3Status = 0, dirt4Status = 0, dirt5Status = 0;
  // Dirt patches still on the vehicle, "Dirt1,Dirt3," (read by the tutorial hand).
  std::string LeftToBeCleaned = "Dirt1,Dirt2,Dirt3,Dirt4,Dirt5,";
  engine::Vec3 destinationPos{0, 0, 0};
  engine::Vec3 difVelocity{0, 0, 0};
  float maxSpeed = 9, minSpeed = 5;
  // The water sheet over the vehicle ("CAR/MaskWater/Water") and its rect.
  engine::Ref<engine::Image> Water;
  engine::Ref<engine::GameObject> WaterTR;
  // Drops flying from the nozzle while spraying (a "Spray" child of the nozzle).
  engine::Ref<engine::ParticleSystem> spray;

  void Awake() override;
  void Start() override;
  void RemapRefs(const engine::CloneMap& m) override;
  void Update() override;
  FingerDrag& drag();
  bool OnTake(FingerDrag&) override;
  void OnScrub(FingerDrag&, engine::Vec3 at) override;
  void OnLetGo(FingerDrag&, std::optional<engine::Vec3> settle) override;

  void Activate();
  void Deactivate();
  void SetVisible(bool visible);
  // True when the first hose sprite exists and is shown (the hose is in hand).
  bool InUse() const;

  // Named repeating calls.
  void WashWithWater();
  void TestClean();

  // The nozzle's "clean" animation: the water jet shows while spraying.
  static std::shared_ptr<engine::AnimatorController> BuildController();

 private:
  engine::Routine HideWater();
  engine::Routine DeactivateWaterHose();
  engine::Routine VibrationLoop();
  engine::Routine DirtWash(std::string name);
  void BuildHose();
  void EnableCollider(bool on);
  void SetSplashTrigger(bool on);
  void SetSpray(bool on);
  int* StatusOf(const std::string& name);

  bool shown_ = false;  // the hose sprites are shown
};

// Hose geometry shared by the builders: the length of one link (also the builder's
// `offset`) and the thickness of the drawn hose, in world units.
inline constexpr float kHoseLink = 0.4f;
inline constexpr float kHoseThickness = 0.3f;


#pragma once
// The wheel brush ("Tools/WheelBrush", tool id "05"). Dragged over a wheel, every hit on
// the wheel's mud ring sprays its dirt particles, fades the mud and is reported to the
// controller (which hands out the stars); the eighth hit on a wheel scrubs the mud off.
// While the brush is out, arrows "Arrow1".."Arrow3" point at the wheels that still have mud.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "game/kit/FingerDrag.h"

class WheelBrush : public engine::Behaviour, public FingerDrag::Tool {
  BW_COMPONENT(WheelBrush)
 public:
  WheelBrush();

  static bool bWheelBrushEnabled;

  // A scrub run is going on; hits meanwhile are ignored.
  bool bCleaning = false;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ParticleSystem> psDirt1, psDirt2, psDirt3;
  // Hits on each wheel's mud: 0 for a muddy wheel, 7 for a wheel without mud, 8 when clean.
  int dirtWheel1Status = 0, dirtWheel2Status = 0, dirtWheel3Status = 0;
  engine::PointerEventData pointerData;
  // Wheels still muddy, "Wheel1,Wheel2,": read by the tutorial hand.
  std::string LeftToBeCleaned;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  FingerDrag& drag();
  bool OnTake(FingerDrag&) override;
  void OnScrub(FingerDrag&, engine::Vec3 at) override;
  void OnLetGo(FingerDrag&, std::optional<engine::Vec3> settle) override;

  void TestWheel();

  int* DirtStatus(int wheelNo);
  engine::ParticleSystem* Dirt(int wheelNo) const;

 private:
  engine::Routine Scrub(engine::Ref<engine::GameObject> dirt);
  void StopDirt();
  void PlaceArrows(bool dragging);
  int Status(int wheelNo) const;
  // The wheel's mud is still on it to be scrubbed.
  bool StillMuddy(int wheelNo) const;

  engine::Ref<engine::GameObject> dirt_[3], arrow_[3];
};

#pragma once
// The tyre pump ("Tools/TirePump", tool id "10"). Brought near a valve it snaps on and
// pumps that tyre stroke by stroke: the wheel rises, the flat-tyre bulge shrinks and the
// controller hears of each stroke. Eight strokes fill a tyre and let the pump go by
// itself; dragging it while it pumps pulls it off early (the tyre keeps its strokes).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "game/kit/FingerDrag.h"

class TirePump : public engine::Behaviour, public FingerDrag::Tool {
  BW_COMPONENT(TirePump)
 public:
  TirePump();

  bool bPumping = false;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> PumpTip;
  // The valves ("WheelN/Valwe") of the wheels the vehicle has.
  engine::Ref<engine::GameObject> Wheel1, Wheel2, Wheel3;
  // Strokes pumped into each tyre, 0..8.
  int Wheel1Inflated = 0, Wheel2Inflated = 0, Wheel3Inflated = 0;
  float wheelOffsetYScale = 0.5f;
  // Tyres still flat, "Wheel1,Wheel2,": read by the tutorial hand.
  std::string LeftToBeCleaned;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  FingerDrag& drag();
  bool OnTake(FingerDrag&) override;
  void OnScrub(FingerDrag&, engine::Vec3 at) override;
  void OnLetGo(FingerDrag&, std::optional<engine::Vec3> settle) override;

  void DisableTirePump();
  // Called by the stroke animation at each push of the handle.
  void PlayTireSound();

  int* Inflated(int wheelNo);

 private:
  engine::Routine StartP(engine::Ref<engine::GameObject> valve);
  engine::Routine InflateTyre(engine::Ref<engine::GameObject> wheel);
  engine::Routine Remove();
};

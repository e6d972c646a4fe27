#pragma once
// The shears ("Tools/Shears", tool id "02"). Held, they trail the finger and light up the
// branches; touching a branch they snap onto it and cut it off, one branch at a time.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "game/kit/FingerDrag.h"

class Branch;

class Shears : public engine::Behaviour, public FingerDrag::Tool {
  BW_COMPONENT(Shears)
 public:
  // No cut is going on.
  bool bEnableCut = true;
  engine::Ref<engine::Animator> anim;
  // Branches still on the vehicle, "branch1,branch4,": read by the tutorial hand.
  std::string BranchesToCut = "branch1,branch2,branch3,branch4,branch5,";
  // The blades sit this far left of and below the finger, so the child sees what is cut.
  engine::Vec3 offPos{1, 0.6f, 0};

  void Awake() override;
  void Start() override;
  // A branch of this vehicle still to cut.
  bool BranchLeft() const;
  void Update() override;
  // Put away mid-drag (the last branch finished the job): the glows go with them.
  void OnDisable() override { Highlights(false); }
  FingerDrag& drag();
  bool OnTake(FingerDrag&) override;
  void OnLetGo(FingerDrag&, std::optional<engine::Vec3> settle) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;

 private:
  engine::Routine CutBranch(engine::Ref<Branch> branch);
  static void Highlights(bool on);
};

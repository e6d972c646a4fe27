#pragma once
// The shears ("Tools/Shears", tool id "02"). Held, they trail the finger and light up the
// branches; touching a branch they snap onto it and cut it off, one branch at a time.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"

class Branch;

class Shears : public engine::Behaviour,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
  BW_COMPONENT(Shears)
 public:
  bool bEnableDrag = true;
  bool bDrag = false;
  // No cut is going on.
  bool bEnableCut = true;
  float x = 0, y = 0;
  engine::Ref<engine::Animator> anim;
  // Branches still on the vehicle, "branch1,branch4,": read by the tutorial hand.
  std::string BranchesToCut = "branch1,branch2,branch3,branch4,branch5,";
  // The blades sit this far left of and below the finger, so the child sees what is cut.
  engine::Vec3 offPos{1, 0.6f, 0};

  void Start() override;
  // A branch of this vehicle still to cut.
  bool BranchLeft() const;
  void Update() override;
  // Put away mid-drag (the last branch finished the job): the glows go with them.
  void OnDisable() override { Highlights(false); }
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;

 private:
  engine::Routine CutBranch(engine::Ref<Branch> branch);
  static void Highlights(bool on);
};

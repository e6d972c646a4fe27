#pragma once
// Keeps a hose segment near the tap pointing along the hose (160..200 degrees) and pulls
// it back onto its neighbour when the chain tears, so the hose leaves the tap cleanly.
#include "engine/core/Behaviour.h"
#include "engine/physics/Joint2D.h"

class LimitRotation : public engine::Behaviour {
  BW_COMPONENT(LimitRotation)
 public:
  // The segment's own hinge (taken when the segment starts).
  engine::Ref<engine::HingeJoint2D> hj;

  void Start() override;
  void RemapRefs(const engine::CloneMap& m) override { m.Remap(hj); }
  void FixedUpdate() override;
};

// World points of a hinge's two ends: on its own segment and on the body it is tied to.
// Measured from position and rotation only, so a segment stretched by
// SegmentDistanceScale still reports the true gap. False when the hinge is tied to nothing.
bool HingeEnds(const engine::HingeJoint2D& hj, engine::Vec2& own, engine::Vec2& other);

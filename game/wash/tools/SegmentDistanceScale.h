#pragma once
// Stretches a hose segment's picture along the hose when it is pulled away from its
// neighbour, so a fast drag never shows a gap in the hose.
#include "engine/core/Behaviour.h"
#include "engine/physics/Joint2D.h"

class SegmentDistanceScale : public engine::Behaviour {
  BW_COMPONENT(SegmentDistanceScale)
 public:
  // The segment's own hinge (taken when the segment starts).
  engine::Ref<engine::HingeJoint2D> hj;

  void Start() override;
  void RemapRefs(const engine::CloneMap& m) override { m.Remap(hj); }
  void Update() override;
  // The x scale for a gap of d world units between the segment and its neighbour.
  static float StretchFor(float d);
};

#include "game/wash/tools/SegmentDistanceScale.h"

#include "engine/core/GameObject.h"
#include "game/wash/tools/LimitRotation.h"

using namespace engine;

void SegmentDistanceScale::Start() {
  if (!hj) hj = gameObject()->GetComponent<HingeJoint2D>();
}

float SegmentDistanceScale::StretchFor(float d) {
  if (d > 0.3f) return 3.0f;
  if (d > 0.1f) return 10.0f * d;
  return 1.0f;
}

void SegmentDistanceScale::Update() {
  Vec2 own, other;
  // Before the joint exists its ends mean nothing, and the joint takes its anchors from
  // the segment as it is scaled then: wait for it.
  if (!hj || !hj->isBuilt() || !HingeEnds(*hj, own, other)) return;
  Vec3 want{StretchFor(Vec2::Distance(own, other)), 1, 1};
  // Rescaling rebuilds the segment's collider: only when the stretch changes.
  if (transform()->localScale() != want) transform()->SetLocalScale(want);
}

/*
 * Each physics step this clamps the object's z rotation to 160..200 degrees, then closes the gap
 * between the two ends of its hinge if it exceeds 0.1 units. The clamp goes first because turning
 * the object moves its own hinge end, so the gap is measured at the corrected angle.
 */
#include "game/wash/tools/LimitRotation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

Vec2 PointOn(const Transform* t, Vec2 local) {
  float a = t->eulerAngles().z * kDeg2Rad;
  float c = std::cos(a), s = std::sin(a);
  Vec3 p = t->position();
  return {p.x + c * local.x - s * local.y, p.y + s * local.x + c * local.y};
}

}  // namespace

bool HingeEnds(const HingeJoint2D& hj, Vec2& own, Vec2& other) {
  Rigidbody2D* body = hj.connectedBody();
  if (!body) return false;
  own = PointOn(hj.transform(), hj.anchor);
  other = PointOn(body->transform(), hj.connectedAnchor);
  return true;
}

void LimitRotation::Start() {
  if (!hj) hj = gameObject()->GetComponent<HingeJoint2D>();
}

void LimitRotation::FixedUpdate() {
  Transform* t = transform();
  Vec3 e = t->eulerAngles();
  // The physics world winds angles freely; compare them as 0..360.
  float z = mathf::Repeat360(e.z);
  // An angle of -170 reads as 190 and stays; 10 becomes 160 and 350 becomes 200.
  float limited = z > 200.0f ? 200.0f : (z < 160.0f ? 160.0f : z);
  if (limited != z) {
    t->SetEulerAngles({e.x, e.y, limited});
    // Held at the limit, not flung past it on the next step.
    if (auto* rb = gameObject()->GetComponent<Rigidbody2D>()) rb->SetAngularVelocity(0);
  }

  if (!hj) hj = gameObject()->GetComponent<HingeJoint2D>();
  Vec2 own, other;
  if (!hj || !hj->isBuilt() || !HingeEnds(*hj, own, other)) return;
  if (Vec2::Distance(own, other) > 0.1f) {
    Vec3 p = t->position();
    // Adding other - own to the position brings the object's hinge end onto the neighbour's, with
    // the rotation kept.
    t->SetPosition({p.x + other.x - own.x, p.y + other.y - own.y, p.z});
  }
}

// The "3D" bodies and colliders (a second world in the x-y plane).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::LocalShape;

physics_detail::BodySettings Rigidbody::Desired() const {
  physics_detail::BodySettings s;
  // There is no static choice here; gravity is a scale of 0 or 1, and of the rotations just the
  // one about z exists in the plane.
  s.type = isKinematic ? 1 : 2;
  s.gravityScale = useGravity ? 1.0f : 0.0f;
  s.linearDamping = std::max(drag, 0.0f);
  s.angularDamping = std::max(angularDrag, 0.0f);
  s.freezeX = HasFlag(constraints, RigidbodyConstraints::FreezePositionX);
  s.freezeY = HasFlag(constraints, RigidbodyConstraints::FreezePositionY);
  s.freezeRotation = HasFlag(constraints, RigidbodyConstraints::FreezeRotationZ);
  return s;
}

// Box2D knows x and y alone; z stays the transform's.
Vec3 Rigidbody::position() const {
  Vec2 p = BodyPosition();
  return {p.x, p.y, transform()->position().z};
}

// The z part is dropped. The two modes that disregard mass multiply by it first, and Box2D's
// division cancels it: with mass 3, a VelocityChange of (2, 0) is an impulse of (6, 0), which adds
// speed 2.
void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  Vec2 v = f.xy();
  switch (mode) {
    case ForceMode::Force: BodyForce(v, false); break;
    case ForceMode::Impulse: BodyForce(v, true); break;
    case ForceMode::VelocityChange: BodyForce(v * mass(), true); break;
    case ForceMode::Acceleration: BodyForce(v * mass(), false); break;
  }
}

physics_detail::FixtureParams Collider3D::Params() const {
  return {isTrigger, material.dynamicFriction, material.bounciness};
}

// Counts z too, unlike the base version: scale (1, 1, 4) makes a radius of 0.5 into 2.
float Collider3D::ScaleForRadius(Vec3 s) const {
  return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// The nearest rigidbody with a body wins, starting at the own object and going up.
Rigidbody* Collider3D::attachedRigidbody() const {
  for (const GameObject* g = gameObject(); g; g = g->parent())
    for (Rigidbody* rb : g->GetComponents<Rigidbody>())
      if (rb->hasBody()) return rb;
  return nullptr;
}

Bounds2D Collider3D::bounds() const {
  Vec2 lo, hi;
  BoundsOf(lo, hi);
  return {(lo + hi) * 0.5f, hi - lo};
}

bool Collider3D::OverlapPoint(Vec2 p) const { return TestPoint(p); }

// The box is flattened to its x-y outline, counter-clockwise from the lower left.
void BoxCollider::Geometry(std::vector<LocalShape>& out) const {
  Vec2 c = center.xy(), h = size.xy() * 0.5f;
  LocalShape s;
  s.kind = LocalShape::Polygon;
  s.points = {c + Vec2{-h.x, -h.y}, c + Vec2{h.x, -h.y}, c + Vec2{h.x, h.y}, c + Vec2{-h.x, h.y}};
  out.push_back(std::move(s));
}
// z of size and centre is left out: Geometry does not use it, so changing it needs no rebuild.
void BoxCollider::GeometryKey(physics_detail::KeyFloats& out) const {
  out.Add({center.x, center.y, size.x, size.y});
}

void SphereCollider::Geometry(std::vector<LocalShape>& out) const {
  LocalShape s;
  s.kind = LocalShape::Circle;
  s.center = center.xy();
  s.radius = radius;
  out.push_back(std::move(s));
}
void SphereCollider::GeometryKey(physics_detail::KeyFloats& out) const {
  out.Add({center.x, center.y, radius});
}

std::vector<Collider3D*> Physics3D::OverlapPointAll(Vec2 point) {
  std::vector<Collider3D*> out;
  // Without a 3D world the result is empty. The hits come in the order the query found them, not
  // by z.
  if (auto* w = physics_detail::Peek(physics_detail::Dim::Plane3D))
    for (PhysicsShape* s : w->QueryPoint(point)) out.push_back(static_cast<Collider3D*>(s));
  return out;
}

}  // namespace engine

#pragma once
// The "3D" physics: a separate world in the x-y plane for click targets, slots and
// bouncing objects. Works like the 2D world (bodies, static colliders that follow their
// transform, trigger contacts from shape overlap) with its own callbacks.
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody : public PhysicsBody {
  BW_COMPONENT(Rigidbody)
 public:
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0;
  float angularDrag = 0.05f;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  float mass() const { return storedMass_; }
  void SetMass(float m) { SetBodyMass(m); }
  Vec3 velocity() const { return Vec3(BodyVelocity()); }
  void SetVelocity(Vec3 v) { SetBodyVelocity(v.xy()); }
  Vec3 position() const;
  void MovePosition(Vec3 p) { MoveBody(p.xy()); }
  void AddForce(Vec3 f, ForceMode mode = ForceMode::Force);

 protected:
  physics_detail::Dim dim() const override { return physics_detail::Dim::Plane3D; }
  physics_detail::BodySettings Desired() const override;
};

class Collider3D : public PhysicsShape {
 public:
  bool isTrigger = false;
  PhysicMaterial material;

  Rigidbody* attachedRigidbody() const;
  Bounds2D bounds() const;  // in the x-y plane
  bool OverlapPoint(Vec2 worldPoint) const;
  void Refresh() { RebuildNow(); }

 protected:
  physics_detail::Dim dim() const override { return physics_detail::Dim::Plane3D; }
  physics_detail::FixtureParams Params() const override;
  float ScaleForRadius(Vec3 lossy) const override;
};

class BoxCollider : public Collider3D {
  BW_COMPONENT(BoxCollider)
 public:
  Vec3 size{1, 1, 1};
  Vec3 center{0, 0, 0};

 protected:
  void Geometry(std::vector<physics_detail::LocalShape>& out) const override;
  void GeometryKey(physics_detail::KeyFloats& out) const override;
};

class SphereCollider : public Collider3D {
  BW_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  Vec3 center{0, 0, 0};

 protected:
  void Geometry(std::vector<physics_detail::LocalShape>& out) const override;
  void GeometryKey(physics_detail::KeyFloats& out) const override;
};

class Physics3D {
 public:
  static Vec3 gravity;  // (0, -9.81, 0) at program start
  // Colliders under a point of the x-y plane (mouse picking).
  static std::vector<Collider3D*> OverlapPointAll(Vec2 point);
};

}  // namespace engine

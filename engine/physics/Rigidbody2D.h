#pragma once
// A body in the 2D physics world. Fields may be written at any time; they take effect
// at the next physics step. The body exists while the component is enabled on an
// active object; colliders on this object and its children attach to it.
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody2D : public PhysicsBody {
  BW_COMPONENT(Rigidbody2D)
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool simulated = true;
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool k) { bodyType = k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

  float mass() const { return storedMass_; }
  void SetMass(float m) { SetBodyMass(m); }
  Vec2 velocity() const { return BodyVelocity(); }
  void SetVelocity(Vec2 v) { SetBodyVelocity(v); }
  float angularVelocity() const { return BodyAngularVelocityDeg(); }  // degrees per second
  void SetAngularVelocity(float degPerSec) { SetBodyAngularVelocityDeg(degPerSec); }

  Vec2 position() const { return BodyPosition(); }
  float rotation() const { return BodyAngleDeg(); }
  // Moves through the next step (pushes what is in the way), then the velocity is restored.
  void MovePosition(Vec2 p) { MoveBody(p); }
  void MoveRotation(float deg) { MoveBodyRotation(deg); }
  void AddForce(Vec2 f, ForceMode2D mode = ForceMode2D::Force) { BodyForce(f, mode == ForceMode2D::Impulse); }
  void AddTorque(float t, ForceMode2D mode = ForceMode2D::Force) { BodyTorque(t, mode == ForceMode2D::Impulse); }

 protected:
  physics_detail::Dim dim() const override { return physics_detail::Dim::Plane2D; }
  physics_detail::BodySettings Desired() const override;
};

}  // namespace engine

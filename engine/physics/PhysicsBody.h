#pragma once
// Shared machinery of bodies and colliders for both physics worlds (the 2D world and
// the separate "3D" world in the x-y plane). Game code uses Rigidbody2D, Collider2D,
// Rigidbody, Collider3D and friends; these bases hold the Box2D handles.
//
// Handles are never copied: a cloned component starts without a body and builds its
// own when it is enabled.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;
class b2Joint;
struct b2Vec2;

namespace engine {

namespace physics_detail {
class World;
enum class Dim { Plane2D, Plane3D };

// What a body should look like; compared each step so plain field writes take effect.
struct BodySettings {
  int type = 2;  // b2BodyType: 0 static, 1 kinematic, 2 dynamic
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool enabled = true;
  bool freezeX = false, freezeY = false, freezeRotation = false;
  bool operator==(const BodySettings&) const = default;
};

// A shape of a collider in its object's local space (before scale and rotation).
struct LocalShape {
  enum Kind { Circle, Polygon, Edges } kind = Polygon;
  Vec2 center;              // circle
  float radius = 0;         // circle (scaled by the largest axis)
  std::vector<Vec2> points; // polygon outline or edge chain
};

// Fixture parameters that are not geometry.
struct FixtureParams {
  bool trigger = false;
  float friction = 0.4f;
  float restitution = 0;
  bool operator==(const FixtureParams&) const = default;
};

// The few numbers a collider or joint is built from, kept in place: they are listed again
// and compared at every step, so they never touch the heap. Compared number by number as
// floats (a NaN never matches, so it keeps asking for a rebuild).
class KeyFloats {
 public:
  static constexpr int kCapacity = 12;
  void clear() { n_ = 0; }
  void push_back(float f) {
    if (n_ < kCapacity) v_[n_] = f;
    ++n_;  // one too many never matches a list that fitted
  }
  void Add(std::initializer_list<float> fs) {
    for (float f : fs) push_back(f);
  }
  int size() const { return n_; }
  bool operator==(const KeyFloats& o) const {
    if (n_ != o.n_ || n_ > kCapacity) return false;
    for (int i = 0; i < n_; ++i)
      if (!(v_[i] == o.v_[i])) return false;
    return true;
  }

 private:
  float v_[kCapacity] = {};
  int n_ = 0;
};
}  // namespace physics_detail

// Base of Rigidbody2D and Rigidbody (internal).
class PhysicsBody : public Component {
 public:
  PhysicsBody() = default;
  PhysicsBody(const PhysicsBody& o);
  ~PhysicsBody() override;

  void OnEnable() override;
  void OnDisable() override;

  // Internal: the Box2D body while the component is enabled on an active object.
  b2Body* b2body() const;
  bool hasBody() const { return b2body() != nullptr; }

 protected:
  virtual physics_detail::Dim dim() const = 0;
  virtual physics_detail::BodySettings Desired() const = 0;

  float storedMass_ = 1;
  Vec2 storedVelocity_;
  float storedAngularVelocity_ = 0;  // radians per second

  Vec2 BodyPosition() const;
  float BodyAngleDeg() const;
  Vec2 BodyVelocity() const;
  void SetBodyVelocity(Vec2 v);
  float BodyAngularVelocityDeg() const;
  void SetBodyAngularVelocityDeg(float w);
  void SetBodyMass(float m);
  void MoveBody(Vec2 target);
  void MoveBodyRotation(float deg);
  void BodyForce(Vec2 f, bool impulse);
  void BodyTorque(float t, bool impulse);
  physics_detail::World& world() const;

 private:
  friend class physics_detail::World;
  friend class PhysicsShape;
  void CreateBody();
  void ApplySettings(const physics_detail::BodySettings& s);
  void ApplyMass();
  void SyncIn();
  void PreStep(float dt);
  void PostStep();

  b2Body* body_ = nullptr;
  physics_detail::World* reg_ = nullptr;  // the world it registered with
  unsigned epoch_ = 0;
  int slot_ = -1;
  bool pendingCreate_ = false;
  bool written_ = false;
  unsigned writtenVersion_ = 0;
  physics_detail::BodySettings applied_;
  Vec2 frozenPos_;
  bool movePending_ = false, rotatePending_ = false;
  Vec2 moveTarget_;
  float rotateTarget_ = 0;
  Vec2 savedVelocity_;
  float savedAngular_ = 0;
  bool restoreVelocity_ = false, restoreAngular_ = false;
  bool driveActive_ = false;
  Vec2 driveFrom_;
  float driveFromAngle_ = 0;
};

// Base of Collider2D and Collider3D (internal).
class PhysicsShape : public Component {
 public:
  PhysicsShape();
  PhysicsShape(const PhysicsShape& o);
  ~PhysicsShape() override;

  void OnEnable() override;
  void OnDisable() override;

  // Internal.
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  PhysicsBody* hostBody() const { return host_; }
  std::uint32_t id() const { return id_; }
  std::uint32_t incarnation() const { return incarnation_; }
  bool live() const { return !fixtures_.empty(); }
  bool triggerNow() const { return builtParams_.trigger; }
  // Asks for a rebuild at the next step (or query).
  void MarkDirty() { dirty_ = true; }

 protected:
  virtual physics_detail::Dim dim() const = 0;
  virtual void Geometry(std::vector<physics_detail::LocalShape>& out) const = 0;
  virtual physics_detail::FixtureParams Params() const = 0;
  // Numbers that describe the geometry; a change rebuilds the fixtures.
  virtual void GeometryKey(physics_detail::KeyFloats& out) const = 0;
  virtual float ScaleForRadius(Vec3 lossy) const;
  void BoundsOf(Vec2& lo, Vec2& hi) const;
  bool TestPoint(Vec2 p) const;
  physics_detail::World& world() const;
  void RebuildNow();

 private:
  friend class physics_detail::World;
  friend class PhysicsBody;
  void Rebuild();
  PhysicsBody* FindHost() const;
  void DropFixtures(bool destroyB2);
  void DropOwnBody();
  void Sync();
  void RelativeKey(physics_detail::KeyFloats& out) const;

  std::vector<b2Fixture*> fixtures_;
  b2Body* ownBody_ = nullptr;  // static body of a collider without a rigidbody
  PhysicsBody* host_ = nullptr;
  b2Body* hostB2_ = nullptr;
  physics_detail::World* reg_ = nullptr;
  unsigned epoch_ = 0;
  int slot_ = -1;
  bool dirty_ = true;
  bool registered_ = false;
  std::uint32_t id_ = 0;
  std::uint32_t incarnation_ = 0;
  unsigned seenVersion_ = 0;
  physics_detail::FixtureParams builtParams_;
  physics_detail::KeyFloats builtKey_;  // geometry fields
  physics_detail::KeyFloats builtRel_;  // world scale and placement on the host body
};

}  // namespace engine

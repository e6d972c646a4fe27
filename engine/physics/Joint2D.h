#pragma once
// Joints of the 2D world. A joint ties the Rigidbody2D on its own object to
// connectedBody (or to a fixed point of the world when none was given). It exists while
// the component is enabled; it is (re)built at the next physics step after it is
// enabled, its bodies appear, or its connection or anchors change.
// A joint without a body on its object, or tied to a body that was destroyed, is
// skipped with a logged warning.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsTypes.h"

class b2Joint;
class b2Body;

namespace engine {

class Rigidbody2D;
namespace physics_detail { class World; }

class Joint2D : public Component {
 public:
  Joint2D() = default;
  Joint2D(const Joint2D& o);
  ~Joint2D() override;

  Vec2 anchor{0, 0};           // in this object's local space
  Vec2 connectedAnchor{0, 0};  // in the connected body's local space (world space without one)
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;

  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  Rigidbody2D* attachedRigidbody() const;
  // True while the Box2D joint exists.
  bool isBuilt() const;

  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override;

  b2Joint* b2joint() const;  // internal

 protected:
  // Builds the Box2D joint between own (B for hinges) and other; nullptr on failure.
  virtual b2Joint* Build(physics_detail::World& w, b2Body* own, b2Body* other) = 0;
  virtual void RecreateKey(physics_detail::KeyFloats& out) const = 0;
  virtual void ApplyLive() {}
  Vec2 WorldAnchor() const;
  Vec2 WorldConnectedAnchor() const;  // from connectedAnchor
  void AutoConnectedAnchor(Vec2 worldPoint);
  b2Joint* joint_ = nullptr;

 private:
  friend class physics_detail::World;
  void Sync(physics_detail::World& w);
  void DropJoint(bool destroyB2);
  void Warn(int cause, const char* text);

  Ref<Rigidbody2D> connected_;
  bool connectedSet_ = false;
  unsigned epoch_ = 0;
  int slot_ = -1;
  bool dirty_ = true;
  unsigned attemptEpoch_ = ~0u;
  int warned_ = 0;
  physics_detail::KeyFloats builtKey_;
};

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 0;
};
struct JointMotor2D {
  float motorSpeed = 0;       // degrees per second
  float maxMotorTorque = 10000;
};

class HingeJoint2D : public Joint2D {
  BW_COMPONENT(HingeJoint2D)
 public:
  bool useLimits = false;
  JointAngleLimits2D limits;
  bool useMotor = false;
  JointMotor2D motor;
  // Rotation of this body relative to the connected one since the joint was built (degrees).
  float jointAngle() const;

 protected:
  b2Joint* Build(physics_detail::World& w, b2Body* own, b2Body* other) override;
  void RecreateKey(physics_detail::KeyFloats& out) const override;
  void ApplyLive() override;

 private:
  bool liveLimits_ = false, liveMotor_ = false;
  JointAngleLimits2D liveLimitValues_;
  JointMotor2D liveMotorValues_;
};

class DistanceJoint2D : public Joint2D {
  BW_COMPONENT(DistanceJoint2D)
 public:
  DistanceJoint2D() { autoConfigureConnectedAnchor = false; }
  float distance = 1;
  bool autoConfigureDistance = true;  // measure the distance when the joint is built
  bool maxDistanceOnly = false;       // a rope: only stretching is prevented

 protected:
  b2Joint* Build(physics_detail::World& w, b2Body* own, b2Body* other) override;
  void RecreateKey(physics_detail::KeyFloats& out) const override;
};

}  // namespace engine

#pragma once
// Internal: one Box2D world with the bookkeeping the components need (registered
// bodies, colliders and joints, trigger pairs, queued callbacks). Only the physics
// module includes this.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
class Joint2D;
namespace physics_detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

enum class EventKind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

struct Event {
  EventKind kind;
  Ref<PhysicsShape> a, b;
};

// Box2D's overlap test for two shapes (child 0 of each), answered from their cores where
// the answer is plain and by Box2D's own search where it is close.
bool ShapesOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb);

// The fixtures whose broad-phase boxes overlap a box, listed in the order
// b2BroadPhase::Query meets them. The trigger pass asks this once for every trigger
// fixture after a step, and in our worlds nearly every collider is a trigger: walking
// Box2D's tree for each of them reads the same few hundred scattered nodes again and
// again. Instead the tree is walked once (Take), its leaves' boxes kept in the walk's
// order, and each box compared with all of them in a row (Find). A walk that skips a
// subtree meets the remaining leaves in the same order as the whole walk, and with
// finite boxes every subtree holding an overlapping leaf overlaps too (a node's box is
// the exact union of its children's), so the list is the walk's list. Where that does
// not hold (a box that is not finite, a world too large for a row to pay), Find walks
// the tree as before.
class BroadPhaseRows {
 public:
  static constexpr int kMostRows = 256;
  // Forces the tree walk on (or back off), to compare the two.
  static void AlwaysWalk(bool on);

  struct Candidate {
    b2Fixture* fixture;
    int row;  // -1 when the tree was walked
  };

  void Take(const b2BroadPhase& bp);
  void Find(const b2AABB& box, std::vector<Candidate>& out) const;
  bool rows() const { return rows_; }
  // The box of a row's shape (child 0) where its body is now, worked out once a step.
  const b2AABB& ShapeBox(int row) const;

 private:
  const b2BroadPhase* bp_ = nullptr;
  bool rows_ = false;
  std::vector<float> lx_, ly_, ux_, uy_;
  std::vector<b2Fixture*> fixtures_;
  mutable std::vector<std::uint8_t> hits_;
  mutable std::vector<b2AABB> shapeBoxes_;
  mutable std::vector<std::uint8_t> shapeBoxKnown_;
};

class World : public b2ContactListener, public b2ContactFilter {
 public:
  explicit World(Dim d) : dim(d) {}
  ~World() override;

  const Dim dim;

  b2World* b2();  // created on first use
  bool exists() const { return world_ != nullptr; }
  unsigned epoch() const { return epoch_; }
  bool locked() const { return world_ && world_->IsLocked(); }
  void Destroy();  // frees the Box2D world; components notice through the epoch

  void AddBody(PhysicsBody* b);
  void RemoveBody(PhysicsBody* b);
  void AddShape(PhysicsShape* s);
  void RemoveShape(PhysicsShape* s);
  void AddJoint(Joint2D* j);
  void RemoveJoint(Joint2D* j);
  b2Body* Ground();

  // A body is about to go: its fixtures and joints are dropped first.
  void ReleaseBody(PhysicsBody* owner, b2Body* body);
  void BodyCreated(PhysicsBody* owner);

  // Brings moved transforms and changed fields into the world.
  void SyncFromTransforms();
  void Step(float dt, int velocityIterations, int positionIterations);

  std::vector<PhysicsShape*> QueryPoint(Vec2 p);
  std::vector<PhysicsShape*> QueryCircle(Vec2 c, float r);

  void SetIgnored(const PhysicsShape* a, const PhysicsShape* b, bool ignore);
  bool IsIgnored(const PhysicsShape* a, const PhysicsShape* b) const;

  static std::uint32_t NextShapeId();
  static std::uint32_t NextIncarnation();

  // b2ContactListener / b2ContactFilter
  void BeginContact(b2Contact* c) override;
  void EndContact(b2Contact* c) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  const std::vector<PhysicsShape*>& shapes() const { return shapes_; }
  std::size_t triggerPairCount() const { return pairs_.size(); }

 private:
  // Finds the trigger pairs and adds their events: exits, then enters, then stays.
  void ComputeTriggers(std::vector<Event>& out);
  void Deliver(std::vector<Event>& events);
  void DeliverOne(EventKind kind, PhysicsShape* self, const Ref<PhysicsShape>& other);
  template <class T>
  static void AddTo(std::vector<T*>& list, T* item, int& slot);
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item, int& slot);
  static std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
  }

  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  unsigned epoch_ = 1;
  std::vector<PhysicsBody*> bodies_;
  std::vector<PhysicsShape*> shapes_;
  std::vector<Joint2D*> joints_;

 public:
  unsigned bodyEpoch = 0;  // bumped when a body appears: joints waiting for one retry

 private:
  struct Pair {
    Ref<PhysicsShape> a, b;
    std::uint32_t stamp = 0;
    bool fresh = true;
  };
  std::unordered_map<std::uint64_t, Pair> pairs_;
  std::uint32_t stamp_ = 0;
  std::unordered_map<std::uint64_t, int> touching_;  // solid contacts per collider pair
  std::vector<Event> queued_;                         // collision events since the last delivery
  std::unordered_set<std::uint64_t> ignored_;         // by collider id
};

World& Get(Dim d);
World* Peek(Dim d);  // nullptr when never created

}  // namespace physics_detail
}  // namespace engine

// Rigidbody2D, the 2D colliders, the 2D joints and the 2D queries.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::LocalShape;
using physics_detail::ToB2;
using physics_detail::World;

// ---------------------------------------------------------------- Rigidbody2D

physics_detail::BodySettings Rigidbody2D::Desired() const {
  physics_detail::BodySettings s;
  // CreateBody casts this number straight to b2BodyType, so the order must stay Box2D's own. A
  // value that is neither Static nor Kinematic ends up dynamic.
  s.type = bodyType == RigidbodyType2D::Static ? 0 : bodyType == RigidbodyType2D::Kinematic ? 1 : 2;
  s.gravityScale = gravityScale;
  // Negative damping would speed a body up, so a drag of -2 counts as 0.
  s.linearDamping = std::max(drag, 0.0f);
  s.angularDamping = std::max(angularDrag, 0.0f);
  s.enabled = simulated;
  s.freezeX = HasFlag(constraints, RigidbodyConstraints2D::FreezePositionX);
  s.freezeY = HasFlag(constraints, RigidbodyConstraints2D::FreezePositionY);
  s.freezeRotation = HasFlag(constraints, RigidbodyConstraints2D::FreezeRotation);
  return s;
}

// ---------------------------------------------------------------- colliders

physics_detail::FixtureParams Collider2D::Params() const {
  // The order follows FixtureParams: trigger, friction, restitution. Sync compares the result with
  // what was built, so a plain write to one of these fields leads to a rebuild.
  return {isTrigger, sharedMaterial.friction, sharedMaterial.bounciness};
}

// Walks from the own object up through its parents and takes the first rigidbody that has a Box2D
// body; switched-off ones are passed over.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const GameObject* g = gameObject(); g; g = g->parent())
    for (Rigidbody2D* rb : g->GetComponents<Rigidbody2D>())
      if (rb->hasBody()) return rb;
  return nullptr;
}

// Corners (1, 2) and (3, 6) give centre (2, 4) and size (2, 4). Without fixtures both corners are
// the object's position, so the size is zero.
Bounds2D Collider2D::bounds() const {
  Vec2 lo, hi;
  BoundsOf(lo, hi);
  return {(lo + hi) * 0.5f, hi - lo};
}

// Asks the fixtures as last built; unlike Physics2D::OverlapPointAll it does not bring moved
// transforms in first.
bool Collider2D::OverlapPoint(Vec2 p) const { return TestPoint(p); }

// Corners run counter-clockwise from the lower left, before scale and rotation. A size of (2, 1)
// without offset gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
void BoxCollider2D::Geometry(std::vector<LocalShape>& out) const {
  Vec2 h = size * 0.5f;
  LocalShape s;
  s.kind = LocalShape::Polygon;
  s.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y}, offset + Vec2{-h.x, h.y}};
  out.push_back(std::move(s));
}
// Must list each field Geometry reads: Sync notices a plain field write by comparing these
// numbers, and a field left out would keep the old shape.
void BoxCollider2D::GeometryKey(physics_detail::KeyFloats& out) const {
  out.Add({offset.x, offset.y, size.x, size.y});
}

// The radius is handed over unscaled; Rebuild multiplies it by ScaleForRadius.
void CircleCollider2D::Geometry(std::vector<LocalShape>& out) const {
  LocalShape s;
  s.kind = LocalShape::Circle;
  s.center = offset;
  s.radius = radius;
  out.push_back(std::move(s));
}
void CircleCollider2D::GeometryKey(physics_detail::KeyFloats& out) const {
  out.Add({offset.x, offset.y, radius});
}

PolygonCollider2D::PolygonCollider2D() {
  // A small pentagon until the outline is given.
  for (int i = 0; i < 5; ++i) {
    // Starts at the top and goes counter-clockwise in steps of 72 degrees: i = 0 gives (0, 0.5), i
    // = 1 about (-0.476, 0.155).
    float a = kPi / 2 + i * 2 * kPi / 5;
    points_.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
}
void PolygonCollider2D::SetPath(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  // The version stands for the whole outline in GeometryKey, so it has to change whenever points_
  // does.
  ++pathVersion_;
  RebuildNow();
}
void PolygonCollider2D::Geometry(std::vector<LocalShape>& out) const {
  LocalShape s;
  s.kind = LocalShape::Polygon;
  for (Vec2 p : points_) s.points.push_back(p + offset);
  out.push_back(std::move(s));
}
// An outline can hold more points than KeyFloats has room for, so its version number is compared
// instead of the points.
void PolygonCollider2D::GeometryKey(physics_detail::KeyFloats& out) const {
  out.Add({offset.x, offset.y, static_cast<float>(pathVersion_)});
}

EdgeCollider2D::EdgeCollider2D() { points_ = {{-0.5f, 0}, {0.5f, 0}}; }
void EdgeCollider2D::SetPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  ++pathVersion_;
  RebuildNow();
}
// The chain stays open: n points give n - 1 segments. A closed loop needs its first point repeated
// at the end.
void EdgeCollider2D::Geometry(std::vector<LocalShape>& out) const {
  LocalShape s;
  s.kind = LocalShape::Edges;
  for (Vec2 p : points_) s.points.push_back(p + offset);
  out.push_back(std::move(s));
}
void EdgeCollider2D::GeometryKey(physics_detail::KeyFloats& out) const {
  out.Add({offset.x, offset.y, static_cast<float>(pathVersion_)});
}

// ---------------------------------------------------------------- joints

namespace {
// Starts the warning text; the messages passed to Warn begin with a space because they are
// appended directly.
std::string JointName(const Component* c) {
  std::string s = c->TypeName();
  s += " on '";
  s += c->gameObject() ? c->gameObject()->HierarchyPath() : std::string("?");
  s += "'";
  return s;
}
}  // namespace

// Copies the settings and the connection but not joint_, slot_, epoch_ or the built key. The copy
// therefore starts unregistered and builds its own Box2D joint once enabled.
Joint2D::Joint2D(const Joint2D& o)
    : Component(o),
      anchor(o.anchor),
      connectedAnchor(o.connectedAnchor),
      autoConfigureConnectedAnchor(o.autoConfigureConnectedAnchor),
      enableCollision(o.enableCollision),
      connected_(o.connected_),
      connectedSet_(o.connectedSet_) {}

Joint2D::~Joint2D() {
  // A negative slot means the joint is not in the world's list, so there is nothing to undo.
  if (slot_ < 0) return;
  World* w = physics_detail::Peek(physics_detail::Dim::Plane2D);
  // After the world was destroyed, its Box2D joints and lists are gone already; the epoch tells.
  if (w && w->epoch() == epoch_) {
    DropJoint(true);
    w->RemoveJoint(this);
  }
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_ = Ref<Rigidbody2D>(body);
  // Remembers that a body was asked for. When the reference later turns null, Sync can tell a
  // destroyed body from a joint meant for a fixed world point.
  connectedSet_ = body != nullptr;
  DropJoint(true);
  dirty_ = true;
  warned_ = 0;
}

// Looks at the own object alone, not at its parents as a collider does.
Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr; }

// joint_ may still hold a pointer from a world since destroyed; a differing epoch turns it into
// nullptr.
b2Joint* Joint2D::b2joint() const {
  World* w = physics_detail::Peek(physics_detail::Dim::Plane2D);
  return (joint_ && w && w->epoch() == epoch_) ? joint_ : nullptr;
}
bool Joint2D::isBuilt() const { return b2joint() != nullptr; }

void Joint2D::OnEnable() {
  World& w = physics_detail::Get(physics_detail::Dim::Plane2D);
  // Already registered in the present world, so a second enable must not add a second entry.
  if (slot_ >= 0 && epoch_ == w.epoch()) return;
  // A pointer kept from an older world is forgotten, not destroyed. Building is left to Sync, when
  // the bodies are in place.
  joint_ = nullptr;
  epoch_ = w.epoch();
  w.AddJoint(this);
  dirty_ = true;
  warned_ = 0;
}

void Joint2D::OnDisable() {
  World& w = physics_detail::Get(physics_detail::Dim::Plane2D);
  if (slot_ < 0) return;
  // The list that slot_ pointed into was cleared with the old world, so the joint just forgets its
  // handles.
  if (epoch_ != w.epoch()) {
    joint_ = nullptr;
    slot_ = -1;
    return;
  }
  DropJoint(true);
  w.RemoveJoint(this);
}

void Joint2D::RemapRefs(const CloneMap& map) { map.Remap(connected_); }

// Also called by ReleaseBody before a body goes, because Box2D destroys a body's joints along with
// it and joint_ would dangle.
void Joint2D::DropJoint(bool destroyB2) {
  World* w = physics_detail::Peek(physics_detail::Dim::Plane2D);
  if (joint_ && destroyB2 && w && w->epoch() == epoch_ && w->exists() && !w->locked()) w->b2()->DestroyJoint(joint_);
  joint_ = nullptr;
}

Vec2 Joint2D::WorldAnchor() const { return transform()->TransformPoint({anchor.x, anchor.y, 0}).xy(); }

// Without a connected body connectedAnchor is a world point already.
Vec2 Joint2D::WorldConnectedAnchor() const {
  if (Rigidbody2D* c = connected_.get()) return c->transform()->TransformPoint({connectedAnchor.x, connectedAnchor.y, 0}).xy();
  return connectedAnchor;
}

// Writes the public field, so the computed anchor can be read back. The keys leave connectedAnchor
// out while it is computed here.
void Joint2D::AutoConnectedAnchor(Vec2 worldPoint) {
  if (Rigidbody2D* c = connected_.get()) connectedAnchor = c->transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, 0}).xy();
  else connectedAnchor = worldPoint;
}

// Once per cause: a broken joint is retried whenever a body appears, silently.
void Joint2D::Warn(int cause, const char* text) {
  // Just the latest cause is kept: causes 1, 1, 2, 1 log three warnings.
  if (warned_ == cause) return;
  warned_ = cause;
  Log::Warning(JointName(this) + text);
}

// Runs after the bodies and colliders have synced. A built joint is kept and gets ApplyLive while
// its key matches; a changed key drops it and falls through to a new attempt in the same call.
void Joint2D::Sync(World& w) {
  if (epoch_ != w.epoch()) return;
  if (joint_) {
    physics_detail::KeyFloats key;
    RecreateKey(key);
    if (key == builtKey_) {
      ApplyLive();
      return;
    }
    DropJoint(true);
    dirty_ = true;
  }
  // Without a change, a new attempt is made just after bodyEpoch moved, that is when a body was
  // created. A joint that failed at 7 waits quietly until it reads 8.
  if (!dirty_ && attemptEpoch_ == w.bodyEpoch) return;
  dirty_ = false;
  attemptEpoch_ = w.bodyEpoch;
  Rigidbody2D* own = attachedRigidbody();
  if (!own) {
    Warn(1, " has no Rigidbody2D on its object; joint skipped");
    return;
  }
  Rigidbody2D* other = connected_.get();
  if (connectedSet_ && !other) {
    Warn(2, " is tied to a destroyed body; joint skipped");
    return;
  }
  if (other == own) {
    Warn(3, " is tied to its own body; joint skipped");
    return;
  }
  // Bodies switched off wait until they come back.
  if (!own->hasBody() || (other && !other->hasBody())) return;
  // Box2D joints need two bodies; the world's static ground body stands in for a fixed point.
  b2Body* ob = other ? other->b2body() : w.Ground();
  joint_ = Build(w, own->b2body(), ob);
  warned_ = 0;
  builtKey_.clear();
  RecreateKey(builtKey_);
}

// The own body is B, so the joint angle Box2D reports is the own body's turn relative to the
// other.
b2Joint* HingeJoint2D::Build(World& w, b2Body* own, b2Body* other) {
  Vec2 wa = WorldAnchor();
  // With an automatic anchor both sides start at the same world point and nothing is pulled.
  // Anchors set by hand may lie apart, and the solver then draws them together.
  Vec2 wc = wa;
  if (autoConfigureConnectedAnchor) AutoConnectedAnchor(wa);
  else wc = WorldConnectedAnchor();
  b2RevoluteJointDef d;
  d.bodyA = other;
  d.bodyB = own;
  d.localAnchorA = other->GetLocalPoint(ToB2(wc));
  d.localAnchorB = own->GetLocalPoint(ToB2(wa));
  // The pose at build time counts as angle 0, and the limits are measured from it: own at 30
  // degrees and other at 10 give a reference of 20.
  d.referenceAngle = own->GetAngle() - other->GetAngle();
  d.collideConnected = enableCollision;
  // Limits entered the wrong way round are sorted, since Box2D wants lower no greater than upper:
  // 45 and -45 become -45 to 45.
  float lo = std::min(limits.min, limits.max), hi = std::max(limits.min, limits.max);
  d.enableLimit = useLimits;
  d.lowerAngle = lo * kDeg2Rad;
  d.upperAngle = hi * kDeg2Rad;
  d.enableMotor = useMotor;
  d.motorSpeed = motor.motorSpeed * kDeg2Rad;
  d.maxMotorTorque = motor.maxMotorTorque;
  // Remembers what Box2D was given, for ApplyLive to compare with.
  liveLimits_ = useLimits;
  liveLimitValues_ = limits;
  liveMotor_ = useMotor;
  liveMotorValues_ = motor;
  return w.b2()->CreateJoint(&d);
}

// Limits and motor are left out because ApplyLive changes them in place; a rebuild would move the
// zero angle to the current pose.
void HingeJoint2D::RecreateKey(physics_detail::KeyFloats& out) const {
  out.Add({anchor.x, anchor.y, autoConfigureConnectedAnchor ? 1.0f : 0.0f, enableCollision ? 1.0f : 0.0f});
  if (!autoConfigureConnectedAnchor) out.Add({connectedAnchor.x, connectedAnchor.y});
}

// Called from Sync with joint_ set and the key unchanged, so the cast and the handle hold.
void HingeJoint2D::ApplyLive() {
  auto* rj = static_cast<b2RevoluteJoint*>(joint_);
  if (useLimits != liveLimits_ || limits.min != liveLimitValues_.min || limits.max != liveLimitValues_.max) {
    rj->EnableLimit(useLimits);
    float lo = std::min(limits.min, limits.max), hi = std::max(limits.min, limits.max);
    rj->SetLimits(lo * kDeg2Rad, hi * kDeg2Rad);
    liveLimits_ = useLimits;
    liveLimitValues_ = limits;
  }
  if (useMotor != liveMotor_ || motor.motorSpeed != liveMotorValues_.motorSpeed ||
      motor.maxMotorTorque != liveMotorValues_.maxMotorTorque) {
    rj->EnableMotor(useMotor);
    rj->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    rj->SetMaxMotorTorque(motor.maxMotorTorque);
    liveMotor_ = useMotor;
    liveMotorValues_ = motor;
  }
}

// Reads through b2joint(), so an unbuilt joint or one from a destroyed world gives 0.
float HingeJoint2D::jointAngle() const {
  if (b2Joint* j = b2joint()) return static_cast<b2RevoluteJoint*>(j)->GetJointAngle() * kRad2Deg;
  return 0;
}

b2Joint* DistanceJoint2D::Build(World& w, b2Body* own, b2Body* other) {
  Vec2 wa = WorldAnchor();
  Vec2 wb = wa;
  if (autoConfigureConnectedAnchor) AutoConnectedAnchor(wa);
  else wb = WorldConnectedAnchor();
  // The measured length replaces the field, so game code can read it afterwards.
  if (autoConfigureDistance) distance = Vec2::Distance(wa, wb);
  // Anchors on the same spot measure 0; the length is raised to Box2D's linear slop.
  float len = std::max(distance, b2_linearSlop);
  b2DistanceJointDef d;
  d.bodyA = own;
  d.bodyB = other;
  d.localAnchorA = own->GetLocalPoint(ToB2(wa));
  d.localAnchorB = other->GetLocalPoint(ToB2(wb));
  d.length = len;
  d.maxLength = len;
  // A distance of 3 allows 0 to 3 for a rope and exactly 3 otherwise.
  d.minLength = maxDistanceOnly ? 0.0f : len;
  d.collideConnected = enableCollision;
  return w.b2()->CreateJoint(&d);
}

// There is no ApplyLive here, so each setting is in the key and a change rebuilds. A measured
// distance stays out. At most nine numbers, within the twelve KeyFloats holds.
void DistanceJoint2D::RecreateKey(physics_detail::KeyFloats& out) const {
  out.Add({anchor.x, anchor.y, autoConfigureConnectedAnchor ? 1.0f : 0.0f,
                         autoConfigureDistance ? 1.0f : 0.0f, maxDistanceOnly ? 1.0f : 0.0f,
                         enableCollision ? 1.0f : 0.0f});
  if (!autoConfigureConnectedAnchor) out.Add({connectedAnchor.x, connectedAnchor.y});
  if (!autoConfigureDistance) out.push_back(distance);
}

// ---------------------------------------------------------------- queries

namespace {
std::vector<Collider2D*> As2D(const std::vector<PhysicsShape*>& in) {
  std::vector<Collider2D*> out;
  out.reserve(in.size());
  // The cast relies on the 2D world registering nothing but Collider2D shapes.
  for (PhysicsShape* s : in) out.push_back(static_cast<Collider2D*>(s));
  return out;
}
// Peek, so that a query before any physics exists does not create a world.
World* World2D() { return physics_detail::Peek(physics_detail::Dim::Plane2D); }
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
  World* w = World2D();
  return w ? As2D(w->QueryPoint(point)) : std::vector<Collider2D*>{};
}

// Takes the first hit in the order the query found them; no depth or distance is weighed.
Collider2D* Physics2D::OverlapPoint(Vec2 point) {
  auto all = OverlapPointAll(point);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius) {
  World* w = World2D();
  return w ? As2D(w->QueryCircle(center, radius)) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius) {
  auto all = OverlapCircleAll(center, radius);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
  RaycastHit2D hit;
  World* w = World2D();
  Vec2 dir = direction.Normalized();
  // Written as !(distance > 0) so that NaN is turned away along with zero and negative values.
  if (!w || !w->exists() || dir.SqrLength() == 0 || !(distance > 0)) return hit;
  w->SyncFromTransforms();
  // Returning the fraction cuts the ray at this hit, so later reports are nearer and the last one
  // written is the closest. Returning -1 skips the fixture.
  struct Closest : b2RayCastCallback {
    RaycastHit2D* hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      auto* s = reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer);
      if (!s) return -1;
      hit->collider = static_cast<Collider2D*>(s);
      hit->point = FromB2(p);
      hit->normal = FromB2(n);
      hit->fraction = fraction;
      return fraction;
    }
  } cb;
  cb.hit = &hit;
  // The cap keeps the end point finite when an infinite distance is passed.
  Vec2 end = origin + dir * std::min(distance, 1e6f);
  w->b2()->RayCast(&cb, ToB2(origin), ToB2(end));
  // The fraction refers to the capped ray: 0.25 of a ray 10 long is 2.5.
  if (hit.collider) hit.distance = hit.fraction * Vec2::Distance(origin, end);
  return hit;
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
  // Get creates the world if need be, so a pair can be ignored before any body exists.
  physics_detail::Get(physics_detail::Dim::Plane2D).SetIgnored(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(Collider2D* a, Collider2D* b) {
  World* w = World2D();
  return w && a && b && w->IsIgnored(a, b);
}

}  // namespace engine

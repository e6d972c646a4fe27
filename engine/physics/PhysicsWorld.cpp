// The Box2D worlds and the shared body / collider machinery.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NestedScratch.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

// Plain fields: b2() reads them when the Box2D world is made, and SyncFromTransforms carries later
// writes over.
Vec2 Physics2D::gravity{0, -9.81f};
Vec3 Physics3D::gravity{0, -9.81f, 0};

// Has to repeat the starting values above, or a reset would leave a different gravity than program
// start.
BW_STATIC_RESET(PhysicsGravity) {
  Physics2D::gravity = Vec2{0, -9.81f};
  Physics3D::gravity = Vec3{0, -9.81f, 0};
}

namespace physics_detail {

namespace {
// Kept for the whole run on purpose: components may still ask for their world while the
// program's statics are torn down.
World* g_worlds[2] = {nullptr, nullptr};
// Both counters are raised before use, so the first number handed out is 1. A shape id lasts as
// long as the component; an incarnation is new at each enabling.
std::uint32_t g_shapeIds = 0;
std::uint32_t g_incarnations = 0;

std::string Describe(const Component* c) {
  std::string s = c->TypeName();
  s += " on '";
  s += c->gameObject() ? c->gameObject()->HierarchyPath() : std::string("?");
  s += "'";
  return s;
}

// An object below a parent that is about to be destroyed counts as well, hence the walk to the
// root.
bool PendingDestroy(const Component* c) {
  if (c->IsDestroyPending()) return true;
  for (const GameObject* g = c->gameObject(); g; g = g->parent())
    if (g->IsDestroyPending()) return true;
  return false;
}

// The turn at b: positive to the left. (0, 0), (1, 0), (1, 1) gives 1.
float Cross(b2Vec2 a, b2Vec2 b, b2Vec2 c) { return b2Cross(b - a, c - b); }

// The shoelace sum, positive for counter-clockwise outlines: the unit square gives 1, and -1 when
// listed the other way round.
float SignedArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += b2Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// The corners must be counter-clockwise, or nothing counts as inside. A point on an edge is
// outside, so a corner that merely touches an ear does not block it.
bool PointInTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  // Strictly inside a counter-clockwise triangle.
  return b2Cross(b - a, p - a) > 1e-9f && b2Cross(c - b, p - b) > 1e-9f && b2Cross(a - c, p - c) > 1e-9f;
}

// Box2D asserts on slivers; only hand it pieces with real area and edges.
bool SoundPolygon(const b2Vec2* v, int n) {
  // The limit is a squared length: edges shorter than 0.01 are refused.
  for (int i = 0; i < n; ++i)
    if (b2DistanceSquared(v[i], v[(i + 1) % n]) < 1e-4f) return false;
  std::vector<b2Vec2> p(v, v + n);
  return std::fabs(SignedArea(p)) > 1e-5f;
}

// An outline in body space: one convex piece when possible, else ear-clipped triangles.
int AddOutline(b2Body* body, const b2FixtureDef& base, std::vector<b2Vec2> pts, std::vector<b2Fixture*>& out) {
  // Drop repeated points, then points on a straight line.
  std::vector<b2Vec2> p;
  // Compared with the last point kept, again within 0.01. The loop after it treats the end against
  // the start, so an outline that repeats its first point closes cleanly.
  for (const b2Vec2& v : pts)
    if (p.empty() || b2DistanceSquared(p.back(), v) > 1e-4f) p.push_back(v);
  while (p.size() > 1 && b2DistanceSquared(p.front(), p.back()) <= 1e-4f) p.pop_back();
  // Dropping a point changes its neighbours' corners, so the scan starts over after each removal
  // until a whole pass finds nothing or fewer than three points are left.
  for (bool removed = true; removed && p.size() >= 3;) {
    removed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      b2Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      if (std::fabs(b2Cross(b - a, c - a)) < 1e-7f) {
        p.erase(p.begin() + static_cast<long>(i));
        removed = true;
        break;
      }
    }
  }
  // Zero pieces is how Rebuild learns that the outline has no area and logs its warning.
  if (p.size() < 3 || std::fabs(SignedArea(p)) < 1e-5f) return 0;
  // The turn tests below take a left turn for a convex corner, so clockwise outlines, such as
  // those mirrored by a negative scale, are turned round first.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

  bool convex = true;
  for (size_t i = 0; i < p.size() && convex; ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) convex = false;

  int made = 0;
  // Counts just the pieces that became fixtures. The local shape may go out of scope because
  // CreateFixture makes its own copy.
  auto add = [&](const b2Vec2* v, int n) {
    if (!SoundPolygon(v, n)) return;
    b2PolygonShape shape;
    shape.Set(v, n);
    b2FixtureDef fd = base;
    fd.shape = &shape;
    out.push_back(body->CreateFixture(&fd));
    ++made;
  };
  // Box2D limits the corners of one polygon, so a convex outline with more goes to the ear
  // clipping too.
  if (convex && p.size() <= b2_maxPolygonVertices) {
    add(p.data(), static_cast<int>(p.size()));
    return made;
  }
  // Cuts off one corner triangle at a time until three points are left. An L of six corners gives
  // three ears and the last triangle, four fixtures in all.
  std::vector<b2Vec2> rest = p;
  // An upper bound on the passes; ten corners allow 108, while seven clips are enough.
  int guard = static_cast<int>(rest.size()) * static_cast<int>(rest.size()) + 8;
  while (rest.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < rest.size(); ++i) {
      size_t ia = (i + rest.size() - 1) % rest.size(), ic = (i + 1) % rest.size();
      b2Vec2 a = rest[ia], b = rest[i], c = rest[ic];
      if (b2Cross(b - a, c - b) <= 1e-9f) continue;  // reflex corner
      // A corner can be cut off only when no other corner lies inside its triangle, or the piece
      // would cover ground outside the outline.
      bool empty = true;
      for (size_t k = 0; k < rest.size() && empty; ++k)
        if (k != ia && k != i && k != ic && PointInTriangle(rest[k], a, b, c)) empty = false;
      if (!empty) continue;
      b2Vec2 tri[3] = {a, b, c};
      add(tri, 3);
      // The corner goes even when add refused its triangle as a sliver, so the clipping moves on.
      rest.erase(rest.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-crossing outline: keep what was built
  }
  if (rest.size() == 3) add(rest.data(), 3);
  return made;
}
}  // namespace

// Registers the physics system first, so a world cannot exist without something to step it. The
// world object then stays for the whole run; Destroy just empties it.
World& Get(Dim d) {
  PhysicsSystem::Instance();
  // A reference to the table entry, so that the assignment below fills the table.
  World*& w = g_worlds[d == Dim::Plane2D ? 0 : 1];
  if (!w) w = new World(d);
  return *w;
}

// Gives null until Get was first called for this plane, which lets destructors and queries look
// without creating anything.
World* Peek(Dim d) { return g_worlds[d == Dim::Plane2D ? 0 : 1]; }

std::uint32_t World::NextShapeId() { return ++g_shapeIds; }
std::uint32_t World::NextIncarnation() { return ++g_incarnations; }

World::~World() { Destroy(); }

// Creates the Box2D world on first need, and again after Destroy. This object is both its contact
// listener and its contact filter.
b2World* World::b2() {
  if (!world_) {
    Vec2 g = dim == Dim::Plane2D ? Physics2D::gravity : Physics3D::gravity.xy();
    world_ = std::make_unique<b2World>(ToB2(g));
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
  }
  return world_.get();
}

void World::Destroy() {
  if (world_) {
    // Detached first, so no contact can be reported here while the Box2D world goes down.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
  }
  world_.reset();
  ground_ = nullptr;
  // Components are not visited. They keep their old pointers and slots, and the changed epoch
  // tells them not to use those. Raising bodyEpoch makes earlier joint attempts out of date.
  ++epoch_;
  ++bodyEpoch;
  bodies_.clear();
  shapes_.clear();
  joints_.clear();
  pairs_.clear();
  touching_.clear();
  queued_.clear();
  ignored_.clear();
}

template <class T>
void World::AddTo(std::vector<T*>& list, T* item, int& slot) {
  // The item remembers its index, which lets RemoveFrom find it without a search.
  slot = static_cast<int>(list.size());
  list.push_back(item);
}
template <class T>
void World::RemoveFrom(std::vector<T*>& list, T* item, int& slot) {
  // The identity check keeps a stale slot from removing another item. The last entry fills the
  // hole: removing A from [A, B, C] gives [C, B], with C's slot now 0. List order is therefore not
  // kept.
  if (slot >= 0 && slot < static_cast<int>(list.size()) && list[static_cast<size_t>(slot)] == item) {
    T* last = list.back();
    list[static_cast<size_t>(slot)] = last;
    last->slot_ = slot;
    list.pop_back();
  }
  // Comes last on purpose: when the item is itself the last entry, the line above has just written
  // its old slot back.
  slot = -1;
}

void World::AddBody(PhysicsBody* b) { AddTo(bodies_, b, b->slot_); }
void World::RemoveBody(PhysicsBody* b) { RemoveFrom(bodies_, b, b->slot_); }
void World::AddShape(PhysicsShape* s) { AddTo(shapes_, s, s->slot_); }
void World::RemoveShape(PhysicsShape* s) { RemoveFrom(shapes_, s, s->slot_); }
void World::AddJoint(Joint2D* j) { AddTo(joints_, j, j->slot_); }
void World::RemoveJoint(Joint2D* j) { RemoveFrom(joints_, j, j->slot_); }

// A static body at the origin without user data, for joints tied to the world. The Box2D world
// owns it, so Destroy merely forgets the pointer.
b2Body* World::Ground() {
  if (!ground_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = b2()->CreateBody(&def);
  }
  return ground_;
}

// Box2D destroys a body's fixtures and joints together with it, so the components holding such
// handles let go first. They are marked dirty and look for a new body at the next sync.
void World::ReleaseBody(PhysicsBody*, b2Body* body) {
  if (!world_ || !body) return;
  for (PhysicsShape* s : shapes_)
    if (s->hostB2_ == body && s->host_) {
      s->DropFixtures(true);
      s->host_ = nullptr;
      s->hostB2_ = nullptr;
      s->dirty_ = true;
    }
  for (Joint2D* j : joints_)
    if (j->joint_ && (j->joint_->GetBodyA() == body || j->joint_->GetBodyB() == body)) {
      j->DropJoint(true);
      j->dirty_ = true;
    }
  world_->DestroyBody(body);
}

void World::BodyCreated(PhysicsBody* owner) {
  // Joints that were waiting for a body compare this number and try again.
  ++bodyEpoch;
  // Colliders below the new body move onto it.
  const Transform* t = owner->transform();
  for (PhysicsShape* s : shapes_)
    if (s->transform()->IsChildOf(t)) s->dirty_ = true;
}

// Brings game-side changes into Box2D, and the order matters. Bodies come first, since creating a
// waiting one marks colliders dirty; then colliders, which are placed relative to their bodies;
// then joints, which need both bodies in place. Does nothing while Box2D is stepping.
void World::SyncFromTransforms() {
  if (!world_ || world_->IsLocked()) return;
  Vec2 g = dim == Dim::Plane2D ? Physics2D::gravity : Physics3D::gravity.xy();
  // Compared on each sync, so a plain write to the gravity field takes effect.
  if (!(FromB2(world_->GetGravity()) == g)) world_->SetGravity(ToB2(g));
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->SyncIn();
  for (size_t i = 0; i < shapes_.size(); ++i) shapes_[i]->Sync();
  for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->Sync(*this);
}

// One step: take in changes, set velocities for requested moves, simulate, write poses back to the
// transforms, then deliver events. Callbacks run after the Box2D step, when the world is unlocked
// and the transforms are up to date.
void World::Step(float dt, int velocityIterations, int positionIterations) {
  if (!world_) return;
  SyncFromTransforms();
  for (PhysicsBody* b : bodies_) b->PreStep(dt);
  world_->Step(dt, velocityIterations, positionIterations);
  for (PhysicsBody* b : bodies_) b->PostStep();
  // The step's events: the contacts as Box2D told them, then the triggers. The lists are
  // kept between steps, one per depth, since a callback may step again.
  static thread_local NestedScratch<Event> lists;
  NestedScratch<Event>::Use kept(lists);
  std::vector<Event>& events = *kept;
  // Takes the queued contacts and leaves queued_ with the emptied list, so contacts reported
  // during the callbacks are gathered for a later delivery.
  events.swap(queued_);
  ComputeTriggers(events);
  Deliver(events);
  // The kept list must be empty before its next swap, and the references in it should not linger.
  events.clear();
}

namespace {
// Far more than the overlap test's own tolerance (a few millionths), far less than any
// gap that matters: boxes apart by this much hold shapes that do not touch.
constexpr float kBoxGap = 1e-3f;

// One axis with a gap is enough. An upper side at 1.0 and a lower side at 1.0005 do not count as
// apart; 1.002 does.
bool BoxesApart(const b2AABB& a, const b2AABB& b) {
  return b.lowerBound.x - a.upperBound.x > kBoxGap || a.lowerBound.x - b.upperBound.x > kBoxGap ||
         b.lowerBound.y - a.upperBound.y > kBoxGap || a.lowerBound.y - b.upperBound.y > kBoxGap;
}

bool ApartByBoxes(const b2AABB& a, const b2Fixture* f, const BroadPhaseRows& rows, int row) {
  // Box2D keeps each fixture's box over its last move, which holds the box at its body's
  // place now: apart from that, the shape's own box is apart too, and it costs nothing.
  if (BoxesApart(a, f->GetAABB(0))) return true;
  // A row from 0 up has its box remembered for the whole pass; -1 comes from the tree walk and has
  // it computed on the spot.
  if (row >= 0) return BoxesApart(a, rows.ShapeBox(row));
  b2AABB b;
  f->GetShape()->ComputeAABB(&b, f->GetBody()->GetTransform(), 0);
  return BoxesApart(a, b);
}

// Box2D's overlap test for two convex shapes is a distance search between their cores
// (a polygon's corners, a circle's centre) that says yes below the sum of their radii (a
// polygon's thin skin, a circle's radius). Most pairs the trigger pass meets are plainly
// one way or the other, with hose segments lying on top of each other or well apart, and
// for those the answer is found here from the same cores; only pairs within a hair of the
// radii go to the search. The margin is far above the search's own rounding.
constexpr float kPlainMargin = 1e-3f;

// Unsure means the exact test has to decide; the other two answers are final.
enum class Plain { Overlap, Apart, Unsure };

// Squared distance from p to the segment a-b.
float SegmentDistanceSq(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
  b2Vec2 ab = b - a;
  float len = b2Dot(ab, ab);
  // t is where p falls along the segment, held to its ends. For p (2, 1) and the segment (0, 0) to
  // (1, 0), t is 2, held to 1, and the squared distance is 2. A segment without length counts as
  // its start point.
  float t = len > 0 ? b2Clamp(b2Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
  b2Vec2 d = p - (a + t * ab);
  return b2Dot(d, d);
}

// The largest separation of the points (in the polygon's frame) from the polygon's core
// along one of its edge normals: for two convex cores, a gap along some edge normal of
// either, else they cross.
float Separation(const b2PolygonShape& poly, const b2Vec2* pts, int count) {
  // For each edge the point deepest behind it counts, and the largest of those values is returned.
  // For the unit square and the single point (1.5, 0.5) that is 0.5, from the right edge; inside
  // points give a negative result.
  float separation = -b2_maxFloat;
  for (int i = 0; i < poly.m_count; ++i) {
    float least = b2_maxFloat;
    for (int j = 0; j < count; ++j) least = b2Min(least, b2Dot(poly.m_normals[i], pts[j] - poly.m_vertices[i]));
    separation = b2Max(separation, least);
  }
  return separation;
}

// The smallest distance from one of the points to one of the polygon's edges (squared).
float NearestSq(const b2PolygonShape& poly, const b2Vec2* pts, int count) {
  float nearest = b2_maxFloat;
  for (int i = 0; i < poly.m_count; ++i) {
    // The last corner is joined to the first.
    b2Vec2 a = poly.m_vertices[i], b = poly.m_vertices[i + 1 < poly.m_count ? i + 1 : 0];
    for (int j = 0; j < count; ++j) nearest = b2Min(nearest, SegmentDistanceSq(pts[j], a, b));
  }
  return nearest;
}

// Whether one of the points lies nearer than sqrt(limitSq) to one of the polygon's edges:
// NearestSq(...) < limitSq, without looking further once one does.
bool AnyNearer(const b2PolygonShape& poly, const b2Vec2* pts, int count, float limitSq) {
  for (int i = 0; i < poly.m_count; ++i) {
    b2Vec2 a = poly.m_vertices[i], b = poly.m_vertices[i + 1 < poly.m_count ? i + 1 : 0];
    for (int j = 0; j < count; ++j)
      if (SegmentDistanceSq(pts[j], a, b) < limitSq) return true;
  }
  return false;
}

// Normals and corners are stored in each polygon's own frame, so each one's corners are carried
// into the other's frame. Both sets of normals must be tried: the gap may show along an edge of
// just one of them.
Plain PolygonPolygon(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb) {
  const float radii = a.m_radius + b.m_radius;
  b2Vec2 inA[b2_maxPolygonVertices], inB[b2_maxPolygonVertices];
  for (int i = 0; i < b.m_count; ++i) inA[i] = b2MulT(xa, b2Mul(xb, b.m_vertices[i]));
  for (int i = 0; i < a.m_count; ++i) inB[i] = b2MulT(xb, b2Mul(xa, a.m_vertices[i]));
  float sep = b2Max(Separation(a, inA, b.m_count), Separation(b, inB, a.m_count));
  // A gap along an edge normal is a lower bound of the cores' distance.
  if (sep > radii + kPlainMargin) return Plain::Apart;
  // No gap along any edge normal of either: the cores cross.
  if (sep < -kPlainMargin) return Plain::Overlap;
  // Close: a corner near enough to an edge of the other is an upper bound of the distance.
  float reach = radii - kPlainMargin;
  // A negative reach would turn positive when squared, hence the check. With skins of 0.01 each
  // the radii sum to 0.02 and reach is 0.019.
  if (reach > 0 && (AnyNearer(a, inA, b.m_count, reach * reach) || AnyNearer(b, inB, a.m_count, reach * reach)))
    return Plain::Overlap;
  return Plain::Unsure;
}

Plain CirclePolygon(const b2CircleShape& c, const b2Transform& xc, const b2PolygonShape& poly, const b2Transform& xp) {
  const float radii = c.m_radius + poly.m_radius;
  // The circle needs one point, its centre in the polygon's frame; its radius is part of radii.
  b2Vec2 p = b2MulT(xp, b2Mul(xc, c.m_p));
  float sep = Separation(poly, &p, 1);
  if (sep < -kPlainMargin) return Plain::Overlap;  // the centre inside the core
  // Cheap, but misses gaps off a corner: a centre 0.4 beyond a corner on both axes has sep 0.4 and
  // a true distance of about 0.57. The nearest edge settles those below.
  if (sep > radii + kPlainMargin) return Plain::Apart;
  // Outside the core (or on its rim) the centre's distance is the nearest edge's.
  float d = std::sqrt(NearestSq(poly, &p, 1));
  if (d < radii - kPlainMargin) return Plain::Overlap;
  // The distance to an edge is a gap only when the centre is outside the core, hence sep > 0.
  if (sep > 0 && d > radii + kPlainMargin) return Plain::Apart;
  return Plain::Unsure;
}

// Covers polygons and circles in either order. Other kinds, such as edge colliders, go to the
// exact test as Unsure.
Plain PlainAnswer(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
  const b2Shape::Type ta = a->GetType(), tb = b->GetType();
  if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon)
    return PolygonPolygon(*static_cast<const b2PolygonShape*>(a), xa, *static_cast<const b2PolygonShape*>(b), xb);
  if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
    auto* ca = static_cast<const b2CircleShape*>(a);
    auto* cb = static_cast<const b2CircleShape*>(b);
    // For two circles the distance of the centres is exact; Unsure is left for pairs within the
    // margin of touching.
    float d = std::sqrt(b2DistanceSquared(b2Mul(xa, ca->m_p), b2Mul(xb, cb->m_p)));
    float radii = ca->m_radius + cb->m_radius;
    if (d < radii - kPlainMargin) return Plain::Overlap;
    if (d > radii + kPlainMargin) return Plain::Apart;
    return Plain::Unsure;
  }
  if (ta == b2Shape::e_circle && tb == b2Shape::e_polygon)
    return CirclePolygon(*static_cast<const b2CircleShape*>(a), xa, *static_cast<const b2PolygonShape*>(b), xb);
  if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle)
    return CirclePolygon(*static_cast<const b2CircleShape*>(b), xb, *static_cast<const b2PolygonShape*>(a), xa);
  return Plain::Unsure;
}

// The same walk of the broad phase's tree as b2World::QueryAABB, with the collecting
// compiled in here rather than called through two indirections for every leaf.
struct TreeCandidates {
  const b2BroadPhase* broadPhase;
  std::vector<BroadPhaseRows::Candidate>* out;
  bool QueryCallback(int32 proxyId) {
    // Row -1 marks a candidate without a remembered box. Returning true keeps the walk going.
    out->push_back({static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture, -1});
    return true;
  }
};

// Infinite or NaN boxes would break both the row comparisons and the walk that collects the rows.
bool Finite(const b2AABB& a) {
  return std::isfinite(a.lowerBound.x) && std::isfinite(a.lowerBound.y) && std::isfinite(a.upperBound.x) &&
         std::isfinite(a.upperBound.y);
}

// Read by Take, so a change counts from the next Take on.
bool g_alwaysWalk = false;

// Just collects. One collider may show up with several fixtures, so the callers sort out repeats.
struct CandidateQuery : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  bool ReportFixture(b2Fixture* f) override {
    out->push_back(f);
    return true;
  }
};
}  // namespace

void BroadPhaseRows::AlwaysWalk(bool on) { g_alwaysWalk = on; }

// Copies the padded boxes into four flat columns with the fixtures beside them, one row per proxy.
// It also keeps a pointer to the broad phase, so the rows are good only while that lives and stays
// unchanged.
void BroadPhaseRows::Take(const b2BroadPhase& bp) {
  bp_ = &bp;
  lx_.clear();
  ly_.clear();
  ux_.clear();
  uy_.clear();
  fixtures_.clear();
  // With more proxies than this, Find walks the tree instead of scanning.
  rows_ = !g_alwaysWalk && bp.GetProxyCount() <= kMostRows;
  if (!rows_) return;
  // Every finite node overlaps the widest finite box, so this walk meets every leaf.
  struct Leaves {
    BroadPhaseRows* self;
    bool finite = true;
    bool QueryCallback(int32 proxyId) {
      const b2AABB& a = self->bp_->GetFatAABB(proxyId);
      finite = finite && Finite(a);
      self->lx_.push_back(a.lowerBound.x);
      self->ly_.push_back(a.lowerBound.y);
      self->ux_.push_back(a.upperBound.x);
      self->uy_.push_back(a.upperBound.y);
      self->fixtures_.push_back(static_cast<b2FixtureProxy*>(self->bp_->GetUserData(proxyId))->fixture);
      return true;
    }
  } leaves{this};
  b2AABB all;
  all.lowerBound.Set(-b2_maxFloat, -b2_maxFloat);
  all.upperBound.Set(b2_maxFloat, b2_maxFloat);
  bp.Query(&leaves, all);
  // One box that is not finite, or a leaf the walk missed, would make the scan incomplete, so
  // either sends Find back to the tree.
  rows_ = leaves.finite && static_cast<int>(fixtures_.size()) == bp.GetProxyCount();
  // Find reads the marks eight bytes at a time: 13 rows get 16 bytes.
  hits_.assign((fixtures_.size() + 7) / 8 * 8, 0);  // whole eights, the tail kept zero
  shapeBoxes_.resize(fixtures_.size());
  shapeBoxKnown_.assign(fixtures_.size(), 0);
}

// Appends without clearing, so the caller empties the list. Both ways give candidates by padded
// boxes; the exact decision comes later.
void BroadPhaseRows::Find(const b2AABB& box, std::vector<Candidate>& out) const {
  if (!rows_ || !Finite(box)) {
    TreeCandidates q{bp_, &out};
    bp_->Query(&q, box);
    return;
  }
  // b2TestOverlap's test, which for finite numbers is these four comparisons: first all
  // rows at once (a loop the compiler does four or eight at a time), then the few hits.
  const float qlx = box.lowerBound.x, qly = box.lowerBound.y, qux = box.upperBound.x, quy = box.upperBound.y;
  const size_t n = fixtures_.size();
  const float *lx = lx_.data(), *ly = ly_.data(), *ux = ux_.data(), *uy = uy_.data();
  std::uint8_t* hit = hits_.data();
  for (size_t j = 0; j < n; ++j)
    hit[j] = static_cast<std::uint8_t>((qlx <= ux[j]) & (qly <= uy[j]) & (lx[j] <= qux) & (ly[j] <= quy));
  for (size_t j = 0; j < n; j += 8) {
    std::uint64_t eight;
    // Copying the bytes avoids reading them through a pointer of another type.
    std::memcpy(&eight, hit + j, 8);
    // The hits in this eight, first to last (a hit is the byte 1, rows past n are 0).
    for (; eight; eight &= eight - 1) {
      // The lowest set bit lies in the first hit's byte: with j = 8 and a hit in byte 3, 24 zero
      // bits give 24 / 8 = 3 and row 11. This counts on little-endian byte order.
      int k = static_cast<int>(j) + __builtin_ctzll(eight) / 8;
      out.push_back({fixtures_[static_cast<size_t>(k)], k});
    }
  }
}

// Computed on first request and kept until the next Take, since several triggers may meet the same
// fixture in one pass. The row must come from this Take's candidates.
const b2AABB& BroadPhaseRows::ShapeBox(int row) const {
  const size_t r = static_cast<size_t>(row);
  if (!shapeBoxKnown_[r]) {
    const b2Fixture* f = fixtures_[r];
    f->GetShape()->ComputeAABB(&shapeBoxes_[r], f->GetBody()->GetTransform(), 0);
    shapeBoxKnown_[r] = 1;
  }
  return shapeBoxes_[r];
}

bool ShapesOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
  switch (PlainAnswer(a, xa, b, xb)) {
    case Plain::Overlap: return true;
    case Plain::Apart: return false;
    case Plain::Unsure: break;
  }
  // Child index 0 is enough: circles, polygons and single edges have one child.
  return b2TestOverlap(a, 0, b, 0, xa, xb);
}

// Finds overlapping pairs afresh each step and compares them with pairs_. A pair seen now gets the
// current stamp; one left with an older stamp has separated. Nothing is called from here: the
// events go to out for Deliver.
void World::ComputeTriggers(std::vector<Event>& out) {
  ++stamp_;
  static thread_local std::vector<BroadPhaseRows::Candidate> candidates;
  static thread_local BroadPhaseRows rows;
  // The rows are copied when the first active trigger needs them, so a world without triggers pays
  // nothing.
  bool taken = false;
  for (size_t i = 0; i < shapes_.size(); ++i) {
    PhysicsShape* s = shapes_[i];
    if (!s->live() || !s->builtParams_.trigger) continue;
    // Fixtures hang on this body, which is the rigidbody's or the collider's own static one.
    b2Body* sb = s->hostB2_;
    if (!sb || !sb->IsEnabled() || PendingDestroy(s)) continue;
    const b2Transform& sxf = sb->GetTransform();
    for (b2Fixture* f : s->fixtures_) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, sxf, 0);
      candidates.clear();
      if (!taken) {
        rows.Take(world_->GetContactManager().m_broadPhase);
        taken = true;
      }
      rows.Find(box, candidates);
      for (const BroadPhaseRows::Candidate& c : candidates) {
        b2Fixture* g = c.fixture;
        b2Body* gb = g->GetBody();
        if (gb == sb) continue;  // same rigidbody
        auto* o = reinterpret_cast<PhysicsShape*>(g->GetUserData().pointer);
        // Fixtures without a collider and other colliders of the same object are not partners.
        if (!o || o == s || o->gameObject() == s->gameObject()) continue;
        // The tree's boxes are padded; shapes whose own boxes lie clearly apart cannot
        // touch, and the exact test below is the costly part of this pass.
        if (ApartByBoxes(box, g, rows, c.row)) continue;
        // Keyed by incarnation: a collider switched off and on again counts as a new partner, so
        // the old pair exits and a new one enters.
        std::uint64_t key = PairKey(s->incarnation_, o->incarnation_);
        auto it = pairs_.find(key);
        // Already found this step through another pair of their fixtures, so the costly test is
        // spared.
        if (it != pairs_.end() && it->second.stamp == stamp_) continue;
        if (!ignored_.empty() && IsIgnored(s, o)) continue;
        if (PendingDestroy(o)) continue;
        if (!ShapesOverlap(f->GetShape(), sxf, g->GetShape(), gb->GetTransform())) continue;
        if (it == pairs_.end())
          pairs_.emplace(key, Pair{Ref<PhysicsShape>(s), Ref<PhysicsShape>(o), stamp_, true});
        else
          it->second.stamp = stamp_;
      }
    }
  }
  // Exits first, then enters, then stays.
  static thread_local std::vector<Event> enters, stays;
  enters.clear();
  stays.clear();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    PhysicsShape* a = p.a.get();
    PhysicsShape* b = p.b.get();
    if (p.stamp != stamp_) {
      // When one of the two no longer exists there is nobody to report to, and the pair is erased
      // quietly. The references may be moved out because the entry goes right after.
      if (a && b) out.push_back({EventKind::TriggerExit, std::move(p.a), std::move(p.b)});
      it = pairs_.erase(it);
      continue;
    }
    (p.fresh ? enters : stays).push_back({p.fresh ? EventKind::TriggerEnter : EventKind::TriggerStay, p.a, p.b});
    // The next step reports a stay, so the entering step sends an enter without a stay.
    p.fresh = false;
    ++it;
  }
  out.insert(out.end(), std::make_move_iterator(enters.begin()), std::make_move_iterator(enters.end()));
  out.insert(out.end(), std::make_move_iterator(stays.begin()), std::make_move_iterator(stays.end()));
  enters.clear();
  stays.clear();
}

void World::Deliver(std::vector<Event>& events) {
  for (Event& e : events) {
    // Checked before each side, because the first side's callbacks may destroy either collider.
    if (!e.a || !e.b) continue;
    DeliverOne(e.kind, e.a.get(), e.b);
    if (!e.a || !e.b) continue;
    DeliverOne(e.kind, e.b.get(), e.a);
  }
}

// Tells one side about the other. The listeners are the behaviours on the collider's object and,
// when the rigidbody sits on another object, those there too.
void World::DeliverOne(EventKind kind, PhysicsShape* self, const Ref<PhysicsShape>& otherRef) {
  const bool flat = dim == Dim::Plane2D;
  Behaviour::ContactCall call{};
  switch (kind) {
    case EventKind::TriggerEnter: call = flat ? Behaviour::kTriggerEnter2D : Behaviour::kTriggerEnter3D; break;
    case EventKind::TriggerStay: call = flat ? Behaviour::kTriggerStay2D : Behaviour::kTriggerStay3D; break;
    case EventKind::TriggerExit: call = flat ? Behaviour::kTriggerExit2D : Behaviour::kTriggerExit3D; break;
    case EventKind::CollisionEnter: call = flat ? Behaviour::kCollisionEnter2D : Behaviour::kCollisionEnter3D; break;
    case EventKind::CollisionExit:
      if (!flat) return;  // the 3D world has no such callback
      call = Behaviour::kCollisionExit2D;
      break;
  }
  // The second target stays null when both are the same object, so nobody is called twice.
  GameObject* targets[2] = {self->gameObject(), nullptr};
  if (self->host_ && self->host_->gameObject() != targets[0]) targets[1] = self->host_->gameObject();
  // Mostly nobody on either object listens (a hose segment lying in the foam, step after step).
  auto deaf = [call](const GameObject* g) { return !g || (g->emptyContactCalls() & call); };
  if (deaf(targets[0]) && deaf(targets[1])) return;
  PhysicsShape* other = otherRef.get();
  // The behaviours are listed before any is called (a callback may add or remove some);
  // the lists are kept between calls, one per depth, since a callback may step again.
  // One whose class leaves this callback empty is left out: calling it would do nothing.
  static thread_local NestedScratch<Behaviour*> lists;
  NestedScratch<Behaviour*>::Use kept(lists);
  for (GameObject* obj : targets) {
    if (deaf(obj)) continue;
    std::vector<Behaviour*>& list = *kept;
    list.clear();
    for (Behaviour* b : obj->behaviours())
      if (!static_cast<Component*>(b)->destroyed_ && !b->LeavesEmpty(call)) list.push_back(b);
    for (size_t i = 0; i < list.size(); ++i) {
      Behaviour* b = list[i];
      // An earlier callback may have destroyed the other collider or switched this behaviour off,
      // so both are looked at before each call.
      if (!otherRef || !b->isActiveAndEnabled()) continue;
      if (flat) {
        // The plane decides the type: this world's shapes are Collider2D here and Collider3D in
        // the other branch.
        auto* o = static_cast<Collider2D*>(other);
        switch (kind) {
          case EventKind::TriggerEnter: b->OnTriggerEnter2D(o); break;
          case EventKind::TriggerStay: b->OnTriggerStay2D(o); break;
          case EventKind::TriggerExit: b->OnTriggerExit2D(o); break;
          case EventKind::CollisionEnter: b->OnCollisionEnter2D(o); break;
          case EventKind::CollisionExit: b->OnCollisionExit2D(o); break;
        }
      } else {
        auto* o = static_cast<Collider3D*>(other);
        switch (kind) {
          case EventKind::TriggerEnter: b->OnTriggerEnter(o); break;
          case EventKind::TriggerStay: b->OnTriggerStay(o); break;
          case EventKind::TriggerExit: b->OnTriggerExit(o); break;
          case EventKind::CollisionEnter: b->OnCollisionEnter(o); break;
          case EventKind::CollisionExit: break;
        }
      }
    }
  }
}

// Box2D reports fixtures, game code wants colliders. A collider made of several pieces can start
// several contacts with the same partner, so they are counted and just the first queues an enter.
// The callbacks must wait, as the world is locked during its step.
void World::BeginContact(b2Contact* c) {
  auto* a = reinterpret_cast<PhysicsShape*>(c->GetFixtureA()->GetUserData().pointer);
  auto* b = reinterpret_cast<PhysicsShape*>(c->GetFixtureB()->GetUserData().pointer);
  if (!a || !b || a == b) return;
  if (++touching_[PairKey(a->incarnation_, b->incarnation_)] == 1)
    queued_.push_back({EventKind::CollisionEnter, Ref<PhysicsShape>(a), Ref<PhysicsShape>(b)});
}

// Counts down and queues the exit when the last contact ends: three touching fixture pairs give
// one enter and one exit. Box2D also calls this when a touching fixture is destroyed between
// steps; the event then waits for the next Step.
void World::EndContact(b2Contact* c) {
  auto* a = reinterpret_cast<PhysicsShape*>(c->GetFixtureA()->GetUserData().pointer);
  auto* b = reinterpret_cast<PhysicsShape*>(c->GetFixtureB()->GetUserData().pointer);
  if (!a || !b || a == b) return;
  auto it = touching_.find(PairKey(a->incarnation_, b->incarnation_));
  if (it == touching_.end()) return;
  if (--it->second <= 0) {
    touching_.erase(it);
    queued_.push_back({EventKind::CollisionExit, Ref<PhysicsShape>(a), Ref<PhysicsShape>(b)});
  }
}

bool World::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Box2D's own filter goes first; it is the one that heeds the empty mask given to trigger
  // fixtures.
  if (!b2ContactFilter::ShouldCollide(a, b)) return false;
  if (ignored_.empty()) return true;
  auto* sa = reinterpret_cast<PhysicsShape*>(a->GetUserData().pointer);
  auto* sb = reinterpret_cast<PhysicsShape*>(b->GetUserData().pointer);
  return !(sa && sb && IsIgnored(sa, sb));
}

void World::SetIgnored(const PhysicsShape* a, const PhysicsShape* b, bool ignore) {
  if (!a || !b) return;
  // Keyed by id rather than incarnation, so the choice outlasts disabling and enabling a collider.
  // Destroy clears it.
  std::uint64_t key = PairKey(a->id(), b->id());
  if (ignore) ignored_.insert(key);
  else ignored_.erase(key);
  if (!world_ || world_->IsLocked()) return;
  // Contacts that exist already would go on; refiltering makes Box2D ask ShouldCollide again. A
  // contact of the pair involves both, so the fixtures of one side suffice.
  for (b2Fixture* f : a->fixtures()) f->Refilter();
}

bool World::IsIgnored(const PhysicsShape* a, const PhysicsShape* b) const {
  return ignored_.count(PairKey(a->id(), b->id())) != 0;
}

// Takes in moved transforms, gathers fixtures whose padded boxes lie near the point, then tests
// each exactly. Edge colliders are not found, because Box2D's point test says no for edges.
std::vector<PhysicsShape*> World::QueryPoint(Vec2 p) {
  std::vector<PhysicsShape*> out;
  if (!world_) return out;
  SyncFromTransforms();
  std::vector<b2Fixture*> cands;
  CandidateQuery q;
  q.out = &cands;
  b2AABB box;
  // A box 0.002 wide, just to get candidates from the tree; the exact test uses the point itself.
  box.lowerBound = ToB2(p) - b2Vec2(0.001f, 0.001f);
  box.upperBound = ToB2(p) + b2Vec2(0.001f, 0.001f);
  world_->QueryAABB(&q, box);
  for (b2Fixture* f : cands) {
    auto* s = reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer);
    // A collider already listed through another of its fixtures is not tested again, so it appears
    // once.
    if (!s || PendingDestroy(s) || std::find(out.begin(), out.end(), s) != out.end()) continue;
    if (f->TestPoint(ToB2(p))) out.push_back(s);
  }
  return out;
}

// Works like QueryPoint, with a temporary circle that is not added to the world.
std::vector<PhysicsShape*> World::QueryCircle(Vec2 c, float r) {
  std::vector<PhysicsShape*> out;
  if (!world_) return out;
  SyncFromTransforms();
  b2CircleShape circle;
  // A negative radius is treated as 0.
  circle.m_radius = std::max(r, 0.0f);
  b2Transform xf;
  xf.Set(ToB2(c), 0);
  b2AABB box;
  circle.ComputeAABB(&box, xf, 0);
  std::vector<b2Fixture*> cands;
  CandidateQuery q;
  q.out = &cands;
  world_->QueryAABB(&q, box);
  for (b2Fixture* f : cands) {
    auto* s = reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer);
    if (!s || PendingDestroy(s) || std::find(out.begin(), out.end(), s) != out.end()) continue;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) out.push_back(s);
  }
  return out;
}

}  // namespace physics_detail

using physics_detail::FromB2;
using physics_detail::ToB2;
using physics_detail::World;

// ---------------------------------------------------------------- PhysicsBody

PhysicsBody::PhysicsBody(const PhysicsBody& o)
    : Component(o),
      storedMass_(o.storedMass_),
      storedVelocity_(o.BodyVelocity()),
      storedAngularVelocity_(o.body_ ? o.body_->GetAngularVelocity() : o.storedAngularVelocity_) {}

// Handles are touched just when the world still has the epoch the body was made in; otherwise
// Destroy has freed the body already. ReleaseBody detaches colliders and joints before the body
// goes.
PhysicsBody::~PhysicsBody() {
  if (slot_ >= 0) {
    World* w = reg_;
    if (w && w->epoch() == epoch_) {
      if (body_) w->ReleaseBody(this, body_);
      w->RemoveBody(this);
    }
  }
  body_ = nullptr;
}

World& PhysicsBody::world() const { return physics_detail::Get(dim()); }

// A body from a destroyed world reads as none, so callers need not know about epochs.
b2Body* PhysicsBody::b2body() const {
  if (!body_) return nullptr;
  World* w = reg_;
  return (w && w->epoch() == epoch_) ? body_ : nullptr;
}

void PhysicsBody::OnEnable() {
  World& w = world();
  if (slot_ >= 0 && epoch_ == w.epoch()) return;
  // A slot left over from a destroyed world is meaningless now; AddBody gives a new one.
  slot_ = -1;
  body_ = nullptr;
  epoch_ = w.epoch();
  reg_ = &w;
  w.AddBody(this);
  CreateBody();
}

void PhysicsBody::OnDisable() {
  World& w = world();
  if (slot_ < 0) return;
  if (epoch_ != w.epoch()) {
    slot_ = -1;
    body_ = nullptr;
    return;
  }
  if (body_) {
    // Kept so that a body enabled again goes on with the speed it had.
    storedVelocity_ = FromB2(body_->GetLinearVelocity());
    storedAngularVelocity_ = body_->GetAngularVelocity();
    b2Body* b = body_;
    // Cleared before the release, so hasBody() already says no while colliders and joints let go.
    body_ = nullptr;
    w.ReleaseBody(this, b);
  }
  // A body still waiting to be built must not appear after the component was switched off.
  pendingCreate_ = false;
  w.RemoveBody(this);
}

// Builds the body from the transform and the current settings. During a Box2D step nothing may be
// created, so the wish is noted and SyncIn carries it out.
void PhysicsBody::CreateBody() {
  World& w = world();
  if (w.locked()) {
    pendingCreate_ = true;  // built before the next step
    return;
  }
  pendingCreate_ = false;
  physics_detail::BodySettings s = Desired();
  Vec3 p = transform()->position();
  b2BodyDef def;
  def.type = static_cast<b2BodyType>(s.type);
  def.position = {p.x, p.y};
  def.angle = transform()->eulerAngles().z * kDeg2Rad;
  def.gravityScale = s.gravityScale;
  def.linearDamping = s.linearDamping;
  def.angularDamping = s.angularDamping;
  def.fixedRotation = s.freezeRotation;
  def.enabled = s.enabled;
  def.linearVelocity = ToB2(storedVelocity_);
  def.angularVelocity = storedAngularVelocity_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = w.b2()->CreateBody(&def);
  epoch_ = w.epoch();
  applied_ = s;
  frozenPos_ = {p.x, p.y};
  written_ = true;
  // Marks this pose as known, or the next SyncIn would take it for an outside move and teleport.
  writtenVersion_ = transform()->version();
  ApplyMass();
  // Last, once body_ is set: it marks the colliders below for a rebuild, and they look for this
  // body.
  w.BodyCreated(this);
}

// Changes just what differs where a Box2D setter has side effects, such as remaking contacts or
// waking the body.
void PhysicsBody::ApplySettings(const physics_detail::BodySettings& s) {
  if (s.type != applied_.type) body_->SetType(static_cast<b2BodyType>(s.type));
  if (s.gravityScale != applied_.gravityScale) body_->SetGravityScale(s.gravityScale);
  body_->SetLinearDamping(s.linearDamping);
  body_->SetAngularDamping(s.angularDamping);
  if (s.enabled != body_->IsEnabled()) body_->SetEnabled(s.enabled);
  if (s.freezeRotation != body_->IsFixedRotation()) body_->SetFixedRotation(s.freezeRotation);
  // The held position is taken when an axis becomes frozen, not on later calls.
  if ((s.freezeX && !applied_.freezeX) || (s.freezeY && !applied_.freezeY))
    frozenPos_ = FromB2(body_->GetPosition());
  // A sleeping body would not feel the new gravity.
  if (s.type != b2_staticBody && s.gravityScale != applied_.gravityScale) body_->SetAwake(true);
  applied_ = s;
  // Changing the type or fixed rotation makes Box2D compute the mass from the shapes again, so the
  // stored mass is put back.
  ApplyMass();
}

// Gives the body the stored mass and scales the inertia by the same factor. Shapes worth mass 4
// and inertia 2 with a stored mass of 1 give an inertia of 0.5.
void PhysicsBody::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Brings back the values from the shapes first; scaling the result of an earlier call would lose
  // them.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  b2MassData out;
  out.mass = std::max(storedMass_, 1e-4f);
  out.center = md.center;
  // Without shapes that have area there is no inertia to scale, and 0 keeps the body from turning
  // under torque.
  out.I = md.mass > 0 && md.I > 0 ? md.I * (out.mass / md.mass) : 0;
  body_->SetMassData(&out);
}

void PhysicsBody::SyncIn() {
  if (!body_) {
    if (pendingCreate_) CreateBody();
    return;
  }
  physics_detail::BodySettings d = Desired();
  if (!(d == applied_)) ApplySettings(d);
  unsigned v = transform()->version();
  // The version is still the one PostStep or CreateBody noted, so nobody moved the transform
  // since.
  if (written_ && v == writtenVersion_) return;
  // Moved by its transform: teleport, keeping the angle continuous for joint limits.
  Vec3 p = transform()->position();
  float cur = body_->GetAngle();
  // Box2D angles may run past a full turn while the transform's do not. A body at 370 degrees with
  // a transform at 20 turns by the short way, 10 degrees, to 380.
  float target = cur + mathf::WrapAngle(transform()->eulerAngles().z - cur * kRad2Deg) * kDeg2Rad;
  // A kinematic body dragged by its transform is swept through the next step instead,
  // so the joints and contacts it pulls see its speed (a chain held by one end stays attached).
  if (body_->GetType() == b2_kinematicBody && written_ && !driveActive_) {
    driveActive_ = true;
    // Noted at the first move after a step; further moves before the next one keep this start, so
    // the sweep covers the whole way.
    driveFrom_ = FromB2(body_->GetPosition());
    driveFromAngle_ = cur;
  }
  // Placed at once even when it will be swept, so queries before the step see the new place.
  body_->SetTransform({p.x, p.y}, target);
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  frozenPos_ = {p.x, p.y};
  written_ = true;
  writtenVersion_ = v;
}

void PhysicsBody::PreStep(float dt) {
  if (!body_ || dt <= 0) return;
  if (driveActive_) {
    driveActive_ = false;
    Vec2 to = FromB2(body_->GetPosition());
    float toAngle = body_->GetAngle();
    // A jump of a whole unit or a quarter turn and more is a teleport; sweeping it would need an
    // extreme speed.
    if (body_->GetType() == b2_kinematicBody && Vec2::Distance(to, driveFrom_) < 1.0f &&
        std::fabs(toAngle - driveFromAngle_) < kPi / 2) {
      // Goes back to the start and sets the speed that reaches the target within this step: 0.1
      // units in 0.02 seconds is 5 units per second.
      body_->SetTransform(ToB2(driveFrom_), driveFromAngle_);
      savedVelocity_ = FromB2(body_->GetLinearVelocity());
      savedAngular_ = body_->GetAngularVelocity();
      restoreVelocity_ = restoreAngular_ = true;
      body_->SetLinearVelocity(ToB2((to - driveFrom_) / dt));
      body_->SetAngularVelocity((toAngle - driveFromAngle_) / dt);
    }
  }
  if (movePending_) {
    movePending_ = false;
    // When the sweep above has already saved the real velocity, the present one is artificial and
    // must not replace it.
    if (!restoreVelocity_) savedVelocity_ = FromB2(body_->GetLinearVelocity());
    restoreVelocity_ = true;
    Vec2 v = (moveTarget_ - FromB2(body_->GetPosition())) / dt;
    body_->SetLinearVelocity(ToB2(v));
    body_->SetAwake(true);
  }
  if (rotatePending_) {
    rotatePending_ = false;
    if (!restoreAngular_) savedAngular_ = body_->GetAngularVelocity();
    restoreAngular_ = true;
    // The short way round: from 350 to 10 degrees is +20, not -340.
    float delta = mathf::WrapAngle(rotateTarget_ - body_->GetAngle() * kRad2Deg) * kDeg2Rad;
    body_->SetAngularVelocity(delta / dt);
    body_->SetAwake(true);
  }
  // Comes after the moves, so a requested move does not shift a frozen axis either.
  if (applied_.freezeX || applied_.freezeY) {
    b2Vec2 v = body_->GetLinearVelocity();
    if (applied_.freezeX) v.x = 0;
    if (applied_.freezeY) v.y = 0;
    body_->SetLinearVelocity(v);
  }
}

void PhysicsBody::PostStep() {
  if (!body_) return;
  // The speed used for a sweep or move was for this step alone; the body gets back the one it had
  // before.
  if (restoreVelocity_) {
    restoreVelocity_ = false;
    body_->SetLinearVelocity(ToB2(savedVelocity_));
  }
  if (restoreAngular_) {
    restoreAngular_ = false;
    body_->SetAngularVelocity(savedAngular_);
  }
  // Contacts and joints can still push along a frozen axis during the step, so the body is set
  // back to the held position.
  if (applied_.freezeX || applied_.freezeY) {
    b2Vec2 p = body_->GetPosition();
    b2Vec2 v = body_->GetLinearVelocity();
    if (applied_.freezeX) { p.x = frozenPos_.x; v.x = 0; }
    if (applied_.freezeY) { p.y = frozenPos_.y; v.y = 0; }
    if (!(p == body_->GetPosition())) body_->SetTransform(p, body_->GetAngle());
    body_->SetLinearVelocity(v);
  }
  // Static and disabled bodies are not moved by the step, so their transforms are left alone.
  if (body_->GetType() == b2_staticBody || !body_->IsEnabled()) return;
  Transform* t = transform();
  Vec3 cur = t->position();
  b2Vec2 p = body_->GetPosition();
  // Written just on a difference, and z is kept, since Box2D knows nothing of it.
  if (cur.x != p.x || cur.y != p.y) t->SetPosition({p.x, p.y, cur.z});
  if (!body_->IsFixedRotation() || body_->GetAngularVelocity() != 0) {
    Vec3 e = t->eulerAngles();
    float z = mathf::Repeat360(body_->GetAngle() * kRad2Deg);
    // The tolerance keeps rounding between radians and degrees from rewriting an unchanged
    // rotation.
    if (std::fabs(mathf::WrapAngle(e.z - z)) > 1e-4f) {
      e.z = z;
      t->SetEulerAngles(e);
    }
  }
  // Read after the writes above; an earlier version number would make SyncIn take them for an
  // outside move.
  writtenVersion_ = t->version();
  written_ = true;
}

Vec2 PhysicsBody::BodyPosition() const {
  if (b2Body* b = b2body()) return FromB2(b->GetPosition());
  return transform()->position().xy();
}
float PhysicsBody::BodyAngleDeg() const {
  if (b2Body* b = b2body()) return b->GetAngle() * kRad2Deg;
  return transform()->eulerAngles().z;
}
Vec2 PhysicsBody::BodyVelocity() const {
  if (b2Body* b = b2body()) return FromB2(b->GetLinearVelocity());
  return storedVelocity_;
}
// Stored as well, so it can be set before the body exists. Dropping the pending restore keeps
// PostStep from overwriting it with an older speed.
void PhysicsBody::SetBodyVelocity(Vec2 v) {
  storedVelocity_ = v;
  restoreVelocity_ = false;
  if (b2Body* b = b2body()) b->SetLinearVelocity(ToB2(v));
}
float PhysicsBody::BodyAngularVelocityDeg() const {
  if (b2Body* b = b2body()) return b->GetAngularVelocity() * kRad2Deg;
  return storedAngularVelocity_ * kRad2Deg;
}
void PhysicsBody::SetBodyAngularVelocityDeg(float w) {
  storedAngularVelocity_ = w * kDeg2Rad;
  restoreAngular_ = false;
  if (b2Body* b = b2body()) b->SetAngularVelocity(w * kDeg2Rad);
}
void PhysicsBody::SetBodyMass(float m) {
  // Written this way round so that NaN is caught along with zero and negative values.
  if (!(m > 0)) {
    Log::Warning(physics_detail::Describe(this) + ": mass must be positive; using 0.0001");
    m = 1e-4f;
  }
  storedMass_ = m;
  if (b2body()) ApplyMass();
}
// Without a body the transform moves at once. With one the target is noted and PreStep turns it
// into a velocity; the last call before a step wins.
void PhysicsBody::MoveBody(Vec2 target) {
  if (!b2body()) {
    Vec3 p = transform()->position();
    transform()->SetPosition({target.x, target.y, p.z});
    return;
  }
  movePending_ = true;
  moveTarget_ = target;
}
void PhysicsBody::MoveBodyRotation(float deg) {
  if (!b2body()) {
    Vec3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, deg});
    return;
  }
  rotatePending_ = true;
  rotateTarget_ = deg;
}
// Without a body the force is dropped, not stored. The true wakes a sleeping body.
void PhysicsBody::BodyForce(Vec2 f, bool impulse) {
  b2Body* b = b2body();
  if (!b) return;
  if (impulse) b->ApplyLinearImpulseToCenter(ToB2(f), true);
  else b->ApplyForceToCenter(ToB2(f), true);
}
void PhysicsBody::BodyTorque(float t, bool impulse) {
  b2Body* b = b2body();
  if (!b) return;
  if (impulse) b->ApplyAngularImpulse(t, true);
  else b->ApplyTorque(t, true);
}

// ---------------------------------------------------------------- PhysicsShape

PhysicsShape::PhysicsShape() : id_(World::NextShapeId()) {}
// A copy gets its own id and no fixtures, so ignored pairs of the original do not apply to it.
PhysicsShape::PhysicsShape(const PhysicsShape& o) : Component(o), id_(World::NextShapeId()) {}

PhysicsShape::~PhysicsShape() {
  if (!registered_) return;
  World* w = reg_;
  // With a differing epoch the fixtures and the static body went with the old world, and the
  // pointers must not be touched.
  if (w && w->epoch() == epoch_) {
    DropFixtures(true);
    DropOwnBody();
    w->RemoveShape(this);
  }
}

World& PhysicsShape::world() const { return physics_detail::Get(dim()); }

// Takes the larger of x and y, because a Box2D circle cannot become an ellipse: scale (2, 3) gives
// 3.
float PhysicsShape::ScaleForRadius(Vec3 s) const { return std::max(std::fabs(s.x), std::fabs(s.y)); }

void PhysicsShape::OnEnable() {
  World& w = world();
  if (registered_ && epoch_ == w.epoch()) return;
  // Handles left from an older world are forgotten here, not destroyed.
  fixtures_.clear();
  ownBody_ = nullptr;
  host_ = nullptr;
  hostB2_ = nullptr;
  epoch_ = w.epoch();
  reg_ = &w;
  w.AddShape(this);
  registered_ = true;
  incarnation_ = World::NextIncarnation();
  dirty_ = true;
  // During a step dirty_ stays set and the next Sync builds the fixtures.
  if (!w.locked()) Rebuild();
}

void PhysicsShape::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  World& w = world();
  if (epoch_ != w.epoch()) {
    fixtures_.clear();
    ownBody_ = nullptr;
    host_ = nullptr;
    hostB2_ = nullptr;
    slot_ = -1;
    return;
  }
  // Remembered before host_ is cleared: losing fixtures makes Box2D compute the mass anew, so the
  // host has to apply its stored mass again.
  PhysicsBody* host = host_;
  DropFixtures(true);
  DropOwnBody();
  host_ = nullptr;
  hostB2_ = nullptr;
  if (host) host->ApplyMass();
  w.RemoveShape(this);
}

void PhysicsShape::RebuildNow() {
  if (registered_ && epoch_ == world().epoch()) Rebuild();
}

// The nearest body of the same plane, starting at the own object. One that is switched off or not
// yet built is passed over.
PhysicsBody* PhysicsShape::FindHost() const {
  for (const GameObject* g = gameObject(); g; g = g->parent())
    for (auto& c : g->components()) {
      auto* b = ComponentCast<PhysicsBody>(c.get());
      if (b && b->dim() == dim() && b->b2body()) return b;
    }
  return nullptr;
}

void PhysicsShape::DropFixtures(bool destroyB2) {
  World* w = reg_;
  bool valid = w && w->epoch() == epoch_ && w->exists();
  // Fixtures are destroyed through the body they sit on, so hostB2_ must still be the old one when
  // this runs.
  if (destroyB2 && valid && hostB2_)
    for (b2Fixture* f : fixtures_) hostB2_->DestroyFixture(f);
  fixtures_.clear();
}

void PhysicsShape::DropOwnBody() {
  World* w = reg_;
  if (ownBody_ && w && w->epoch() == epoch_ && w->exists()) {
    // Destroying the body would free its fixtures too, so they are dropped first and no pointer is
    // left behind.
    if (hostB2_ == ownBody_) {
      DropFixtures(true);
      hostB2_ = nullptr;
    }
    w->b2()->DestroyBody(ownBody_);
  }
  ownBody_ = nullptr;
}

// Lists what is baked into the fixtures besides the geometry: three scale numbers, and three more
// for the placement when the body is on another object. A collider moving along with its body
// keeps the same numbers and needs no rebuild.
void PhysicsShape::RelativeKey(physics_detail::KeyFloats& out) const {
  const Transform* t = transform();
  Vec3 s = t->lossyScale();
  out.push_back(s.x);
  out.push_back(s.y);
  out.push_back(s.z);
  if (host_ && host_->gameObject() != gameObject()) {
    const Transform* ht = host_->transform();
    Vec3 rel = ht->InverseTransformPoint(t->position());
    out.push_back(rel.x);
    out.push_back(rel.y);
    out.push_back(mathf::WrapAngle(t->eulerAngles().z - ht->eulerAngles().z));
  }
}

// Drops the fixtures and makes them anew on the nearest body, or on an own static body when there
// is none. The keys are taken in the same go, so Sync compares with exactly what was built.
void PhysicsShape::Rebuild() {
  World& w = world();
  if (w.locked()) {
    dirty_ = true;
    return;
  }
  b2World* bw = w.b2();
  PhysicsBody* oldHost = host_;
  DropFixtures(true);
  dirty_ = false;
  PhysicsBody* host = FindHost();
  Transform* t = transform();
  b2Body* body = nullptr;
  if (host) {
    DropOwnBody();
    body = host->body_;
  } else {
    Vec3 p = t->position();
    float angle = t->eulerAngles().z * kDeg2Rad;
    if (!ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = {p.x, p.y};
      def.angle = angle;
      ownBody_ = bw->CreateBody(&def);
    } else {
      ownBody_->SetTransform({p.x, p.y}, angle);
    }
    body = ownBody_;
  }
  host_ = host;
  hostB2_ = body;
  seenVersion_ = t->version();
  builtParams_ = Params();
  builtKey_.clear();
  GeometryKey(builtKey_);
  builtRel_.clear();
  RelativeKey(builtRel_);

  std::vector<physics_detail::LocalShape> geo;
  Geometry(geo);
  const Mat4& m = t->localToWorldMatrix();
  const b2Transform xf = body->GetTransform();
  // Goes through world space into the body's frame, which bakes scale and placement into the
  // shape. With scale 2 and object and body at (5, 0) unrotated, local (1, 0) is world (7, 0) and
  // ends as (2, 0).
  auto toBody = [&](Vec2 lp) {
    Vec3 wp = m.MultiplyPoint({lp.x, lp.y, 0});
    return b2MulT(xf, b2Vec2(wp.x, wp.y));
  };
  b2FixtureDef fd;
  fd.isSensor = builtParams_.trigger;
  fd.friction = builtParams_.friction;
  fd.restitution = builtParams_.restitution;
  // Any positive density will do: ApplyMass scales the result to the stored mass.
  fd.density = 1;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // Trigger contacts are found by our own overlap pass; Box2D need not track them.
  if (builtParams_.trigger) fd.filter.maskBits = 0;
  float radiusScale = ScaleForRadius(t->lossyScale());
  bool failed = false;
  for (const physics_detail::LocalShape& ls : geo) {
    switch (ls.kind) {
      case physics_detail::LocalShape::Circle: {
        b2CircleShape c;
        c.m_p = toBody(ls.center);
        // A negative radius or scale must not reach Box2D.
        c.m_radius = std::fabs(ls.radius * radiusScale);
        fd.shape = &c;
        fixtures_.push_back(body->CreateFixture(&fd));
        break;
      }
      case physics_detail::LocalShape::Polygon: {
        std::vector<b2Vec2> pts;
        for (Vec2 lp : ls.points) pts.push_back(toBody(lp));
        if (physics_detail::AddOutline(body, fd, std::move(pts), fixtures_) == 0) failed = true;
        break;
      }
      case physics_detail::LocalShape::Edges: {
        for (size_t i = 0; i + 1 < ls.points.size(); ++i) {
          b2Vec2 a = toBody(ls.points[i]), b = toBody(ls.points[i + 1]);
          // Segments shorter than 0.001 are left out; the rest of the chain is still built.
          if (b2DistanceSquared(a, b) < 1e-6f) continue;
          b2EdgeShape e;
          e.SetTwoSided(a, b);
          fd.shape = &e;
          fixtures_.push_back(body->CreateFixture(&fd));
        }
        if (fixtures_.empty()) failed = true;
        break;
      }
    }
  }
  if (failed) Log::Warning(physics_detail::Describe(this) + ": shape needs at least three distinct points and an area; skipped");
  if (host) host->ApplyMass();
  // After moving to another body the former host has lost fixtures, so its mass is set right as
  // well.
  if (oldHost && oldHost != host && oldHost->b2body()) oldHost->ApplyMass();
}

// Runs at each sync and rebuilds on a real difference. The checks go from cheap to costly, and
// later ones are skipped once dirty_ is set.
void PhysicsShape::Sync() {
  if (!registered_) return;
  // The host lost its body or has a new one, so the fixtures built there no longer count.
  if (host_ && (!host_->b2body() || host_->body_ != hostB2_)) dirty_ = true;
  if (!dirty_) {
    if (!(Params() == builtParams_)) dirty_ = true;
  }
  if (!dirty_) {
    physics_detail::KeyFloats key;
    GeometryKey(key);
    if (!(key == builtKey_)) dirty_ = true;
  }
  unsigned v = transform()->version();
  // Scale and placement are worked out just when the transform's version has moved.
  if (!dirty_ && v != seenVersion_) {
    seenVersion_ = v;
    physics_detail::KeyFloats rel;
    RelativeKey(rel);
    if (!(rel == builtRel_)) {
      dirty_ = true;
    } else if (ownBody_ && hostB2_ == ownBody_) {
      // The own static body can follow a plain move or turn without new fixtures.
      Vec3 p = transform()->position();
      ownBody_->SetTransform({p.x, p.y}, transform()->eulerAngles().z * kDeg2Rad);
    }
  }
  if (dirty_) Rebuild();
}

void PhysicsShape::BoundsOf(Vec2& lo, Vec2& hi) const {
  // Without fixtures both corners are the object's position, an empty box there.
  if (fixtures_.empty() || !hostB2_) {
    lo = hi = transform()->position().xy();
    return;
  }
  b2AABB total;
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, hostB2_->GetTransform(), 0);
    if (first) total = box;
    else total.Combine(box);
    first = false;
  }
  // The polygon skin is Box2D's detail, not part of the shape.
  float skin = b2_polygonRadius;
  // The skin is trimmed when all fixtures are polygons: a unit box with a skin of 0.01 measures
  // 1.02 and is brought back to 1. One fixture of another kind switches the trim off.
  for (b2Fixture* f : fixtures_)
    if (f->GetType() != b2Shape::e_polygon) skin = 0;
  lo = FromB2(total.lowerBound) + Vec2{skin, skin};
  hi = FromB2(total.upperBound) - Vec2{skin, skin};
}

// Takes a world point; being inside one of the pieces is enough.
bool PhysicsShape::TestPoint(Vec2 p) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

// ---------------------------------------------------------------- PhysicsSystem

PhysicsSystem& PhysicsSystem::Instance() {
  // Made and registered with the engine once, on the first call.
  static PhysicsSystem* s = [] {
    auto* p = new PhysicsSystem();
    Engine::RegisterSystem(p);
    return p;
  }();
  return *s;
}

void PhysicsSystem::FixedStep() { Simulate(Time::fixedDeltaTime); }

void PhysicsSystem::Simulate(float dt) {
  ++steps_;
  // The 2D world finishes first, callbacks included, before the 3D one steps. A plane nobody has
  // used is skipped.
  for (auto d : {physics_detail::Dim::Plane2D, physics_detail::Dim::Plane3D})
    if (World* w = physics_detail::Peek(d)) w->Step(dt, velocityIterations, positionIterations);
}

// Empties the worlds but keeps the World objects, so pointers held by components still lead to a
// valid epoch to compare with.
void PhysicsSystem::Reset() {
  for (auto d : {physics_detail::Dim::Plane2D, physics_detail::Dim::Plane3D})
    if (World* w = physics_detail::Peek(d)) w->Destroy();
  steps_ = 0;
}

}  // namespace engine

// The trigger pass lists a box's candidates from rows of the broad phase's leaves instead
// of walking Box2D's tree: the list must be the walk's list, item for item and in order,
// since the order decides in which order new trigger pairs are kept and reported.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::physics_detail::BroadPhaseRows;

struct Walk {
  const b2BroadPhase* bp;
  std::vector<b2Fixture*> out;
  bool QueryCallback(int32 id) {
    out.push_back(static_cast<b2FixtureProxy*>(bp->GetUserData(id))->fixture);
    return true;
  }
};

std::vector<b2Fixture*> Walked(const b2BroadPhase& bp, const b2AABB& box) {
  Walk w{&bp, {}};
  bp.Query(&w, box);
  return w.out;
}

std::vector<b2Fixture*> FromRows(const BroadPhaseRows& rows, const b2AABB& box) {
  std::vector<BroadPhaseRows::Candidate> found;
  rows.Find(box, found);
  std::vector<b2Fixture*> out;
  for (const BroadPhaseRows::Candidate& c : found) {
    out.push_back(c.fixture);
    if (c.row >= 0) {  // a row's shape box is its shape's own box where its body is
      b2AABB own;
      c.fixture->GetShape()->ComputeAABB(&own, c.fixture->GetBody()->GetTransform(), 0);
      const b2AABB& kept = rows.ShapeBox(c.row);
      EXPECT_TRUE(kept.lowerBound == own.lowerBound && kept.upperBound == own.upperBound);
    }
  }
  return out;
}

b2AABB Box(float x, float y, float hx, float hy) {
  b2AABB b;
  b.lowerBound.Set(x - hx, y - hy);
  b.upperBound.Set(x + hx, y + hy);
  return b;
}

// A pile of boxes and balls falling into a bowl, some joined in a chain like the hose,
// with bodies added and removed as it goes: the tree is rebuilt, rebalanced and its
// proxies' ids reused.
class Pile {
 public:
  explicit Pile(unsigned seed) : rng_(seed), world_(b2Vec2(0, -9.8f)) {
    b2BodyDef def;
    b2Body* ground = world_.CreateBody(&def);
    b2PolygonShape wall;
    wall.SetAsBox(10, 0.5f, {0, -0.5f}, 0);
    ground->CreateFixture(&wall, 0);
    wall.SetAsBox(0.5f, 10, {-10, 5}, 0.2f);
    ground->CreateFixture(&wall, 0);
    wall.SetAsBox(0.5f, 10, {10, 5}, -0.2f);
    ground->CreateFixture(&wall, 0);
    b2Body* previous = nullptr;
    for (int i = 0; i < 12; ++i) {  // a short chain
      b2Body* link = Add(-6 + i * 0.5f, 12, false);
      if (previous) {
        b2RevoluteJointDef j;
        j.Initialize(previous, link, {-6.25f + i * 0.5f, 12});
        world_.CreateJoint(&j);
      }
      previous = link;
    }
  }

  b2Body* Add(float x, float y, bool ball) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(x, y);
    def.angle = Uniform(-3, 3);
    b2Body* b = world_.CreateBody(&def);
    if (ball) {
      b2CircleShape c;
      c.m_radius = Uniform(0.1f, 0.6f);
      b->CreateFixture(&c, 1);
    } else {
      b2PolygonShape p;
      p.SetAsBox(Uniform(0.1f, 0.7f), Uniform(0.05f, 0.4f));
      b->CreateFixture(&p, 1);
    }
    bodies_.push_back(b);
    return b;
  }

  void Churn() {
    if (Uniform(0, 1) < 0.3f) Add(Uniform(-8, 8), Uniform(5, 15), Uniform(0, 1) < 0.5f);
    if (bodies_.size() > 20 && Uniform(0, 1) < 0.25f) {
      size_t k = 12 + static_cast<size_t>(Uniform(0, 0.999f) * static_cast<float>(bodies_.size() - 12));
      world_.DestroyBody(bodies_[k]);
      bodies_.erase(bodies_.begin() + static_cast<long>(k));
    }
    world_.Step(1.0f / 50, 8, 3);
  }

  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  const b2BroadPhase& broadPhase() { return world_.GetContactManager().m_broadPhase; }
  const std::vector<b2Body*>& bodies() const { return bodies_; }

 private:
  std::mt19937 rng_;
  b2World world_;
  std::vector<b2Body*> bodies_;
};

TEST(BroadPhaseRows, ListTheTreeWalksCandidatesInItsOrder) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Pile pile(seed);
    BroadPhaseRows rows;
    for (int step = 0; step < 150; ++step) {
      if (pile.broadPhase().GetProxyCount() < 200)
        for (int i = 0; i < 4; ++i) pile.Add(pile.Uniform(-8, 8), pile.Uniform(4, 20), i % 2 == 0);
      pile.Churn();
      rows.Take(pile.broadPhase());
      ASSERT_TRUE(rows.rows());
      std::vector<b2AABB> boxes;
      // Each body's own box (what the trigger pass asks), then boxes anywhere, of any size,
      // and ones touching a leaf's edge exactly.
      for (b2Body* b : pile.bodies()) {
        b2AABB box;
        b->GetFixtureList()->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
        boxes.push_back(box);
      }
      for (int i = 0; i < 20; ++i)
        boxes.push_back(Box(pile.Uniform(-12, 12), pile.Uniform(-2, 22), pile.Uniform(0, 4), pile.Uniform(0, 4)));
      const b2AABB& leaf = pile.broadPhase().GetFatAABB(0);
      b2AABB edge;
      edge.lowerBound.Set(leaf.upperBound.x, leaf.lowerBound.y);
      edge.upperBound.Set(leaf.upperBound.x + 1, leaf.upperBound.y);
      boxes.push_back(edge);
      for (const b2AABB& box : boxes)
        ASSERT_EQ(FromRows(rows, box), Walked(pile.broadPhase(), box)) << "seed " << seed << " step " << step;
    }
  }
}

TEST(BroadPhaseRows, BoxesThatAreNotFiniteAndLargeWorldsAreWalked) {
  Pile pile(4);
  for (int i = 0; i < 40; ++i) pile.Add(pile.Uniform(-8, 8), pile.Uniform(1, 10), i % 3 == 0);
  pile.Churn();
  BroadPhaseRows rows;
  rows.Take(pile.broadPhase());
  ASSERT_TRUE(rows.rows());
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  b2AABB odd[] = {Box(0, 5, inf, 1), Box(nan, 5, 1, 1), Box(0, 5, 3, nan), Box(-inf, 0, 0, 0)};
  for (const b2AABB& box : odd) EXPECT_EQ(FromRows(rows, box), Walked(pile.broadPhase(), box));

  Pile big(5);
  while (big.broadPhase().GetProxyCount() <= BroadPhaseRows::kMostRows + 8) big.Add(big.Uniform(-8, 8), big.Uniform(1, 30), true);
  big.Churn();
  rows.Take(big.broadPhase());
  EXPECT_FALSE(rows.rows());
  EXPECT_EQ(FromRows(rows, Box(0, 5, 6, 6)), Walked(big.broadPhase(), Box(0, 5, 6, 6)));
}

}  // namespace

// The trigger pass's overlap test must give Box2D's own answer for every pair, including
// shapes a hair apart or a hair inside each other's skin.
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::physics_detail::ShapesOverlap;

b2Transform Xf(float x, float y, float angle) {
  b2Transform xf;
  xf.Set({x, y}, angle);
  return xf;
}

b2PolygonShape Box(float hx, float hy) {
  b2PolygonShape p;
  p.SetAsBox(hx, hy);
  return p;
}

b2CircleShape Circle(float r, b2Vec2 at = {0, 0}) {
  b2CircleShape c;
  c.m_radius = r;
  c.m_p = at;
  return c;
}

void ExpectSameAsBox2D(const b2Shape& a, const b2Shape& b, const b2Transform& xa, const b2Transform& xb, const char* what) {
  EXPECT_EQ(ShapesOverlap(&a, xa, &b, xb), b2TestOverlap(&a, 0, &b, 0, xa, xb))
      << what << " at (" << xb.p.x << ", " << xb.p.y << ") angle " << xb.q.GetAngle();
}

TEST(ShapesOverlap, AgreesWithBox2DAroundTheContactDistance) {
  b2PolygonShape seg = Box(0.25f, 0.05f), wide = Box(1.5f, 0.4f), tri;
  b2Vec2 corners[3] = {{0, 0}, {1, 0}, {0.2f, 0.7f}};
  tri.Set(corners, 3);
  b2CircleShape ball = Circle(0.3f), offset = Circle(0.2f, {0.4f, -0.1f});
  const b2Shape* shapes[] = {&seg, &wide, &tri, &ball, &offset};
  const char* names[] = {"segment", "wide box", "triangle", "ball", "offset ball"};
  b2Transform xa = Xf(3.0f, -2.0f, 0.3f);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> angle(-3.14f, 3.14f), dir(-1, 1);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      for (int k = 0; k < 400; ++k) {
        // Walk b from well inside a out to well apart, so most steps are plain and a few
        // fall right at the skins.
        float t = static_cast<float>(k % 40) / 40.0f * 3.0f;
        b2Vec2 d{dir(rng), dir(rng)};
        d.Normalize();
        b2Transform xb = Xf(xa.p.x + d.x * t, xa.p.y + d.y * t, angle(rng));
        ExpectSameAsBox2D(*shapes[i], *shapes[j], xa, xb, names[i]);
        ExpectSameAsBox2D(*shapes[j], *shapes[i], xb, xa, names[j]);
      }
}

struct Edge {
  const char* label;
  float gap;  // between the two boxes' core edges; their skins add 2 * b2_polygonRadius
};

TEST(ShapesOverlap, BoxesSideBySideAtTheSkins) {
  const float skins = 2 * b2_polygonRadius;
  const Edge cases[] = {{"touching cores", 0},
                        {"inside the skins", skins * 0.5f},
                        {"just inside the skins", skins - 1e-5f},
                        {"just outside the skins", skins + 1e-4f},
                        {"well apart", skins * 3},
                        {"crossing", -0.2f}};
  b2PolygonShape a = Box(0.5f, 0.5f), b = Box(0.5f, 0.5f);
  for (const Edge& c : cases) {
    b2Transform xa = Xf(0, 0, 0), xb = Xf(1.0f + c.gap, 0.3f, 0);
    EXPECT_EQ(ShapesOverlap(&a, xa, &b, xb), b2TestOverlap(&a, 0, &b, 0, xa, xb)) << c.label;
  }
  // Corner to corner, where the gap along the normals understates the distance.
  b2Transform xa = Xf(0, 0, 0), xb = Xf(1.0f + skins * 0.8f, 1.0f + skins * 0.8f, 0);
  EXPECT_FALSE(ShapesOverlap(&a, xa, &b, xb));
  EXPECT_EQ(ShapesOverlap(&a, xa, &b, xb), b2TestOverlap(&a, 0, &b, 0, xa, xb));
}

}  // namespace

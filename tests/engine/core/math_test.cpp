/*
 * Holds Mat4::TRS, mathf::WrapAngle and mathf::Repeat360 to the exact bits of plain reference
 * versions written out here. Both tests take a table of hand-picked edge values, add random ones
 * from a fixed seed so that a failure repeats, and run each value through both versions. Changing
 * a reference changes what the engine is held to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Math.h"

using namespace engine;

namespace {
// The transform matrix as the rotations and the scale multiplied out in full.
Mat4 FullProduct(Vec3 t, Vec3 e, Vec3 s) {
  const float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
  const float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
  const float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
  Mat4 rx, ry, rz, sc, tr;
  // Only the elements that differ from the identity are set, so this relies on a default Mat4
  // being the identity.
  rx.at(1, 1) = cx; rx.at(1, 2) = -sx; rx.at(2, 1) = sx; rx.at(2, 2) = cx;
  ry.at(0, 0) = cy; ry.at(0, 2) = sy; ry.at(2, 0) = -sy; ry.at(2, 2) = cy;
  rz.at(0, 0) = cz; rz.at(0, 1) = -sz; rz.at(1, 0) = sz; rz.at(1, 1) = cz;
  sc.at(0, 0) = s.x; sc.at(1, 1) = s.y; sc.at(2, 2) = s.z;
  tr.at(0, 3) = t.x; tr.at(1, 3) = t.y; tr.at(2, 3) = t.z;
  // Read from the right: scale, turn about z, then x, then y, and move last. Float products round,
  // so even regrouping them could change the last bits.
  return tr * (ry * rx * rz) * sc;
}

// memcmp tells 0 from -0, which == would call equal.
bool SameBits(const Mat4& a, const Mat4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }
}  // namespace

// Physics and drawing both read these matrices: a quicker way to the same matrix must give
// every bit of it, signed zeros included, or the game would play differently.
TEST(MathTest, FlatTurnsGiveTheFullProductToTheBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vec3 t, e, s;
  };
  std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{-0.0f, 0, -0.0f}, {-0.0f, -0.0f, -0.0f}, {1, 1, 1}},
      {{3.5f, -2.25f, 10}, {0, 0, 90}, {1, 1, 1}},
      {{1, 2, 3}, {0, 0, 180}, {-1, 1, 1}},
      {{1, 2, 3}, {0, 0, 45}, {0, 0, 0}},
      {{1, 2, 3}, {0, -0.0f, 270}, {-0.0f, 2, -3}},
      {{1e30f, -1e-30f, 0}, {0, 0, -720.5f}, {1e-20f, 1e20f, 1}},
      {{1, 2, 3}, {0, 0, 30}, {inf, 1, 1}},
      {{nan, 2, 3}, {0, 0, 30}, {1, 1, 1}},
      {{1, 2, 3}, {0, 0, nan}, {1, 1, 1}},
      {{1, 2, 3}, {10, 0, 30}, {1, 2, 1}},  // turned in depth: the full product itself
  };
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> any(-2000, 2000), small(-3, 3);
  // These turn about z alone, with x and y exactly 0.
  for (int i = 0; i < 2000; ++i)
    cases.push_back({{any(rng), any(rng), small(rng)}, {0, 0, any(rng)}, {small(rng), small(rng), small(rng)}});
  for (const Case& c : cases) {
    const Mat4 want = FullProduct(c.t, c.e, c.s), got = Mat4::TRS(c.t, c.e, c.s);
    // NaNs may carry different bits, so only their places in the matrix are compared. Just t.x and
    // e.z are looked at, the fields where the table puts NaN; a case with NaN elsewhere would be
    // compared bit by bit.
    if (std::isnan(c.t.x) || std::isnan(c.e.z)) {
      for (int k = 0; k < 16; ++k) EXPECT_EQ(std::isnan(want.m[k]), std::isnan(got.m[k])) << k;
      continue;
    }
    EXPECT_TRUE(SameBits(want, got)) << "t " << c.t.x << "," << c.t.y << " angle " << c.e.z << " scale " << c.s.x
                                     << "," << c.s.y;
  }
}

namespace {
// The angle wraps as they were written first: every angle through fmod.
float WrapByFmod(float deg) {
  // fmod keeps the sign of its input, and the two steps below bring the result into (-180, 180]:
  // 270 gives -90, while -540 gives -180 and then 180.
  deg = std::fmod(deg, 360.0f);
  if (deg > 180) deg -= 360;
  if (deg <= -180) deg += 360;
  return deg;
}
float RepeatByFmod(float deg) {
  // -90 gives 270. -0 stays -0, as it is not below 0, and -1e-40 plus 360 rounds to 360 itself, so
  // the upper end can be reached.
  deg = std::fmod(deg, 360.0f);
  if (deg < 0) deg += 360;
  return deg;
}
bool SameBits(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  std::uint32_t x, y;
  std::memcpy(&x, &a, 4);
  std::memcpy(&y, &b, 4);
  return x == y;
}

TEST(MathTest, AngleWrapsGiveFmodsAnswersToTheBit) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> angles = {0.0f, -0.0f, 1e-40f, -1e-40f, 180.0f, -180.0f, 179.99998f, -179.99998f,
                               359.99997f, -359.99997f, 360.0f, -360.0f, 360.00003f, 540.0f, -540.0f,
                               720.0f, -720.0f, 1e7f, -1e7f, 3.4e38f, inf, -inf,
                               std::numeric_limits<float>::quiet_NaN()};
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> near(-800.0f, 800.0f), far(-1e6f, 1e6f);
  for (int i = 0; i < 20000; ++i) angles.push_back(i % 4 ? near(rng) : far(rng));
  for (float a : angles) {
    ASSERT_TRUE(SameBits(mathf::WrapAngle(a), WrapByFmod(a))) << a;
    ASSERT_TRUE(SameBits(mathf::Repeat360(a), RepeatByFmod(a))) << a;
    // Just under and over each whole and half turn, where the shortcut hands over.
    for (float edge : {std::nextafter(a, 0.0f), std::nextafter(a, inf), std::nextafter(a, -inf)}) {
      ASSERT_TRUE(SameBits(mathf::WrapAngle(edge), WrapByFmod(edge))) << edge;
      ASSERT_TRUE(SameBits(mathf::Repeat360(edge), RepeatByFmod(edge))) << edge;
    }
  }
}
}  // namespace

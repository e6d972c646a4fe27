/*
 * Provides float vectors, a colour, a matrix and scalar helpers, nearly all inline; Mat4::TRS and
 * Mat4::Inverse are defined in Math.cpp. A Vec2 turns into a Vec3 with z 0 by itself and xy() goes
 * back, so 2D values can be handed to the matrix functions. Vectors count as columns, so in a
 * product of matrices the right-hand one acts first. Angles are in degrees and become radians only
 * where sine and cosine are taken.
 */
#pragma once
// Small value types shared by every engine module: vectors, colours and a 4x4 matrix.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// Equality here and in Vec3 and Color is exact, with no tolerance, so two results reached by
// different sums may compare unequal. Division does not check for zero.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing: (3, 4) gives 25, to be held against a squared
  // distance.
  constexpr float SqrLength() const { return x * x + y * y; }
  // A length of 1e-9 or less gives the zero vector instead of a division by almost nothing, so the
  // result is not always of length 1. (3, 4) becomes (0.6, 0.8).
  Vec2 Normalized() const { float l = Length(); return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{}; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // t is not limited to 0..1: from (0, 0) to (10, 0), a t of 1.5 gives (15, 0).
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Left implicit so that a Vec2 can be passed wherever a Vec3 is taken.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const { float l = Length(); return l > 1e-9f ? Vec3{x / l, y / l, z / l} : Vec3{}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  // Multiplies part by part: (2, 3, 4) and (1, 0, 2) give (2, 0, 8).
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
};

// Opaque white by default. Channels run from 0 to 1 by convention, but nothing here clamps them.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB (alpha 1).
  static constexpr Color Hex(unsigned rgb, float a = 1) {
    // Each channel is shifted down and masked to 8 bits, so bits above the lowest 24 are ignored.
    // 0xFF8000 gives red 1, green 128 / 255 (about 0.5) and blue 0.
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
  }
};

// Column-major affine 4x4 matrix; only what transforms need.
struct Mat4 {
  // Identity, listed column by column; the translation sits in m[12], m[13] and m[14].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 Identity() { return {}; }
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  // The result applies o first, then this matrix. It is built in a separate r, so a matrix can be
  // multiplied by itself.
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        // The sum starts from +0, and the short path in TRS copies that to match to the bit.
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
  // Takes p as a position, so the translation is added. The bottom row is not read and nothing is
  // divided by w, which suits affine matrices only.
  Vec3 MultiplyPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  // Takes p as a direction or offset: turned and scaled, but not moved.
  Vec3 MultiplyVector(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z,
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z,
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z};
  }
  // Translation * rotation (Euler degrees, applied z, then x, then y) * scale.
  static Mat4 TRS(Vec3 t, Vec3 eulerDeg, Vec3 s);
  Mat4 Inverse() const;  // general inverse; identity when singular
};

namespace mathf {
// If lo is above hi, lo wins: Clamp(5, 10, 0) gives 10.
inline float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Returns the target itself on the last step, so there is no overshoot: from 0 to 10 by 3 goes
  // 3, 6, 9, 10.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// Wraps an angle into (-180, 180].
// An angle under a full turn is its own remainder (fmod is exact), so only larger ones
// are divided: the answers are the same to the bit, and most angles are small.
inline float WrapAngle(float deg) {
  if (!(std::fabs(deg) < 360.0f)) deg = std::fmod(deg, 360.0f);
  // The angle is now between -360 and 360, so one turn is enough to correct it: 190 becomes -170,
  // and -540 becomes -180 and then 180.
  if (deg > 180) deg -= 360;
  if (deg <= -180) deg += 360;
  return deg;
}
// Wraps an angle into [0, 360).
inline float Repeat360(float deg) {
  if (!(std::fabs(deg) < 360.0f)) deg = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its input: -450 becomes -90, and then 270.
  if (deg < 0) deg += 360;
  return deg;
}
inline Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
  Vec3 d = target - cur;
  float len = d.Length();
  // The second test keeps the division below away from a zero length, which a negative maxDelta
  // would otherwise let through.
  if (len <= maxDelta || len < 1e-9f) return target;
  // From the origin towards (3, 4, 0) by 1: the length is 5, so the step is (0.6, 0.8, 0).
  return cur + d / len * maxDelta;
}
}  // namespace mathf

}  // namespace engine

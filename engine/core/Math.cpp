/*
 * Builds a transform matrix from a position, Euler angles and a scale, and inverts a 4x4 matrix.
 * TRS takes a short path when only the z angle is set and otherwise multiplies five matrices; the
 * two must agree, so a change to one needs the same change in the other. The functions work on
 * their own locals and share no state.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {
// Zero times an infinity or NaN is NaN, and the full product has many terms with a zero in them;
// TRS asks here before it leaves those terms out.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
  // The comparison with 0 is exact: an x angle of 360 takes the full product, and so does NaN,
  // which equals nothing.
  if (e.x == 0 && e.y == 0 && Finite(t) && Finite(s) && std::isfinite(e.z)) {
    // Turned about z alone (every 2D transform): the products below with their ones and
    // zeros left out. Each entry is worked out as the full product works it out (a sum
    // from +0 of the terms that are not zero), so the matrix is the same to the bit.
    const float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
    // Starts as identity, so the entries not set below, the bottom row among them, are already
    // right.
    Mat4 r;
    r.at(0, 0) = 0.0f + (0.0f + cz) * s.x;
    r.at(1, 0) = 0.0f + (0.0f + sz) * s.x;
    // At angle 0, -sz is -0, and 0.0f plus -0 is +0, just as in the summing loop of operator*.
    // Without the additions some zeros would change sign.
    r.at(0, 1) = 0.0f + (0.0f + -sz) * s.y;
    r.at(1, 1) = 0.0f + (0.0f + cz) * s.y;
    r.at(2, 2) = 0.0f + s.z;
    r.at(0, 3) = 0.0f + t.x;
    r.at(1, 3) = 0.0f + t.y;
    r.at(2, 3) = 0.0f + t.z;
    return r;
  }
  const float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
  const float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
  const float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
  Mat4 rx, ry, rz, sc, tr;
  rx.at(1, 1) = cx; rx.at(1, 2) = -sx; rx.at(2, 1) = sx; rx.at(2, 2) = cx;
  ry.at(0, 0) = cy; ry.at(0, 2) = sy; ry.at(2, 0) = -sy; ry.at(2, 2) = cy;
  rz.at(0, 0) = cz; rz.at(0, 1) = -sz; rz.at(1, 0) = sz; rz.at(1, 1) = cz;
  sc.at(0, 0) = s.x; sc.at(1, 1) = s.y; sc.at(2, 2) = s.z;
  tr.at(0, 3) = t.x; tr.at(1, 3) = t.y; tr.at(2, 3) = t.z;
  // Read from the right: scale, turn, move. With t (5, 0, 0), e (0, 0, 90) and s (2, 1, 1), the
  // point (1, 0, 0) goes to (2, 0, 0), then about (0, 2, 0), then (5, 2, 0).
  return tr * (ry * rx * rz) * sc;
}

Mat4 Mat4::Inverse() const {
  // Cofactor expansion (the classic MESA gluInvertMatrix layout, column-major).
  const float* a = m;
  // Holds the cofactors already transposed, in the same column order as a, but not yet divided by
  // the determinant.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Row 0 of inv times column 0 of a gives the determinant, so four cofactors are used again.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // The limit is absolute: a uniform scale of 0.001 has determinant 1e-9 and is inverted, while
  // 0.00005 has 1.25e-13 and gives identity.
  if (std::fabs(det) < 1e-12f) return r;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
  return r;
}

}  // namespace engine

/*
 * Builds the sprite-sized rect and the polygon that shows how much of an image is filled.
 * FillPolygon works in the unit square: straight fills are written out as four corners, while
 * radial fills pick a centre and an angle range and pass them to RadialPolygon, which finds each
 * outline point with RayToSquareEdge.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void Image::SetNativeSize() {
  if (!sprite) return;
  transform()->SetSizeDelta(sprite->size);
}

namespace {

// Where a ray from c (inside or on the edge of the unit square) leaves the square.
Vec2 RayToSquareEdge(Vec2 c, Vec2 d) {
  float t = 1e30f;
  // The tolerance matters for rays along an edge: cos(90 degrees) comes out as a tiny non-zero
  // number, and from c.x = 0 that would give t = 0 and collapse the point onto the centre.
  if (d.x > 1e-7f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-7f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-7f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-7f) t = std::min(t, -c.y / d.y);
  if (t > 1e29f) t = 0;
  return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

// Pie slice from `start` degrees sweeping `sweep` degrees (negative is clockwise),
// cut to the square, as a fan around c. Corners inside the sweep are added exactly so
// the edges stay straight.
void RadialPolygon(Vec2 c, float start, float sweep, std::vector<Vec2>& out) {
  std::vector<float> angles{start, start + sweep};
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
  for (Vec2 k : corners) {
    Vec2 d = k - c;
    // A corner that is the centre itself has no direction, and the fan already starts with it.
    if (d.SqrLength() < 1e-10f) continue;
    float a = std::atan2(d.y, d.x) * kRad2Deg;
    // atan2 gives at most 180, so starting two turns back (at most -540) lies below every sweep
    // used here; the lowest begins just above -450.
    for (float w = a - 720; w <= hi + 1e-4f; w += 360)
      if (w > lo + 1e-4f && w < hi - 1e-4f) angles.push_back(w);
  }
  std::sort(angles.begin(), angles.end());
  out.push_back(c);
  for (float a : angles) {
    float r = a * kDeg2Rad;
    Vec2 p = RayToSquareEdge(c, {std::cos(r), std::sin(r)});
    if (out.size() > 1 && (out.back() - p).SqrLength() < 1e-12f) continue;
    out.push_back(p);
  }
}

}  // namespace

void Image::FillPolygon(std::vector<Vec2>& out) const {
  out.clear();
  float f = fillAmount;
  if (type != ImageType::Filled) f = 1;
  if (f <= 0) return;
  // A full fill takes the plain rect, so the radial cases only see fractions strictly between 0
  // and 1.
  if (type != ImageType::Filled || f >= 1) {
    out = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return;
  }
  int o = fillOrigin;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (o == FillOrigin::Right) out = {{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}};
      else out = {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
      return;
    case FillMethod::Vertical:
      if (o == FillOrigin::Top) out = {{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}};
      else out = {{0, 0}, {1, 0}, {1, f}, {0, f}};
      return;
    case FillMethod::Radial90: {
      o = std::clamp(o, 0, 3);
      const Vec2 centre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      // Bottom-left at f = 0.5: cw is 90, so clockwise covers 45 to 90 degrees and
      // counter-clockwise 0 to 45.
      float cw = 90.0f - 90.0f * o;  // clockwise fills start here
      if (fillClockwise) RadialPolygon(centre[o], cw - 90 * f, 90 * f, out);
      else RadialPolygon(centre[o], cw - 90, 90 * f, out);
      return;
    }
    case FillMethod::Radial180: {
      o = std::clamp(o, 0, 3);
      const Vec2 centre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      float cw = 180.0f - 90.0f * o;
      if (fillClockwise) RadialPolygon(centre[o], cw - 180 * f, 180 * f, out);
      else RadialPolygon(centre[o], cw - 180, 180 * f, out);
      return;
    }
    case FillMethod::Radial360: {
      o = std::clamp(o, 0, 3);
      float from = -90.0f + 90.0f * o;
      if (fillClockwise) RadialPolygon({0.5f, 0.5f}, from - 360 * f, 360 * f, out);
      else RadialPolygon({0.5f, 0.5f}, from, 360 * f, out);
      return;
    }
  }
}

}  // namespace engine

#include "engine/ui/RectUtility.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Without a camera the view is the default one: centred on the origin, 5.4 units up.
constexpr float kDefaultUnitsPerPixel = 5.4f * 2.0f / 1080.0f;
}  // namespace

Vec3 RectUtility::ScreenToWorld(Vec2 s) {
  if (Camera* cam = Camera::main()) return cam->ScreenToWorldPoint({s.x, s.y, 0});
  return {(s.x - Screen::width * 0.5f) * kDefaultUnitsPerPixel, (s.y - Screen::height * 0.5f) * kDefaultUnitsPerPixel, 0};
}

Vec2 RectUtility::WorldToScreen(Vec3 w) {
  if (Camera* cam = Camera::main()) return cam->WorldToScreenPoint(w).xy();
  return {w.x / kDefaultUnitsPerPixel + Screen::width * 0.5f, w.y / kDefaultUnitsPerPixel + Screen::height * 0.5f};
}

Rect RectUtility::LocalRect(const Transform* t) {
  Vec2 size = t->sizeDelta();
  Vec2 pivot = t->pivot();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectUtility::WorldCorners(const Transform* t, Vec3 out[4]) {
  Rect r = LocalRect(t);
  const Mat4& m = t->localToWorldMatrix();
  out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
  out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
  out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
  out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

bool RectUtility::ScreenToLocalPoint(const Transform* t, Vec2 screen, Vec2& local) {
  // A rect squashed to nothing (scaled to 0, or turned edge-on) covers no point. Without
  // this the singular matrix "inverts" to identity and the rect seems to cover the screen.
  const Mat4& fwd = t->localToWorldMatrix();
  if (std::fabs(fwd.at(0, 0) * fwd.at(1, 1) - fwd.at(0, 1) * fwd.at(1, 0)) < 1e-14f) return false;
  Vec3 world = ScreenToWorld(screen);
  Mat4 inv = t->worldToLocalMatrix();
  // The camera looks along +z: intersect that ray with the local z = 0 plane.
  Vec3 o = inv.MultiplyPoint(world);
  Vec3 d = inv.MultiplyVector({0, 0, 1});
  if (std::fabs(d.z) < 1e-6f) {
    if (std::fabs(o.z) > 1e-4f) return false;
    local = o.xy();
    return true;
  }
  float k = -o.z / d.z;
  local = {o.x + d.x * k, o.y + d.y * k};
  return true;
}

bool RectUtility::ContainsScreenPoint(const Transform* t, Vec2 screen) {
  Vec2 local;
  if (!ScreenToLocalPoint(t, screen, local)) return false;
  return LocalRect(t).Contains(local);
}

Rect RectUtility::ScreenRect(const Transform* t) {
  Vec3 c[4];
  WorldCorners(t, c);
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (auto& w : c) {
    Vec2 s = WorldToScreen(w);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine

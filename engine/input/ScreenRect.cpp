/*
 * Finds an object's screen rectangle by asking the canvas code first, then falling back to a 2D
 * and last a 3D collider, whose world box is projected at the object's own depth.
 */
#include "engine/input/ScreenRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Sorts the projected corners on each axis, so the rect stays ordered even if the projection flips
// one.
Rect BoundsOnScreen(Vec2 min, Vec2 max, float z) {
  Vec2 a = RectUtility::WorldToScreen({min.x, min.y, z});
  Vec2 b = RectUtility::WorldToScreen({max.x, max.y, z});
  return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
}  // namespace

bool ScreenRectOf(const GameObject* obj, Rect& out) {
  if (!obj) return false;
  if (Canvas::ScreenRectOf(obj, out)) return true;
  float z = obj->transform()->position().z;
  if (auto* c = obj->GetComponent<Collider2D>()) {
    Bounds2D b = c->bounds();
    out = BoundsOnScreen(b.min(), b.max(), z);
    return true;
  }
  if (auto* c = obj->GetComponent<Collider3D>()) {
    Bounds2D b = c->bounds();
    out = BoundsOnScreen(b.min(), b.max(), z);
    return true;
  }
  return false;
}

}  // namespace engine

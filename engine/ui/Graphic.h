#pragma once
// A UI element that is drawn in a rect (sizeDelta around the pivot of its transform)
// and can be hit by ray casts. The event system casts through every enabled Graphic
// with raycastTarget on.
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/ui/RectUtility.h"

namespace engine {

class Canvas;

class Graphic : public Renderable {
 public:
  bool raycastTarget = true;
  // Multiplied into color when drawn; buttons use it for their pressed and disabled look
  // so that the colour the game sets is never overwritten.
  Color tint = Color::white();

  // Nearest enabled Canvas on this object or a parent (nullptr when none).
  Canvas* canvas() const;
  Rect localRect() const;
  void GetWorldCorners(Vec3 out[4]) const;
  // Hit test at a screen point: inside the rect, inside every mask above, and no canvas
  // group above blocks ray casts. (raycastTarget and enabled are the caller's filter.)
  bool Raycast(Vec2 screen) const;
  // The colour to draw with: color x tint, alpha x the canvas groups' alpha.
  Color drawColor() const;

  void OnEnable() override;
  void OnDisable() override;

  // Every enabled graphic on an active object, in no particular order.
  static const std::vector<Graphic*>& Enabled();
};

}  // namespace engine

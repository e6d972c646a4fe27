#pragma once
// Rectangular clipping of a UI subtree, for drawing and for ray casts. RectMask2D clips
// to its own rect; Mask clips to the rect of the graphic on its object and may hide that
// graphic (showMaskGraphic false). Rotated masks clip to their exact rect for ray casts
// and to its bounding box for drawing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectUtility.h"

namespace engine {

class GameObject;

class RectMask2D : public Component {
  BW_COMPONENT(RectMask2D)
};

class Mask : public Component {
  BW_COMPONENT(Mask)
 public:
  bool showMaskGraphic = true;
};

class MaskUtility {
 public:
  // True when every enabled mask above the object (its parents, not itself) contains
  // the screen point.
  static bool PassesMasks(const GameObject* obj, Vec2 screen);
  // World-space box (min, max in x-y) the object is clipped to; false when unclipped.
  static bool WorldClip(const GameObject* obj, Vec2& min, Vec2& max);
  // Whether the object carries an enabled Mask or RectMask2D.
  static bool IsMask(const GameObject* obj);
};

}  // namespace engine

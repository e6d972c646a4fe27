#pragma once
// Geometry shared by the UI: rectangles in screen pixels, the rect of a transform, and
// screen <-> world through the main camera (or the default view when there is none).
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Axis-aligned rectangle; x, y is the lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  static constexpr Rect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
  constexpr bool operator==(const Rect&) const = default;
};

class RectUtility {
 public:
  // Screen pixels (reference frame, origin bottom-left) to the world point on the
  // camera's plane, and back.
  static Vec3 ScreenToWorld(Vec2 screen);
  static Vec2 WorldToScreen(Vec3 world);
  // The transform's rect in its own local space: sizeDelta around the pivot.
  static Rect LocalRect(const Transform* t);
  // World corners of the rect: lower-left, upper-left, upper-right, lower-right.
  static void WorldCorners(const Transform* t, Vec3 out[4]);
  // Where the view ray through a screen point crosses the transform's plane, in its
  // local space. False when the plane is seen edge-on.
  static bool ScreenToLocalPoint(const Transform* t, Vec2 screen, Vec2& local);
  static bool ContainsScreenPoint(const Transform* t, Vec2 screen);
  // Bounding rectangle on screen of the transform's rect.
  static Rect ScreenRect(const Transform* t);
};

}  // namespace engine

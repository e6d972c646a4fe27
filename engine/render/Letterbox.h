#pragma once
// Fitting the 1920x1080 reference frame into a window of any size: uniform scale, centred,
// bars on the two sides that do not fit.
#include "engine/core/Math.h"

namespace engine {

struct Letterbox {
  static constexpr int kRefWidth = 1920;
  static constexpr int kRefHeight = 1080;

  float scale = 1;    // window pixels per reference pixel
  float offsetX = 0;  // left edge of the frame in the window
  float offsetY = 0;  // top edge of the frame in the window
  float width = kRefWidth;    // frame size in window pixels
  float height = kRefHeight;

  // A window smaller than one pixel (minimised) counts as 1x1, so the scale never hits zero.
  static Letterbox Compute(int windowW, int windowH);

  // Window pixels (origin top-left, as the platform reports the mouse) to reference pixels
  // (origin bottom-left). Points on the bars land outside 0..1920 x 0..1080.
  Vec2 WindowToReference(float x, float y) const;
  // Reference pixels (origin bottom-left) to window pixels (origin top-left).
  Vec2 ReferenceToWindow(float x, float y) const;
};

}  // namespace engine

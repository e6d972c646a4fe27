/*
 * Compute fixes one scale and the bar offsets; the two conversions apply them in opposite
 * directions, both flipping y.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Compute(int windowW, int windowH) {
  const float w = static_cast<float>(std::max(windowW, 1));
  const float h = static_cast<float>(std::max(windowH, 1));
  Letterbox lb;
  // The tighter axis wins: 1600x1200 takes 0.833 over 1.111, giving a 1600x900 frame with 150
  // pixels above and below.
  lb.scale = std::min(w / kRefWidth, h / kRefHeight);
  lb.width = kRefWidth * lb.scale;
  lb.height = kRefHeight * lb.scale;
  lb.offsetX = (w - lb.width) * 0.5f;
  lb.offsetY = (h - lb.height) * 0.5f;
  return lb;
}

Vec2 Letterbox::WindowToReference(float x, float y) const {
  return {(x - offsetX) / scale, kRefHeight - (y - offsetY) / scale};
}

Vec2 Letterbox::ReferenceToWindow(float x, float y) const {
  return {offsetX + x * scale, offsetY + (kRefHeight - y) * scale};
}

}  // namespace engine

// Small pixel helpers the software backend's files share: colour bytes, texture tints,
// clipped bounds and the blend's division by 255.
#pragma once

#include "engine/render/DrawCommand.h"
#include "engine/render/RenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdlpixels {
inline Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

inline void Tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(t, ToByte(c.a));
}

// A draw's bounds kept inside its clip.
inline PixelBox Limit(const DrawCommand& c, PixelBox out) {
  if (!c.clipped) return out;
  return {std::max(out.x0, c.clip.x), std::max(out.y0, c.clip.y), std::min(out.x1, c.clip.x + c.clip.w),
          std::min(out.y1, c.clip.y + c.clip.h)};
}
// floor(v / 255) for v up to 255 * 255.
inline Uint32 Div255(Uint32 v) { return (v + 1 + (v >> 8)) >> 8; }
// The whole pixels inside a float box, `margin` pixels in from its edges, within `limit`.
inline PixelBox Inside(float x0, float y0, float x1, float y1, int margin, const PixelBox& limit) {
  PixelBox b{static_cast<int>(std::ceil(x0)) + margin, static_cast<int>(std::ceil(y0)) + margin,
             static_cast<int>(std::floor(x1)) - margin, static_cast<int>(std::floor(y1)) - margin};
  b = {std::max(b.x0, limit.x0), std::max(b.y0, limit.y0), std::min(b.x1, limit.x1), std::min(b.y1, limit.y1)};
  return b.empty() ? PixelBox{} : b;
}
}  // namespace engine::sdlpixels

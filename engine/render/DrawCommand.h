#pragma once
// A recorded draw call of the SDL backend: an owned copy of what the renderer asked for,
// with the clip it was drawn under and the output pixels it can touch. The backend keeps
// a frame of these to tell what stayed the same since the last frame (the static layer).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// Integer pixel box, x1/y1 exclusive.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

struct DrawCommand {
  enum class Kind : uint8_t { Fill, Sprite, Geometry, Text, Particles, Banner };
  Kind kind = Kind::Fill;
  bool clipped = false;
  // Drawn resampled (a stretched blit): cut by a clip it would sample differently at the
  // cut, so a partial redraw takes it whole.
  bool resampled = false;
  ClipRect clip;
  std::string str;  // the picture's path or the text (the draws' views point here)
  // One of these, by kind.
  RectF rect;
  Color color;
  SpriteDraw sprite;
  GeometryDraw geometry;
  TextDraw text;
  ParticleBatch particles;
  BannerDraw banner;
  // Every output pixel the call can change (clipped), and a hash of the call.
  PixelBox bounds;
  uint64_t hash = 0;
  // Pixels the call paints fully opaque (a card's face, a backdrop): what was drawn there
  // before it does not show. Empty when unknown; follows from the call, so not hashed.
  PixelBox cover;

  // Same call, same picture: two equal commands draw the same pixels over the same pixels.
  bool SameAs(const DrawCommand& o) const;
  // Fills in `hash` from the fields of its kind.
  void ComputeHash();
};

// The box, in whole output pixels, that a call placed at these float coordinates can
// touch (one pixel of margin for filtering and rounding), limited to `limit`.
PixelBox BoxOf(float x0, float y0, float x1, float y1, const PixelBox& limit);
// Bounds of a sprite draw: dest, turned about its centre when rotated. `slack` widens it
// for backends that may draw the raster a few pixels larger than dest.
PixelBox SpriteBounds(const SpriteDraw& d, float slack, const PixelBox& limit);
PixelBox GeometryBounds(const GeometryDraw& d, const PixelBox& limit);
PixelBox ParticleBounds(const ParticleBatch& b, const PixelBox& limit);

}  // namespace engine

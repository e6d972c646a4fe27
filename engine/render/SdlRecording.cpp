// The SDL backend's recorded draws: each call is kept with its bounds for the frame's end.
#include "engine/render/SdlRenderBackend.h"

#include "engine/render/SdlPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
using namespace sdlpixels;

void SdlRenderBackend::FillRect(const RectF& r, Color c, const DrawMeta&) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  DrawCommand& d = Record(DrawCommand::Kind::Fill);
  d.rect = r;
  d.color = c;
  d.bounds = BoxOf(r.x, r.y, r.x + r.w, r.y + r.h, Limit(d, OutputBox()));
  if (layerOn_ && c.a >= 1) d.cover = Inside(r.x, r.y, r.x + r.w, r.y + r.h, 1, Limit(d, OutputBox()));
  d.ComputeHash();
}

void SdlRenderBackend::DrawSprite(const SpriteDraw& s, const DrawMeta&) {
  if (s.dest.w <= 0 || s.dest.h <= 0 || s.color.a <= 0) return;
  DrawCommand& d = Record(DrawCommand::Kind::Sprite);
  d.str.assign(s.path);
  d.sprite = s;
  d.sprite.path = d.str;
  d.bounds = SpriteBounds(s, static_cast<float>(SpriteCache::kStep), Limit(d, OutputBox()));
  d.ComputeHash();
  if (!layerOn_) return;
  // The raster it will be drawn from, asked once here.
  bool placeholder = false;
  SDL_Texture* t = s.path.empty() ? nullptr
                                  : sprites_->Get(s.path, static_cast<float>(s.pixelW), static_cast<float>(s.pixelH),
                                                  &placeholder);
  if (placeholder) t = nullptr;
  int tw = 0, th = 0;
  if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  d.resampled = Resampled(s, t, tw, th);
  d.cover = SpriteCover(s, t, tw, th, Limit(d, OutputBox()));
  // Which raster it is: a stand-in replaced by the picture's own raster is a change on
  // screen.
  d.hash ^= (static_cast<uint64_t>(tw) << 32 | static_cast<uint32_t>(th)) * 0x9E3779B97F4A7C15ull;
}

// Where the opaque face of an unturned picture drawn at full opacity lands, as DoSprite
// places it.
PixelBox SdlRenderBackend::SpriteCover(const SpriteDraw& d, SDL_Texture* t, int tw, int th, const PixelBox& limit) {
  if (!t || d.angle != 0 || d.flipX || d.flipY || d.color.a < 1 || !(d.src == RectF{0, 0, 1, 1})) return {};
  SpriteCache::TexelBox b;
  if (!sprites_->SolidBox(t, b) || tw <= 0 || th <= 0) return {};
  const SDL_FRect dst = Placed(d, tw, th);
  const float kx = dst.w / tw, ky = dst.h / th;
  // Copied texel for pixel, the face is exact; stretched, filtering blends its rim.
  const bool exact = dst.w == tw && dst.h == th && dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
  return Inside(dst.x + b.x0 * kx, dst.y + b.y0 * ky, dst.x + b.x1 * kx, dst.y + b.y1 * ky, exact ? 0 : 2, limit);
}

// The raster's place: drawn at its own size (at most one 8-pixel step off dest) centred
// where it belongs, since in software a stretched blit is several times slower than a
// plain one; otherwise stretched over dest.
SDL_FRect SdlRenderBackend::Placed(const SpriteDraw& d, int tw, int th) const {
  SDL_FRect dst{d.dest.x, d.dest.y, d.dest.w, d.dest.h};
  if (!accelerated_ && !d.path.empty() && d.src == RectF{0, 0, 1, 1} && d.angle == 0 &&
      std::fabs(tw - d.dest.w) <= SpriteCache::kStep && std::fabs(th - d.dest.h) <= SpriteCache::kStep) {
    dst.x = std::round(d.dest.x + (d.dest.w - tw) * 0.5f);
    dst.y = std::round(d.dest.y + (d.dest.h - th) * 0.5f);
    dst.w = static_cast<float>(tw);
    dst.h = static_cast<float>(th);
  }
  return dst;
}

// Whether the software path will draw this sprite as a stretched blit (see DoSprite).
// t: its raster (null for a flat colour or the checker).
bool SdlRenderBackend::Resampled(const SpriteDraw& d, SDL_Texture* t, int tw, int th) {
  if (d.path.empty() || accelerated_) return false;  // a flat colour; or no partial redraws
  if (d.angle != 0 || d.flipX || d.flipY) return false;  // sampled per pixel
  if (!(d.src == RectF{0, 0, 1, 1})) return true;
  if (!t) return true;
  return !(std::fabs(tw - d.dest.w) <= SpriteCache::kStep && std::fabs(th - d.dest.h) <= SpriteCache::kStep);
}

void SdlRenderBackend::DrawGeometry(const GeometryDraw& g, const DrawMeta&) {
  if (g.vertices.size() < 3) return;
  DrawCommand& d = Record(DrawCommand::Kind::Geometry);
  d.str.assign(g.path);
  d.geometry.pixelW = g.pixelW;
  d.geometry.pixelH = g.pixelH;
  d.geometry.color = g.color;
  d.geometry.vertices.assign(g.vertices.begin(), g.vertices.end());
  d.geometry.path = d.str;
  d.bounds = GeometryBounds(g, Limit(d, OutputBox()));
  d.ComputeHash();
}

void SdlRenderBackend::DrawText(const TextDraw& t, const DrawMeta&) {
  if (t.text.empty() || t.fontPx < 1 || t.color.a <= 0) return;
  DrawCommand& d = Record(DrawCommand::Kind::Text);
  d.str.assign(t.text);
  d.text = t;
  d.text.text = d.str;
  float x = 0, y = 0;
  int w = 0, h = 0;
  TextRect(d.text, x, y, w, h, nullptr);
  d.bounds = BoxOf(x, y, x + w, y + h, Limit(d, OutputBox()));
  d.ComputeHash();
}

void SdlRenderBackend::DrawParticles(const ParticleBatch& b, const DrawMeta&) {
  if (b.quads.empty()) return;
  DrawCommand& d = Record(DrawCommand::Kind::Particles);
  d.str.assign(b.path);
  d.particles.aspect = b.aspect;
  d.particles.quads.assign(b.quads.begin(), b.quads.end());
  d.particles.path = d.str;
  // Sampled by us, each pixel from its own place, a particle is the same however a
  // region's edge cuts it; SDL's draws (no picture, or the checker) are not.
  d.resampled = !(surface_ && !b.path.empty() && !sprites_->Failed(b.path));
  d.bounds = ParticleBounds(b, Limit(d, OutputBox()));
  d.ComputeHash();
}

void SdlRenderBackend::DrawBanner(const BannerDraw& b, const DrawMeta&) {
  if (b.box.w <= 0 || b.box.h <= 0) return;
  DrawCommand& d = Record(DrawCommand::Kind::Banner);
  d.str.assign(b.text);
  d.banner = b;
  d.banner.text = d.str;
  // The line may run wider than its box.
  float x0 = b.box.x, y0 = b.box.y, x1 = b.box.x + b.box.w, y1 = b.box.y + b.box.h;
  float mw = 0, mh = 0;
  if (MeasureText(b.text, b.fontPx, mw, mh)) {
    float cx = b.box.x + b.box.w / 2;
    x0 = std::min(x0, cx - mw / 2 - 2);
    x1 = std::max(x1, cx + mw / 2 + 2);
  }
  d.bounds = BoxOf(x0, y0, x1, y1, Limit(d, OutputBox()));
  d.ComputeHash();
}

}  // namespace engine

/*
 * Turns draw calls into plain records that can be inspected without any pixels. Each draw method
 * reduces its input to a bounding rectangle, a colour and a detail string, then passes them to
 * Record, which adds the clip in force at that moment. Calls therefore stay in the order they were
 * issued, and a clip must be set before the draws it applies to.
 */
#include <algorithm>
#include <limits>

#include "engine/render/RenderBackend.h"

namespace engine {

const char* DrawKindName(DrawKind k) {
  switch (k) {
    case DrawKind::Background: return "background";
    case DrawKind::Sprite: return "sprite";
    case DrawKind::Rect: return "rect";
    case DrawKind::Image: return "image";
    case DrawKind::Text: return "text";
    case DrawKind::Particles: return "particles";
    case DrawKind::Overlay: return "overlay";
  }
  return "?";
}

ClipRect ClipRect::Intersect(const ClipRect& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  // Rectangles that do not overlap give a negative difference, clamped to zero: x 0..10 against
  // 20..25 gives 10 - 20, so width 0 and empty() holds.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void NullRenderBackend::Record(const DrawMeta& m, RectF dest, Color c, std::string detail) {
  // The frame's clear and bars are not part of the scene's draw list.
  if (m.kind == DrawKind::Background) return;
  // A null object name becomes an empty string, because std::string must not be built from a null
  // pointer.
  calls_.push_back({m.object ? m.object : "", m.kind, dest, m.layer, m.order, clip_, c,
                    std::move(detail)});
}

void NullRenderBackend::DrawSprite(const SpriteDraw& d, const DrawMeta& m) {
  Record(m, d.dest, d.color, std::string(d.path));
}

void NullRenderBackend::DrawGeometry(const GeometryDraw& d, const DrawMeta& m) {
  // Starting from inverted infinities lets the first vertex set all four bounds.
  float inf = std::numeric_limits<float>::infinity();
  float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
  for (const Vertex& v : d.vertices) {
    x0 = std::min(x0, v.pos.x); y0 = std::min(y0, v.pos.y);
    x1 = std::max(x1, v.pos.x); y1 = std::max(y1, v.pos.y);
  }
  // With no vertices the bounds are still infinite, so an empty rectangle is recorded instead.
  RectF r = d.vertices.empty() ? RectF{} : RectF{x0, y0, x1 - x0, y1 - y0};
  Record(m, r, d.color, std::string(d.path));
}

void NullRenderBackend::DrawText(const TextDraw& d, const DrawMeta& m) {
  Record(m, d.box, d.color, std::string(d.text));
}

void NullRenderBackend::DrawParticles(const ParticleBatch& b, const DrawMeta& m) {
  float inf = std::numeric_limits<float>::infinity();
  float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
  for (const ParticleQuad& q : b.quads) {
    // Size is the width; the height follows from the aspect, so size 10 at aspect 2 reaches 5
    // sideways and 10 up and down. Rotation is not counted in these bounds.
    float hw = q.size / 2, hh = q.size * b.aspect / 2;
    x0 = std::min(x0, q.x - hw); y0 = std::min(y0, q.y - hh);
    x1 = std::max(x1, q.x + hw); y1 = std::max(y1, q.y + hh);
  }
  RectF r = b.quads.empty() ? RectF{} : RectF{x0, y0, x1 - x0, y1 - y0};
  // The batch becomes one record with the quad count as its detail; the quads' own colours are not
  // kept, so white stands in.
  Record(m, r, Color::white(), std::to_string(b.quads.size()));
}

void NullRenderBackend::DrawBanner(const BannerDraw& d, const DrawMeta& m) {
  Record(m, d.box, d.fill, std::string(d.text));
}

}  // namespace engine

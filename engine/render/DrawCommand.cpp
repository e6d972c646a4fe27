/*
 * Compares and hashes recorded draw calls, and works out which output pixels each one can touch.
 * ComputeHash and SameAs go through the same fields for each kind, so SameAs can reject on the
 * hash first and then compare the fields to rule out a collision. ComputeHash must therefore run
 * on both commands after their last change, and a field added to a draw belongs in both. The
 * bounds functions gather float extremes and leave rounding and limiting to BoxOf.
 */
#include "engine/render/DrawCommand.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

bool Same(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }

bool SameSprite(const SpriteDraw& a, const SpriteDraw& b) {
  return a.pixelW == b.pixelW && a.pixelH == b.pixelH && a.dest == b.dest && a.src == b.src && a.angle == b.angle &&
         Same(a.center, b.center) && a.flipX == b.flipX && a.flipY == b.flipY && a.color == b.color;
}

bool SameText(const TextDraw& a, const TextDraw& b) {
  return a.fontPx == b.fontPx && a.box == b.box && a.h == b.h && a.v == b.v && a.wrap == b.wrap && a.color == b.color;
}

// FNV-1a over the bytes of plain values.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  // Hashes the raw bytes, so it suits only values without padding. The structs below have
  // overloads that feed their members one by one. 0.0 and -0.0 have different bytes, so they hash
  // apart although == calls them equal.
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Add(const RectF& r) { Add(r.x), Add(r.y), Add(r.w), Add(r.h); }
  void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(const Vec2& v) { Add(v.x), Add(v.y); }
};

// The clamp comes first because converting a float outside the int range is undefined. NaN would
// pass through it, so BoxOf rejects NaN before calling.
int Floor(float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))); }
int Ceil(float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f))); }

}  // namespace

bool DrawCommand::SameAs(const DrawCommand& o) const {
  if (hash != o.hash || kind != o.kind || clipped != o.clipped || str != o.str) return false;
  // The clip counts only while it is in force, just as ComputeHash leaves it out of an unclipped
  // command.
  if (clipped && !(clip == o.clip)) return false;
  switch (kind) {
    case Kind::Fill: return rect == o.rect && color == o.color;
    case Kind::Sprite: return SameSprite(sprite, o.sprite);
    case Kind::Geometry: {
      const auto& a = geometry;
      const auto& b = o.geometry;
      if (a.pixelW != b.pixelW || a.pixelH != b.pixelH || !(a.color == b.color) ||
          a.vertices.size() != b.vertices.size())
        return false;
      for (size_t i = 0; i < a.vertices.size(); ++i)
        if (!Same(a.vertices[i].pos, b.vertices[i].pos) || !Same(a.vertices[i].uv, b.vertices[i].uv)) return false;
      return true;
    }
    case Kind::Text: return SameText(text, o.text);
    case Kind::Particles: {
      const auto& a = particles;
      const auto& b = o.particles;
      if (a.aspect != b.aspect || a.quads.size() != b.quads.size()) return false;
      for (size_t i = 0; i < a.quads.size(); ++i) {
        const ParticleQuad& p = a.quads[i];
        const ParticleQuad& q = b.quads[i];
        if (p.x != q.x || p.y != q.y || p.size != q.size || p.angle != q.angle || !(p.color == q.color)) return false;
      }
      return true;
    }
    case Kind::Banner:
      return banner.fontPx == o.banner.fontPx && banner.box == o.banner.box && banner.fill == o.banner.fill &&
             banner.textColor == o.banner.textColor;
  }
  return false;
}

void DrawCommand::ComputeHash() {
  Hasher h;
  h.Add(kind);
  h.Add(clipped);
  if (clipped) h.Add(clip.x), h.Add(clip.y), h.Add(clip.w), h.Add(clip.h);
  h.Bytes(str.data(), str.size());
  switch (kind) {
    case Kind::Fill: h.Add(rect), h.Add(color); break;
    case Kind::Sprite:
      h.Add(sprite.pixelW), h.Add(sprite.pixelH), h.Add(sprite.dest), h.Add(sprite.src), h.Add(sprite.angle);
      h.Add(sprite.center), h.Add(sprite.flipX), h.Add(sprite.flipY), h.Add(sprite.color);
      break;
    case Kind::Geometry:
      h.Add(geometry.pixelW), h.Add(geometry.pixelH), h.Add(geometry.color);
      for (const Vertex& v : geometry.vertices) h.Add(v.pos), h.Add(v.uv);
      break;
    case Kind::Text:
      h.Add(text.fontPx), h.Add(text.box), h.Add(text.h), h.Add(text.v), h.Add(text.wrap), h.Add(text.color);
      break;
    case Kind::Particles:
      h.Add(particles.aspect);
      for (const ParticleQuad& q : particles.quads) h.Add(q.x), h.Add(q.y), h.Add(q.size), h.Add(q.angle), h.Add(q.color);
      break;
    case Kind::Banner: h.Add(banner.fontPx), h.Add(banner.box), h.Add(banner.fill), h.Add(banner.textColor); break;
  }
  hash = h.h;
}

PixelBox BoxOf(float x0, float y0, float x1, float y1, const PixelBox& limit) {
  // Also catches an empty vertex or quad list: its extremes are still +infinity and -infinity, so
  // the box comes out empty.
  if (!(x0 <= x1) || !(y0 <= y1)) return {};  // NaN too
  // Rounds outward, then adds the margin: 10.3 to 20.2 becomes 9 to 22, with 22 exclusive.
  PixelBox b{Floor(x0) - 1, Floor(y0) - 1, Ceil(x1) + 1, Ceil(y1) + 1};
  b.x0 = std::max(b.x0, limit.x0);
  b.y0 = std::max(b.y0, limit.y0);
  b.x1 = std::min(b.x1, limit.x1);
  b.y1 = std::min(b.y1, limit.y1);
  // A box wholly outside the limit has crossed edges by now, so it is replaced by the plain zero
  // box.
  if (b.empty()) return {};
  return b;
}

PixelBox SpriteBounds(const SpriteDraw& d, float slack, const PixelBox& limit) {
  if (d.angle == 0) {
    return BoxOf(d.dest.x - slack, d.dest.y - slack, d.dest.x + d.dest.w + slack, d.dest.y + d.dest.h + slack, limit);
  }
  // Turns the four corners about the centre and takes their extremes. With y pointing down, a
  // positive angle is clockwise. A 40 by 20 sprite at (100, 100), turned 90 degrees about its
  // middle (120, 110), covers x 110 to 130 and y 90 to 130.
  const float a = d.angle * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
  const float cx = d.dest.x + d.center.x, cy = d.dest.y + d.center.y;
  float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (Vec2 k : {Vec2{0, 0}, Vec2{d.dest.w, 0}, Vec2{d.dest.w, d.dest.h}, Vec2{0, d.dest.h}}) {
    float dx = k.x - d.center.x, dy = k.y - d.center.y;
    float x = cx + dx * ca - dy * sa, y = cy + dx * sa + dy * ca;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  return BoxOf(x0 - slack, y0 - slack, x1 + slack, y1 + slack, limit);
}

PixelBox GeometryBounds(const GeometryDraw& d, const PixelBox& limit) {
  float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Vertex& v : d.vertices) {
    x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
    y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
  }
  return BoxOf(x0, y0, x1, y1, limit);
}

PixelBox ParticleBounds(const ParticleBatch& b, const PixelBox& limit) {
  float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const ParticleQuad& q : b.quads) {
    // Half the diagonal holds the quad at any turn.
    float r = 0.5f * std::sqrt(q.size * q.size * (1 + b.aspect * b.aspect));
    // A quad of size 6 with aspect 4/3 is 6 by 8, so r is 5 whatever its angle.
    x0 = std::min(x0, q.x - r), x1 = std::max(x1, q.x + r);
    y0 = std::min(y0, q.y - r), y1 = std::max(y1, q.y + r);
  }
  return BoxOf(x0, y0, x1, y1, limit);
}

}  // namespace engine

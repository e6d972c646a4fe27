// Each recorded draw carried out: fills, pictures, geometry, texts, particles, banners.
#include "engine/render/SdlRenderBackend.h"

#include "engine/render/SdlPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
using namespace sdlpixels;

// Carries out recorded draws, either through SDL render calls or by writing straight into the
// frame's own surface. When the renderer is not accelerated, pictures, texts and particles are
// first offered to the owned blits; a false return means nothing was written and SDL must do the
// draw. Textures come from sprites_ or texts_, and the colour and alpha mods set on them outlast a
// draw, so the code sets them again before relying on them. Draw order has to survive the mix of
// both routes, which is why pending work is flushed before a direct write. Banners are built from
// the geometry and text draws.
void SdlRenderBackend::DoFill(const RectF& r, Color c) {
  // True also comes back when the clip hides the whole fill, so nothing is left for SDL to do;
  // false sends the fill on to the calls below.
  if (c.a < 1 && BlendFillOwned(r, c)) return;
  // Opaque fills skip blending: the software renderer then fills memory directly.
  SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &f);
}

// The software renderer rotates by building a rotated copy of the picture on every call;
// two textured triangles cost a fraction of that.
void SdlRenderBackend::CopyRotated(SDL_Texture* t, const SDL_Rect* src, const SpriteDraw& d) {
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (src && tw > 0 && th > 0) {
    // Texels become fractions of the texture: a part at x 16, 32 wide, in a 64-wide texture runs
    // from 0.25 to 0.75.
    u0 = static_cast<float>(src->x) / tw;
    v0 = static_cast<float>(src->y) / th;
    u1 = static_cast<float>(src->x + src->w) / tw;
    v1 = static_cast<float>(src->y + src->h) / th;
  }
  // Mirroring swaps only the texture coordinates; the corners stay where they are, so the turn
  // below is unaffected.
  if (d.flipX) std::swap(u0, u1);
  if (d.flipY) std::swap(v0, v1);
  const float a = d.angle * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
  const float cx = d.dest.x + d.center.x, cy = d.dest.y + d.center.y;
  // Takes a point in the unturned box, measured from its top left, and turns it about the pivot.
  // At 90 degrees a point 10 to the right of the pivot lands 10 below it.
  auto corner = [&](float x, float y, float u, float v) {
    float dx = x - d.center.x, dy = y - d.center.y;  // clockwise on screen (y down)
    return SDL_Vertex{{cx + dx * ca - dy * sa, cy + dx * sa + dy * ca}, {255, 255, 255, 255}, {u, v}};
  };
  // The caller leaves its tint on the texture. It is read here, moved into the vertices, and the
  // texture goes back to white so the tint cannot count twice.
  Uint8 r = 255, g = 255, b = 255, al = 255;
  SDL_GetTextureColorMod(t, &r, &g, &b);
  SDL_GetTextureAlphaMod(t, &al);
  SDL_Vertex q[4] = {corner(0, 0, u0, v0), corner(d.dest.w, 0, u1, v0), corner(d.dest.w, d.dest.h, u1, v1),
                     corner(0, d.dest.h, u0, v1)};
  for (SDL_Vertex& v : q) v.color = {r, g, b, al};
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, t, q, 4, idx, 6);
}

void SdlRenderBackend::DoSprite(const SpriteDraw& d) {
  bool placeholder = false;
  SDL_Texture* t = d.path.empty() ? sprites_->White()
                                  : sprites_->Get(d.path, static_cast<float>(d.pixelW),
                                                  static_cast<float>(d.pixelH), &placeholder);
  if (!t) return;
  // The checker is never tinted away: it must stay visible.
  Tint(t, placeholder ? Color::white() : d.color);
  SDL_FRect dst{d.dest.x, d.dest.y, d.dest.w, d.dest.h};
  // The placeholder fills the asked rectangle as it is; a real picture is positioned from its
  // texture's actual size.
  if (!placeholder) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    dst = Placed(d, tw, th);
  }
  SDL_Rect src;
  const SDL_Rect* srcp = nullptr;
  // src is given in fractions of the picture, so {0, 0, 1, 1} is the whole of it and srcp stays
  // null.
  if (!(d.src == RectF{0, 0, 1, 1})) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    src.x = static_cast<int>(std::lround(d.src.x * tw));
    src.y = static_cast<int>(std::lround(d.src.y * th));
    // At least one texel is kept: 0.001 of a 64-wide picture rounds to 0 and becomes 1.
    src.w = std::max(1, static_cast<int>(std::lround(d.src.w * tw)));
    src.h = std::max(1, static_cast<int>(std::lround(d.src.h * th)));
    srcp = &src;
  }
  if (d.angle == 0 && !d.flipX && !d.flipY) {
    // Blending a fully opaque picture is copying it, and SDL copies far faster.
    const bool copy = !placeholder && d.color.a >= 1 && sprites_->IsOpaque(t);
    // The plain blit takes only whole-pixel positions at the picture's own size, so the stretching
    // one is tried second. If both decline, SDL draws it below.
    if (!copy && !placeholder && !accelerated_)
      if (SDL_Surface* px = sprites_->PixelsOf(t);
          px && (PlainBlitOwned(px, srcp, dst, d.color) || StretchBlitOwned(px, srcp, dst, d.color)))
        return;
    if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, t, srcp, &dst);
    // Blending is switched back on because a later draw of this texture may be translucent.
    if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  } else if (!accelerated_) {
    // TurnedBlitOwned tints from d.color, not from the texture, so the placeholder is kept away
    // from it and goes to CopyRotated, which reads the white set above.
    SDL_Surface* px = placeholder ? nullptr : sprites_->PixelsOf(t);
    if (!px || !TurnedBlitOwned(px, srcp, d)) CopyRotated(t, srcp, d);
  } else {
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FPoint c{d.center.x, d.center.y};
    SDL_RenderCopyExF(renderer_, t, srcp, &dst, d.angle, &c, static_cast<SDL_RendererFlip>(flip));
  }
}

// Unlike a sprite, geometry is still drawn when there is no texture: SDL then fills the triangles
// with the vertex colour alone.
void SdlRenderBackend::DoGeometry(const GeometryDraw& d) {
  bool placeholder = false;
  SDL_Texture* t = d.path.empty() ? sprites_->White()
                                  : sprites_->Get(d.path, static_cast<float>(d.pixelW),
                                                  static_cast<float>(d.pixelH), &placeholder);
  Color c = placeholder ? Color::white() : d.color;
  SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  std::vector<SDL_Vertex> v;
  v.reserve(d.vertices.size());
  for (const Vertex& x : d.vertices) v.push_back({{x.pos.x, x.pos.y}, col, {x.uv.x, x.uv.y}});
  if (t) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  // SDL refuses a vertex count that is not a multiple of three, so leftovers are dropped: 8
  // vertices draw as 6.
  SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size() / 3 * 3), nullptr, 0);
}

// Where a text's texture lands (or, without a font, the box its placeholder fills).
void SdlRenderBackend::TextRect(const TextDraw& d, float& x, float& y, int& w, int& h, SDL_Texture** tex) {
  int align = d.h == HAlign::Left ? 0 : d.h == HAlign::Right ? 2 : 1;
  // Zero stands for no wrapping, so a wrapped box narrower than a pixel is given 1 instead.
  int wrap = d.wrap ? std::max(1, static_cast<int>(d.box.w)) : 0;
  w = h = 0;
  SDL_Texture* t = texts_->Get(d.text, static_cast<int>(std::lround(d.fontPx)), wrap, align, &w, &h);
  if (tex) *tex = t;
  if (!t) {
    x = d.box.x;
    y = d.box.y;
    w = static_cast<int>(std::ceil(d.box.w));
    h = static_cast<int>(std::ceil(d.box.h));
    return;
  }
  // Centred text wider than its box overhangs equally: 120 in a box of 100 starts 10 to the left
  // of it.
  x = d.h == HAlign::Left ? d.box.x : d.h == HAlign::Right ? d.box.x + d.box.w - w : d.box.x + (d.box.w - w) / 2;
  y = d.v == VAlign::Top ? d.box.y : d.v == VAlign::Bottom ? d.box.y + d.box.h - h : d.box.y + (d.box.h - h) / 2;
  // Whole pixels keep the text sharp and let DoText use PlainBlitOwned, which declines fractional
  // positions.
  x = std::round(x);
  y = std::round(y);
}

void SdlRenderBackend::DoText(const TextDraw& d) {
  float x = 0, y = 0;
  int w = 0, h = 0;
  SDL_Texture* t = nullptr;
  TextRect(d, x, y, w, h, &t);
  if (!t) {
    if (texts_->fontMissing()) {
      // Without a font, show where the text would be.
      SDL_Texture* p = sprites_->Placeholder();
      Tint(p, Color::white());
      // The bar is no taller than the font size and is centred: in a box 40 high with a 16 pixel
      // font it starts 12 down.
      float ph = std::min(d.box.h, d.fontPx);
      SDL_FRect r{d.box.x, d.box.y + (d.box.h - ph) / 2, d.box.w, ph};
      SDL_RenderCopyF(renderer_, p, nullptr, &r);
    }
    return;
  }
  SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
  // A text kept trimmed is drawn where its content lies in the whole.
  if (int px = 0, py = 0, pw = 0, ph = 0; texts_->Part(t, px, py, pw, ph))
    dst = {x + px, y + py, static_cast<float>(pw), static_cast<float>(ph)};
  if (!accelerated_)
    if (SDL_Surface* px = texts_->PixelsOf(t); px && PlainBlitOwned(px, nullptr, dst, d.color)) return;
  Tint(t, d.color);
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

// Turned particles go out as textured triangles, one call per run of the same texture
// (SDL's software renderer would build a turned copy of the picture for each one).
void SdlRenderBackend::DoParticles(const ParticleBatch& b) {
  SDL_Texture* batchTex = nullptr;
  // Sends the gathered quads and empties the buffers; with nothing gathered it draws nothing. It
  // has to run before anything is drawn outside the run, or earlier particles would land on top of
  // later ones.
  auto flush = [&] {
    if (batchTex && !quadVerts_.empty()) {
      SDL_SetTextureColorMod(batchTex, 255, 255, 255);
      SDL_SetTextureAlphaMod(batchTex, 255);
      SDL_RenderGeometry(renderer_, batchTex, quadVerts_.data(), static_cast<int>(quadVerts_.size()),
                         quadIndices_.data(), static_cast<int>(quadIndices_.size()));
    }
    quadVerts_.clear();
    quadIndices_.clear();
    batchTex = nullptr;
  };
  // A region's redraw passes every particle: those outside its clip cost SDL a call each.
  const bool clipped = appliedClipOn_ == 1;
  const float cx0 = static_cast<float>(appliedClip_.x), cy0 = static_cast<float>(appliedClip_.y);
  const float cx1 = cx0 + appliedClip_.w, cy1 = cy0 + appliedClip_.h;
  // Half the diagonal of a particle of size 1, plus a little slack, so the test below holds at any
  // angle. With aspect 1 and size 10, r comes to about 8.17.
  const float reach = 0.5f * std::sqrt(1 + b.aspect * b.aspect) + 0.01f;
  for (const ParticleQuad& q : b.quads) {
    if (q.size <= 0 || q.color.a <= 0) continue;
    if (clipped) {
      const float r = q.size * reach + 1;
      if (q.x + r <= cx0 || q.x - r >= cx1 || q.y + r <= cy0 || q.y - r >= cy1) continue;
    }
    bool placeholder = false;
    SDL_Texture* t = b.path.empty() ? sprites_->Dot()
                                    : sprites_->Get(b.path, q.size, q.size * b.aspect, &placeholder);
    if (!t) continue;
    const Color c = placeholder ? Color::white() : q.color;
    float h = q.size * b.aspect;
    if (!placeholder && !accelerated_)
      if (SDL_Surface* px = sprites_->PixelsOf(t)) {
        // Sampled straight into the frame, turned or not, like a turned picture.
        SpriteDraw one;
        one.dest = {q.x - q.size / 2, q.y - h / 2, q.size, h};
        one.center = {q.size / 2, h / 2};
        one.angle = q.angle;
        one.color = c;
        // The flush inside TurnedBlitOwned covers only what SDL has already been given; quads
        // still held here must be handed over first.
        flush();
        if (TurnedBlitOwned(px, nullptr, one)) continue;
      }
    if (q.angle == 0) {
      flush();
      Tint(t, c);
      SDL_FRect dst{q.x - q.size / 2, q.y - h / 2, q.size, h};
      SDL_RenderCopyF(renderer_, t, nullptr, &dst);
      continue;
    }
    if (t != batchTex) flush();
    batchTex = t;
    const float a = q.angle * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
    const SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    // Indices count from the start of the run, so the third quad's corners begin at 8.
    const int base = static_cast<int>(quadVerts_.size());
    const float hw = q.size / 2, hh = h / 2;
    const float corner[4][4] = {{-hw, -hh, 0, 0}, {hw, -hh, 1, 0}, {hw, hh, 1, 1}, {-hw, hh, 0, 1}};
    for (const auto& k : corner)
      quadVerts_.push_back({{q.x + k[0] * ca - k[1] * sa, q.y + k[0] * sa + k[1] * ca}, col, {k[2], k[3]}});
    for (int i : {0, 1, 2, 0, 2, 3}) quadIndices_.push_back(base + i);
  }
  // The last run has no following particle to push it out.
  flush();
}

void SdlRenderBackend::DoBanner(const BannerDraw& d) {
  // A rounded rectangle as a triangle fan around its centre.
  const float r = std::min(d.box.h, d.box.w) * 0.5f;
  const float cx = d.box.x + d.box.w / 2, cy = d.box.y + d.box.h / 2;
  // Centres of the corner arcs, from top right counterclockwise, matching the quarter turns of the
  // angle below.
  const Vec2 corners[4] = {{d.box.x + d.box.w - r, d.box.y + r}, {d.box.x + r, d.box.y + r},
                           {d.box.x + r, d.box.y + d.box.h - r}, {d.box.x + d.box.w - r, d.box.y + d.box.h - r}};
  std::vector<Vec2> rim;
  constexpr int kSeg = 8;
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= kSeg; ++i) {
      float a = (c * 90.0f + 90.0f * i / kSeg) * kDeg2Rad;
      // Sine is subtracted because y grows downwards. Corner 1 at i = 4 is 135 degrees, up and to
      // the left.
      rim.push_back({corners[c].x + r * std::cos(a), corners[c].y - r * std::sin(a)});
    }
  GeometryDraw g;
  g.color = d.fill;
  for (size_t i = 0; i < rim.size(); ++i) {
    const Vec2& a = rim[i];
    // The modulo joins the last rim point to the first; 36 points give 36 triangles.
    const Vec2& b = rim[(i + 1) % rim.size()];
    g.vertices.push_back({{cx, cy}, {0, 0}});
    g.vertices.push_back({a, {0, 0}});
    g.vertices.push_back({b, {0, 0}});
  }
  DoGeometry(g);
  TextDraw t;
  t.text = d.text;
  t.fontPx = d.fontPx;
  // The text is inset by half the radius on both sides: a 200 by 40 banner has r = 20, leaving a
  // box 180 wide that starts 10 in.
  t.box = {d.box.x + r * 0.5f, d.box.y, d.box.w - r, d.box.h};
  t.wrap = false;
  t.color = d.textColor;
  if (!t.text.empty() && t.fontPx >= 1 && t.color.a > 0) DoText(t);
}

}  // namespace engine

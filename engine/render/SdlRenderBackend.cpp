#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(t, ToByte(c.a));
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateWindowed(const std::string& title, int w,
                                                                   int h, bool fullscreen,
                                                                   bool allowAccelerated) {
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("Render: cannot start SDL video: ") + SDL_GetError());
      return nullptr;
    }
    b->ownsVideo_ = true;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(w, 1), std::max(h, 1), flags);
  if (!b->window_) {
    Log::Error(std::string("Render: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  if (allowAccelerated)
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (b->renderer_) {
    b->accelerated_ = true;
  } else {
    if (allowAccelerated)
      Log::Warning(std::string("Render: no accelerated renderer, drawing in software: ") + SDL_GetError());
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!b->renderer_) {
    Log::Error(std::string("Render: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  b->Init();
  return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int w, int h) {
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!b->surface_) {
    Log::Error(std::string("Render: cannot create an off-screen surface: ") + SDL_GetError());
    return nullptr;
  }
  b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
  if (!b->renderer_) {
    Log::Error(std::string("Render: cannot create a software renderer: ") + SDL_GetError());
    return nullptr;
  }
  b->Init();
  return b;
}

void SdlRenderBackend::Init() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  sprites_ = std::make_unique<SpriteCache>(renderer_);
  texts_ = std::make_unique<TextCache>(renderer_);
}

SdlRenderBackend::~SdlRenderBackend() {
  // Textures belong to the renderer: drop them before it goes.
  texts_.reset();
  sprites_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderBackend::OutputSize(int& w, int& h) const {
  w = h = 1;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 1;
}

void SdlRenderBackend::WindowSize(int& w, int& h) const {
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  else OutputSize(w, h);
}

void SdlRenderBackend::BeginFrame(Color clear) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::SetClip(const ClipRect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::FillRect(const RectF& r, Color c, const DrawMeta&) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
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
    u0 = static_cast<float>(src->x) / tw;
    v0 = static_cast<float>(src->y) / th;
    u1 = static_cast<float>(src->x + src->w) / tw;
    v1 = static_cast<float>(src->y + src->h) / th;
  }
  if (d.flipX) std::swap(u0, u1);
  if (d.flipY) std::swap(v0, v1);
  const float a = d.angle * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
  const float cx = d.dest.x + d.center.x, cy = d.dest.y + d.center.y;
  auto corner = [&](float x, float y, float u, float v) {
    float dx = x - d.center.x, dy = y - d.center.y;  // clockwise on screen (y down)
    return SDL_Vertex{{cx + dx * ca - dy * sa, cy + dx * sa + dy * ca}, {255, 255, 255, 255}, {u, v}};
  };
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

void SdlRenderBackend::DrawSprite(const SpriteDraw& d, const DrawMeta&) {
  if (d.dest.w <= 0 || d.dest.h <= 0 || d.color.a <= 0) return;
  bool placeholder = false;
  SDL_Texture* t = d.path.empty() ? sprites_->White()
                                  : sprites_->Get(d.path, static_cast<float>(d.pixelW),
                                                  static_cast<float>(d.pixelH), &placeholder);
  if (!t) return;
  // The checker is never tinted away: it must stay visible.
  Tint(t, placeholder ? Color::white() : d.color);
  SDL_FRect dst{d.dest.x, d.dest.y, d.dest.w, d.dest.h};
  if (!accelerated_ && !placeholder && !d.path.empty() && d.src == RectF{0, 0, 1, 1} && d.angle == 0) {
    // In software a stretched blit is several times slower than a plain one: draw the
    // raster at its own size (at most one 8-pixel step larger), centred where it belongs.
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    if (std::fabs(tw - d.dest.w) <= SpriteCache::kStep && std::fabs(th - d.dest.h) <= SpriteCache::kStep) {
      dst.x = std::round(d.dest.x + (d.dest.w - tw) * 0.5f);
      dst.y = std::round(d.dest.y + (d.dest.h - th) * 0.5f);
      dst.w = static_cast<float>(tw);
      dst.h = static_cast<float>(th);
    }
  }
  SDL_Rect src;
  const SDL_Rect* srcp = nullptr;
  if (!(d.src == RectF{0, 0, 1, 1})) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    src.x = static_cast<int>(std::lround(d.src.x * tw));
    src.y = static_cast<int>(std::lround(d.src.y * th));
    src.w = std::max(1, static_cast<int>(std::lround(d.src.w * tw)));
    src.h = std::max(1, static_cast<int>(std::lround(d.src.h * th)));
    srcp = &src;
  }
  if (d.angle == 0 && !d.flipX && !d.flipY) {
    SDL_RenderCopyF(renderer_, t, srcp, &dst);
  } else if (!accelerated_) {
    CopyRotated(t, srcp, d);
  } else {
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FPoint c{d.center.x, d.center.y};
    SDL_RenderCopyExF(renderer_, t, srcp, &dst, d.angle, &c, static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlRenderBackend::DrawGeometry(const GeometryDraw& d, const DrawMeta&) {
  if (d.vertices.size() < 3) return;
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
  SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size() / 3 * 3), nullptr, 0);
}

void SdlRenderBackend::DrawText(const TextDraw& d, const DrawMeta&) {
  if (d.text.empty() || d.fontPx < 1 || d.color.a <= 0) return;
  int align = d.h == HAlign::Left ? 0 : d.h == HAlign::Right ? 2 : 1;
  int wrap = d.wrap ? std::max(1, static_cast<int>(d.box.w)) : 0;
  int w = 0, h = 0;
  SDL_Texture* t = texts_->Get(d.text, static_cast<int>(std::lround(d.fontPx)), wrap, align, &w, &h);
  if (!t) {
    if (texts_->fontMissing()) {
      // Without a font, show where the text would be.
      SDL_Texture* p = sprites_->Placeholder();
      Tint(p, Color::white());
      float ph = std::min(d.box.h, d.fontPx);
      SDL_FRect r{d.box.x, d.box.y + (d.box.h - ph) / 2, d.box.w, ph};
      SDL_RenderCopyF(renderer_, p, nullptr, &r);
    }
    return;
  }
  float x = d.h == HAlign::Left ? d.box.x : d.h == HAlign::Right ? d.box.x + d.box.w - w
                                                                 : d.box.x + (d.box.w - w) / 2;
  float y = d.v == VAlign::Top ? d.box.y : d.v == VAlign::Bottom ? d.box.y + d.box.h - h
                                                                 : d.box.y + (d.box.h - h) / 2;
  Tint(t, d.color);
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

void SdlRenderBackend::DrawParticles(const ParticleBatch& b, const DrawMeta&) {
  for (const ParticleQuad& q : b.quads) {
    if (q.size <= 0 || q.color.a <= 0) continue;
    bool placeholder = false;
    SDL_Texture* t = b.path.empty() ? sprites_->Dot()
                                    : sprites_->Get(b.path, q.size, q.size * b.aspect, &placeholder);
    if (!t) continue;
    Tint(t, placeholder ? Color::white() : q.color);
    float h = q.size * b.aspect;
    SDL_FRect dst{q.x - q.size / 2, q.y - h / 2, q.size, h};
    if (q.angle == 0) SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, t, nullptr, &dst, q.angle, nullptr, SDL_FLIP_NONE);
  }
}

void SdlRenderBackend::DrawBanner(const BannerDraw& d, const DrawMeta& m) {
  if (d.box.w <= 0 || d.box.h <= 0) return;
  // A rounded rectangle as a triangle fan around its centre.
  const float r = std::min(d.box.h, d.box.w) * 0.5f;
  const float cx = d.box.x + d.box.w / 2, cy = d.box.y + d.box.h / 2;
  const Vec2 corners[4] = {{d.box.x + d.box.w - r, d.box.y + r}, {d.box.x + r, d.box.y + r},
                           {d.box.x + r, d.box.y + d.box.h - r}, {d.box.x + d.box.w - r, d.box.y + d.box.h - r}};
  std::vector<Vec2> rim;
  constexpr int kSeg = 8;
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= kSeg; ++i) {
      float a = (c * 90.0f + 90.0f * i / kSeg) * kDeg2Rad;
      rim.push_back({corners[c].x + r * std::cos(a), corners[c].y - r * std::sin(a)});
    }
  GeometryDraw g;
  g.color = d.fill;
  for (size_t i = 0; i < rim.size(); ++i) {
    const Vec2& a = rim[i];
    const Vec2& b = rim[(i + 1) % rim.size()];
    g.vertices.push_back({{cx, cy}, {0, 0}});
    g.vertices.push_back({a, {0, 0}});
    g.vertices.push_back({b, {0, 0}});
  }
  DrawGeometry(g, m);
  TextDraw t;
  t.text = d.text;
  t.fontPx = d.fontPx;
  t.box = {d.box.x + r * 0.5f, d.box.y, d.box.w - r, d.box.h};
  t.wrap = false;
  t.color = d.textColor;
  DrawText(t, m);
}

bool SdlRenderBackend::MeasureText(std::string_view text, float fontPx, float& w, float& h) {
  int iw = 0, ih = 0;
  bool ok = texts_->Measure(text, static_cast<int>(std::lround(fontPx)), &iw, &ih);
  w = static_cast<float>(iw);
  h = static_cast<float>(ih);
  return ok;
}

void SdlRenderBackend::EndFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
}

bool SdlRenderBackend::SavePNG(const std::string& path) {
  if (surface_) {
    if (IMG_SavePNG(surface_, path.c_str()) == 0) return true;
    Log::Error("Render: cannot save '" + path + "': " + IMG_GetError());
    return false;
  }
  int w = 0, h = 0;
  OutputSize(w, h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("Render: cannot save '" + path + "': " + SDL_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

void SdlRenderBackend::ClearCaches() {
  sprites_->Clear();
  texts_->Clear();
}

}  // namespace engine

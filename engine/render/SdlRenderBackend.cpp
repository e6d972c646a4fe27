#include "engine/render/SdlRenderBackend.h"

#include "engine/render/FrameBuilder.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cctype>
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

bool SdlRenderBackend::IsSoftwareGl(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* k : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
    if (n.find(k) != std::string::npos) return true;
  return false;
}

// The GL_RENDERER string of the current GL context (the accelerated renderer's), or empty
// when the renderer is not GL.
std::string SdlRenderBackend::GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned int);
  if (!SDL_GL_GetCurrentContext()) return {};
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* s = get ? get(kGlRenderer) : nullptr;
  return s ? reinterpret_cast<const char*>(s) : "";
}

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
  // The software renderer's window surface goes straight to the display, not through a
  // GL texture (which, on a software GL driver, costs more than the drawing itself).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (allowAccelerated)
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (b->renderer_) {
    b->accelerated_ = true;
    // A GL driver that rasterises on the CPU (llvmpipe and the like, on machines without
    // a usable graphics driver) costs several times the CPU of our software path, which
    // redraws only what changed: use that one unless a renderer was asked for by name.
    // (SDL_RENDER_DRIVER=software names SDL's own software renderer: ours does more.)
    std::string gl = GlRendererName();
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo info{};
    const bool sdlSoftware = SDL_GetRendererInfo(b->renderer_, &info) == 0 && info.name &&
                             std::string(info.name) == "software";
    const bool cpuGl = !gl.empty() && IsSoftwareGl(gl) && !(asked && *asked);
    if (cpuGl || sdlSoftware) {
      if (cpuGl)
        Log::Notice("Render: the GL driver '" + gl +
                    "' draws on the CPU; using the software renderer, which costs less per frame");
      SDL_DestroyRenderer(b->renderer_);
      b->renderer_ = nullptr;
      b->accelerated_ = false;
      if (cpuGl) {
        // A window without GL lets the driver (and its tens of megabytes) go.
        SDL_DestroyWindow(b->window_);
        b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(w, 1), std::max(h, 1), flags);
        if (!b->window_) {
          Log::Error(std::string("Render: cannot open a window: ") + SDL_GetError());
          return nullptr;
        }
      }
      if (!b->OpenWindowFrame()) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    } else if (!gl.empty()) {
      Log::Info("Render: GL driver '" + gl + "'");
    }
  } else {
    if (allowAccelerated)
      Log::Warning(std::string("Render: no accelerated renderer, drawing in software: ") + SDL_GetError());
    if (!b->OpenWindowFrame()) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!b->renderer_) {
    Log::Error(std::string("Render: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  b->Init();
  return b;
}

// A software window draws into a surface of ours, in the window surface's own pixel
// layout, and copies it to the window at the end of a frame: the kept picture is then
// the surface itself and nothing but the copy touches the window.
bool SdlRenderBackend::OpenWindowFrame() {
  SDL_Surface* ws = SDL_GetWindowSurface(window_);
  if (!ws) return false;
  Uint32 format = ws->format->format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(ws->w, 1), std::max(ws->h, 1), 32, format);
  if (!s) return false;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    SDL_FreeSurface(s);
    return false;
  }
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  surface_ = s;
  renderer_ = r;
  presentAll_ = true;
  if (!watching_) {
    SDL_AddEventWatch(&SdlRenderBackend::WatchWindow, this);
    watching_ = true;
  }
  return true;
}

int SdlRenderBackend::WatchWindow(void* self, SDL_Event* e) {
  auto* b = static_cast<SdlRenderBackend*>(self);
  if (e->type == SDL_WINDOWEVENT && b->window_ && e->window.windowID == SDL_GetWindowID(b->window_))
    switch (e->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        b->windowTouched_ = true;
        break;
      default:
        break;
    }
  return 0;
}

// Only what was redrawn goes to the window: SDL keeps the window's picture between frames.
// The whole frame goes after a whole redraw, and when the window was uncovered, shown or
// resized (the system may have lost its picture).
void SdlRenderBackend::PresentWindowFrame() {
  SDL_RenderFlush(renderer_);
  SDL_Surface* ws = SDL_GetWindowSurface(window_);
  const bool sameSize = ws && ws->w == surface_->w && ws->h == surface_->h;
  if (ws) {
    if (presentAll_ || windowTouched_.exchange(false) || !sameSize) {
      SDL_BlitSurface(surface_, nullptr, ws, nullptr);
      SDL_UpdateWindowSurface(window_);
      layerStats_.presentedPixels = static_cast<long long>(ws->w) * ws->h;
    } else {
      layerStats_.presentedPixels = 0;
      for (SDL_Rect r : presentRects_) {
        SDL_Rect to = r;
        SDL_BlitSurface(surface_, &r, ws, &to);
        layerStats_.presentedPixels += static_cast<long long>(r.w) * r.h;
      }
      if (!presentRects_.empty())
        SDL_UpdateWindowSurfaceRects(window_, presentRects_.data(), static_cast<int>(presentRects_.size()));
    }
    presentAll_ = false;
  }
  if (sameSize) return;
  // Resized: a new surface and renderer; textures belong to the old renderer, so the
  // caches go with it and fill again from the next frame.
  DropLayer();
  texts_.reset();
  sprites_.reset();
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (!OpenWindowFrame()) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) Log::Error(std::string("Render: cannot draw into the resized window: ") + SDL_GetError());
  const bool layer = layerOn_;
  Init();
  layerOn_ = layer;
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
  layerOn_ = !accelerated_;
  sprites_->SetKeepPixels(!accelerated_);
  sprites_->SetSteadySizes(!accelerated_);
  sprites_->SetBackgroundSettling(!accelerated_ && window_ != nullptr);
  texts_->SetKeepPixels(!accelerated_);
}

void SdlRenderBackend::SetLayerCache(bool on) {
  layerOn_ = on;
  if (!on) DropLayer();
}

void SdlRenderBackend::DropLayer() {
  if (layerTex_) SDL_DestroyTexture(layerTex_);
  layerTex_ = nullptr;
  layerW_ = layerH_ = 0;
  frameKept_ = false;
}

SdlRenderBackend::~SdlRenderBackend() {
  if (watching_) SDL_DelEventWatch(&SdlRenderBackend::WatchWindow, this);
  // Textures belong to the renderer: drop them before it goes.
  DropLayer();
  texts_.reset();
  sprites_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlRenderBackend::vsync() const {
  SDL_RendererInfo info;
  return window_ && !surface_ && renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC);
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
  clear_ = clear;
  sprites_->BeginFrame();
  clipOn_ = false;
  std::swap(cmds_, prev_);
  prevCount_ = count_;
  count_ = 0;
  prevByHash_.clear();
  for (size_t i = 0; i < prevCount_; ++i) prevByHash_.emplace(prev_[i].hash, i);
}

void SdlRenderBackend::SetClip(const ClipRect* clip) {
  clipOn_ = clip != nullptr;
  if (clip) clip_ = {clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
}

PixelBox SdlRenderBackend::OutputBox() const {
  int w = 1, h = 1;
  OutputSize(w, h);
  return {0, 0, w, h};
}

DrawCommand& SdlRenderBackend::Record(DrawCommand::Kind k) {
  if (count_ == cmds_.size()) cmds_.emplace_back();
  DrawCommand& c = cmds_[count_++];
  c.kind = k;
  c.clipped = clipOn_;
  c.clip = clipOn_ ? clip_ : ClipRect{};
  c.str.clear();
  c.resampled = k == DrawCommand::Kind::Particles;
  c.cover = {};
  return c;
}

// Bounds are clipped, then hashed with the rest of the call.
namespace {
PixelBox Limit(const DrawCommand& c, PixelBox out) {
  if (!c.clipped) return out;
  return {std::max(out.x0, c.clip.x), std::max(out.y0, c.clip.y), std::min(out.x1, c.clip.x + c.clip.w),
          std::min(out.y1, c.clip.y + c.clip.h)};
}
// floor(v / 255) for v up to 255 * 255.
inline Uint32 Div255(Uint32 v) { return (v + 1 + (v >> 8)) >> 8; }
// The whole pixels inside a float box, `margin` pixels in from its edges, within `limit`.
PixelBox Inside(float x0, float y0, float x1, float y1, int margin, const PixelBox& limit) {
  PixelBox b{static_cast<int>(std::ceil(x0)) + margin, static_cast<int>(std::ceil(y0)) + margin,
             static_cast<int>(std::floor(x1)) - margin, static_cast<int>(std::floor(y1)) - margin};
  b = {std::max(b.x0, limit.x0), std::max(b.y0, limit.y0), std::min(b.x1, limit.x1), std::min(b.y1, limit.y1)};
  return b.empty() ? PixelBox{} : b;
}
}  // namespace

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

void SdlRenderBackend::ApplyClip(const DrawCommand& c) {
  const int on = c.clipped ? 1 : 0;
  if (on == appliedClipOn_ && (!on || c.clip == appliedClip_)) return;
  appliedClipOn_ = on;
  appliedClip_ = c.clip;
  if (!on) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::Execute(DrawCommand& c) {
  // The views point into the command's own string, which moves with the command.
  c.sprite.path = c.geometry.path = c.particles.path = c.str;
  c.text.text = c.banner.text = c.str;
  ApplyClip(c);
  switch (c.kind) {
    case DrawCommand::Kind::Fill: DoFill(c.rect, c.color); break;
    case DrawCommand::Kind::Sprite: DoSprite(c.sprite); break;
    case DrawCommand::Kind::Geometry: DoGeometry(c.geometry); break;
    case DrawCommand::Kind::Text: DoText(c.text); break;
    case DrawCommand::Kind::Particles: DoParticles(c.particles); break;
    case DrawCommand::Kind::Banner: DoBanner(c.banner); break;
  }
}

namespace {
// Dirty regions are kept on a grid of 64-pixel cells and redrawn as a few rectangles.
constexpr int kCell = 64;

// The pixels one particle can touch, turned any way, within `limit`.
PixelBox QuadBox(const ParticleQuad& q, float aspect, const PixelBox& limit) {
  const float r = 0.5f * q.size * std::sqrt(1 + aspect * aspect);
  return BoxOf(q.x - r, q.y - r, q.x + r, q.y + r, limit);
}

// Runs of dirty cells in each row, joined downwards while the next row has the same run.
std::vector<PixelBox> CellRects(std::vector<uint8_t>& grid, int cols, int rows, int w, int h) {
  std::vector<PixelBox> out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols;) {
      if (!grid[static_cast<size_t>(r) * cols + c]) {
        ++c;
        continue;
      }
      int c1 = c;
      while (c1 + 1 < cols && grid[static_cast<size_t>(r) * cols + c1 + 1]) ++c1;
      int r1 = r;
      auto fullRun = [&](int rr) {
        for (int k = c; k <= c1; ++k)
          if (!grid[static_cast<size_t>(rr) * cols + k]) return false;
        return true;
      };
      while (r1 + 1 < rows && fullRun(r1 + 1)) ++r1;
      for (int rr = r; rr <= r1; ++rr)
        for (int k = c; k <= c1; ++k) grid[static_cast<size_t>(rr) * cols + k] = 0;
      out.push_back({c * kCell, r * kCell, std::min(w, (c1 + 1) * kCell), std::min(h, (r1 + 1) * kCell)});
      c = c1 + 1;
    }
  return out;
}
}  // namespace

void SdlRenderBackend::DrawRecorded() {
  const PixelBox out = OutputBox();
  auto clearWhole = [&] {
    SDL_RenderSetClipRect(renderer_, nullptr);
    appliedClipOn_ = 0;
    SDL_SetRenderDrawColor(renderer_, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b), 255);
    SDL_RenderClear(renderer_);
  };
  presentRects_.clear();
  if (!layerOn_) {
    clearWhole();
    for (size_t i = 0; i < count_; ++i) Execute(cmds_[i]);
    presentAll_ = true;
    return;
  }
  // Software drawing keeps last frame's picture: in a window in a texture, off-screen in
  // the surface itself.
  if (window_ && !surface_) {
    if (!layerTex_ || layerW_ != out.x1 || layerH_ != out.y1) {
      DropLayer();
      layerTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, out.x1, out.y1);
      if (!layerTex_) {
        layerOn_ = false;  // this renderer cannot draw into textures: draw every call
        Log::Warning(std::string("Render: no kept frame: ") + SDL_GetError());
        clearWhole();
        for (size_t i = 0; i < count_; ++i) Execute(cmds_[i]);
        return;
      }
      SDL_SetTextureBlendMode(layerTex_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, layerTex_);
    appliedClipOn_ = -1;  // the clip belongs to the target
  }
  const bool whole = !frameKept_ || layerW_ != out.x1 || layerH_ != out.y1 || !(layerClear_ == clear_);
  std::vector<PixelBox> rects;
  long long dirtyArea = 0;
  if (!whole) {
    const int cols = (out.x1 + kCell - 1) / kCell, rows = (out.y1 + kCell - 1) / kCell;
    grid_.assign(static_cast<size_t>(cols) * rows, 0);
    used_.assign(prevCount_, 0);
    matchOf_.assign(count_, -1);
    long lastMatch = -1;
    for (size_t i = 0; i < count_; ++i) {
      const DrawCommand& c = cmds_[i];
      long match = -1;
      auto [a, b] = prevByHash_.equal_range(c.hash);
      for (auto it = a; it != b; ++it)
        if (!used_[it->second] && static_cast<long>(it->second) > lastMatch && c.SameAs(prev_[it->second])) {
          if (match < 0 || static_cast<long>(it->second) < match) match = static_cast<long>(it->second);
        }
      if (match >= 0) {
        used_[match] = 1;
        lastMatch = match;
        matchOf_[i] = match;
      }
    }
    // A cell wholly under the opaque face of a draw that is the same in both frames shows
    // only that draw and what comes after it: changes before it, in either frame, are
    // hidden there. (Matches keep their order, so "before" holds in both frames.)
    coverNew_.assign(static_cast<size_t>(cols) * rows, -1);
    coverOld_.assign(static_cast<size_t>(cols) * rows, -1);
    for (size_t j = 0; j < count_; ++j) {
      const PixelBox& k = cmds_[j].cover;
      if (matchOf_[j] < 0 || k.empty()) continue;
      const int c0 = (k.x0 + kCell - 1) / kCell, r0 = (k.y0 + kCell - 1) / kCell;
      for (int r = r0; r < rows && std::min((r + 1) * kCell, out.y1) <= k.y1; ++r)
        for (int c = c0; c < cols && std::min((c + 1) * kCell, out.x1) <= k.x1; ++c) {
          coverNew_[static_cast<size_t>(r) * cols + c] = static_cast<long>(j);
          coverOld_[static_cast<size_t>(r) * cols + c] = matchOf_[j];
        }
    }
    auto mark = [&](const PixelBox& b, long index, const std::vector<long>& cover) {
      if (b.empty()) return;
      const int c0 = std::max(0, b.x0 / kCell), c1 = std::min(cols - 1, (b.x1 - 1) / kCell);
      const int r0 = std::max(0, b.y0 / kCell), r1 = std::min(rows - 1, (b.y1 - 1) / kCell);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          const size_t cell = static_cast<size_t>(r) * cols + c;
          if (cover[cell] <= index) grid_[cell] = 1;
        }
    };
    auto markCommand = [&](const DrawCommand& c, long index, const std::vector<long>& cover) {
      if (c.kind != DrawCommand::Kind::Particles) return mark(c.bounds, index, cover);
      for (const ParticleQuad& q : c.particles.quads) mark(QuadBox(q, c.particles.aspect, c.bounds), index, cover);
    };
    // What changed: draws of this frame with no equal draw in the last one (or out of
    // their old order), and draws of the last frame that are gone. Their pixels, old and
    // new, are drawn again; every other pixel is the same as last frame's.
    for (size_t i = 0; i < count_; ++i)
      if (matchOf_[i] < 0) markCommand(cmds_[i], static_cast<long>(i), coverNew_);
    for (size_t i = 0; i < prevCount_; ++i)
      if (!used_[i]) markCommand(prev_[i], static_cast<long>(i), coverOld_);
    rects = CellRects(grid_, cols, rows, out.x1, out.y1);
    // A stretched draw cut by a region's edge would resample differently at the cut: each
    // one a region touches is redrawn whole, in a box that holds every such draw it meets.
    // A particle batch is many small blits, each its own piece.
    pieces_.clear();
    for (size_t i = 0; i < count_; ++i) {
      const DrawCommand& c = cmds_[i];
      if (!c.resampled || c.bounds.empty()) continue;
      if (c.kind != DrawCommand::Kind::Particles) {
        pieces_.push_back(c.bounds);
        continue;
      }
      for (const ParticleQuad& q : c.particles.quads)
        if (PixelBox p = QuadBox(q, c.particles.aspect, c.bounds); !p.empty()) pieces_.push_back(p);
    }
    std::vector<PixelBox> whole;
    for (const PixelBox& p : pieces_)
      for (const PixelBox& r : rects)
        if (r.Overlaps(p)) {
          whole.push_back(p);
          break;
        }
    auto join = [](PixelBox& a, const PixelBox& b) {
      a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    auto holds = [](const PixelBox& a, const PixelBox& b) {
      return a.x0 <= b.x0 && a.y0 <= b.y0 && a.x1 >= b.x1 && a.y1 >= b.y1;
    };
    for (bool grew = !whole.empty(); grew && whole.size() <= 256;) {
      grew = false;
      for (size_t i = 0; i < whole.size(); ++i)
        for (size_t j = i + 1; j < whole.size();)
          if (whole[i].Overlaps(whole[j])) {
            join(whole[i], whole[j]);
            whole.erase(whole.begin() + static_cast<long>(j));
            grew = true;
          } else {
            ++j;
          }
      for (const PixelBox& p : pieces_)
        for (PixelBox& w : whole)
          if (w.Overlaps(p) && !holds(w, p)) {
            join(w, p);
            grew = true;
          }
    }
    if (whole.size() > 256) rects.assign(1, out);  // too scattered: draw it all
    // Drawn last, so what an earlier region cut is drawn whole over it.
    rects.insert(rects.end(), whole.begin(), whole.end());
    for (const PixelBox& r : rects) dirtyArea += r.area();
  }
  // A draw wholly under a later opaque face is not drawn at all.
  hidden_.assign(count_, 0);
  coverIdx_.clear();
  for (size_t j = 0; j < count_; ++j)
    if (!cmds_[j].cover.empty()) coverIdx_.push_back(j);
  auto holds = [](const PixelBox& a, const PixelBox& b) {
    return !a.empty() && a.x0 <= b.x0 && a.y0 <= b.y0 && a.x1 >= b.x1 && a.y1 >= b.y1;
  };
  for (size_t i = 0; i < count_; ++i)
    for (auto it = coverIdx_.rbegin(); it != coverIdx_.rend() && *it > i; ++it)
      if (holds(cmds_[*it].cover, cmds_[i].bounds)) {
        hidden_[i] = 1;
        break;
      }
  // Each region starts at the last draw whose opaque face holds all of it.
  firsts_.assign(rects.size(), 0);
  for (size_t n = 0; n < rects.size(); ++n)
    for (auto it = coverIdx_.rbegin(); it != coverIdx_.rend(); ++it)
      if (holds(cmds_[*it].cover, rects[n])) {
        firsts_[n] = *it;
        break;
      }
  // What each way costs, in pixels painted (a turned picture costs about three plain
  // ones): regions that overlap, or that each cut the same big draws, can paint more than
  // one whole redraw does.
  auto paint = [&](const DrawCommand& c, const PixelBox& in) -> long long {
    const PixelBox b{std::max(c.bounds.x0, in.x0), std::max(c.bounds.y0, in.y0), std::min(c.bounds.x1, in.x1),
                     std::min(c.bounds.y1, in.y1)};
    long long a = b.area();
    if (c.kind == DrawCommand::Kind::Particles) {
      long long quads = 0;
      for (const ParticleQuad& q : c.particles.quads)
        quads += static_cast<long long>(q.size * q.size * std::max(c.particles.aspect, 0.01f));
      a = std::min(a, quads);
    } else if (c.kind == DrawCommand::Kind::Sprite && (c.sprite.angle != 0 || c.sprite.flipX || c.sprite.flipY)) {
      a *= 3;
    }
    return a;
  };
  bool redrawWhole = whole || dirtyArea * 10 > out.area() * 9 || rects.size() > 96;
  if (!redrawWhole) {
    long long wholeCost = out.area(), partCost = 0;
    for (size_t i = 0; i < count_; ++i)
      if (!hidden_[i]) wholeCost += paint(cmds_[i], out);
    for (size_t n = 0; n < rects.size() && partCost < wholeCost; ++n) {
      if (firsts_[n] == 0) partCost += rects[n].area();
      for (size_t i = firsts_[n]; i < count_; ++i)
        if (!hidden_[i] && cmds_[i].bounds.Overlaps(rects[n])) partCost += paint(cmds_[i], rects[n]);
    }
    redrawWhole = partCost >= wholeCost;
  }
  if (redrawWhole) {
    clearWhole();
    for (size_t i = 0; i < count_; ++i)
      if (!hidden_[i] && !cmds_[i].bounds.empty()) Execute(cmds_[i]);
    presentAll_ = true;
    ++layerStats_.whole;
    layerStats_.dirtyRects = 1;
    layerStats_.dirtyPixels = out.area();
  } else {
    for (size_t n = 0; n < rects.size(); ++n) {
      const PixelBox& r = rects[n];
      SDL_Rect sr{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
      SDL_RenderSetClipRect(renderer_, &sr);
      appliedClipOn_ = 1;
      appliedClip_ = {sr.x, sr.y, sr.w, sr.h};
      const size_t first = firsts_[n];
      if (first == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b), 255);
        SDL_RenderFillRect(renderer_, &sr);
      }
      for (size_t i = first; i < count_; ++i) {
        DrawCommand& c = cmds_[i];
        if (hidden_[i] || !c.bounds.Overlaps(r)) continue;
        // Drawn under its own clip and the region's.
        const bool wasClipped = c.clipped;
        const ClipRect own = c.clip;
        ClipRect region{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        c.clip = wasClipped ? own.Intersect(region) : region;
        c.clipped = true;
        if (!c.clip.empty()) Execute(c);
        c.clip = own;
        c.clipped = wasClipped;
      }
    }
    for (const PixelBox& r : rects) presentRects_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    if (rects.empty()) ++layerStats_.still;
    else ++layerStats_.partial;
    layerStats_.dirtyRects = static_cast<int>(rects.size());
    layerStats_.dirtyPixels = dirtyArea;
  }
  frameKept_ = true;
  layerW_ = out.x1;
  layerH_ = out.y1;
  layerClear_ = clear_;
  if (window_ && !surface_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    appliedClipOn_ = 0;
    SDL_RenderCopy(renderer_, layerTex_, nullptr, nullptr);
  }
}
// Whether a draw can go straight into the frame's own surface (an ARGB layout SDL keeps
// the colour of in both: a window's unused top byte gets the alpha), and the clip it
// keeps to. Unusable: the surface is not ours or the clip SDL holds is not known here, so
// SDL draws it; Hidden: the clip leaves nothing to draw.
SdlRenderBackend::Owned SdlRenderBackend::OwnedClip(SDL_Rect& clip) const {
  if (!surface_ || SDL_MUSTLOCK(surface_)) return Owned::Unusable;
  const Uint32 f = surface_->format->format;
  if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return Owned::Unusable;
  clip = {0, 0, surface_->w, surface_->h};
  if (appliedClipOn_ == 1) {
    SDL_Rect cr{appliedClip_.x, appliedClip_.y, appliedClip_.w, appliedClip_.h};
    if (!SDL_IntersectRect(&clip, &cr, &clip)) return Owned::Hidden;
  } else if (appliedClipOn_ != 0) {
    return Owned::Unusable;
  }
  return Owned::Clip;
}

// A translucent fill over pixels we own (dimmed screens behind popups cover the whole
// frame, and SDL blends them a pixel at a time). The arithmetic is SDL's own blend of a
// filled rectangle, so the picture is the same; the loop is one the compiler vectorises.
bool SdlRenderBackend::BlendFillOwned(const RectF& r, Color c) {
  SDL_Rect clip;
  if (const Owned o = OwnedClip(clip); o != Owned::Clip) return o == Owned::Hidden;
  SDL_RenderFlush(renderer_);  // what was asked before lands first
  BlendFillSurface(surface_, clip, r, c);
  return true;
}

void SdlRenderBackend::BlendFillSurface(SDL_Surface* s, const SDL_Rect& clip, const RectF& r, Color c) {
  // The rectangle as SDL's software renderer rounds it, inside the clip.
  SDL_Rect box{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
               std::max(static_cast<int>(r.h), 1)};
  SDL_Rect area;
  if (!SDL_IntersectRect(&box, &clip, &area)) return;
  const Uint32 a = ToByte(c.a), inva = 255 - a;
  const Uint32 sr = ToByte(c.r) * a / 255, sg = ToByte(c.g) * a / 255, sb = ToByte(c.b) * a / 255;
  // Two channels a word: (channel * inva) / 255 for both at once, rounded down like SDL.
  const Uint32 addRB = (sr << 16) | sb, addAG = (a << 16) | sg;
#if defined(__SSE2__)
  // Four pixels at a time in 16-bit lanes; the same sums as the word-wise loop below.
  const __m128i vinva = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i one = _mm_set1_epi16(1);
  const __m128i add = _mm_set_epi16(static_cast<short>(a), static_cast<short>(sr), static_cast<short>(sg),
                                    static_cast<short>(sb), static_cast<short>(a), static_cast<short>(sr),
                                    static_cast<short>(sg), static_cast<short>(sb));
  const __m128i zero = _mm_setzero_si128();
  auto blend8 = [&](__m128i x) {  // 8 channels: x * inva / 255 + add
    x = _mm_mullo_epi16(x, vinva);
    x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    return _mm_add_epi16(x, add);
  };
#endif
  for (int y = area.y; y < area.y + area.h; ++y) {
    Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + area.x;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= area.w; x += 4) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
      __m128i lo = blend8(_mm_unpacklo_epi8(v, zero)), hi = blend8(_mm_unpackhi_epi8(v, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < area.w; ++x) {
      const Uint32 d = p[x];
      p[x] = (Div255Pairs((d & 0x00ff00ffu) * inva) + addRB) |
             ((Div255Pairs(((d >> 8) & 0x00ff00ffu) * inva) + addAG) << 8);
    }
  }
}

void SdlRenderBackend::DoFill(const RectF& r, Color c) {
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

// A turned (or mirrored) picture sampled straight into the frame's own surface: SDL's
// software triangles cost several times as much per pixel, and pick the nearest texel,
// which leaves turned outlines jagged. Bilinear, the picture's tint, alpha blending.
bool SdlRenderBackend::TurnedBlitOwned(SDL_Surface* px, const SDL_Rect* src, const SpriteDraw& d) {
  if (d.dest.w <= 0 || d.dest.h <= 0) return false;
  SDL_Rect clip;
  if (const Owned o = OwnedClip(clip); o != Owned::Clip) return o == Owned::Hidden;
  const PixelBox limit{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
  const PixelBox box = SpriteBounds(d, 0, limit);
  if (box.empty()) return true;
  SDL_RenderFlush(renderer_);  // what was asked before lands first
  const double a = d.angle * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
  const double cx = d.dest.x + d.center.x, cy = d.dest.y + d.center.y;
  const int sx = src ? src->x : 0, sy = src ? src->y : 0;
  const int sw = src ? src->w : px->w, sh = src ? src->h : px->h;
  // Texels per dest pixel along the picture's own axes.
  const double kx = sw / static_cast<double>(d.dest.w), ky = sh / static_cast<double>(d.dest.h);
  const Uint32 mr = ToByte(d.color.r), mg = ToByte(d.color.g), mb = ToByte(d.color.b), ma = ToByte(d.color.a);
  const bool tinted = mr != 255 || mg != 255 || mb != 255 || ma != 255;
  // Texel coordinates in 16.16 fixed point, each pixel's worked out from its own row and
  // column alone (never stepped from where a clip starts), so a region redrawn under a
  // clip gets exactly the pixels of a whole redraw.
  constexpr double kOne = 65536.0;
  const int64_t du = std::llround(ca * kx * kOne), dv = std::llround(-sa * ky * kOne);
  const int64_t uEnd = static_cast<int64_t>(sw) << 16, vEnd = static_cast<int64_t>(sh) << 16;
  // The columns x (from x0 up to x1) where start + x * step stays in [0, end).
  auto span = [](int64_t start, int64_t step, int64_t end, int& x0, int& x1) {
    auto floorDiv = [](int64_t n, int64_t q) { return n / q - ((n % q != 0) && ((n < 0) != (q < 0))); };
    int64_t lo = x0, hi = x1;  // lo <= x < hi
    if (step > 0) {
      lo = -floorDiv(start, step);                  // ceil(-start / step)
      hi = -floorDiv(start - end, step);            // ceil((end - start) / step)
    } else if (step < 0) {
      lo = floorDiv(start - end, -step) + 1;        // x * -step > start - end
      hi = floorDiv(start, -step) + 1;              // x * -step <= start
    } else if (start < 0 || start >= end) {
      hi = lo;
    }
    lo = std::max<int64_t>(lo, x0);
    hi = std::min<int64_t>(hi, x1);
    x0 = static_cast<int>(lo);
    x1 = static_cast<int>(std::max(hi, lo));
  };
  const int pitch = px->pitch / 4;
  const Uint32* base = static_cast<const Uint32*>(px->pixels) + sy * pitch + sx;
  for (int y = box.y0; y < box.y1; ++y) {
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
    const double dy = y + 0.5 - cy, dx = 0.5 - cx;
    // Unturned position inside dest of column 0 (clockwise turn undone), in texels.
    const int64_t u0 = std::llround(((dx * ca + dy * sa) + d.center.x) * kx * kOne);
    const int64_t v0 = std::llround(((-dx * sa + dy * ca) + d.center.y) * ky * kOne);
    int x0 = box.x0, x1 = box.x1;
    span(u0, du, uEnd, x0, x1);
    span(v0, dv, vEnd, x0, x1);
    // Mirrored, the picture is read from its other side.
    int64_t u = u0 + x0 * du, v = v0 + x0 * dv, stepU = du, stepV = dv;
    if (d.flipX) {
      u = uEnd - u;
      stepU = -du;
    }
    if (d.flipY) {
      v = vEnd - v;
      stepV = -dv;
    }
    for (int x = x0; x < x1; ++x, u += stepU, v += stepV) {
      // Bilinear between the four texels round the spot (texel centres on the halves),
      // clamped at the picture's edge.
      const int64_t fu = u - 0x8000, fv = v - 0x8000;
      const int tx = static_cast<int>(fu >> 16), ty = static_cast<int>(fv >> 16);
      const int tx0 = std::max(tx, 0), ty0 = std::max(ty, 0);
      const int tx1 = std::min(tx + 1, sw - 1), ty1 = std::min(ty + 1, sh - 1);
      const Uint32* r0 = base + ty0 * pitch;
      const Uint32* r1 = base + ty1 * pitch;
      const Uint32 t00 = r0[tx0], t01 = r0[tx1], t10 = r1[tx0], t11 = r1[tx1];
      if ((t00 | t01 | t10 | t11) >> 24 == 0) continue;  // clear all round
      const Uint32 wx = static_cast<Uint32>((fu >> 8) & 255), wy = static_cast<Uint32>((fv >> 8) & 255);
      Uint32 ta, tr, tg, tb;  // premultiplied
      if (t00 == t01 && t00 == t10 && t00 == t11) {
        ta = t00 >> 24;
        if (ta == 255 && !tinted) {
          out[x] = t00;
          continue;
        }
        tr = Div255(((t00 >> 16) & 255) * ta);
        tg = Div255(((t00 >> 8) & 255) * ta);
        tb = Div255((t00 & 255) * ta);
      } else {
        // Weights out of 256 * 256, the colours premultiplied so a clear texel adds nothing.
        const Uint32 w00 = (256 - wx) * (256 - wy), w01 = wx * (256 - wy), w10 = (256 - wx) * wy, w11 = wx * wy;
        Uint32 sa = 0, sr = 0, sg = 0, sb = 0;
        for (auto [t, w] : {std::pair{t00, w00}, std::pair{t01, w01}, std::pair{t10, w10}, std::pair{t11, w11}}) {
          const Uint32 al = t >> 24, aw = al * w;
          sa += aw;
          sr += ((t >> 16) & 255) * (aw >> 8);
          sg += ((t >> 8) & 255) * (aw >> 8);
          sb += (t & 255) * (aw >> 8);
        }
        ta = (sa + 0x8000) >> 16;
        tr = std::min((sr / 255 + 0x80) >> 8, ta);
        tg = std::min((sg / 255 + 0x80) >> 8, ta);
        tb = std::min((sb / 255 + 0x80) >> 8, ta);
      }
      if (tinted) {
        ta = Div255(ta * ma);
        tr = Div255(Div255(tr * mr) * ma);
        tg = Div255(Div255(tg * mg) * ma);
        tb = Div255(Div255(tb * mb) * ma);
      }
      if (ta == 0) continue;
      const Uint32 o = out[x], ia = 255 - ta;
      const Uint32 orr = (o >> 16) & 255, og = (o >> 8) & 255, ob = o & 255, oa = o >> 24;
      out[x] = ((ta + Div255(oa * ia)) << 24) | ((tr + Div255(orr * ia)) << 16) | ((tg + Div255(og * ia)) << 8) |
               (tb + Div255(ob * ia));
    }
  }
  return true;
}

// A picture blended texel for pixel into the frame's own surface, four pixels at a time
// (SDL blends one at a time). SDL's arithmetic: the tint multiplied in, the colour
// premultiplied, then added to what lies under scaled by the see-through part, each step
// rounded down.
bool SdlRenderBackend::PlainBlitOwned(SDL_Surface* px, const SDL_Rect* src, const SDL_FRect& dst, Color tint) {
  const int sw = src ? src->w : px->w, sh = src ? src->h : px->h;
  // Only a copy on whole pixels at the picture's own size; anything else is resampled.
  if (dst.w != sw || dst.h != sh || dst.x != std::floor(dst.x) || dst.y != std::floor(dst.y)) return false;
  SDL_Rect clip;
  if (const Owned o = OwnedClip(clip); o != Owned::Clip) return o == Owned::Hidden;
  const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), sw, sh};
  SDL_Rect area;
  if (!SDL_IntersectRect(&to, &clip, &area)) return true;
  SDL_RenderFlush(renderer_);  // what was asked before lands first
  BlendPictureSurface(surface_, area, px, (src ? src->x : 0) + area.x - to.x, (src ? src->y : 0) + area.y - to.y, tint);
  return true;
}

void SdlRenderBackend::BlendPictureSurface(SDL_Surface* s, const SDL_Rect& area, const SDL_Surface* px, int sx, int sy,
                                           Color tint) {
  const Uint32 mr = ToByte(tint.r), mg = ToByte(tint.g), mb = ToByte(tint.b), ma = ToByte(tint.a);
  const bool tinted = mr != 255 || mg != 255 || mb != 255 || ma != 255;
  auto one = [&](Uint32 t, Uint32& o) {
    Uint32 ta = t >> 24, tr = (t >> 16) & 255, tg = (t >> 8) & 255, tb = t & 255;
    if (tinted) {
      tr = tr * mr / 255;
      tg = tg * mg / 255;
      tb = tb * mb / 255;
      ta = ta * ma / 255;
    }
    if (ta == 0) return;
    if (ta < 255) {
      tr = tr * ta / 255;
      tg = tg * ta / 255;
      tb = tb * ta / 255;
    }
    const Uint32 ia = 255 - ta;
    o = ((ta + (o >> 24) * ia / 255) << 24) | ((tr + ((o >> 16) & 255) * ia / 255) << 16) |
        ((tg + ((o >> 8) & 255) * ia / 255) << 8) | (tb + (o & 255) * ia / 255);
  };
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i mod = _mm_set_epi16(static_cast<short>(ma), static_cast<short>(mr), static_cast<short>(mg),
                                    static_cast<short>(mb), static_cast<short>(ma), static_cast<short>(mr),
                                    static_cast<short>(mg), static_cast<short>(mb));
  auto div255 = [&](__m128i x) {  // floor(x / 255) in 16-bit lanes, x up to 255 * 255
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, ones), _mm_srli_epi16(x, 8)), 8);
  };
  auto blend2 = [&](__m128i s, __m128i o) {  // two pixels, 16-bit lanes
    if (tinted) s = div255(_mm_mullo_epi16(s, mod));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i p = div255(_mm_mullo_epi16(_mm_or_si128(s, alphaLane), a));  // alpha stays a
    return _mm_add_epi16(p, div255(_mm_mullo_epi16(o, _mm_sub_epi16(full, a))));
  };
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
#endif
  for (int y = 0; y < area.h; ++y) {
    const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px->pixels) + (sy + y) * px->pitch) + sx;
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (area.y + y) * s->pitch) + area.x;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= area.w; x += 4) {
      const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
      const __m128i sa = _mm_and_si128(t, opaque);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xffff) continue;  // clear: nothing lands
      if (!tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, opaque)) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), t);
        continue;
      }
      const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
      const __m128i lo = blend2(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(o, zero));
      const __m128i hi = blend2(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(o, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < area.w; ++x) one(in[x], out[x]);
  }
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
  if (!placeholder) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    dst = Placed(d, tw, th);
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
    // Blending a fully opaque picture is copying it, and SDL copies far faster.
    const bool copy = !placeholder && d.color.a >= 1 && sprites_->IsOpaque(t);
    if (!copy && !placeholder && !accelerated_)
      if (SDL_Surface* px = sprites_->PixelsOf(t); px && PlainBlitOwned(px, srcp, dst, d.color)) return;
    if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, t, srcp, &dst);
    if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  } else if (!accelerated_) {
    SDL_Surface* px = placeholder ? nullptr : sprites_->PixelsOf(t);
    if (!px || !TurnedBlitOwned(px, srcp, d)) CopyRotated(t, srcp, d);
  } else {
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FPoint c{d.center.x, d.center.y};
    SDL_RenderCopyExF(renderer_, t, srcp, &dst, d.angle, &c, static_cast<SDL_RendererFlip>(flip));
  }
}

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
  SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size() / 3 * 3), nullptr, 0);
}

// Where a text's texture lands (or, without a font, the box its placeholder fills).
void SdlRenderBackend::TextRect(const TextDraw& d, float& x, float& y, int& w, int& h, SDL_Texture** tex) {
  int align = d.h == HAlign::Left ? 0 : d.h == HAlign::Right ? 2 : 1;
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
  x = d.h == HAlign::Left ? d.box.x : d.h == HAlign::Right ? d.box.x + d.box.w - w : d.box.x + (d.box.w - w) / 2;
  y = d.v == VAlign::Top ? d.box.y : d.v == VAlign::Bottom ? d.box.y + d.box.h - h : d.box.y + (d.box.h - h) / 2;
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
      float ph = std::min(d.box.h, d.fontPx);
      SDL_FRect r{d.box.x, d.box.y + (d.box.h - ph) / 2, d.box.w, ph};
      SDL_RenderCopyF(renderer_, p, nullptr, &r);
    }
    return;
  }
  SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
  if (!accelerated_)
    if (SDL_Surface* px = texts_->PixelsOf(t); px && PlainBlitOwned(px, nullptr, dst, d.color)) return;
  Tint(t, d.color);
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

// Turned particles go out as textured triangles, one call per run of the same texture
// (SDL's software renderer would build a turned copy of the picture for each one).
void SdlRenderBackend::DoParticles(const ParticleBatch& b) {
  SDL_Texture* batchTex = nullptr;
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
    const int base = static_cast<int>(quadVerts_.size());
    const float hw = q.size / 2, hh = h / 2;
    const float corner[4][4] = {{-hw, -hh, 0, 0}, {hw, -hh, 1, 0}, {hw, hh, 1, 1}, {-hw, hh, 0, 1}};
    for (const auto& k : corner)
      quadVerts_.push_back({{q.x + k[0] * ca - k[1] * sa, q.y + k[0] * sa + k[1] * ca}, col, {k[2], k[3]}});
    for (int i : {0, 1, 2, 0, 2, 3}) quadIndices_.push_back(base + i);
  }
  flush();
}

void SdlRenderBackend::DoBanner(const BannerDraw& d) {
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
  DoGeometry(g);
  TextDraw t;
  t.text = d.text;
  t.fontPx = d.fontPx;
  t.box = {d.box.x + r * 0.5f, d.box.y, d.box.w - r, d.box.h};
  t.wrap = false;
  t.color = d.textColor;
  if (!t.text.empty() && t.fontPx >= 1 && t.color.a > 0) DoText(t);
}

bool SdlRenderBackend::MeasureText(std::string_view text, float fontPx, float& w, float& h) {
  int iw = 0, ih = 0;
  bool ok = texts_->Measure(text, static_cast<int>(std::lround(fontPx)), &iw, &ih);
  w = static_cast<float>(iw);
  h = static_cast<float>(ih);
  return ok;
}

void SdlRenderBackend::EndFrame() {
  DrawRecorded();
  SDL_RenderSetClipRect(renderer_, nullptr);
  appliedClipOn_ = 0;
  if (window_ && surface_) {
    PresentWindowFrame();
    return;
  }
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

namespace {
// Takes a frame's draws only to make their rasters and text textures, up to a number of
// pixels made (not a time, so the same pictures are made on every machine).
class PrewarmSink : public RenderBackend {
 public:
  PrewarmSink(SdlRenderBackend& b, long long budgetPixels) : b_(b), left_(budgetPixels) {}
  const char* Name() const override { return "prewarm"; }
  void OutputSize(int& w, int& h) const override { b_.OutputSize(w, h); }
  void BeginFrame(Color) override {}
  void SetClip(const ClipRect*) override {}
  void FillRect(const RectF&, Color, const DrawMeta&) override {}
  void DrawSprite(const SpriteDraw& d, const DrawMeta&) override {
    if (d.path.empty() || d.pixelW < 1 || d.pixelH < 1 || left_ <= 0) return;
    const long made = b_.sprites().stats().rasterisations;
    b_.sprites().Prewarm(d.path, static_cast<float>(d.pixelW), static_cast<float>(d.pixelH));
    if (b_.sprites().stats().rasterisations != made) left_ -= static_cast<long long>(d.pixelW) * d.pixelH;
  }
  void DrawGeometry(const GeometryDraw&, const DrawMeta&) override {}
  void DrawText(const TextDraw& d, const DrawMeta&) override {
    if (d.text.empty() || d.fontPx < 1 || left_ <= 0) return;
    int w = 0, h = 0;
    const int align = d.h == HAlign::Left ? 0 : d.h == HAlign::Right ? 2 : 1;
    const long made = b_.texts().stats().renders;
    b_.texts().Get(d.text, static_cast<int>(std::lround(d.fontPx)), d.wrap ? std::max(1, static_cast<int>(d.box.w)) : 0,
                   align, &w, &h);
    if (b_.texts().stats().renders != made) left_ -= static_cast<long long>(w) * h;
  }
  void DrawParticles(const ParticleBatch&, const DrawMeta&) override {}
  void DrawBanner(const BannerDraw&, const DrawMeta&) override {}
  void EndFrame() override {}

 private:
  SdlRenderBackend& b_;
  long long left_;
};
}  // namespace

void SdlRenderBackend::PrewarmScene(long sceneLoad, long long budgetPixels) {
  if (accelerated_ || sceneLoad == prewarmedLoad_) return;
  prewarmedLoad_ = sceneLoad;
  PrewarmSink sink(*this, budgetPixels);
  FrameBuilder everything(sink, {}, true);
  everything.Collect();
  everything.Draw();
}

void SdlRenderBackend::ClearCaches() {
  DropLayer();
  sprites_->Clear();
  texts_->Clear();
}

}  // namespace engine

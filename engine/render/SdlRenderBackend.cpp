// The SDL backend: its making, its frame and what it keeps between frames.
#include "engine/render/SdlRenderBackend.h"

#include "engine/render/FrameBuilder.h"

#include "engine/render/SdlPixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
using namespace sdlpixels;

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

// The caches' bounds follow the size of the output, as their rasters do: pictures may
// hold five whole frames' worth of pixels, texts a quarter of one (at 1920x1080, 39.6 and
// 2 MiB), never under a floor for small windows. The busiest frame of any scene draws
// from 4.4 frames of pictures (the home with its popups) and 0.06 of a frame of texts,
// trimmed to their content; the rest is room for what the next scene makes ahead.
size_t SdlRenderBackend::PictureBudget(int w, int h) {
  return std::max(kPictureBudgetFloor, kPictureFrames * FrameBytes(w, h));
}
size_t SdlRenderBackend::TextBudget(int w, int h) {
  return std::max(kTextBudgetFloor, FrameBytes(w, h) / kTextFrameShare);
}
size_t SdlRenderBackend::MakeAheadBytes(size_t pictureBudget, int w, int h) {
  return pictureBudget - std::min(pictureBudget / 4, FrameBytes(w, h) / 2);
}
size_t SdlRenderBackend::FrameBytes(int w, int h) {
  return static_cast<size_t>(std::max(w, 1)) * static_cast<size_t>(std::max(h, 1)) * 4;
}

void SdlRenderBackend::Init() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // A window's caches are bounded by its size; off-screen (screenshots, measuring) they
  // keep their roomier defaults.
  int w = 1, h = 1;
  OutputSize(w, h);
  sprites_ = window_ ? std::make_unique<SpriteCache>(renderer_, PictureBudget(w, h))
                     : std::make_unique<SpriteCache>(renderer_);
  texts_ = window_ ? std::make_unique<TextCache>(renderer_, TextBudget(w, h)) : std::make_unique<TextCache>(renderer_);
  layerOn_ = !accelerated_;
  sprites_->SetKeepPixels(!accelerated_);
  sprites_->SetSteadySizes(!accelerated_);
  sprites_->SetBackgroundSettling(!accelerated_ && window_ != nullptr);
  texts_->SetKeepPixels(!accelerated_);
  texts_->SetTrimMargins(!accelerated_);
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
  if (surface_ && !drawsInWindow_) SDL_FreeSurface(surface_);  // the window's own goes with it
  if (stretchScratch_) SDL_FreeSurface(stretchScratch_);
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
  FollowWindow();
  clear_ = clear;
  sprites_->BeginFrame();
  texts_->BeginFrame();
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

bool SdlRenderBackend::MeasureText(std::string_view text, float fontPx, float& w, float& h) {
  int iw = 0, ih = 0;
  bool ok = texts_->Measure(text, static_cast<int>(std::lround(fontPx)), &iw, &ih);
  w = static_cast<float>(iw);
  h = static_cast<float>(ih);
  return ok;
}

void SdlRenderBackend::EndFrame() {
  DrawRecorded();
  // The stretch surface is held only while pictures are being drawn stretched.
  if (stretchScratch_ && ++stretchIdleFrames_ > kStretchIdleFrames) {
    SDL_FreeSurface(stretchScratch_);
    stretchScratch_ = nullptr;
  }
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
  LogSceneFrames();
  prewarmedLoad_ = sceneLoad;
  // Never the whole of the pictures' bound: a scene's own early pictures must not be let
  // go to make its later ones, and its first frames may still make a few. What is kept
  // free is a quarter of the bound or half a frame, whichever is less.
  int w = 1, h = 1;
  OutputSize(w, h);
  const long long room = static_cast<long long>(MakeAheadBytes(sprites_->budget(), w, h) / 4);
  PrewarmSink sink(*this, std::min(budgetPixels, room));
  FrameBuilder everything(sink, {}, true);
  texts_->SetPrewarming(true);
  everything.Collect();
  everything.Draw();
  texts_->SetPrewarming(false);
}

// What the scene before drew from in its busiest frame, whole rasters and their content
// (how the caches' bounds are chosen).
void SdlRenderBackend::LogSceneFrames() {
  const SpriteCacheStats& p = sprites_->stats();
  const TextCacheStats& t = texts_->stats();
  if (prewarmedLoad_ >= 0 && p.markFrameBytes > 0) {
    auto kib = [](size_t b) { return std::to_string(b >> 10); };
    Log::Info("Render: scene " + std::to_string(prewarmedLoad_) + " drew at most " + kib(p.markFrameBytes) +
              " KiB of pictures in one frame (" + kib(p.markFrameContentBytes) + " KiB inside their content), " +
              kib(t.markFrameBytes) + " KiB of texts (" + kib(t.markFrameContentBytes) + " KiB)");
  }
  sprites_->MarkFrames();
  texts_->MarkFrames();
}

void SdlRenderBackend::ClearCaches() {
  DropLayer();
  if (stretchScratch_) SDL_FreeSurface(stretchScratch_);
  stretchScratch_ = nullptr;
  sprites_->Clear();
  texts_->Clear();
}

}  // namespace engine

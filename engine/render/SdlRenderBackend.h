#pragma once
// The SDL2 drawing surface: a window (accelerated renderer when the driver has one,
// software otherwise) or an off-screen software surface for headless screenshots.
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class SdlRenderBackend : public RenderBackend {
 public:
  // Null (with the reason logged) when SDL cannot make the window or renderer.
  static std::unique_ptr<SdlRenderBackend> CreateWindowed(const std::string& title, int w, int h,
                                                          bool fullscreen = false,
                                                          bool allowAccelerated = true);
  static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int w = 1920, int h = 1080);
  ~SdlRenderBackend() override;

  const char* Name() const override { return accelerated_ ? "sdl-accelerated" : "sdl-software"; }
  void OutputSize(int& w, int& h) const override;
  void WindowSize(int& w, int& h) const override;

  void BeginFrame(Color clear) override;
  void SetClip(const ClipRect* clip) override;
  void FillRect(const RectF& r, Color c, const DrawMeta& m) override;
  void DrawSprite(const SpriteDraw& d, const DrawMeta& m) override;
  void DrawGeometry(const GeometryDraw& d, const DrawMeta& m) override;
  void DrawText(const TextDraw& d, const DrawMeta& m) override;
  void DrawParticles(const ParticleBatch& b, const DrawMeta& m) override;
  void DrawBanner(const BannerDraw& d, const DrawMeta& m) override;
  bool MeasureText(std::string_view text, float fontPx, float& w, float& h) override;
  void EndFrame() override;
  bool SavePNG(const std::string& path) override;
  void ClearCaches() override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }  // off-screen only
  bool accelerated() const { return accelerated_; }
  SpriteCache& sprites() { return *sprites_; }
  TextCache& texts() { return *texts_; }

 private:
  SdlRenderBackend() = default;
  void Init();
  void CopyRotated(SDL_Texture* t, const SDL_Rect* src, const SpriteDraw& d);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool accelerated_ = false;
  bool ownsVideo_ = false;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<TextCache> texts_;
};

}  // namespace engine

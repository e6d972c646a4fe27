#pragma once
// The SDL2 drawing surface: a window (accelerated renderer when the driver has one,
// software otherwise) or an off-screen software surface for headless screenshots.
//
// A frame's draws are recorded and drawn at EndFrame. In software most of a frame is the
// same picture as the frame before (walls, shelves, panels) and every full-screen layer
// costs milliseconds, so the last frame's picture is kept and only the regions where a
// draw changed (where it was and where it is now) are drawn again: cleared, then every
// draw that touches them in order, clipped to them. Every other pixel would come out the
// same anyway. What moves under a still card's opaque face (clouds behind a popup) changes
// no pixel and redraws nothing, and a region inside such a face starts at that card.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Vertex;
union SDL_Event;

namespace engine {

class SdlRenderBackend : public RenderBackend {
 public:
  // Null (with the reason logged) when SDL cannot make the window or renderer.
  static std::unique_ptr<SdlRenderBackend> CreateWindowed(const std::string& title, int w, int h,
                                                          bool fullscreen = false,
                                                          bool allowAccelerated = true);
  static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int w = 1920, int h = 1080);
  // floor(x / 255) for each of the two 16-bit halves of v, each at most 255 * 255.
  static constexpr uint32_t Div255Pairs(uint32_t v) {
    return ((v + 0x00010001u + ((v >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  }
  // A translucent flat rectangle blended into an ARGB8888 surface with SDL's own rounding
  // and arithmetic (used for the frame's own surface; SDL blends one pixel at a time).
  // Up to `lanes` pixels at a time (1, 4 or 8) where the processor can.
  static void BlendFillSurface(SDL_Surface* s, const SDL_Rect& clip, const RectF& r, Color c, int lanes = 8);
  // A picture (ARGB8888, straight alpha) blended texel for pixel into `area` of an
  // ARGB8888 surface from (sx, sy) of the picture, tinted, with SDL's arithmetic. Up to
  // `lanes` pixels at a time (1, 4 or 8) where the processor can.
  static void BlendPictureSurface(SDL_Surface* s, const SDL_Rect& area, const SDL_Surface* px, int sx, int sy,
                                  Color tint, int lanes = 8);
  // The `from` rows and columns of a picture stretched to `to` of an ARGB8888 surface (which
  // `to` lies inside) and blended there: SDL's own linear stretch into `scratch` (kept from
  // call to call, grown when too small), then the blend above. False when SDL cannot.
  static bool StretchPictureSurface(SDL_Surface* s, const SDL_Rect& to, SDL_Surface* px, const SDL_Rect& from,
                                    Color tint, SDL_Surface*& scratch);
  // A picture (ARGB8888, straight alpha) turned, scaled and mirrored as `d` asks (its `src`
  // part, or all of it), sampled bilinear, tinted and blended into an ARGB8888 surface
  // inside `clip`. Up to `lanes` pixels at a time (1, 4 or 8) where the processor can; 1
  // keeps to the one-pixel loop, the truth the others are held to.
  static void TurnedPictureSurface(SDL_Surface* s, const SDL_Rect& clip, const SDL_Surface* px, const SDL_Rect* src,
                                   const SpriteDraw& d, int lanes = 8);
  // (v / 255 + 128) >> 8 for v below 2^24 the way the four- and eight-pixel paths round a
  // bilinear sum: no division, one 16-bit multiply.
  static constexpr uint32_t Div255Round256(uint32_t v) { return (((v + 32640) >> 8) * 0x8081u) >> 23; }
  // The picture and text caches' bounds in bytes for an output of w x h pixels.
  static constexpr size_t kPictureFrames = 5;
  static constexpr size_t kTextFrameShare = 4;  // texts: a frame's pixels over this
  static constexpr size_t kPictureBudgetFloor = size_t(16) << 20;
  static constexpr size_t kTextBudgetFloor = size_t(1) << 20;
  static size_t PictureBudget(int w, int h);
  static size_t TextBudget(int w, int h);
  static size_t FrameBytes(int w, int h);
  // What a scene's pictures made ahead may take of the pictures' bound.
  static size_t MakeAheadBytes(size_t pictureBudget, int w, int h);
  // True for the names of GL drivers that rasterise on the CPU ("llvmpipe (LLVM 15...)").
  static bool IsSoftwareGl(const std::string& glRenderer);
  // Learns the accelerated renderer's GL driver in a child process (which keeps whatever it
  // loads), so that a window on a CPU rasteriser never loads it here. Call before SDL's
  // video starts; CreateWindowed then goes straight to the software path when the driver
  // draws on the CPU. False when nothing was learned (no fork, no answer in time, video
  // already started, a renderer asked for by name): the window then asks as it always has.
  static bool LearnGlApart(int timeoutMs = 4000);
  // The driver's name learned (empty: the renderer would not be GL), null before.
  static const std::string* LearnedGlName();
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
  // Off-screen, or what a software window draws into (often the window's own surface).
  SDL_Surface* surface() const { return surface_; }
  bool accelerated() const { return accelerated_; }
  // A software window follows its surface (remade by SDL after a resize) before a frame is
  // laid out; BeginFrame does it too. Nothing for other outputs.
  void FollowWindow() {
    if (window_ && surface_) FollowWindowSurface();
  }
  // Presenting waits for the display (the frame rate is the display's).
  bool vsync() const;
  SpriteCache& sprites() { return *sprites_; }
  // Once per scene (software drawing): pictures and texts of everything in it, shown or
  // hidden, are rasterised ahead, so a popup's first frame does not stall on them. Makes
  // at most `budgetPixels` (about a quarter second's work) and at most MakeAheadBytes of
  // the pictures' bound; the rest is made when drawn.
  void PrewarmScene(long sceneLoad, long long budgetPixels = 24'000'000);
  // Logs what the scene shown so far drew from in its busiest frame, and starts afresh.
  void LogSceneFrames();
  TextCache& texts() { return *texts_; }

  // Redrawing only what changed (on by default in software; off draws every call).
  struct LayerStats {
    long whole = 0;    // frames drawn whole
    long partial = 0;  // frames that redrew only their changed regions
    long still = 0;    // frames with nothing to redraw
    int dirtyRects = 0;         // of the last frame
    long long dirtyPixels = 0;  // of the last frame
    long long presentedPixels = 0;  // copied to a software window, the last frame
  };
  void SetLayerCache(bool on);
  bool layerCache() const { return layerOn_; }
  const LayerStats& layerStats() const { return layerStats_; }

 private:
  SdlRenderBackend() = default;
  void Init();
  static std::string GlRendererName();
  bool Resampled(const SpriteDraw& d, SDL_Texture* t, int tw, int th);
  PixelBox SpriteCover(const SpriteDraw& d, SDL_Texture* t, int tw, int th, const PixelBox& limit);
  SDL_FRect Placed(const SpriteDraw& d, int tw, int th) const;
  enum class Owned { Unusable, Hidden, Clip };
  Owned OwnedClip(SDL_Rect& clip) const;
  bool BlendFillOwned(const RectF& r, Color c);
  bool OpenWindowFrame();
  void FollowWindowSurface();
  void ReopenWindowFrame();
  bool TurnedBlitOwned(SDL_Surface* px, const SDL_Rect* src, const SpriteDraw& d);
  bool PlainBlitOwned(SDL_Surface* px, const SDL_Rect* src, const SDL_FRect& dst, Color tint);
  bool StretchBlitOwned(SDL_Surface* px, const SDL_Rect* src, const SDL_FRect& dst, Color tint);
  SDL_Surface* stretchScratch_ = nullptr;  // a stretched picture on its way into the frame
  int stretchIdleFrames_ = 0;              // frames drawn since it was last used
  static constexpr int kStretchIdleFrames = 60;
  void PresentWindowFrame();
  static int WatchWindow(void* self, SDL_Event* e);
  void CopyRotated(SDL_Texture* t, const SDL_Rect* src, const SpriteDraw& d);
  DrawCommand& Record(DrawCommand::Kind k);
  PixelBox OutputBox() const;
  void TextRect(const TextDraw& d, float& x, float& y, int& w, int& h, SDL_Texture** tex);
  void Execute(DrawCommand& c);
  void ApplyClip(const DrawCommand& c);
  void DrawRecorded();
  void DropLayer();
  void DoFill(const RectF& r, Color c);
  void DoSprite(const SpriteDraw& d);
  void DoGeometry(const GeometryDraw& d);
  void DoText(const TextDraw& d);
  void DoParticles(const ParticleBatch& b);
  void DoBanner(const BannerDraw& d);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool accelerated_ = false;
  bool ownsVideo_ = false;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<TextCache> texts_;

  // The frame being recorded, and the last one (entries are reused, not freed).
  Color clear_ = Color::black();
  bool clipOn_ = false;
  ClipRect clip_;
  std::vector<DrawCommand> cmds_, prev_;
  size_t count_ = 0, prevCount_ = 0;
  std::unordered_multimap<uint64_t, size_t> prevByHash_;
  // The applied clip while executing (-1 unknown, 0 off, 1 on).
  int appliedClipOn_ = -1;
  ClipRect appliedClip_;
  // The kept picture of the last frame (a texture in a window; off-screen, the surface).
  bool layerOn_ = false;
  bool frameKept_ = false;
  SDL_Texture* layerTex_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  Color layerClear_;
  std::vector<uint8_t> grid_, used_;
  std::vector<long> matchOf_, coverNew_, coverOld_;
  std::vector<uint8_t> hidden_;
  std::vector<size_t> coverIdx_, firsts_;
  std::vector<PixelBox> pieces_;
  std::vector<SDL_Vertex> quadVerts_;
  std::vector<int> quadIndices_;
  LayerStats layerStats_;
  // A software window gets only the regions redrawn, unless the whole frame is due.
  std::vector<SDL_Rect> presentRects_;
  bool presentAll_ = true;
  bool drawsInWindow_ = false;  // surface_ is the window's own (SDL's, marked with this)
  int frameW_ = 0, frameH_ = 0;  // the size the frame's renderer was made for
  std::atomic<bool> windowTouched_{false};
  bool watching_ = false;
  long prewarmedLoad_ = -1;
};

}  // namespace engine

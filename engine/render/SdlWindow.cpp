// The SDL backend in a window: opening it, watching it, showing what was redrawn.
#include "engine/render/SdlRenderBackend.h"

#include "engine/render/SdlPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
using namespace sdlpixels;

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
  // Learned ahead (LearnGlApart): a driver that draws on the CPU is never loaded here.
  const std::string* learned = LearnedGlName();
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool learnedCpu = allowAccelerated && learned && IsSoftwareGl(*learned) && !(named && *named);
  if (learnedCpu)
    Log::Notice("Render: the GL driver '" + *learned +
                "' draws on the CPU; using the software renderer, which costs less per frame");
  else if (allowAccelerated)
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
        // A window without GL; the driver itself stays loaded (LLVM never unloads), which
        // is why LearnGlApart asks in a child first.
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
    if (allowAccelerated && !learnedCpu)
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

// A software window draws straight into the window's own surface when it has a layout
// our drawing knows (32-bit XRGB or ARGB): SDL keeps that surface's pixels between frames,
// so it is the kept picture itself, and presenting sends the redrawn regions as they are.
// Any other layout gets a surface of ours in ARGB8888, copied into the window each frame.
// The surface drawn into is marked (its userdata): SDL frees and remakes the window surface
// at the first SDL_GetWindowSurface after a resize, maybe at the same address and size,
// and a new surface is made zeroed, so an unmarked one is never the one we drew.
bool SdlRenderBackend::OpenWindowFrame() {
  SDL_Surface* ws = SDL_GetWindowSurface(window_);
  if (!ws) return false;
  const Uint32 wf = ws->format->format;
  if ((wf == SDL_PIXELFORMAT_RGB888 || wf == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(ws) && !ws->userdata) {
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(ws)) {
      ws->userdata = this;
      surface_ = ws;
      renderer_ = r;
      drawsInWindow_ = true;
    }
  }
  if (!renderer_) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(ws->w, 1), std::max(ws->h, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
      SDL_FreeSurface(s);
      return false;
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    surface_ = s;
    renderer_ = r;
    drawsInWindow_ = false;
  }
  frameW_ = surface_->w;
  frameH_ = surface_->h;
  presentAll_ = true;
  if (!watching_) {
    SDL_AddEventWatch(&SdlRenderBackend::WatchWindow, this);
    watching_ = true;
  }
  return true;
}

// Before a frame draws anything: is the window surface still the one this frame's renderer
// draws into (or, for a frame of ours, still its size)? When not, the old one may already
// be freed: the renderer and the caches are made again, and the next frame is drawn whole.
void SdlRenderBackend::FollowWindowSurface() {
  SDL_Surface* ws = SDL_GetWindowSurface(window_);
  if (ws && ws->w == frameW_ && ws->h == frameH_ && (!drawsInWindow_ || (ws == surface_ && ws->userdata == this)))
    return;
  ReopenWindowFrame();
}

void SdlRenderBackend::ReopenWindowFrame() {
  // Textures belong to the old renderer, so the caches go with it and fill again.
  DropLayer();
  texts_.reset();
  sprites_.reset();
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (!drawsInWindow_) SDL_FreeSurface(surface_);  // the window's own is SDL's
  surface_ = nullptr;
  drawsInWindow_ = false;
  if (!OpenWindowFrame()) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) Log::Error(std::string("Render: cannot draw into the resized window: ") + SDL_GetError());
  const bool layer = layerOn_;
  Init();
  layerOn_ = layer;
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
// resized (the system may have lost its picture). A window resized since this frame began
// refuses the update; the next frame follows the new surface and is drawn whole.
void SdlRenderBackend::PresentWindowFrame() {
  SDL_RenderFlush(renderer_);
  SDL_Surface* ws = drawsInWindow_ ? surface_ : SDL_GetWindowSurface(window_);
  if (!ws) return;
  const bool whole = presentAll_ || windowTouched_.exchange(false) || ws->w != frameW_ || ws->h != frameH_;
  presentAll_ = false;
  if (whole) {
    if (!drawsInWindow_) SDL_BlitSurface(surface_, nullptr, ws, nullptr);
    SDL_UpdateWindowSurface(window_);
    layerStats_.presentedPixels = static_cast<long long>(ws->w) * ws->h;
    return;
  }
  layerStats_.presentedPixels = 0;
  for (SDL_Rect r : presentRects_) {
    if (!drawsInWindow_) {
      SDL_Rect to = r;
      SDL_BlitSurface(surface_, &r, ws, &to);
    }
    layerStats_.presentedPixels += static_cast<long long>(r.w) * r.h;
  }
  if (!presentRects_.empty())
    SDL_UpdateWindowSurfaceRects(window_, presentRects_.data(), static_cast<int>(presentRects_.size()));
}

}  // namespace engine

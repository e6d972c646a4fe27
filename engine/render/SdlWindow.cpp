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

}  // namespace engine

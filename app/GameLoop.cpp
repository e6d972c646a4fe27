#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/HeapTrim.h"
#include "app/RunDriver.h"
#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenRect.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace app {
using namespace engine;

// Window events: pointer, keys, focus. Returns false when the window was closed.
bool PumpWindowEvents(bool& fullscreen, bool& touched) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          touched = true;
          Vec2 p = Renderer::WindowToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          // A press on the letterbox bars is outside the game.
          if (p.x >= 0 && p.x <= Screen::width && p.y >= 0 && p.y <= Screen::height) Input::FeedPointerDown(p);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::FeedPointerUp(Renderer::WindowToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        Input::FeedPointerMove(Renderer::WindowToReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) {
          fullscreen = !fullscreen;
          if (auto* sdl = Renderer::sdlBackend(); sdl && sdl->window())
            SDL_SetWindowFullscreen(sdl->window(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          Input::FeedKeyDown(KeyCode::Escape);
        }
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::FeedKeyUp(KeyCode::Escape);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          PlayerPrefs::Save();
          Engine::SendApplicationPause(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          Engine::SendApplicationPause(false);
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        PlayerPrefs::Save();
        Engine::SendApplicationPause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Engine::SendApplicationPause(false);
        break;
      case SDL_APP_TERMINATING:
        PlayerPrefs::Save();
        break;
      default:
        break;
    }
  }
  return true;
}

int RunFrames(const Options& o, RunDrivers& drivers, std::chrono::steady_clock::time_point startedAt) {
  const double frameDt = 1.0 / o.fps;
  // The autoplays and the monkey step by the frame's game time; in a window that is a 60th.
  const double driverDt = o.headless ? frameDt : 1.0 / 60;
  auto last = std::chrono::steady_clock::now();
  long frame = 0;
  bool firstFrameReported = false;
  for (;;) {
    bool goOn = true;
    for (auto& d : drivers)
      if (!d->BeforeFrame(driverDt)) {
        goOn = false;
        break;
      }
    if (!goOn) break;
    if (o.frames >= 0 && frame >= o.frames) break;
    double dt = frameDt;
    if (!o.headless) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
      if (dt > 0.1) dt = 0.1;  // a stalled window does not make the game jump
      if (dt <= 0) dt = frameDt;
    }
    Engine::Tick(dt);
    ++frame;
    if (!firstFrameReported) {
      firstFrameReported = true;
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt).count();
      Log::Notice("First frame after " + std::to_string(static_cast<int>(ms)) + " ms");
    }
    if (Platform::quitRequested()) {
      bool playsOn = false;
      for (auto& d : drivers) playsOn = d->PlaysOnAfterQuit() || playsOn;
      if (!playsOn) break;
    }
    if (!o.headless && !(Renderer::sdlBackend() && Renderer::sdlBackend()->vsync())) {
      // Without vsync, sleep out the rest of a 60th of a second (never spin).
      auto spent = std::chrono::steady_clock::now() - last;
      auto budget = std::chrono::duration<double>(frameDt);
      if (spent < budget && heaptrim::GiveBackInSpareTime(budget - spent)) spent = std::chrono::steady_clock::now() - last;
      if (spent < budget) SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
    }
  }

  int code = 0;
  for (auto& d : drivers)
    if (int failed = d->Finish()) code = failed;
  if (!o.screenshot.empty() && !Renderer::Screenshot(o.screenshot)) {
    std::fprintf(stderr, "bubblewash: could not write the screenshot %s\n", o.screenshot.c_str());
    code = code ? code : 1;
  }
  return code;
}

#ifdef __EMSCRIPTEN__
namespace {
// In a browser the page owns the loop: each animation frame runs one frame of ours, and
// Run never returns. What the loop keeps between frames lives here, not on Run's stack.
struct BrowserLoop {
  bool fullscreen = false;
  bool soundStarted = false;
  bool firstFrameReported = false;
  double lastMs = 0;
};
BrowserLoop* g_browser = nullptr;

void BrowserFrame() {
  BrowserLoop& b = *g_browser;
  // The game's window is the canvas at the size the page gives it (a turned tablet, a resized
  // tab), so touches and the letterbox agree with what is drawn.
  if (auto* sdl = Renderer::sdlBackend(); sdl && sdl->window()) {
    double cssW = 0, cssH = 0;
    int w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    SDL_GetWindowSize(sdl->window(), &w, &h);
    if (cssW >= 1 && cssH >= 1 && (w != static_cast<int>(cssW) || h != static_cast<int>(cssH)))
      SDL_SetWindowSize(sdl->window(), static_cast<int>(cssW), static_cast<int>(cssH));
  }
  bool touched = false;
  PumpWindowEvents(b.fullscreen, touched);
  // Browsers let a page make sound only after a touch: the device opens on the first one.
  if (touched && !b.soundStarted) {
    b.soundStarted = true;
    Audio::Init(true);
  }
  const double now = emscripten_get_now();
  double dt = (now - b.lastMs) / 1000.0;
  b.lastMs = now;
  if (dt > 0.1) dt = 0.1;  // a hidden tab does not make the game jump
  if (dt <= 0) dt = 1.0 / 60;
  Engine::Tick(dt);
  const double spent = emscripten_get_now() - now;
  if (!b.firstFrameReported) {
    b.firstFrameReported = true;
    Log::Notice("First frame after " + std::to_string(static_cast<int>(now)) + " ms");
  }
  // The page shows the canvas once the first frame is drawn, and keeps the frame cost.
  EM_ASM({ if (Module.onGameFrame) Module.onGameFrame($0); }, spent);
}
}  // namespace

void RunInBrowser() {
  g_browser = new BrowserLoop();
  g_browser->lastMs = emscripten_get_now();
  emscripten_set_main_loop(BrowserFrame, 0, 1);  // does not return
}
#endif

}  // namespace app

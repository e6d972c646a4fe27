// Real frames of the game: each scene built as in play, driven by a short script to its
// busiest moment, then measured frame by frame, update and drawing apart, as median and
// 95th percentile of CPU time (the whole process, so a GL driver's threads count too), and
// the frame's worst.
//
//   bench_game_frames [--size WxH]... [--frames N] [--case NAME]... [--target T] [--out DIR]
//     --target offscreen   software surface, no window (default)
//     --target software    a window on SDL's software renderer (needs a display, e.g. Xvfb)
//     --target gl          a window on the accelerated renderer (a GL driver, maybe llvmpipe)
//     --target auto        a window on whatever the game itself would choose
//     --out DIR            also writes one PNG of each case and size there
//     --no-layer           draws every call in full (not only what changed), to compare
//     --each               also prints every frame: its update and drawing, the rasters and
//                          texts it made, whether it was redrawn whole
//     --whole              forgets the kept picture before every frame: each frame is the
//                          worst case of its scene, a whole redraw (hidden draws skipped)
//     --no-stretch         rasterises pictures in their own shape and stretches them on the draw
//     --main-thread        counts the drawing thread's CPU alone (without the picture worker
//                          and any driver threads), to tell their shares apart
//
// A case whose scene changes behind the curtain also prints the frames from the curtain
// starting to open on ("after the curtain opens"): those are the new scene's first frames
// a child sees, where the frames behind the closed curtain are not.
//
// The cases are the game's busy moments (app/BusyMoments.cpp): a new scene, such as a
// claw machine with a full cabinet, is one more entry there.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/BusyMoments.h"
#include "engine/core/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"

using namespace engine;

namespace {

bool g_mainThreadOnly = false;

double CpuMs() {
  timespec t{};
  clock_gettime(g_mainThreadOnly ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Figures {
  double median = 0, p95 = 0, max = 0;
};
Figures Stats(std::vector<double> v) {
  Figures f;
  if (v.empty()) return f;
  std::sort(v.begin(), v.end());
  f.median = v[v.size() / 2];
  f.p95 = v[std::min(v.size() - 1, static_cast<size_t>(std::ceil(v.size() * 0.95)) - 1)];
  f.max = v.back();
  return f;
}

struct Options {
  std::vector<std::pair<int, int>> sizes;
  int frames = 240;
  std::vector<std::string> only;
  std::string target = "offscreen";
  std::string out;
  bool layer = true;
  bool stretch = true;
  bool whole = false;
  bool each = false;
};

bool MakeBackend(const Options& o, int w, int h) {
  if (o.target == "offscreen") return Renderer::InitOffscreen(w, h);
  bool accel = o.target != "software";
  // Named, the GL renderer is kept even where the game itself would not choose it.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.target == "gl" ? "opengl" : "");
  if (!Renderer::InitWindow("Bubble Wash bench", w, h, false, accel)) return false;
  if (o.target == "gl" && Renderer::sdlBackend() && !Renderer::sdlBackend()->accelerated()) {
    std::fprintf(stderr, "no accelerated renderer here\n");
    return false;
  }
  return true;
}

// Whether the scene-change curtain is closed, or opening (from its first frame of opening).
enum class CurtainState { None, Closed, Opening, Other };
CurtainState Curtain() {
  GameObject* g = GameObject::Find("LevelTransition");
  Animator* a = g ? g->GetComponent<Animator>() : nullptr;
  if (!a) return CurtainState::None;
  const AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo();
  return s.IsName("Close") ? CurtainState::Closed : s.IsName("Opening") ? CurtainState::Opening : CurtainState::Other;
}

bool RunCase(const app::BusyMoment& c, const Options& o, int w, int h) {
  std::string err;
  if (!app::OpenBusyMoment(c, err)) {
    std::fprintf(stderr, "%s: %s\n", c.name.c_str(), err.c_str());
    return false;
  }
  if (!MakeBackend(o, w, h)) return false;
  if (!o.layer && Renderer::sdlBackend()) Renderer::sdlBackend()->SetLayerCache(false);
  if (!o.stretch && Renderer::sdlBackend()) Renderer::sdlBackend()->sprites().SetStretchRasters(false);
  // Off-screen too, pictures settling at a new size are rasterised in the background, as
  // in a window.
  if (Renderer::sdlBackend()) Renderer::sdlBackend()->sprites().SetBackgroundSettling(true);
  // Warm-up: textures and texts are made once, as in play (the first frame makes every
  // picture of the scene, hidden popups included; --each prints what it cost).
  for (int i = 0; i < 10; ++i) {
    if (c.eachFrame) c.eachFrame(-1 - i);
    const double t0 = CpuMs();
    Engine::Tick(1.0 / 60);
    Renderer::DrawFrame();
    if (o.each && i == 0) std::printf("  %s first frame: %.2f ms\n", c.name.c_str(), CpuMs() - t0);
  }
  std::vector<double> upd, ren;
  int drawn = 0;
  bool wasClosed = Curtain() == CurtainState::Closed;
  int opensAt = -1;  // the frame the curtain starts opening in, after it was closed
  for (int i = 0; i < o.frames; ++i) {
    if (c.eachFrame) c.eachFrame(i);
    if (o.whole && Renderer::sdlBackend()) {
      Renderer::sdlBackend()->SetLayerCache(false);
      Renderer::sdlBackend()->SetLayerCache(true);
    }
    double t0 = CpuMs();
    Engine::Tick(1.0 / 60);
    double t1 = CpuMs();
    Renderer::DrawFrame();
    double t2 = CpuMs();
    if (SdlRenderBackend* sdl = Renderer::sdlBackend(); o.each && sdl) {
      static long rasters = 0, texts = 0, wholes = 0;
      const long r = sdl->sprites().stats().rasterisations, t = sdl->texts().stats().renders;
      std::printf("  %s frame %d: update %.2f drawing %.2f, %ld rasters, %ld texts%s\n", c.name.c_str(), i, t1 - t0,
                  t2 - t1, r - rasters, t - texts, sdl->layerStats().whole != wholes ? ", whole" : "");
      rasters = r;
      texts = t;
      wholes = sdl->layerStats().whole;
    }
    upd.push_back(t1 - t0);
    ren.push_back(t2 - t1);
    if (opensAt < 0) {
      const CurtainState cs = Curtain();
      if (cs == CurtainState::Closed) wasClosed = true;
      else if (cs == CurtainState::Opening && wasClosed) opensAt = i;
    }
    drawn = Renderer::stats().drawn;
    if (o.target != "offscreen") {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
    }
  }
  Figures fu = Stats(upd), fr = Stats(ren);
  std::vector<double> tot(upd.size());
  for (size_t i = 0; i < upd.size(); ++i) tot[i] = upd[i] + ren[i];
  Figures ft = Stats(tot);
  const char* name = Renderer::backend() ? Renderer::backend()->Name() : "?";
  std::string layer = "-";
  if (SdlRenderBackend* sdl = Renderer::sdlBackend(); sdl && sdl->layerCache()) {
    const auto& ls = sdl->layerStats();
    layer = std::to_string(ls.whole) + "/" + std::to_string(ls.partial) + "/" + std::to_string(ls.still) + " " +
            std::to_string(ls.dirtyRects) + " " + std::to_string(ls.dirtyPixels * 100 / (w * h)) + "%";
  }
  std::printf("%-22s %4dx%-4d %-16s %6.2f %6.2f   %6.2f %6.2f   %6.2f %6.2f %6.2f  %5d  %s\n", c.name.c_str(), w, h,
              name, fu.median, fu.p95, fr.median, fr.p95, ft.median, ft.p95, ft.max, drawn, layer.c_str());
  if (opensAt >= 0) {
    const std::vector<double> after(tot.begin() + opensAt, tot.end());
    const Figures fa = Stats(after);
    const auto worst = std::max_element(after.begin(), after.end()) - after.begin();
    std::printf("  %s after the curtain opens (frame %d on, %zu frames): median %.2f p95 %.2f worst %.2f (frame %d)\n",
                c.name.c_str(), opensAt, after.size(), fa.median, fa.p95, fa.max, opensAt + static_cast<int>(worst));
  } else if (wasClosed) {
    std::printf("  %s: the curtain did not open within the frames measured\n", c.name.c_str());
  }
  std::fflush(stdout);
  if (!o.out.empty()) {
    std::string path = o.out + "/" + c.name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    if (!Renderer::backend()->SavePNG(path)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  }
  ProgramEnd();
  Audio::Shutdown();
  Renderer::Shutdown();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--size") {
      int w = 0, h = 0;
      if (std::sscanf(next().c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) o.sizes.push_back({w, h});
    } else if (a == "--frames") {
      o.frames = std::max(1, std::atoi(next().c_str()));
    } else if (a == "--case") {
      o.only.push_back(next());
    } else if (a == "--target") {
      o.target = next();
    } else if (a == "--no-stretch") {
      o.stretch = false;
    } else if (a == "--each") {
      o.each = true;
    } else if (a == "--whole") {
      o.whole = true;
    } else if (a == "--main-thread") {
      g_mainThreadOnly = true;
    } else if (a == "--no-layer") {
      o.layer = false;
    } else if (a == "--out") {
      o.out = next();
    } else {
      std::fprintf(stderr, "unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  if (o.sizes.empty()) o.sizes = {{1920, 1080}, {1280, 720}};
  app::ConfigureEngine();
  std::printf("%-22s %-9s %-16s %-13s   %-13s   %-20s  %5s  %s\n", "case", "size", "renderer", "update ms",
              "render ms", "frame ms", "draws", "frames whole/partial/still, last: rects dirty%");
  std::printf("%-22s %-9s %-16s %6s %6s   %6s %6s   %6s %6s %6s\n", "", "", "", "median", "p95", "median", "p95",
              "median", "p95", "max");
  int failures = 0;
  for (const app::BusyMoment& c : app::BusyMoments()) {
    if (!o.only.empty() && std::find(o.only.begin(), o.only.end(), c.name) == o.only.end()) continue;
    for (auto [w, h] : o.sizes)
      if (!RunCase(c, o, w, h)) ++failures;
  }
  SDL_Quit();
  return failures ? 1 : 0;
}

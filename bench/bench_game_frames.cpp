// Real frames of the game: each scene built as in play, driven by a short script to its
// busiest moment, then measured frame by frame, update and drawing apart, as median and
// 95th percentile of CPU time (the whole process, so a GL driver's threads count too).
//
//   bench_game_frames [--size WxH]... [--frames N] [--case NAME]... [--target T] [--out DIR]
//     --target offscreen   software surface, no window (default)
//     --target software    a window on SDL's software renderer (needs a display, e.g. Xvfb)
//     --target gl          a window on the accelerated renderer (a GL driver, maybe llvmpipe)
//     --target auto        a window on whatever the game itself would choose
//     --out DIR            also writes one PNG of each case and size there
//     --no-layer           draws every call in order (no static layer), to compare
//
// A case is one entry in the table at the bottom: a scene, the saved progress it starts
// from, the script that takes it to its busiest moment and, optionally, what the finger
// does in every measured frame. A new scene (the claw machine) is one more entry.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/ScriptDriver.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenRect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

struct FrameCase {
  std::string name;
  std::string scene;
  std::vector<std::pair<std::string, int>> prefs;
  std::string script;  // played before measuring
  // Called before every measured frame with its number (pointer motion, keeping the
  // moment busy); the time it takes is not counted.
  std::function<void(int frame)> eachFrame;
};

std::vector<FrameCase>& Cases() {
  static std::vector<FrameCase> cases;
  return cases;
}
struct AddCase {
  explicit AddCase(FrameCase c) { Cases().push_back(std::move(c)); }
};

// Reference pixels with a top-left origin (as on a screenshot) to the engine's screen space.
Vec2 Ref(float x, float y) { return {x, 1080 - y}; }

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Host : app::ScriptHost {
  void PointerDown(Vec2 p) override { Input::FeedPointerDown(p); }
  void PointerMove(Vec2 p) override { Input::FeedPointerMove(p); }
  void PointerUp(Vec2 p) override { Input::FeedPointerUp(p); }
  void KeyBack() override { Input::FeedKeyPress(KeyCode::Escape); }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "no screenshots while measuring";
    return false;
  }
  bool ScreenCenter(GameObject* g, Vec2& out) override {
    Rect r;
    if (!ScreenRectOf(g, r)) {
      if (!Camera::main()) return false;
      Vec3 s = Camera::main()->WorldToScreenPoint(g->transform()->position());
      r = Rect(s.x, s.y, 0, 0);
    }
    out = r.center();
    return true;
  }
};

struct Figures {
  double median = 0, p95 = 0;
};
Figures Stats(std::vector<double> v) {
  Figures f;
  if (v.empty()) return f;
  std::sort(v.begin(), v.end());
  f.median = v[v.size() / 2];
  f.p95 = v[std::min(v.size() - 1, static_cast<size_t>(std::ceil(v.size() * 0.95)) - 1)];
  return f;
}

struct Options {
  std::vector<std::pair<int, int>> sizes;
  int frames = 240;
  std::vector<std::string> only;
  std::string target = "offscreen";
  std::string out;
  bool layer = true;
};

bool MakeBackend(const Options& o, int w, int h) {
  if (o.target == "offscreen") return Renderer::InitOffscreen(w, h);
  bool accel = o.target != "software";
  if (!Renderer::InitWindow("Bubble Wash bench", w, h, false, accel)) return false;
  if (o.target == "gl" && Renderer::sdlBackend() && !Renderer::sdlBackend()->accelerated()) {
    std::fprintf(stderr, "no accelerated renderer here\n");
    return false;
  }
  return true;
}

bool RunCase(const FrameCase& c, const Options& o, int w, int h) {
  ProgramStart();
  Log::SetEcho(false);
  Random::InitState(1);
  for (auto& [k, v] : c.prefs) PlayerPrefs::SetInt(k, v);
  // The set-up runs undrawn, as a headless run does; only measured frames are drawn.
  Renderer::InitNull();
  Renderer::SetDrawEachFrame(false);
  Audio::Init(false);
  AudioMixer::Instance().SetUnheard(true);
  app::RegisterScenes();
  SceneManager::LoadSceneNow(c.scene);
  Host host;
  app::ScriptDriver driver(host, 60);
  std::string err;
  if (!driver.LoadText(c.script, c.name, err)) {
    std::fprintf(stderr, "%s: %s\n", c.name.c_str(), err.c_str());
    return false;
  }
  for (long guard = 0; guard < 60L * 600; ++guard) {
    driver.BeforeFrame();
    if (driver.finished()) break;
    Engine::Tick(1.0 / 60);
  }
  if (driver.failed()) {
    std::fprintf(stderr, "%s: %s\n", c.name.c_str(), driver.error().c_str());
    return false;
  }
  if (!MakeBackend(o, w, h)) return false;
  if (!o.layer && Renderer::sdlBackend()) Renderer::sdlBackend()->SetLayerCache(false);
  // Warm-up: textures and texts are made once, as in play.
  for (int i = 0; i < 10; ++i) {
    if (c.eachFrame) c.eachFrame(-1 - i);
    Engine::Tick(1.0 / 60);
    Renderer::DrawFrame();
  }
  std::vector<double> upd, ren;
  int drawn = 0;
  for (int i = 0; i < o.frames; ++i) {
    if (c.eachFrame) c.eachFrame(i);
    double t0 = CpuMs();
    Engine::Tick(1.0 / 60);
    double t1 = CpuMs();
    Renderer::DrawFrame();
    double t2 = CpuMs();
    upd.push_back(t1 - t0);
    ren.push_back(t2 - t1);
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
  std::printf("%-22s %4dx%-4d %-16s %6.2f %6.2f   %6.2f %6.2f   %6.2f %6.2f  %5d  %s\n", c.name.c_str(), w, h, name,
              fu.median, fu.p95, fr.median, fr.p95, ft.median, ft.p95, drawn, layer.c_str());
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

// ---- the cases ----

// The wash: vehicle 0 foamed all over with the sponge, then the hose held and swept over
// it; both hose chains swing. The foam is put back (untimed) so it stays full.
void RefoamAll() {
  GameObject::ForEach([](GameObject* g) {
    if (g->name.rfind("Bubble", 0) == 0 && g->parent() && g->parent()->name == "Bubbles")
      if (auto* img = g->GetComponent<Image>()) img->SetEnabled(true);
    return true;
  });
}

AddCase washHose({"wash_hose_foam", "Gameplay", {{"car_no", 0}, {"isPerchesed", 1}},
                  "wait 3\n"
                  "drag btnBubbles btnBubbles 0.1\n"
                  "wait 0.5\n"
                  "drag Tools/Sponge 620,560 0.6\n"
                  "drag Tools/Sponge 1320,560 2\n"
                  "wait 1\n"
                  "down Tools2/WaterHose/Nozzle\n"
                  "move 1300,420\n"
                  "wait 0.5\n",
                  [](int f) {
                    float t = f / 60.0f;
                    Input::FeedPointerMove(Ref(960 + 380 * std::sin(t * 1.6f), 430 + 60 * std::sin(t * 2.3f)));
                    if (f % 60 == 0) RefoamAll();
                  }});

// The home with its motion (the mascot, clouds, buttons breathing).
AddCase home({"home", "MainScene", {{"firstTimeEnter", 1}}, "wait 4\n", nullptr});

// The selection carousel in the middle of a slow drag.
AddCase carousel({"select_carousel_drag", "SelectCar", {},
                  "wait 3\n"
                  "down 1400,560\n"
                  "move 1300,560\n",
                  [](int f) {
                    float t = f / 60.0f;
                    Input::FeedPointerMove(Ref(960 + 400 * std::sin(t * 1.2f), 560));
                  }});

// The garage's vehicle choice over the wash.
AddCase garage({"garage_panels", "Gameplay", {{"firstTimeEnter", 1}, {"isPerchesed", 0}}, "wait 3.5\n", nullptr});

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
  std::printf("%-22s %-9s %-16s %-13s   %-13s   %-13s  %5s  %s\n", "case", "size", "renderer", "update ms",
              "render ms", "frame ms", "draws", "frames whole/partial/still, last: rects dirty%");
  std::printf("%-22s %-9s %-16s %6s %6s   %6s %6s   %6s %6s\n", "", "", "", "median", "p95", "median", "p95",
              "median", "p95");
  int failures = 0;
  for (const FrameCase& c : Cases()) {
    if (!o.only.empty() && std::find(o.only.begin(), o.only.end(), c.name) == o.only.end()) continue;
    for (auto [w, h] : o.sizes)
      if (!RunCase(c, o, w, h)) ++failures;
  }
  SDL_Quit();
  return failures ? 1 : 0;
}

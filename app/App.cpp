#include "app/App.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "app/ExportSounds.h"
#include "app/Monkey.h"
#include "app/ClawAutoplay.h"
#include "app/ScriptDriver.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/AssignAdIds_Ume.h"
#include "game/effects/DecorDice.h"
#include "game/shell/ParentsCorner.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenRect.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformFakes.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/shell/GameClips.h"
#include "game/shell/KeyKinds.h"
#include "game/wash/WashTools.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

// Where the build found the art and the font.
#ifndef BW_ASSET_DIR
#define BW_ASSET_DIR "assets"
#endif
#ifndef BW_FONT_FILE
#define BW_FONT_FILE "Quicksand-Bold.ttf"
#endif

namespace app {
using namespace engine;

namespace {

std::string EnvOr(const char* name, const char* fallback) {
  const char* e = std::getenv(name);
  return e && *e ? e : fallback;
}

// Digits with an optional sign: meant as a whole number, whatever its size.
bool LooksWhole(const std::string& s) {
  size_t i = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  return i < s.size() && s.find_first_not_of("0123456789", i) == std::string::npos;
}

// Writes the --set values, each as the kind its key holds (the store's, else the game's,
// else what the value looks like), or none of them: a value its key cannot hold is
// refused with a message, so it never turns into a silent zero.
bool ApplySets(const Options& o) {
  using Kind = PlayerPrefs::Kind;
  struct Write {
    std::string key;
    Kind kind;
    std::string text;
    int whole = 0;
    float number = 0;
  };
  std::vector<Write> writes;
  for (auto& [key, value] : o.sets) {
    Write w{key, PlayerPrefs::KindOf(key), value};
    if (w.kind == Kind::Absent) w.kind = Keys::KindOf(key);
    if (w.kind == Kind::Absent) w.kind = LooksWhole(value) ? Kind::Int : Kind::Text;
    const std::string what = "--set " + key + "=" + value + ": ";
    if (w.kind == Kind::Int && !PlayerPrefs::ParseWholeNumber(value, &w.whole)) {
      std::fprintf(stderr, "bubblewash: %s'%s' holds a whole number from %d to %d\n", what.c_str(), key.c_str(),
                   INT32_MIN, INT32_MAX);
      return false;
    }
    if (w.kind == Kind::Float && !PlayerPrefs::ParseNumber(value, &w.number)) {
      std::fprintf(stderr, "bubblewash: %s'%s' holds a number\n", what.c_str(), key.c_str());
      return false;
    }
    writes.push_back(std::move(w));
  }
  for (const Write& w : writes) {
    if (w.kind == Kind::Int) PlayerPrefs::SetInt(w.key, w.whole);
    else if (w.kind == Kind::Float) PlayerPrefs::SetFloat(w.key, w.number);
    else PlayerPrefs::SetString(w.key, w.text);
  }
  if (!writes.empty()) PlayerPrefs::Save();
  return true;
}

class DriverHost : public ScriptHost {
 public:
  void PointerDown(Vec2 p) override { Input::FeedPointerDown(p); }
  void PointerMove(Vec2 p) override { Input::FeedPointerMove(p); }
  void PointerUp(Vec2 p) override { Input::FeedPointerUp(p); }
  void KeyBack() override { Input::FeedKeyPress(KeyCode::Escape); }
  bool Screenshot(const std::string& path, std::string& error) override {
    if (Renderer::Screenshot(path)) return true;
    error = "could not write " + path;
    return false;
  }
  bool Screenshot(const std::string& path, int w, int h, std::string& error) override {
    if (Renderer::Screenshot(path, w, h)) return true;
    error = "could not write " + path;
    return false;
  }
};

// Opens the progress and the ad layer's settings; an exit code when the command line's
// values are refused.
std::optional<int> OpenProgress(const Options& o) {
  std::string dir = o.dataDir.empty() ? Platform::DefaultDataDir() : o.dataDir;
  // The log first, so that what opening the progress reports (a damaged file) is in it.
#ifdef __EMSCRIPTEN__
  // In a browser the data folder goes to IndexedDB after every save: the log stays out of it
  // (the page's console shows what a player's grown-up may need).
  std::string logPath = "/tmp/log.txt";
#else
  std::string logPath = dir.empty() ? "" : (std::filesystem::path(dir) / "log.txt").string();
#endif
  if (!logPath.empty() && !Log::OpenFile(logPath)) Log::Warning("Log: cannot write " + logPath);
  if (dir.empty() || !PlayerPrefs::OpenInDataDir(dir)) {
    std::fprintf(stderr,
                 "bubblewash: progress cannot be saved in '%s'; this session keeps it in memory only.\n",
                 dir.c_str());
  } else {
    Log::Notice("Progress is kept in " + dir + " (the log is " + logPath + ")");
  }
  if (!ApplySets(o)) return 2;
  // The ad layer: its local settings, its report file and the banner hooks. Any of it
  // missing or unwritable leaves the defaults and a silent sink; the game plays on.
  AdsSettings::LoadRemote(dir);
  if (!dir.empty()) AdsAnalytics::OpenInDataDir(dir);
  AssignAdIds_Ume::InstallHooks();
  ParentsCorner::ApplyVolumes();
  return std::nullopt;
}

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

#ifdef __EMSCRIPTEN__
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
#endif

}  // namespace

void ConfigureEngine() {
  AppInfo info;
  // Progress has always lived in <data home>/BubbleWash/BubbleWash/: keep both names.
  info.organisation = "BubbleWash";
  info.application = "BubbleWash";
  info.assetDir = EnvOr("BW_ASSETS", BW_ASSET_DIR);
  info.fontFile = EnvOr("BW_FONT", BW_FONT_FILE);
  SetAppInfo(std::move(info));
  GameClips::Register();
}

namespace {

// What the program has started so far: its one shutdown ends exactly that, whichever way
// the run ends (a rejected script, an unknown scene, no display, or the game's own end).
struct Started {
  bool engine = false;   // ProgramStart ran: scenes and systems may hold things
  bool played = false;   // the game's loop ran: the game hears that it quits
  std::string monkeyDir; // a monkey's own data folder, removed at the end
};

void Shutdown(Started& s) {
  if (s.engine) {
    if (s.played) Engine::SendApplicationQuit();
    PlayerPrefs::Save();
    // The scenes go while the engine's systems are still there to let go of them.
    ProgramEnd();
    PlayerPrefs::Close();
  }
  Audio::Shutdown();
  Renderer::Shutdown();
  SDL_Quit();
  if (!s.monkeyDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(s.monkeyDir, ec);
  }
  Log::CloseFile();
}

// Devices: the null ones for a headless run, else the window and the sound card. Returns
// an exit code when the program cannot go on.
std::optional<int> OpenDevices(const Options& o) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // one pointer: touches arrive as the mouse
  if (o.headless) {
    // A scripted run never starts a browser; the request is only logged.
    Platform::Use<RecordingUrlOpener>();
    Renderer::InitNull();
    // Nobody sees or hears a headless run: its frames are drawn only for screenshots,
    // and its sounds only move on with game time.
    Renderer::SetDrawEachFrame(false);
    Audio::Init(false);
    AudioMixer::Instance().SetUnheard(true);
    return std::nullopt;
  }
  // Without a display SDL quietly falls back to an invisible off-screen driver; a
  // player would see nothing, so say so (unless that driver was asked for).
  bool noDisplay = SDL_InitSubSystem(SDL_INIT_VIDEO) != 0;
  if (!noDisplay && !std::getenv("SDL_VIDEODRIVER")) {
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    noDisplay = driver == "offscreen" || driver == "dummy";
  }
  if (noDisplay || !Renderer::InitWindow("Bubble Wash", 1280, 720, o.fullscreen)) {
    std::fprintf(stderr,
                 "bubblewash: no display is available to open the game window.\n"
                 "Run with --headless to play without a window (for example with --script).\n");
    return 1;
  }
#ifdef __EMSCRIPTEN__
  Audio::Init(false);  // a browser opens the device on the first touch (BrowserFrame)
#else
  Audio::Init(true);
#endif
  return std::nullopt;
}

// Everything between the start and the one shutdown; every return is an exit code.
int Play(const Options& o, Started& started) {
  const auto startedAt = std::chrono::steady_clock::now();
  ConfigureEngine();
  ProgramStart();
  started.engine = true;
  Log::SetVerbose(o.verbose);
  if (!o.exportSounds.empty()) return ExportSounds(o.exportSounds);
  if (o.monkey > 0) Monkey::InstallCrashReporting();
  const unsigned long long seed =
      o.seed ? *o.seed : static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count());
  Random::InitState(seed);
  DecorDice::Seed(seed);
  if (!o.date.empty()) {
    double epoch = 0;
    if (!WallClock::Parse(o.date, &epoch)) {
      std::fprintf(stderr, "bubblewash: --date '%s' is not a valid local date-time\n", o.date.c_str());
      return 2;
    }
    WallClock::SetFixed(epoch);
    WallClock::FollowGameTime(true);
  } else if (o.monkey > 0) {
    // A monkey run replays exactly from its seed: the calendar must not move under it.
    double epoch = 0;
    WallClock::Parse("2024-03-04T09:00:00", &epoch);
    WallClock::SetFixed(epoch);
    WallClock::FollowGameTime(true);
  }
  if (o.saveTrace) {
    // Straight to the descriptor, unbuffered: a kill right after the line must not lose it.
    PlayerPrefs::SetSaveListener([](PlayerPrefs::SaveStage stage) {
      std::string line = std::string(stage == PlayerPrefs::SaveStage::Committing ? "save committing " : "save committed ") +
                         PlayerPrefs::Digest() + "\n";
      ssize_t ignored = write(1, line.data(), line.size());
      (void)ignored;
    });
  }
  if (o.monkey > 0 && o.dataDir.empty()) {
    // Never the player's own progress: a fresh folder of its own, removed afterwards.
    char tmpl[] = "/tmp/bubblewash-monkey-XXXXXX";
    if (mkdtemp(tmpl)) started.monkeyDir = tmpl;
  }
  {
    Options withDir = o;
    if (!started.monkeyDir.empty()) withDir.dataDir = started.monkeyDir;
    if (std::optional<int> refused = OpenProgress(withDir)) return *refused;
  }
  if (std::optional<int> failed = OpenDevices(o)) return *failed;

  Renderer::SetOverlaySource([] { return Platform::toast().Current(); });
  RegisterScenes();
  std::string first = o.scene.empty() ? FirstScene() : o.scene;
  if (!SceneManager::IsRegistered(first)) {
    std::fprintf(stderr, "bubblewash: there is no scene called '%s'\n", first.c_str());
    return 2;
  }
  // The script is read before the first scene opens: a script that cannot run ends the
  // program before anything is played.
  DriverHost host;
  std::unique_ptr<ScriptDriver> driver;
  if (!o.script.empty()) {
    driver = std::make_unique<ScriptDriver>(host, o.fps);
    std::string err;
    if (!driver->Load(o.script, err)) {
      std::fprintf(stderr, "bubblewash: %s\n", err.c_str());
      return 2;
    }
  }
  SceneManager::LoadSceneNow(first);
  started.played = true;
  std::unique_ptr<Autoplay> autoplay;
  std::unique_ptr<ClawAutoplay> clawAutoplay;
  // Claw visits: on their own with "--autoplay claw", else after the wash visits.
  const int clawVisits = o.autoplayClaw && o.visits > 0 ? o.visits : (o.headless ? 4 : 1 << 30);
  if (o.autoplayClaw) clawAutoplay = std::make_unique<ClawAutoplay>(clawVisits);
  if (o.autoplay && !o.autoplayClaw) {
    // Headless: a run of visits that must all reach the sale offer. In a window: an
    // attract mode that plays on until a touch hands control back.
    int visits = o.visits > 0 ? o.visits : (o.headless ? wash::kVehicleCount : 1 << 30);
    autoplay = std::make_unique<Autoplay>(visits, 0);
    autoplay->holdAtOffer = o.autoplayHold;
  }

  std::unique_ptr<Monkey> monkey;
  if (o.monkey > 0) monkey = std::make_unique<Monkey>(o.monkey, o.seed ? *o.seed : 1);
  const auto monkeyStarted = std::chrono::steady_clock::now();

#ifdef __EMSCRIPTEN__
  if (!o.headless && !driver && !autoplay && !monkey) {
    g_browser = new BrowserLoop();
    g_browser->lastMs = emscripten_get_now();
    emscripten_set_main_loop(BrowserFrame, 0, 1);  // does not return
  }
#endif
  bool fullscreen = o.fullscreen;
  const double frameDt = 1.0 / o.fps;
  auto last = std::chrono::steady_clock::now();
  long frame = 0;
  bool firstFrameReported = false;
  for (;;) {
    bool touched = false;
    if (((autoplay && !autoplay->finished()) || (clawAutoplay && !clawAutoplay->finished())) && !o.headless) {
      // A real press ends the attract mode; the autoplay lets go before the press arrives.
      SDL_PumpEvents();
      if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) > 0) {
        if (autoplay) autoplay->Interrupt();
        if (clawAutoplay) clawAutoplay->Interrupt();
        Log::Info("Autoplay stopped: a player is here");
      }
    }
    if (!o.headless && !PumpWindowEvents(fullscreen, touched)) break;
    if (autoplay && !autoplay->finished()) {
      autoplay->BeforeFrame(o.headless ? frameDt : 1.0 / 60);
      if (autoplay->finished() && !o.autoplayHold && !clawAutoplay && o.headless && o.visits < 0)
        clawAutoplay = std::make_unique<ClawAutoplay>(clawVisits);
      if (autoplay->finished() && o.headless && !driver && !clawAutoplay) break;
    } else if (clawAutoplay && !clawAutoplay->finished()) {
      clawAutoplay->BeforeFrame(o.headless ? frameDt : 1.0 / 60);
      if (clawAutoplay->finished() && o.headless && !driver) break;
    }
    if (driver) {
      driver->BeforeFrame();
      if (driver->finished()) break;
    }
    if (monkey) {
      monkey->BeforeFrame(o.headless ? frameDt : 1.0 / 60);
      if (monkey->finished()) break;
    }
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
      if (!monkey) break;
      // The child left through the exit popup and opens the game again.
      Platform::SetQuitRequested(false);
      Engine::SendApplicationQuit();
      PlayerPrefs::Save();
      Log::Info("Monkey: the game quit; starting it again");
      SceneManager::LoadScene(first);
    }
    if (!o.headless && !(Renderer::sdlBackend() && Renderer::sdlBackend()->vsync())) {
      // Without vsync, sleep out the rest of a 60th of a second (never spin).
      auto spent = std::chrono::steady_clock::now() - last;
      auto budget = std::chrono::duration<double>(frameDt);
      if (spent < budget) SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
    }
  }

  int code = 0;
  if (autoplay && o.headless) {
    for (const VisitReport& r : autoplay->reports())
      if (!r.reachedOffer) {
        std::fprintf(stderr, "bubblewash: autoplay: vehicle %d did not reach its sale offer: %s\n", r.vehicle,
                     r.failure.c_str());
        code = 1;
        break;
      }
  }
  if (monkey) {
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - monkeyStarted).count();
    std::string share;
    for (auto& [scene, n] : monkey->perScene()) share += " " + scene + "=" + std::to_string(n);
    Log::Info("Monkey events per scene:" + share);
    if (monkey->failed()) {
      std::fprintf(stderr, "bubblewash: %s\n", monkey->failure().c_str());
      code = 1;
    }
    std::printf("monkey: %lld events, %d of %d scenes visited, crashes 0, %s, %.1f s (%.0f events/s), seed %llu\n",
                monkey->events(), monkey->scenesVisited(), monkey->scenesRegistered(),
                monkey->failed() ? "FAILED" : "ok", secs, secs > 0 ? static_cast<double>(monkey->events()) / secs : 0.0,
                o.seed ? *o.seed : 1ull);
    std::fflush(stdout);
  }
  if (clawAutoplay && o.headless) {
    for (const ClawVisitReport& r : clawAutoplay->reports())
      if (!r.completed) {
        std::fprintf(stderr, "bubblewash: autoplay: claw visit on Machine%d did not end: %s\n", r.machine,
                     r.failure.c_str());
        code = 1;
        break;
      }
  }
  if (driver && driver->failed()) {
    std::fprintf(stderr, "bubblewash: %s\n", driver->error().c_str());
    code = 1;
  }
  if (!o.screenshot.empty() && !Renderer::Screenshot(o.screenshot)) {
    std::fprintf(stderr, "bubblewash: could not write the screenshot %s\n", o.screenshot.c_str());
    code = code ? code : 1;
  }
  return code;
}

}  // namespace

int Run(const Options& o) {
  if (o.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  Started started;
  const int code = Play(o, started);
  Shutdown(started);
  return code;
}

}  // namespace app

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

#include "app/ExportSounds.h"
#include "app/HeapTrim.h"
#include "app/Monkey.h"
#include "app/RunDriver.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/AssignAdIds_Ume.h"
#include "game/kit/DecorDice.h"
#include "game/home/ParentsCorner.h"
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
#include "game/progress/KeyKinds.h"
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
  if (const heaptrim::Stats& t = heaptrim::stats(); t.runs > 0) {
    char line[160];
    std::snprintf(line, sizeof line, "Memory: the heap's free pages went back %ld times, %.1f ms in all, at most %.2f ms",
                  t.runs, t.totalMs, t.mostMs);
    Log::Info(line);
  }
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
#ifndef __EMSCRIPTEN__
  // Before the video starts: a GL driver that only draws on the CPU stays in the child.
  SdlRenderBackend::LearnGlApart();
#endif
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
  // A scene is built behind the closed curtain, where nothing is drawn: the heap the scene
  // before it freed goes back to the system there, instead of staying with the program.
  SceneManager::AddSceneLoadedListener([](Scene&) { heaptrim::GiveBack(); });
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
  std::unique_ptr<RunDriver> script;
  if (!o.script.empty()) {
    std::string err;
    script = LoadScriptDriver(o, err);
    if (!script) {
      std::fprintf(stderr, "bubblewash: %s\n", err.c_str());
      return 2;
    }
  }
  SceneManager::LoadSceneNow(first);
  started.played = true;
  // Asked in this order before every frame: the window, the autoplays, the script, the monkey.
  RunDrivers drivers;
  if (auto autoplay = MakeAutoplayDriver(o, script != nullptr)) drivers.push_back(std::move(autoplay));
  if (script) drivers.push_back(std::move(script));
  if (auto monkey = MakeMonkeyDriver(o, first)) drivers.push_back(std::move(monkey));
#ifdef __EMSCRIPTEN__
  // A player's page (the claw autoplay alone has always stayed in the page's own loop).
  const bool washAutoplay = o.autoplay && !o.autoplayClaw;
  if (!o.headless && o.script.empty() && !washAutoplay && o.monkey <= 0) RunInBrowser();
#endif
  if (!o.headless) drivers.insert(drivers.begin(), MakeWindowDriver(o, drivers));
  return RunFrames(o, drivers, startedAt);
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

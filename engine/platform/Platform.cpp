/*
 * Keeps one replaceable object per device service and builds the desktop default when an empty
 * slot is first asked for. Installing null or resetting only empties a slot, so the next access
 * fills it again. The wall-clock helpers act on the same clock slot, and a per-frame system can
 * push a fixed clock along with game time. The remaining code works out the user's data folder and
 * creates it.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopPlatform.h"

namespace engine {
namespace {

struct Services {
  std::unique_ptr<IVibration> vibration;
  std::unique_ptr<IToast> toast;
  std::unique_ptr<IUrlOpener> urlOpener;
  std::unique_ptr<IQuit> quitter;
  std::unique_ptr<IClock> clock;
  std::unique_ptr<INetwork> network;
  bool quitRequested = false;
  bool clockFollowsGameTime = false;
};

// Built on the first call, so static initialisers elsewhere can already use the services.
Services& S() {
  static Services s;
  return s;
}

// The returned reference dies when Set or Reset replaces the slot, so don't hold it across either.
template <class Default, class I>
I& Get(std::unique_ptr<I>& slot) {
  if (!slot) slot = std::make_unique<Default>();
  return *slot;
}

// Moves a fixed wall clock along with game time before behaviours run each frame.
class ClockFollower : public EngineSystem {
 public:
  static ClockFollower& Instance() {
    static ClockFollower f;
    return f;
  }
  const char* SystemName() const override { return "WallClock"; }
  void PreUpdate() override {
    // Unscaled time keeps the clock moving while the game is paused or slowed.
    if (S().clockFollowsGameTime && Platform::clock().fixed())
      Platform::clock().Advance(Time::unscaledDeltaTime);
  }

 private:
  ClockFollower() { Engine::RegisterSystem(this); }
};

}  // namespace

IVibration& Platform::vibration() { return Get<DesktopVibration>(S().vibration); }
IToast& Platform::toast() { return Get<DesktopToast>(S().toast); }
IUrlOpener& Platform::urlOpener() { return Get<DesktopUrlOpener>(S().urlOpener); }
IQuit& Platform::quitter() { return Get<DesktopQuit>(S().quitter); }
IClock& Platform::clock() { return Get<SystemClock>(S().clock); }
INetwork& Platform::network() { return Get<TcpNetwork>(S().network); }

void Platform::Set(std::unique_ptr<IVibration> s) { S().vibration = std::move(s); }
void Platform::Set(std::unique_ptr<IToast> s) { S().toast = std::move(s); }
void Platform::Set(std::unique_ptr<IUrlOpener> s) { S().urlOpener = std::move(s); }
void Platform::Set(std::unique_ptr<IQuit> s) { S().quitter = std::move(s); }
void Platform::Set(std::unique_ptr<IClock> s) { S().clock = std::move(s); }
void Platform::Set(std::unique_ptr<INetwork> s) { S().network = std::move(s); }

bool Platform::quitRequested() { return S().quitRequested; }
void Platform::SetQuitRequested(bool on) { S().quitRequested = on; }

std::string Platform::DataHome(const char* xdgDataHome, const char* home) {
  // The XDG rule: only an absolute path counts; an empty or relative one is ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') return xdgDataHome;
  // With HOME=/home/u and XDG_DATA_HOME=data, the relative value is skipped and the result is
  // /home/u/.local/share.
  if (home && home[0] == '/') return std::string(home) + "/.local/share";
  return {};
}

std::string Platform::DefaultDataDir() {
  const AppInfo& app = GetAppInfo();
  if (app.application.empty()) {
    Log::Error("No user data folder: the program has no application name");
    return {};
  }
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // SDL takes XDG_DATA_HOME as it finds it: empty, it would put the progress at the root
  // of the filesystem, relative, under whatever folder the game was started from.
  std::string base = DataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  // The account's home directory stands in when HOME is no help; passing null for the XDG value
  // puts it through the same absolute-path test.
  if (base.empty())
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) base = DataHome(nullptr, pw->pw_dir);
  if (base.empty()) {
    Log::Error("No user data folder: neither XDG_DATA_HOME nor HOME is an absolute path");
    return {};
  }
  // An empty organisation drops its whole level: base /data and application Game give /data/Game/,
  // without a double slash.
  const std::string dir =
      base + "/" + (app.organisation.empty() ? "" : app.organisation + "/") + app.application + "/";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Success is judged by the error code, because create_directories also returns false when the
  // folder already exists.
  if (ec) {
    Log::Error("No user data folder: cannot create " + dir + ": " + ec.message());
    return {};
  }
  return dir;
#else
  char* path = SDL_GetPrefPath(app.organisation.c_str(), app.application.c_str());
  if (!path) {
    Log::Error(std::string("No user data folder: ") + SDL_GetError());
    return {};
  }
  std::string dir = path;
  // SDL allocated the path, so it is copied first and then released with SDL's own free.
  SDL_free(path);
  return dir;
#endif
}

void Platform::Reset() {
  // Also clears both flags, so a registered ClockFollower stays in place but does nothing.
  S() = Services{};
}

void WallClock::SetFixed(double epochSeconds) { Platform::Use<FixedClock>(epochSeconds); }

// The typed null picks the clock overload; a bare nullptr would be ambiguous between the Set
// functions.
void WallClock::UseSystem() { Platform::Set(std::unique_ptr<IClock>{}); }

void WallClock::FollowGameTime(bool on) {
  // Registers the follower once; switching off only clears the flag.
  if (on) ClockFollower::Instance();
  S().clockFollowsGameTime = on;
}

namespace {
class FinishedPing : public IPingProbe {
 public:
  explicit FinishedPing(double ms) : ms_(ms) {}
  bool Poll() override { return true; }
  double Milliseconds() const override { return ms_; }

 private:
  double ms_;
};
}  // namespace

// Ping runs to its end before this returns, so the first Poll already reports true.
std::unique_ptr<IPingProbe> INetwork::StartPing(int timeoutMs) { return std::make_unique<FinishedPing>(Ping(timeoutMs)); }

}  // namespace engine

BW_STATIC_RESET(Platform) { engine::Platform::Reset(); }

#pragma once
// Services the game asks of the device: vibration, toast messages, opening a web page,
// quitting, the wall clock and a network probe. Each sits behind a small interface with
// a desktop implementation (the default) and test doubles (PlatformFakes.h); tests and
// headless runs swap them through Platform. Platform::Reset() (run by ProgramStart)
// restores the desktop defaults and the real clock.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class IVibration {
 public:
  virtual ~IVibration() = default;
  virtual void Vibrate(long ms) = 0;
};

// A short message over the game, gone after its time. Current() is what the renderer draws.
class IToast {
 public:
  virtual ~IToast() = default;
  virtual void Show(const std::string& text, float seconds) = 0;
  virtual std::string Current() const = 0;  // empty when nothing is shown
};

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual bool Open(const std::string& url) = 0;  // true when the request was handed on
};

class IQuit {
 public:
  virtual ~IQuit() = default;
  virtual void Quit() = 0;
};

// Wall-clock time in seconds since the Unix epoch.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual double Now() const = 0;
  virtual void Advance(double /*seconds*/) {}  // only a fixed clock moves by hand
  virtual bool fixed() const { return false; }
};

// A ping in flight. Poll() never blocks: it returns true once the ping has finished, and
// from then on Milliseconds() holds the round trip, or -1 when it failed or timed out.
class IPingProbe {
 public:
  virtual ~IPingProbe() = default;
  virtual bool Poll() = 0;
  virtual double Milliseconds() const = 0;
};

class INetwork {
 public:
  virtual ~INetwork() = default;
  virtual bool IsReachable() = 0;
  // Round trip of a connect in milliseconds, or -1 when it failed or timed out.
  virtual double Ping(int timeoutMs) = 0;
  // The same without waiting, for a game that must keep drawing frames meanwhile. The
  // default runs Ping at once and hands back its finished result.
  virtual std::unique_ptr<IPingProbe> StartPing(int timeoutMs);
};

class Platform {
 public:
  static IVibration& vibration();
  static IToast& toast();
  static IUrlOpener& urlOpener();
  static IQuit& quitter();
  static IClock& clock();
  static INetwork& network();

  // Installs a service; null puts the desktop default back.
  static void Set(std::unique_ptr<IVibration> s);
  static void Set(std::unique_ptr<IToast> s);
  static void Set(std::unique_ptr<IUrlOpener> s);
  static void Set(std::unique_ptr<IQuit> s);
  static void Set(std::unique_ptr<IClock> s);
  static void Set(std::unique_ptr<INetwork> s);

  // Builds and installs a service, returning it (tests: `auto& v = Use<RecordingVibration>()`).
  template <class T, class... Args>
  static T& Use(Args&&... args) {
    auto p = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *p;
    Set(std::move(p));
    return ref;
  }

  // Shorthands for the game.
  static void Vibrate(long ms) { vibration().Vibrate(ms); }
  static void ShowToast(const std::string& text, float seconds = 2.0f) { toast().Show(text, seconds); }
  static bool OpenURL(const std::string& url) { return urlOpener().Open(url); }
  static void Quit() { quitter().Quit(); }
  static bool IsReachable() { return network().IsReachable(); }
  static double Ping(int timeoutMs) { return network().Ping(timeoutMs); }

  // The flag the main loop reads to end the program.
  static bool quitRequested();
  static void SetQuitRequested(bool on);

  // The user's data folder for this program (<data home>/<organisation>/<application>/
  // with the names in AppInfo, created when missing), empty when there is none.
  static std::string DefaultDataDir();
  // The data home from XDG_DATA_HOME and HOME as the XDG rule reads them: an empty or
  // relative XDG_DATA_HOME is ignored for HOME/.local/share; empty when neither helps.
  static std::string DataHome(const char* xdgDataHome, const char* home);

  static void Reset();
};

// The on-screen message, for the renderer.
class Toast {
 public:
  static void Show(const std::string& text, float seconds) { Platform::toast().Show(text, seconds); }
  static std::string Current() { return Platform::toast().Current(); }
};

// A local calendar date and time.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

// The wall clock and its local-time helpers. Dates are "YYYY-MM-DDTHH:MM:SS" local time.
class WallClock {
 public:
  static double Now() { return Platform::clock().Now(); }
  // From now on the clock stands at epochSeconds and moves only with Advance
  // (or with game time, see FollowGameTime).
  static void SetFixed(double epochSeconds);
  static void Advance(double seconds) { Platform::clock().Advance(seconds); }
  static bool isFixed() { return Platform::clock().fixed(); }
  static void UseSystem();
  // Headless runs: a fixed clock advances by the unscaled frame time every frame.
  static void FollowGameTime(bool on);

  static DateTime ToLocal(double epochSeconds);
  static double FromLocal(const DateTime& local);
  static DateTime LocalNow() { return ToLocal(Now()); }
  static std::string Format(double epochSeconds);
  static std::string Format(const DateTime& local);
  // The one rule for a date-time written as text (the command line uses it too): exactly
  // "YYYY-MM-DDTHH:MM:SS", year 1..9999, a day that exists in its month (leap years by the
  // Gregorian rule), 00:00:00..23:59:59. False (and the output untouched) otherwise.
  static bool Parse(std::string_view text, double* epochSeconds);
  static bool Parse(std::string_view text, DateTime* local);
};

}  // namespace engine

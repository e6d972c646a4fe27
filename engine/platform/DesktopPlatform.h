#pragma once
// The desktop implementations of the platform services (the defaults).
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/Platform.h"

namespace engine {

// Logs "Vibrate <ms> ms" and rumbles any game controller the app has opened.
class DesktopVibration : public IVibration {
 public:
  void Vibrate(long ms) override;
};

// Keeps the latest message until its time has passed (unscaled game time, so a
// paused game still lets it fade).
class DesktopToast : public IToast {
 public:
  void Show(const std::string& text, float seconds) override;
  std::string Current() const override;

 private:
  std::string text_;
  double until_ = 0.0;
};

// Hands http(s) URLs to a launcher (xdg-open) started directly with an argument
// vector, never through a shell. Anything else is refused with a warning.
class DesktopUrlOpener : public IUrlOpener {
 public:
  struct Options {
    std::string program = "xdg-open";
    bool waitForExit = false;        // then Open reports the launcher's exit status
    bool needDesktopSession = true;  // without a display there is no browser to show
  };
  DesktopUrlOpener() = default;
  explicit DesktopUrlOpener(Options options) : options_(std::move(options)) {}
  bool Open(const std::string& url) override;

  // An absolute http or https URL with a host, made only of URL characters.
  static bool IsWebUrl(std::string_view url);

 private:
  Options options_;
};

class DesktopQuit : public IQuit {
 public:
  void Quit() override;
};

class SystemClock : public IClock {
 public:
  double Now() const override;
};

class FixedClock : public IClock {
 public:
  explicit FixedClock(double epochSeconds) : now_(epochSeconds) {}
  double Now() const override { return now_; }
  void Advance(double seconds) override { now_ += seconds; }
  bool fixed() const override { return true; }
  void Set(double epochSeconds) { now_ = epochSeconds; }

 private:
  double now_;
};

// Reachability is a switch (a desktop is taken to be online); Ping times a TCP connect
// to a numeric address. The default target is on this machine: nothing leaves it
// unless the app points the probe elsewhere.
class TcpNetwork : public INetwork {
 public:
  static constexpr const char* kDefaultHost = "127.0.0.1";
  static constexpr int kDefaultPort = 7;

  TcpNetwork() = default;
  TcpNetwork(std::string host, int port) : host_(std::move(host)), port_(port) {}
  bool IsReachable() override { return reachable_; }
  double Ping(int timeoutMs) override;
  std::unique_ptr<IPingProbe> StartPing(int timeoutMs) override;

  void SetTarget(std::string host, int port) {
    host_ = std::move(host);
    port_ = port;
  }
  void SetReachable(bool on) { reachable_ = on; }
  const std::string& host() const { return host_; }
  int port() const { return port_; }

 private:
  std::string host_ = kDefaultHost;
  int port_ = kDefaultPort;
  bool reachable_ = true;
};

}  // namespace engine

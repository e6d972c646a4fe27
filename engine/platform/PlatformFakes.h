#pragma once
// Test doubles for the platform services: they record what the game asked for.
//   auto& vib = Platform::Use<RecordingVibration>();
#include <string>
#include <vector>

#include "engine/platform/DesktopPlatform.h"

namespace engine {

class RecordingVibration : public IVibration {
 public:
  void Vibrate(long ms) override { calls.push_back(ms); }
  std::vector<long> calls;
};

// Records every message and still shows it, so Current() behaves as on the desktop.
class RecordingToast : public DesktopToast {
 public:
  struct Shown {
    std::string text;
    float seconds;
  };
  void Show(const std::string& text, float seconds) override {
    shown.push_back({text, seconds});
    DesktopToast::Show(text, seconds);
  }
  std::vector<Shown> shown;
};

class RecordingUrlOpener : public IUrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return result;
  }
  std::vector<std::string> opened;
  bool result = true;
};

class RecordingQuit : public IQuit {
 public:
  void Quit() override { ++count; }
  int count = 0;
};

// Answers with whatever the test sets.
class FakeNetwork : public INetwork {
 public:
  bool IsReachable() override { return reachable; }
  double Ping(int timeoutMs) override {
    ++pings;
    lastTimeoutMs = timeoutMs;
    return pingMs;
  }
  bool reachable = true;
  double pingMs = 20.0;  // -1 for a failed ping
  int pings = 0;
  int lastTimeoutMs = 0;
};

}  // namespace engine

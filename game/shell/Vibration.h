#pragma once
// Short vibrations of the device. On the desktop every request goes to the platform's
// vibration service (engine::Platform), which logs it or rumbles a gamepad; tests swap
// in a recording service.
#include <vector>

class Vibration {
 public:
  // The device's own short buzz.
  static void Vibrate();
  static void Vibrate(long milliseconds);
  // Pattern of off/on durations in ms, starting with an off span. The platform service
  // only takes single buzzes, so each "on" span becomes one request; repeat >= 0
  // (repeat from that index until Cancel) is played once.
  static void Vibrate(const std::vector<long>& pattern, int repeat);
  static bool HasVibrator();
  static void Cancel();
  static bool isAndroid();

  static constexpr long kDefaultMs = 400;  // length of the plain Vibrate()
};

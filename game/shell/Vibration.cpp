#include "game/shell/Vibration.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

using namespace engine;

void Vibration::Vibrate() { Platform::Vibrate(kDefaultMs); }

void Vibration::Vibrate(long milliseconds) {
  if (milliseconds <= 0) return;
  Platform::Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<long>& pattern, int repeat) {
  // Odd positions are the "on" spans.
  for (size_t i = 1; i < pattern.size(); i += 2)
    if (pattern[i] > 0) Platform::Vibrate(pattern[i]);
  if (repeat >= 0) Log::Info("Vibration: repeating patterns play once on this device");
}

bool Vibration::HasVibrator() { return true; }

// The platform's buzzes are short and end by themselves; nothing is left to cancel.
void Vibration::Cancel() {}

// The game treats the device as a phone: the platform service stands in for its vibrator.
bool Vibration::isAndroid() { return true; }

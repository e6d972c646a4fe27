/*
 * Turns vibration, toast, quit and time requests into SDL rumble, engine state and system clock
 * reads; a toast is merely stored with its end time and a quit merely raises a flag, so both take
 * effect when other code reads them.
 */
#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopPlatform.h"

namespace engine {

void DesktopVibration::Vibrate(long ms) {
  if (ms <= 0) return;
  Log::Info("Vibrate " + std::to_string(ms) + " ms");
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  // Clamped before the cast, since a long may not fit in Uint32: 60000 ms becomes 10000.
  Uint32 duration = static_cast<Uint32>(std::min<long>(ms, 10000));
  for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
    // Only controllers the app has opened; this never opens a device itself.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (pad) SDL_GameControllerRumble(pad, 0x5000, 0x5000, duration);
  }
}

void DesktopToast::Show(const std::string& text, float seconds) {
  Log::Info("Toast: " + text);
  text_ = text;
  // A negative time counts as zero, and Current() compares with a strict less-than, so such a
  // toast is already over.
  until_ = Time::unscaledTime + std::max(0.0f, seconds);
}

std::string DesktopToast::Current() const {
  return Time::unscaledTime < until_ ? text_ : std::string();
}

void DesktopQuit::Quit() {
  Log::Info("Quit requested");
  Platform::SetQuitRequested(true);
}

double SystemClock::Now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine

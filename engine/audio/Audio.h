#pragma once
// Start-up and shut-down of sound for the app.
//
//   window run:   Audio::Init(true)  - opens the device; if none, logs a warning and runs silent
//   headless run: Audio::Init(false) - null backend, clips still advance with game time
// Both make every clip registered with SynthLibrary so far. Call Audio::Shutdown() before SDL_Quit.
namespace engine {

class Audio {
 public:
  static void Init(bool useDevice);
  static void Shutdown();
  static bool usingDevice();
};

}  // namespace engine

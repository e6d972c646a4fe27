#pragma once
// Where the mix goes: the SDL audio device, or nowhere (tests and headless runs).
#include <SDL.h>

#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // A device pulls the mix on its own thread; otherwise the mixer advances with game time.
  virtual bool pullsByItself() const = 0;
};

class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  bool pullsByItself() const override { return false; }
};

// 44100 Hz float stereo, 512-frame blocks; the callback calls AudioMixer::Mix.
class SdlAudioBackend : public AudioBackend {
 public:
  ~SdlAudioBackend() override;
  // False (with the reason in error()) when no device could be opened.
  bool Open();
  const char* name() const override { return "sdl"; }
  bool pullsByItself() const override { return device_ != 0; }
  const std::string& error() const { return error_; }
  int channels() const { return channels_; }

 private:
  static void Callback(void* user, Uint8* stream, int len);
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  int channels_ = 2;
  std::string error_;
};

}  // namespace engine

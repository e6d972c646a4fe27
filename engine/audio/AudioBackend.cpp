#include "engine/audio/AudioBackend.h"

#include <cstdio>
#include <string>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#define BW_HOLD_STDERR 1
#endif

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The sound libraries under SDL (ALSA, sndio, JACK ...) print their own complaints straight
// to standard error while a device is tried: a machine with no sound card shows a screenful
// of them before our one line. While a device opens, standard error goes to a scratch file;
// what they said then goes to the log file, where a curious grown-up can still find it.
class HeldStderr {
 public:
  HeldStderr() {
#ifdef BW_HOLD_STDERR
    std::fflush(stderr);
    scratch_ = std::tmpfile();
    if (!scratch_) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ < 0 || dup2(fileno(scratch_), STDERR_FILENO) < 0) Restore();
#endif
  }
  ~HeldStderr() { Release(); }

  // Standard error back as it was, and every line said meanwhile in the log.
  void Release() {
#ifdef BW_HOLD_STDERR
    if (!scratch_) return;
    Restore();
    std::rewind(scratch_);
    std::string text;
    char buf[4096];
    size_t n;
    // Bounded: a library that floods gets its first lines logged, not a giant log.
    while (text.size() < 64 * 1024 && (n = std::fread(buf, 1, sizeof buf, scratch_)) > 0) text.append(buf, n);
    std::fclose(scratch_);
    scratch_ = nullptr;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      if (end > at) Log::Info("Audio: the sound library said: " + text.substr(at, end - at));
      at = end + 1;
    }
#endif
  }

 private:
#ifdef BW_HOLD_STDERR
  void Restore() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      saved_ = -1;
    }
  }
  std::FILE* scratch_ = nullptr;
  int saved_ = -1;
#endif
};

}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
  HeldStderr held;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error_ = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return false;
  }
  channels_ = have.channels > 0 ? have.channels : 2;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioBackend::Callback(void* user, Uint8* stream, int len) {
  auto* self = static_cast<SdlAudioBackend*>(user);
  // len counts bytes: 4096 bytes of stereo float are 4096 / (4 * 2) = 512 frames.
  const int frames = len / static_cast<int>(sizeof(float) * self->channels_);
  AudioMixer::Instance().Mix(reinterpret_cast<float*>(stream), frames, self->channels_);
}

}  // namespace engine

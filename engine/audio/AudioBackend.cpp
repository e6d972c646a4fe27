/*
 * Opens an SDL output and feeds it from the mixer. Open records what it has acquired so the
 * destructor releases just that, while SDL calls Callback for each block to fill.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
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
    // Cleared so the destructor does not quit the subsystem a second time.
    subsystem_ = false;
    return false;
  }
  channels_ = have.channels > 0 ? have.channels : 2;
  // SDL opens devices paused; channels_ is set before this because the callback reads it.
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

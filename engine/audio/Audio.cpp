/*
 * Picks the SDL device or the silent null backend, hands it to the one mixer, which owns it, then
 * builds the synth clips; shutdown logs memory use and drops the backend.
 */
#include "engine/audio/Audio.h"

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Log.h"

namespace engine {

void Audio::Init(bool useDevice) {
  AudioMixer& m = AudioMixer::Instance();
  // On a repeated Init this closes the old device before a new one is opened.
  m.SetBackend(nullptr);
  if (useDevice) {
    auto sdl = std::make_unique<SdlAudioBackend>();
    if (sdl->Open()) {
      m.SetBackend(std::move(sdl));
    } else {
      // No sound card, a busy device or a bad driver name: the game plays on, silent.
      Log::Warning("Audio device unavailable: " + sdl->error() + " (running silent)");
      m.SetBackend(std::make_unique<NullAudioBackend>());
    }
  } else {
    m.SetBackend(std::make_unique<NullAudioBackend>());
  }
  SynthLibrary::Build();
}

void Audio::Shutdown() {
  AudioMixer& m = AudioMixer::Instance();
  // Shifting by 10 gives whole KB, rounded down: 1535 bytes shows as 1.
  Log::Info("Audio: samples " + std::to_string(SynthLibrary::HeldBytes() >> 10) + " KB in clips, " +
            std::to_string(m.streamBytes() >> 10) + " KB in music streams (peak " +
            std::to_string(m.streamPeak() >> 10) + " KB)");
  m.SetBackend(nullptr);
}

bool Audio::usingDevice() {
  AudioBackend* b = AudioMixer::Instance().backend();
  // False after Shutdown too, when the backend is null.
  return b && b->pullsByItself();
}

}  // namespace engine

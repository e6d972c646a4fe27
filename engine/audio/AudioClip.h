#pragma once
// A sound: mono samples (floats, or 16 bits for long tunes) at the mixer's rate. Clips are
// immutable once made and shared between sources (and the audio thread) through AudioClipRef.
//
// A long piece of music is the one exception: it is made while it plays, so that minutes
// of music never hold up the start. Its samples have their whole length from the start
// (silence at first), made() says how many are final, and its maker fills in more on
// the game thread, always ahead of every voice playing it (AudioMixer::Sync asks).
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

constexpr int kAudioSampleRate = 44100;

// Makes the rest of a clip that is made while it plays.
class ClipMaker {
 public:
  virtual ~ClipMaker() = default;
  // Game thread only: makes the clip at least up to `frame` (all of it past its end).
  virtual void MakeUntil(int frame) = 0;
};

struct AudioClip {
  std::string name;
  std::vector<float> samples;  // mono, `rate` per second
  // Long tunes (the music pieces, the lullaby) keep their samples as 16 bits here instead
  // (and `samples` stays empty): half the memory, and what a 16-bit sound file of them
  // holds anyway. The mixer reads either.
  std::vector<int16_t> pcm;
  bool loopable = false;       // made to repeat without a seam
  // The mixer's rate, or half of it for long music (soft voices with nothing near the top
  // of hearing, at half the memory); the mixer steps through a clip at its own rate.
  int rate = kAudioSampleRate;
  // Samples before this frame are final; the mixer plays silence past it. Whole clips
  // keep the default.
  std::atomic<int> madeFrames{INT_MAX};
  std::shared_ptr<ClipMaker> maker;  // null for a clip made whole

  static constexpr float kPcmScale = 32767.0f;

  int frames() const { return static_cast<int>(pcm.empty() ? samples.size() : pcm.size()); }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(rate); }
  float Sample(int i) const { return pcm.empty() ? samples[i] : static_cast<float>(pcm[i]) / kPcmScale; }
  // Every sample as a float (a copy): for measuring, not for the audio thread.
  std::vector<float> Floats() const {
    if (pcm.empty()) return samples;
    std::vector<float> out(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) / kPcmScale;
    return out;
  }
  int made() const { return std::min(frames(), madeFrames.load(std::memory_order_acquire)); }
  bool whole() const { return made() >= frames(); }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// A sample as 16 bits, the way a sound file stores it (clamped, then cut towards zero).
inline int16_t ToPcm(float x) { return static_cast<int16_t>(std::max(-1.0f, std::min(1.0f, x)) * AudioClip::kPcmScale); }

inline AudioClipRef MakeClip(std::string name, std::vector<float> samples, bool loopable = false) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->samples = std::move(samples);
  c->loopable = loopable;
  return c;
}

}  // namespace engine

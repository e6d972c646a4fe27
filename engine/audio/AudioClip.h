#pragma once
// A sound: mono float samples at the mixer's rate. Clips are immutable once made and
// shared between sources (and the audio thread) through AudioClipRef.
//
// A long piece of music is the one exception: it is made while it plays, so that minutes
// of music never hold up the start. Its samples have their whole length from the start
// (silence at first), made() says how many are final, and its maker fills in more on
// the game thread, always ahead of every voice playing it (AudioMixer::Sync asks).
#include <algorithm>
#include <atomic>
#include <climits>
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
  bool loopable = false;       // made to repeat without a seam
  // The mixer's rate, or half of it for long music (soft voices with nothing near the top
  // of hearing, at half the memory); the mixer steps through a clip at its own rate.
  int rate = kAudioSampleRate;
  // Samples before this frame are final; the mixer plays silence past it. Whole clips
  // keep the default.
  std::atomic<int> madeFrames{INT_MAX};
  std::shared_ptr<ClipMaker> maker;  // null for a clip made whole

  int frames() const { return static_cast<int>(samples.size()); }
  float length() const { return static_cast<float>(samples.size()) / static_cast<float>(rate); }
  int made() const { return std::min(frames(), madeFrames.load(std::memory_order_acquire)); }
  bool whole() const { return made() >= frames(); }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef MakeClip(std::string name, std::vector<float> samples, bool loopable = false) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->samples = std::move(samples);
  c->loopable = loopable;
  return c;
}

}  // namespace engine

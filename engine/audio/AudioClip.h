#pragma once
// A sound: mono samples (floats, or 16 bits for long tunes) at the mixer's rate. Clips are
// immutable once made and shared between sources (and the audio thread) through AudioClipRef.
//
// A long piece of music is the one exception: minutes of it would be megabytes, so its
// clip holds no samples at all. Every voice that plays it opens its own ClipStream, a
// window of samples around where that voice is, made ahead of it on the game thread and
// let go behind it (AudioMixer::Sync asks); a voice that is gone takes its window along.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

constexpr int kAudioSampleRate = 44100;

constexpr float kPcmScale = 32767.0f;

// The audio thread reads how far a stream is made without ever waiting for its maker.
static_assert(std::atomic<int64_t>::is_always_lock_free);

// One voice's samples of a streamed clip. Its frames count on from the voice's start
// through every lap of a loop: frame `frames()` of the clip is its frame 0 again, made
// anew. Only the last `window()` frames made are held.
class ClipStream {
 public:
  explicit ClipStream(int window) : ring_(static_cast<size_t>(std::max(1, window)), 0) {}
  virtual ~ClipStream() = default;
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  // Any thread, never waiting: the sample of `frame`, or silence when it is not made yet
  // (or let go already).
  float At(int64_t frame) const {
    const int64_t made = made_.load(std::memory_order_acquire);
    if (frame >= made || frame < made - window() || frame < 0) return 0.0f;
    return static_cast<float>(ring_[static_cast<size_t>(frame % window())]) / kPcmScale;
  }
  // Frames before this one are final.
  int64_t made() const { return made_.load(std::memory_order_acquire); }
  int window() const { return static_cast<int>(ring_.size()); }
  size_t bytes() const { return ring_.size() * sizeof(int16_t) + WorkBytes(); }

  // Game thread only: makes on at least up to `frame` where it can without writing over
  // a frame from `keep` on (the oldest one its voice may still read).
  virtual void MakeUntil(int64_t frame, int64_t keep) = 0;

 protected:
  virtual size_t WorkBytes() const { return 0; }
  std::vector<int16_t> ring_;  // frame f lives at f % window()
  std::atomic<int64_t> made_{0};
};

// What opens a voice's stream of a streamed clip (the clip's maker).
class ClipStreamSource {
 public:
  virtual ~ClipStreamSource() = default;
  // Game thread: a new stream at the clip's start, holding `window` frames.
  virtual std::unique_ptr<ClipStream> Open(int window) const = 0;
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
  // Set for a clip played through a stream per voice (and then it holds no samples).
  std::shared_ptr<const ClipStreamSource> streams;
  int streamedFrames = 0;  // its length then

  static constexpr float kPcmScale = engine::kPcmScale;

  int frames() const {
    if (streams) return streamedFrames;
    return static_cast<int>(pcm.empty() ? samples.size() : pcm.size());
  }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(rate); }
  float Sample(int i) const { return pcm.empty() ? samples[i] : static_cast<float>(pcm[i]) / kPcmScale; }
  // Every sample as a float (a copy): for measuring, not for the audio thread.
  std::vector<float> Floats() const {
    if (pcm.empty()) return samples;
    std::vector<float> out(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) / kPcmScale;
    return out;
  }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// A sample as 16 bits, the way a sound file stores it (clamped, then cut towards zero).
inline int16_t ToPcm(float x) { return static_cast<int16_t>(std::max(-1.0f, std::min(1.0f, x)) * kPcmScale); }

inline AudioClipRef MakeClip(std::string name, std::vector<float> samples, bool loopable = false) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->samples = std::move(samples);
  c->loopable = loopable;
  return c;
}

}  // namespace engine

#pragma once
// A sound: mono float samples at the mixer's rate. Clips are immutable once made and
// shared between sources (and the audio thread) through AudioClipRef.
#include <memory>
#include <string>
#include <vector>

namespace engine {

constexpr int kAudioSampleRate = 44100;

struct AudioClip {
  std::string name;
  std::vector<float> samples;  // mono, kAudioSampleRate per second
  bool loopable = false;       // made to repeat without a seam

  int frames() const { return static_cast<int>(samples.size()); }
  float length() const { return static_cast<float>(samples.size()) / kAudioSampleRate; }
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

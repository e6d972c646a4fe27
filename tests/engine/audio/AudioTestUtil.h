#pragma once
// Shared helpers for the audio tests: tiny hand-made clips and a way to pull the mix.
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace audiotest {

using namespace engine;

inline AudioClipRef Constant(float value, int frames, bool loopable = false) {
  return MakeClip("constant", std::vector<float>(frames, value), loopable);
}

// s[i] = i * slope: the output value tells where playback is.
inline AudioClipRef Ramp(int frames, float slope) {
  std::vector<float> s(frames);
  for (int i = 0; i < frames; ++i) s[i] = i * slope;
  return MakeClip("ramp", std::move(s));
}

inline AudioSource* MakeSource(const AudioClipRef& clip, const char* name = "Sound") {
  auto* src = GameObject::Create(name)->AddComponent<AudioSource>();
  src->clip = clip;
  return src;
}

// What the device would hear next: fields are synced first, as every frame does.
inline std::vector<float> Pull(int frames, int channels = 1) {
  AudioMixer::Instance().Sync();
  std::vector<float> out(static_cast<size_t>(frames) * channels, -9.0f);
  AudioMixer::Instance().Mix(out.data(), frames, channels);
  return out;
}

// Past the de-click ramp that follows any gain change.
inline void SkipRamp() { Pull(AudioMixer::kRampFrames); }

inline float MaxAbs(const std::vector<float>& v) {
  float m = 0;
  for (float x : v) m = std::max(m, std::fabs(x));
  return m;
}

}  // namespace audiotest

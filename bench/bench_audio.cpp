// The cost of one device block of mixing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

// One 512-frame stereo block, the size the SDL callback asks for, with N looping voices.
static void BM_MixBlock(benchmark::State& state) {
  ProgramStart();
  AudioMixer& m = AudioMixer::Instance();
  std::vector<AudioClipRef> clips;
  for (int k = 1; k <= 8; ++k) {  // loops of different lengths, as a busy scene has
    std::vector<float> s(static_cast<size_t>(kAudioSampleRate * (0.5f + 0.25f * k)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(0.01f * k * static_cast<float>(i));
    clips.push_back(MakeClip("loop", std::move(s), true));
  }
  for (int i = 0; i < state.range(0); ++i) {
    auto* src = GameObject::Create("S")->AddComponent<AudioSource>();
    src->clip = clips[i % clips.size()];
    src->loop = true;
    src->pitch = 0.8f + 0.01f * (i % 40);
    src->Play();
  }
  m.Sync();
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    m.Mix(out.data(), 512, 2);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
  ProgramEnd();
}
BENCHMARK(BM_MixBlock)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

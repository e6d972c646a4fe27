// Start-up cost of the synthesised clips and the cost of one device block of mixing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

static void BM_BuildSynthLibrary(benchmark::State& state) {
  for (auto _ : state) SynthLibrary::Rebuild();
}
BENCHMARK(BM_BuildSynthLibrary)->Unit(benchmark::kMillisecond);

// One 512-frame stereo block, the size the SDL callback asks for, with N looping voices.
static void BM_MixBlock(benchmark::State& state) {
  ProgramStart();
  AudioMixer& m = AudioMixer::Instance();
  const auto names = SynthLibrary::Names();
  for (int i = 0; i < state.range(0); ++i) {
    auto* src = GameObject::Create("S")->AddComponent<AudioSource>();
    src->clip = SynthLibrary::Get(names[i % names.size()]);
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

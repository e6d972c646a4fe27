// Start-up cost of the game's synthesised clips.
#include <benchmark/benchmark.h>

#include "app/App.h"
#include "engine/audio/SynthLibrary.h"

using namespace engine;

static void BM_BuildGameClips(benchmark::State& state) {
  app::ConfigureEngine();
  for (auto _ : state) SynthLibrary::Rebuild();
}
BENCHMARK(BM_BuildGameClips)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

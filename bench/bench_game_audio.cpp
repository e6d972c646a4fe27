// Start-up cost of the game's synthesised clips.
#include <benchmark/benchmark.h>

#include "engine/audio/SynthLibrary.h"
#include "game/shell/GameClips.h"

using namespace engine;

static void BM_BuildGameClips(benchmark::State& state) {
  GameClips::Register();
  for (auto _ : state) SynthLibrary::Rebuild();
}
BENCHMARK(BM_BuildGameClips)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

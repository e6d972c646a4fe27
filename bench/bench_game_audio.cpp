// Start-up cost of the game's synthesised clips, and of its music.
#include <benchmark/benchmark.h>

#include "app/App.h"
#include "engine/audio/SynthLibrary.h"

using namespace engine;

static void BM_BuildGameClips(benchmark::State& state) {
  app::ConfigureEngine();
  for (auto _ : state) SynthLibrary::Rebuild();
}
BENCHMARK(BM_BuildGameClips)->Unit(benchmark::kMillisecond);

// What a scene pays when its music first starts: the piece composed and its first second
// made (the rest is made while it plays, a slice a frame).
static void BM_StartAPieceOfMusic(benchmark::State& state) {
  app::ConfigureEngine();
  for (auto _ : state) benchmark::DoNotOptimize(SynthLibrary::Get("music_wash"));  // let go each time
}
BENCHMARK(BM_StartAPieceOfMusic)->Unit(benchmark::kMillisecond);

// A whole piece (about two minutes of music), as --export-sounds makes it.
static void BM_MakeAWholePieceOfMusic(benchmark::State& state) {
  app::ConfigureEngine();
  for (auto _ : state) benchmark::DoNotOptimize(SynthLibrary::GetWhole("music_wash"));
}
BENCHMARK(BM_MakeAWholePieceOfMusic)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Start-up cost of the game's synthesised clips, and of its music.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/App.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SynthLibrary.h"

using namespace engine;

static void BM_BuildGameClips(benchmark::State& state) {
  app::ConfigureEngine();
  for (auto _ : state) SynthLibrary::Rebuild();
}
BENCHMARK(BM_BuildGameClips)->Unit(benchmark::kMillisecond);

// What a scene pays when its music first starts: a voice's stream opened, the piece
// composed and its first second made (the rest is made while it plays, a slice a frame).
static void BM_StartAPieceOfMusic(benchmark::State& state) {
  app::ConfigureEngine();
  AudioClipRef piece = SynthLibrary::Get("music_wash");
  const int window = AudioMixer::kStreamSeconds * piece->rate;
  for (auto _ : state) {
    std::unique_ptr<ClipStream> voice = piece->streams->Open(window);
    voice->MakeUntil(piece->rate, 0);
    benchmark::DoNotOptimize(voice->made());
  }
}
BENCHMARK(BM_StartAPieceOfMusic)->Unit(benchmark::kMillisecond);

// What a frame pays when a playing piece is made on: half a second of it, round its laps.
static void BM_MakeAPlayingPieceOn(benchmark::State& state) {
  app::ConfigureEngine();
  AudioClipRef piece = SynthLibrary::Get("music_wash");
  std::unique_ptr<ClipStream> voice = piece->streams->Open(AudioMixer::kStreamSeconds * piece->rate);
  for (auto _ : state) {
    const int64_t at = voice->made();
    voice->MakeUntil(at + piece->rate / 2, at);
    benchmark::DoNotOptimize(voice->made());
  }
  state.counters["bytes"] = static_cast<double>(voice->bytes());
}
BENCHMARK(BM_MakeAPlayingPieceOn)->Unit(benchmark::kMillisecond);

// What the rest pays as it begins: the lullaby, let go after every rest, made again.
static void BM_MakeTheLullaby(benchmark::State& state) {
  app::ConfigureEngine();
  for (auto _ : state) benchmark::DoNotOptimize(SynthLibrary::Get("lullaby"));  // let go each time
}
BENCHMARK(BM_MakeTheLullaby)->Unit(benchmark::kMillisecond);

// A whole piece (about two minutes of music), as --export-sounds makes it.
static void BM_MakeAWholePieceOfMusic(benchmark::State& state) {
  app::ConfigureEngine();
  for (auto _ : state) benchmark::DoNotOptimize(SynthLibrary::GetWhole("music_wash"));
}
BENCHMARK(BM_MakeAWholePieceOfMusic)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

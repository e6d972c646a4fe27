// Cost of the preferences store: in-memory reads the game does every frame, and a
// save of a few changed keys (one transaction, synced to disk).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

void BM_GetInt(benchmark::State& state) {
  PlayerPrefs::ResetForProgramStart();
  for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
  // Built outside the loop, so that making the string isn't part of the measured read.
  const std::string key = "key117";
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt(key));
  PlayerPrefs::ResetForProgramStart();
}
BENCHMARK(BM_GetInt);

void BM_SaveChangedKeys(benchmark::State& state) {
  // mkdtemp needs the six trailing X characters and overwrites them in place, so tmpl then holds
  // the real directory name.
  std::string tmpl = (std::filesystem::temp_directory_path() / "bw-bench-prefs-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("no temp dir");
    return;
  }
  engine::Log::SetEcho(false);
  PlayerPrefs::ResetForProgramStart();
  PlayerPrefs::OpenInDataDir(tmpl);
  for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
  // Writes the 200 initial keys before timing starts, leaving only the changed ones to the loop.
  PlayerPrefs::Save();
  int n = 0;
  for (auto _ : state) {
    // The growing n gives each key a new value every time: with 10 keys the first pass writes 1 to
    // 10, the next 11 to 20.
    for (int k = 0; k < state.range(0); ++k) PlayerPrefs::SetInt("key" + std::to_string(k), ++n);
    benchmark::DoNotOptimize(PlayerPrefs::Save());
  }
  PlayerPrefs::ResetForProgramStart();
  std::filesystem::remove_all(tmpl);
}
// The argument is the number of keys changed before each save.
BENCHMARK(BM_SaveChangedKeys)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

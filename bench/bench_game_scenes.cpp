// A whole frame (update and software drawing at 1920x1080) of the game's decorated
// scenes once their openings have settled: the home with its clouds and balloons, the
// selection, the wash salon waiting for its first tool. The frame costs the motion
// behaviours add are read off these.
#include <benchmark/benchmark.h>

#include <string>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

void SceneFrame(benchmark::State& state, const char* scene, double settle) {
  app::ConfigureEngine();
  ProgramStart();
  Log::SetEcho(false);
  Random::InitState(7);
  // A later start on a day already played: no gift, notice or rate request over the home.
  double now = 0;
  WallClock::Parse("2026-12-24T10:00:00", &now);
  WallClock::SetFixed(now);
  WallClock::FollowGameTime(true);
  PlayerPrefs::SetString("VremeIzlaska", "2026-12-24T09:00:00");
  PlayerPrefs::SetInt("LevelReward", 1);
  PlayerPrefs::SetInt("privacy", 1);
  PlayerPrefs::SetInt("appStartedNumber", 5);
  PlayerPrefs::SetInt("alreadyRated", 1);
  Renderer::InitOffscreen();
  app::RegisterScenes();
  SceneManager::LoadSceneNow(scene);
  Engine::Advance(settle);
  for (auto _ : state) Engine::RunFrames(1);
  state.counters["draw_calls"] = Renderer::stats().drawn;
  state.counters["behaviours"] = Engine::updateCount();
  Renderer::Shutdown();
  ProgramEnd();
}

void BM_HomeFrame(benchmark::State& s) { SceneFrame(s, "MainScene", 12); }
void BM_SelectCarFrame(benchmark::State& s) { SceneFrame(s, "SelectCar", 6); }
void BM_WashFrame(benchmark::State& s) { SceneFrame(s, "Gameplay", 6); }

BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectCarFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_WashFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

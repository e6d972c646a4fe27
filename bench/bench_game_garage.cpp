// A frame of the wash scene with the garage's vehicle choice open (the 48 vehicle cards of
// 8 garages, the gift countdown ticking, the coin badge), as a child sees it between two
// visits: update and a software-rendered 1920x1080 frame, measured apart, and the
// preference reads and writes each steady frame makes.
#include <benchmark/benchmark.h>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/scenes/SceneBuilders.h"
#include "game/progress/Keys.h"
#include "game/wash/Gameplay.h"

using namespace engine;

namespace {

bool OpenGarage(benchmark::State& state, bool render) {
  app::ConfigureEngine();
  ProgramStart();
  Log::SetEcho(false);
  WallClock::SetFixed(1'798'106'400);
  WallClock::FollowGameTime(true);
  if (render && !Renderer::InitOffscreen(1920, 1080)) {
    state.SkipWithError("no off-screen renderer");
    return false;
  }
  Keys::TotalEarnCoins.Set(100);
  Keys::firstTimeEnter.Set(1);
  Keys::isPerchesed.Set(0);
  SceneManager::Register("Gameplay", 3, BuildGameplayScene);
  SceneManager::LoadSceneNow("Gameplay");
  Engine::Advance(4);  // the salon opens and the choice slides in
  if (!Gameplay::Instance || !Gameplay::Instance->carSelectionpanle ||
      !Gameplay::Instance->carSelectionpanle->activeInHierarchy()) {
    state.SkipWithError("the garage's choice did not open");
    return false;
  }
  if (render) Renderer::DrawFrame();  // warm the caches
  return true;
}

void BM_GarageUpdate(benchmark::State& state) {
  if (!OpenGarage(state, false)) return;
  const long long r = PlayerPrefs::ReadCount(), w = PlayerPrefs::WriteCount();
  long long frames = 0;
  for (auto _ : state) {
    Engine::RunFrames(1);
    ++frames;
  }
  state.counters["pref_reads_per_frame"] = static_cast<double>(PlayerPrefs::ReadCount() - r) / frames;
  state.counters["pref_writes_per_frame"] = static_cast<double>(PlayerPrefs::WriteCount() - w) / frames;
  ProgramEnd();
}
BENCHMARK(BM_GarageUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GarageRender(benchmark::State& state) {
  if (!OpenGarage(state, true)) return;
  for (auto _ : state) Renderer::DrawFrame();
  state.counters["drawn"] = Renderer::stats().drawn;
  ProgramEnd();
}
BENCHMARK(BM_GarageRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

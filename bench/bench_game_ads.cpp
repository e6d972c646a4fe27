// What the ad layer costs a frame in family mode: a pulsed interstitial trigger (two report
// lines written to the analytics file, nothing shown), a frame of the wash with and without
// a pulse, and a rewarded-video request (the house card built and closed).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/HouseAdProvider.h"
#include "game/ads/RewardVideoAdCaller_Ume.h"
#include "game/scenes/SceneBuilders.h"
#include "game/progress/Keys.h"
#include "game/wash/Gameplay.h"

using namespace engine;

namespace {

void OpenWash() {
  app::ConfigureEngine();
  ProgramStart();
  Log::SetEcho(false);
  const auto dir = std::filesystem::temp_directory_path() / "bw_bench_ads";
  std::filesystem::create_directories(dir);
  AdsAnalytics::OpenInDataDir(dir.string());
  Keys::TotalEarnCoins.Set(100);
  Keys::firstTimeEnter.Set(1);
  Keys::isPerchesed.Set(1);
  SceneManager::Register("Gameplay", 3, BuildGameplayScene);
  SceneManager::LoadSceneNow("Gameplay");
  Engine::Advance(3);
}

void BM_FamilyTriggerPulse(benchmark::State& state) {
  OpenWash();
  GameObject* ad = Gameplay::Instance ? Gameplay::Instance->SelectionAd.get() : nullptr;
  if (!ad) return state.SkipWithError("no trigger");
  for (auto _ : state) {
    ad->SetActive(true);
    ad->SetActive(false);
  }
  ProgramEnd();
}
BENCHMARK(BM_FamilyTriggerPulse);

void BM_WashFrame(benchmark::State& state) {
  OpenWash();
  GameObject* ad = Gameplay::Instance ? Gameplay::Instance->SelectionAd.get() : nullptr;
  const bool pulse = state.range(0) != 0;
  for (auto _ : state) {
    if (pulse && ad) {
      ad->SetActive(true);
      ad->SetActive(false);
    }
    Engine::RunFrames(1);
  }
  ProgramEnd();
}
BENCHMARK(BM_WashFrame)->Arg(0)->Arg(1);

void BM_FamilyRewardRequest(benchmark::State& state) {
  OpenWash();
  GameObject* button = GameObject::Create("BenchVideoButton");
  for (auto _ : state) {
    RewardVideoAdCaller_Ume::Ask(button, RewardVideoAdCaller_Ume::kOwnReward);
    if (HouseAdCard* c = HouseAdCard::Current()) c->Close();
    Engine::RunFrames(1);
  }
  ProgramEnd();
}
BENCHMARK(BM_FamilyRewardRequest);

}  // namespace

BENCHMARK_MAIN();

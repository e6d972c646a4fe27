// A claw machine frame with a full cabinet: 30 toys tumbling on each other, the claw and
// its arms, dropping again and again (update, physics and the null renderer's frame).
#include <benchmark/benchmark.h>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/minigames/ClawMachineHandler.h"
#include "game/minigames/GamePlayManager.h"
#include "game/minigames/GameStartCash.h"
#include "game/scenes/SceneBuilders.h"

using namespace engine;

namespace {

void BM_ClawCabinetFrame(benchmark::State& state) {
  app::ConfigureEngine();
  ProgramStart();
  Log::SetEcho(false);
  SceneManager::Register("Machine2", 8, BuildMachineScene);
  SceneManager::Register("Mini_Games", 4, nullptr);
  SceneManager::LoadSceneNow("Machine2");
  Engine::RunFrames(2);
  GameStartCash::CoinDropComplete();  // skip the coin drop: the board shows, toys drop in
  Engine::Advance(6);
  // Twenty more toys on top of the ten: a full cabinet.
  GamePlayManager* gm = GamePlayManager::Instance.get();
  ClawMachineHandler* claw = ClawMachineHandler::Instance.get();
  for (int i = 0; i < 20; ++i) {
    GameObject* t = Instantiate(claw->_Gifts[i % 10].get(), gm->_SpawnObj_Pos.get());
    t->transform()->SetPosition({0.9f + (i % 5) * 1.0f, 3.0f + (i / 5) * 1.1f, 0});
    t->AddComponent<Rigidbody2D>();
  }
  Engine::Advance(5);
  claw->_ClawMoveCount = 1 << 20;
  long frames = 0;
  for (auto _ : state) {
    if (!claw->dropping()) claw->OnClickPicToy();
    Engine::RunFrames(1);
    ++frames;
  }
  state.counters["toys"] = static_cast<double>(GameObject::FindGameObjectsWithTag("Bunny").size());
  state.counters["drops"] = claw->drops();
  ProgramEnd();
}
BENCHMARK(BM_ClawCabinetFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

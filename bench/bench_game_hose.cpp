// A frame of the wash while the hose is sprayed and dragged over a foamed vehicle: the
// hose chain and the water gun's chain on the physics world, 90 bubble anchors being
// rinsed, dirt patches under the dirt test, the water sheet and the spray particles.
// Measures update and physics (no drawing).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/App.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/kit/SceneKit.h"
#include "game/wash/tools/SopeControler.h"
#include "game/wash/tools/WashToolBuilders.h"
#include "game/wash/tools/WaterHose.h"
#include "game/wash/tools/bubblesChang.h"

using namespace engine;

namespace {

GameObject* Vehicle() {
  GameObject* car = GameObject::Create("CAR");
  auto* cv = car->AddComponent<Canvas>();
  cv->renderMode = RenderMode::WorldSpace;
  cv->sortingLayerName = "Vehicle";
  car->transform()->SetPosition({0, -3, 0});
  car->transform()->SetLocalScale({0.01f, 0.01f, 1});
  GameObject* dirt = GameObject::Create("Dirt", GameObject::Create("Mask", car));
  for (int k = 1; k <= 5; ++k) {
    GameObject* d = GameObject::Create("Dirt" + std::to_string(k), dirt);
    d->transform()->SetLocalPosition({-450.0f + 150.0f * (k - 1), 300, 0});
    d->transform()->SetSizeDelta({140, 120});
    d->AddComponent<Image>();
  }
  BuildWaterSheet(car);
  BuildBubbleAnchors(car, 90);
  return car;
}

// Every bubble foamed again (between measured stretches: the rinse empties the vehicle).
void Refoam(GameObject* holder, bubblesChang* rinse) {
  for (auto& b : holder->children()) {
    b->GetComponent<Image>()->SetEnabled(true);
    b->GetComponent<CircleCollider2D>()->SetEnabled(true);
  }
  rinse->count_no = 0;
  // The rinse may have finished and sent the splash away: bring it back and re-arm.
  rinse->transform()->SetLocalPosition({2.1f, 0.1f, 0});
}

void BM_HoseSprayFrame(benchmark::State& state) {
  app::ConfigureEngine();
  ProgramStart();
  Log::SetEcho(false);
  scenekit::DefineSortingLayers();
  Camera* cam = scenekit::MainCamera()->GetComponent<Camera>();
  GameObject* tools2 = GameObject::Create("Tools2");
  GameObject* hoseRoot = BuildWaterHoseTool(tools2);
  BuildWaterGunTool(tools2, {7.5f, -2.5f, 0});
  GameObject* car = Vehicle();
  Engine::RunFrames(1);

  WaterHose* hose = hoseRoot->FindChild("Nozzle")->GetComponent<WaterHose>();
  auto* rinse = hose->spalch->GetComponent<bubblesChang>();
  GameObject* holder = car->FindChild("Bubbles");
  hose->Activate();
  Refoam(holder, rinse);
  Engine::Advance(2);  // the hoses settle
  auto px = [cam](Vec3 w) { return cam->WorldToScreenPoint(w).xy(); };
  Input::FeedPointerDown(px(hose->transform()->position()));
  Engine::RunFrames(1);

  long frame = 0, refoams = 0, rinsed = 0;
  for (auto _ : state) {
    if (frame % 300 == 299) {  // every five seconds of play
      state.PauseTiming();
      rinsed += rinse->count_no;
      Refoam(holder, rinse);
      ++refoams;
      state.ResumeTiming();
    }
    // A finger sweeping over the vehicle, a full loop about every four seconds.
    float t = static_cast<float>(frame++) / 60.0f;
    Input::FeedPointerMove(px({5.0f * std::sin(t * 1.6f), -1.2f + 1.4f * std::sin(t * 2.3f), 0}));
    Engine::RunFrames(1);
  }
  state.counters["spraying"] = hose->drag().held ? 1 : 0;
  state.counters["bubbles_rinsed_per_5s"] = refoams ? static_cast<double>(rinsed) / refoams : 0;
  ProgramEnd();
}
BENCHMARK(BM_HoseSprayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

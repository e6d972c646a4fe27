// A frame of the engine core: 2,000 objects (a fifth with a behaviour that updates),
// 500 running timed sequences and 500 running tweens.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
class Spinner : public Behaviour {
  BW_COMPONENT(Spinner)
 public:
  float angle = 0;
  void Update() override {
    angle += 90 * Time::deltaTime;
    transform()->SetLocalEulerAngles({0, 0, angle});
  }
  // Never returns, so the sequence count holds while frames are measured. At 1/60 s a tick each
  // pass sleeps about 15 frames, enlarges the object for one, then restores it.
  Routine Pulse() {
    for (;;) {
      co_await WaitForSeconds(0.25);
      transform()->SetLocalScale({1.1f, 1.1f, 1});
      co_await NextFrame();
      transform()->SetLocalScale({1, 1, 1});
    }
  }
};

void BuildWorld() {
  ProgramStart();
  Log::SetEcho(false);
  int sequences = 0, tweens = 0;
  // Each of the 100 roots has 19 children: 2,000 objects. Children 0, 5, 10 and 15 get a Spinner,
  // 400 in all.
  for (int r = 0; r < 100; ++r) {
    GameObject* root = GameObject::Create("Root" + std::to_string(r));
    for (int i = 0; i < 19; ++i) {
      GameObject* g = GameObject::Create("Obj" + std::to_string(i), root);
      g->transform()->SetLocalPosition({static_cast<float>(i), static_cast<float>(r) * 0.1f, 0});
      if (i % 5 == 0) {
        auto* s = g->AddComponent<Spinner>();
        // 400 behaviours run one sequence each, the first 100 a second one: 500 in all.
        for (int k = 0; k < (sequences < 200 ? 2 : 1) && sequences < 500; ++k) {
          s->StartCoroutine(s->Pulse());
          ++sequences;
        }
      }
      // Children 1, 5, 9, 13 and 17 match: 5 x 100 = 500 tweens. They loop endlessly, so none
      // finishes during a long measurement.
      if (tweens < 500 && i % 4 == 1) {
        DOLocalMove(g->transform(), {static_cast<float>(i), 3, 0}, 2.0f).SetLoops(-1, LoopType::Yoyo);
        ++tweens;
      }
    }
  }
}
}  // namespace

// Each call builds its own world outside the timed loop, so only ticks are measured. The counters
// are read before ProgramEnd.
static void BM_CoreFrame(benchmark::State& state) {
  BuildWorld();
  for (auto _ : state) Engine::Tick(1.0 / 60);
  state.counters["behaviours"] = Engine::updateCount();
  state.counters["sequences"] = static_cast<double>(Scheduler::runningCount());
  ProgramEnd();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

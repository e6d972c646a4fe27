// Cost of one frame of the tween system with 500 running tweens (half chained, half
// hash requests, mixed eases and loops), without the rest of the engine's work.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/iTween.h"

using namespace engine;

static void BM_Step500Tweens(benchmark::State& state) {
  ProgramStart();
  Log::SetEcho(false);
  for (int i = 0; i < 500; ++i) {
    GameObject* g = GameObject::Create("T" + std::to_string(i));
    if (i % 2) {
      DOLocalMove(g->transform(), {static_cast<float>(i % 13), 3, 0}, 2.0f)
          .SetEase(static_cast<Ease>(i % 31))
          .SetLoops(-1, LoopType::Yoyo);
    } else {
      iTween::ScaleTo(g, iTween::Hash("x", 0.8f, "y", 0.8f, "time", 0.5f, "easetype", "easeOutElastic",
                                      "looptype", "pingPong"));
    }
  }
  Engine::RunFrames(1);  // past the starts
  TweenSystem& sys = TweenSystem::Instance();
  Time::deltaTime = Time::unscaledDeltaTime = 1.0f / 60;
  for (auto _ : state) sys.Update();
  state.counters["tweens"] = sys.liveCount();
  ProgramEnd();
}
BENCHMARK(BM_Step500Tweens)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

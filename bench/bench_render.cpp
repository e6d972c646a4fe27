// One software-rendered 1920x1080 frame of a busy scene: 300 sprites, 10 texts and 500
// particles, with warm caches (what every frame after the first costs).
#include <benchmark/benchmark.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Scene mix, set per run: sprites, whether every fourth is rotated, texts, particles per system.
int gSprites = 300, gRotate = 1, gTexts = 10, gParticles = 250;

// Fills the scene from the four g* settings, which must be set beforehand; a count of zero leaves
// that part out.
void BuildScene() {
  const char* art[] = {"bubble.svg", "star.svg", "block.svg"};
  for (int i = 0; i < gSprites; ++i) {
    GameObject* g = GameObject::Create(std::string("S").append(std::to_string(i)));
    g->transform()->SetPosition({Random::Range(-9.0f, 9.0f), Random::Range(-5.0f, 5.0f), 0});
    if (gRotate && i % 4 == 0) g->transform()->SetLocalEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
    auto* sr = g->AddComponent<SpriteRenderer>();
    const char* path = art[i % 3];
    float side = Random::Range(60.0f, 180.0f);
    // Every third sprite is the block, drawn twice as wide as high: a side of 100 gives 200 by
    // 100.
    sr->sprite = MakeSprite(path, i % 3 == 2 ? Vec2{side * 2, side} : Vec2{side, side});
    sr->sortingOrder = i % 7;
    // One sprite in five is translucent, so blending is part of the measured cost.
    if (i % 5 == 0) sr->color = Color(1, 1, 1, 0.7f);
  }
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < gTexts; ++i) {
    GameObject* g = GameObject::Create(std::string("T").append(std::to_string(i)), canvas);
    g->transform()->SetSizeDelta({500, 90});
    // Two columns at x -450 and 450, each text 90 higher than the one before: text 0 is at y -400,
    // text 9 at 410.
    g->transform()->SetAnchoredPosition({(i % 2 ? 450.0f : -450.0f), -400.0f + i * 90});
    auto* t = g->AddComponent<Text>();
    t->text = "Coins " + std::to_string(100 + i * 37);
    t->fontSize = 56;
  }
  for (int k = 0; k < 2; ++k) {
    GameObject* g = GameObject::Create(k ? "Bubbles" : "Sparkles");
    auto* ps = g->AddComponent<ParticleSystem>();
    // No automatic play, no emission, no speed and a very long lifetime: the particles come from
    // the single Emit below and their number stays fixed while frames are timed.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 1000;
    ps->main.startSpeed = 0;
    ps->main.startSize = MinMax(0.2f, 0.6f);
    ps->main.maxParticles = 1000;
    ps->emission.enabled = false;
    ps->shape.shapeType = ParticleShapeType::Box;
    ps->shape.boxSize = {18, 10};
    // Only the second system gets a sprite; the first keeps the particle system's default look.
    if (k) ps->sprite = MakeSprite("bubble.svg", {100, 100});
    // The count is per system, so 250 gives 500 particles in all.
    ps->Emit(gParticles);
  }
}

// The four arguments are read by position and must stay in the order of ArgNames and Args in the
// registration below.
void BM_SoftwareFrame(benchmark::State& state) {
  gSprites = static_cast<int>(state.range(0));
  gRotate = static_cast<int>(state.range(1));
  gTexts = static_cast<int>(state.range(2));
  gParticles = static_cast<int>(state.range(3));
  AppInfo info;
  info.application = "engine-bench";
  info.assetDir = BW_BENCH_ART_DIR;
  info.fontFile = BW_BENCH_FONT_FILE;
  SetAppInfo(info);
  ProgramStart();
  // A fixed seed gives repeated runs with the same arguments the same layout.
  Random::InitState(7);
  if (!Renderer::InitOffscreen(1920, 1080)) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  BuildScene();
  Renderer::DrawFrame();  // warm the caches
  // Only drawing is timed; no engine update runs between frames, so the scene stands still.
  for (auto _ : state) Renderer::DrawFrame();
  // Taken from the last frame drawn, as a check that the intended amount of work was done.
  state.counters["drawn"] = Renderer::stats().drawn;
  ProgramEnd();
}
// The full scene first (the figure that matters), then its parts to show where time goes.
BENCHMARK(BM_SoftwareFrame)
    ->ArgNames({"sprites", "rotated", "texts", "particles"})
    ->Args({300, 1, 10, 250})
    ->Args({0, 0, 0, 0})
    ->Args({300, 0, 0, 0})
    ->Args({300, 1, 0, 0})
    ->Args({0, 0, 10, 0})
    ->Args({0, 0, 0, 250})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// Cost of a frame of animators and particles at the sizes a busy wash scene reaches.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/core/Time.h"

using namespace engine;

// n buttons, each with a looping pulse on itself and a colour blink on a child.
static void BM_AnimatorFrame(benchmark::State& state) {
  ProgramStart();
  auto clip = std::make_shared<AnimationClip>("Pulse", 1.0f, true);
  clip->Curve("", AnimProperty::LocalScale, {{0, 1}, {0.5f, 1.1f}, {1, 1}})
      .Curve("Glow", AnimProperty::ColorA, {{0, 0}, {0.5f, 1}, {1, 0}})
      .Event(0.5f, "Nobody");
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->AddBool("bPointerIn");
  ctrl->AddState("Idle", clip);
  ctrl->AddState("Pressed", clip);
  ctrl->AddTransition("Idle", "Pressed").If("bPointerIn");
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* g = GameObject::Create("Button");
    GameObject::Create("Glow", g)->AddComponent<SpriteRenderer>();
    g->AddComponent<Animator>()->runtimeAnimatorController = ctrl;
  }
  Time::deltaTime = 1.0f / 60;  // the system reads the frame time
  for (auto _ : state) AnimatorSystem::Instance().Update();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ProgramEnd();
}
BENCHMARK(BM_AnimatorFrame)->Arg(50)->Arg(500);

// Systems in full flow: a step of every live particle plus the views a renderer reads.
static void BM_ParticlesFrame(benchmark::State& state) {
  ProgramStart();
  std::vector<ParticleSystem*> all;
  for (int i = 0; i < state.range(0); ++i) {
    ParticleSystem* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    // A dense jet in world space with a fade, the heaviest kind a scene runs.
    ps->main.startLifetime = {0.5f, 0.8f};
    ps->main.startSpeed = {7, 9};
    ps->main.startSize = {0.12f, 0.24f};
    ps->main.gravityModifier = 1;
    ps->main.maxParticles = 200;
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->emission.rateOverTime = 80;
    ps->shape.shapeType = ParticleShapeType::Cone;
    ps->shape.angle = 10;
    ps->shape.radius = 0.05f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.start = {1, 1, 1, 1};
    ps->colorOverLifetime.end = {1, 1, 1, 0.2f};
    ps->Simulate(1.0f);
    ps->Play();
    all.push_back(ps);
  }
  std::vector<ParticleView> views;
  for (auto _ : state) {
    for (ParticleSystem* ps : all) {
      ps->Step(1.0f / 60);
      ps->GetParticleViews(views);
      benchmark::DoNotOptimize(views.data());
    }
  }
  ProgramEnd();
}
BENCHMARK(BM_ParticlesFrame)->Arg(4)->Arg(20);

BENCHMARK_MAIN();

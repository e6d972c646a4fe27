/*
 * Checks when a particle system emits, how long its particles live and how they look when drawn.
 * The fixture gives each test a steady emitter; tests adjust its modules, let the engine run or
 * call Simulate, then count particles or turn one into a ParticleView. The settings are changed
 * right after the component is added and before the first frame, which is early enough even for
 * playing on awake. Most counts follow from rate times seconds, with one particle of slack where
 * frame steps decide whether the last one is already out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// A plain emitter: 10 particles a second that live long enough to be counted.
struct Emitter : ::testing::Test {
  GameObject* obj = nullptr;
  ParticleSystem* ps = nullptr;
  void SetUp() override {
    obj = GameObject::Create("Fx");
    ps = obj->AddComponent<ParticleSystem>();
    // A life of 100 seconds outlasts the tests that keep it, so there the count equals the number
    // emitted.
    ps->main.startLifetime = 100;
    ps->main.startSpeed = 1;
    ps->emission.rateOverTime = 10;
  }
};

}  // namespace

TEST_F(Emitter, PlaysOnAwakeAndEmitsOnlyWhileEmissionIsOn) {
  Engine::Advance(1.0);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_NEAR(ps->particleCount(), 10, 1);
  ps->emission.enabled = false;
  const int before = ps->particleCount();
  Engine::Advance(1.0);
  // Exact, unlike the counts around it: with emission off none are born, and none are old enough
  // to die.
  EXPECT_EQ(ps->particleCount(), before);
  ps->emission.enabled = true;
  Engine::Advance(0.5);
  EXPECT_NEAR(ps->particleCount(), before + 5, 1);
}

TEST_F(Emitter, StopLetsParticlesLiveOutAndClearOptionRemovesThem) {
  ps->main.startLifetime = 0.5f;
  Engine::Advance(1.0);
  ASSERT_GT(ps->particleCount(), 0);
  // A plain Stop ends only the emission. The youngest particles have nearly 0.5 seconds left, so
  // some live through the first 0.3 and all are gone after 0.6.
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);
  Engine::Advance(0.3);
  EXPECT_GT(ps->particleCount(), 0) << "the youngest are still alive";
  Engine::Advance(0.3);
  EXPECT_EQ(ps->particleCount(), 0);
  // The system counts as stopped only once its last particle is gone.
  EXPECT_TRUE(ps->isStopped());

  ps->Play();
  Engine::Advance(0.5);
  ASSERT_GT(ps->particleCount(), 0);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  Engine::Advance(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Emitter, ClearEmptiesButKeepsPlaying) {
  Engine::Advance(0.5);
  // Clear leaves emission running, so another half second at 10 a second brings 5 new ones.
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  Engine::Advance(0.5);
  EXPECT_NEAR(ps->particleCount(), 5, 1);
}

TEST_F(Emitter, PauseFreezesAndPlayResumes) {
  Engine::Advance(0.5);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  EXPECT_FALSE(ps->isPlaying());
  const int n = ps->particleCount();
  // A copy and not a reference, because the particle itself moves on once play resumes.
  const Vec3 p0 = ps->particles()[0].position;
  Engine::Advance(1.0);
  EXPECT_EQ(ps->particleCount(), n);
  EXPECT_EQ(ps->particles()[0].position, p0);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Engine::Advance(0.5);
  EXPECT_GT(ps->particleCount(), n);
  EXPECT_NE(ps->particles()[0].position, p0);
}

TEST_F(Emitter, SimulateAdvancesAtOnceRestartingAndLeavesItPaused) {
  ps->Simulate(1.0f);
  EXPECT_NEAR(ps->particleCount(), 10, 1);
  EXPECT_TRUE(ps->isPaused());
  ps->Simulate(0.5f);
  EXPECT_NEAR(ps->particleCount(), 5, 1) << "restart clears first";
  // The last argument turns the restart off, so this half second adds to the previous one and
  // gives 10.
  ps->Simulate(0.5f, true, false);
  EXPECT_NEAR(ps->particleCount(), 10, 1) << "without restart it carries on";
  Engine::Advance(1.0);
  EXPECT_NEAR(ps->particleCount(), 10, 1) << "paused after a simulation";
}

TEST_F(Emitter, BurstsFireOncePerCycleAndRepeatWithTheLoop) {
  ps->emission.rateOverTime = 0;
  ps->main.duration = 1;
  // Each burst is time, count, cycles and interval. After 0.7 seconds there are 5 from time 0 and
  // 3 each from 0.5 and 0.6, which makes 11; the loop restarts at 1.0 and adds 5 for 16.
  ps->emission.bursts = {{0, 5, 1, 0.1f}, {0.5f, 3, 2, 0.1f}};
  Engine::Advance(0.3);
  EXPECT_EQ(ps->particleCount(), 5) << "a burst at time 0 fires on the first step";
  Engine::Advance(0.4);
  EXPECT_EQ(ps->particleCount(), 11);
  Engine::Advance(0.35);
  EXPECT_EQ(ps->particleCount(), 16) << "the next cycle starts with its time-0 burst";

  ps->main.looping = false;
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  // Five seconds would hold five cycles, but without looping only the first one bursts, giving 11
  // again.
  ps->Simulate(5.0f);
  EXPECT_EQ(ps->particleCount(), 11) << "a one-shot cycle bursts once";
}

TEST_F(Emitter, MaxParticlesCapsEveryWayOfEmitting) {
  ps->main.maxParticles = 7;
  ps->Emit(20);
  EXPECT_EQ(ps->particleCount(), 7);
  ps->Clear();
  ps->emission.rateOverTime = 1000;
  // At this rate 500 particles would be due, and the cap still holds the count at 7.
  Engine::Advance(0.5);
  EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(Emitter, OneShotStopsByItselfWhenItsLastParticleDies) {
  ps->main.looping = false;
  ps->main.duration = 0.5f;
  // Emission ends at 0.5, and a particle born just before that lives to about 0.9. So at 0.6 some
  // are left, and at 1.1 none are.
  ps->main.startLifetime = 0.4f;
  Engine::Advance(0.6);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
  Engine::Advance(0.5);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Emitter, ActivationStartsAfreshAndRespectsPlayOnAwake) {
  Engine::Advance(0.5);
  obj->SetActive(false);
  // Deactivating removes the particles at once, without waiting for a frame.
  EXPECT_EQ(ps->particleCount(), 0);
  Engine::Advance(0.5);
  obj->SetActive(true);
  Engine::Advance(0.5);
  EXPECT_NEAR(ps->particleCount(), 5, 1);

  GameObject* quiet = GameObject::Create("Quiet");
  ParticleSystem* q = quiet->AddComponent<ParticleSystem>();
  q->main.playOnAwake = false;  // configured after waking: still honoured
  Engine::Advance(0.5);
  EXPECT_FALSE(q->isPlaying());
  EXPECT_EQ(q->particleCount(), 0);
}

TEST_F(Emitter, PlayAndStopReachChildSystemsUnlessTold) {
  GameObject* child = GameObject::Create("Child", obj);
  ParticleSystem* c = child->AddComponent<ParticleSystem>();
  // The child must not start on its own, so that its playing below can only come from the parent's
  // Play.
  c->main.playOnAwake = false;
  ps->main.playOnAwake = false;
  Engine::RunFrames(1);
  ps->Play();
  EXPECT_TRUE(c->isPlaying());
  // The argument false keeps the stop to this system; the plain Stop below reaches the child as
  // well.
  ps->Stop(false);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(c->isPlaying());
  ps->Stop();
  EXPECT_FALSE(c->isPlaying());
}

TEST_F(Emitter, LocalParticlesFollowTheSystemWorldParticlesStayBehind) {
  ps->emission.rateOverTime = 0;
  ps->main.startSpeed = 0;
  ps->main.startSize = 0.5f;
  ps->shape.shapeType = ParticleShapeType::Point;
  GameObject* other = GameObject::Create("World");
  ParticleSystem* w = other->AddComponent<ParticleSystem>();
  // The second emitter takes over the same settings and differs only in its simulation space.
  w->main = ps->main;
  w->emission = ps->emission;
  w->shape = ps->shape;
  w->main.simulationSpace = ParticleSimulationSpace::World;
  Engine::RunFrames(1);
  for (GameObject* g : {obj, other}) g->transform()->SetLocalScale({2, 2, 1});
  ps->Emit(1);
  w->Emit(1);
  // Moved after emitting: the local particle goes along to x = 3, the world one stays where it was
  // born at 0. Both were born at size 0.5 under a scale of 2, which gives 1.
  for (GameObject* g : {obj, other}) g->transform()->SetPosition({3, 1, 0});
  ParticleView lv = ps->View(ps->particles()[0]);
  ParticleView wv = w->View(w->particles()[0]);
  EXPECT_FLOAT_EQ(lv.position.x, 3);
  EXPECT_FLOAT_EQ(wv.position.x, 0);
  EXPECT_FLOAT_EQ(lv.size, 1.0f);
  EXPECT_FLOAT_EQ(wv.size, 1.0f) << "world particles keep the scale they were born with";
}

TEST_F(Emitter, GravityLifetimeColourAndSizeShapeTheView) {
  ps->emission.rateOverTime = 0;
  ps->main.startSpeed = 0;
  // After one of its two seconds a particle is at half its life: size goes from 1 to 3 and stands
  // at 2, alpha goes from 1 to 0 and stands at 0.5.
  ps->main.startLifetime = 2;
  ps->main.gravityModifier = 1;
  ps->main.startColor = {1, 0.5f, 1, 1};
  ps->color = {1, 1, 0.5f, 1};  // the system's tint
  ps->shape.shapeType = ParticleShapeType::Point;
  ps->colorOverLifetime = {true, {1, 1, 1, 1}, {1, 1, 1, 0}};
  ps->sizeOverLifetime = {true, 1, 3};
  Engine::RunFrames(1);
  ps->Emit(1);
  Engine::Advance(1.0);
  ASSERT_EQ(ps->particleCount(), 1);
  ParticleView v = ps->View(ps->particles()[0]);
  EXPECT_LT(v.position.y, -4.0f);  // about g/2 after a second
  EXPECT_GT(v.position.y, -5.5f);
  EXPECT_NEAR(v.size, 2.0f, 0.05f);
  EXPECT_NEAR(v.color.a, 0.5f, 0.03f);
  // Start colour and tint are multiplied: green is 0.5 * 1 and blue is 1 * 0.5.
  EXPECT_FLOAT_EQ(v.color.g, 0.5f);
  EXPECT_FLOAT_EQ(v.color.b, 0.5f);
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
  auto run = [](uint64_t seed) {
    // Seeded before the system exists, so a draw made while it is created would also repeat.
    Random::InitState(seed);
    GameObject* g = GameObject::Create("Fx");
    ParticleSystem* ps = g->AddComponent<ParticleSystem>();
    // A burst flung out of a cone, spinning: every random draw shows in the result.
    ps->main.looping = false;
    ps->main.startLifetime = {2.5f, 3.5f};
    ps->main.startSpeed = {6, 10};
    ps->main.startRotation = {0, 360};
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 60, 1, 0.1f}};
    ps->shape.shapeType = ParticleShapeType::Cone;
    ps->shape.angle = 40;
    ps->shape.radius = 0.5f;
    // Half a second is well below the shortest life of 2.5, so the whole burst is still there to
    // compare.
    ps->Simulate(0.5f);
    std::vector<float> out;
    for (const Particle& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.rotation});
    // Taking the object away between runs keeps one run's system from living on into the next.
    Destroy(g);
    Engine::RunFrames(1);
    return out;
  };
  std::vector<float> a = run(7), b = run(7), c = run(8);
  // Two empty lists would be equal, so there must be particles before the comparison counts.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

/*
 * Checks tweens by their effect on real objects: each test starts some, moves the engine's clock
 * with Advance or RunFrames, then compares transforms, colours, callback counts and handle state.
 * Values in mid-flight are compared with a tolerance because time moves in frames, while finished
 * tweens are mostly compared exactly, since they must snap to their goal. Handles may outlive
 * their tweens, and several tests rely on a dead handle being inert. Callbacks capture test locals
 * by reference, so a tween still running must not outlive those locals.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Every object from Make is named "T", which lets a test ask by name whether all of them are gone.
struct ChainedTween : ::testing::Test {
  // Turns off the echo alone; messages are still captured, and a later test searches them.
  void SetUp() override { Log::SetEcho(false); }
  GameObject* Make(Vec3 p = {}) {
    GameObject* g = GameObject::Create("T");
    g->transform()->SetLocalPosition(p);
    return g;
  }
};

}  // namespace

TEST_F(ChainedTween, SnapsExactlyToTheEndThenCompletesOnce) {
  // A rotated, scaled parent makes world interpolation lossy; the end must still be exact.
  GameObject* parent = Make({1.3f, -0.7f, 0});
  parent->transform()->SetLocalEulerAngles({0, 0, 33});
  parent->transform()->SetLocalScale({0.37f, 0.37f, 1});
  GameObject* g = GameObject::Create("C", parent);
  const Vec3 goal{0.1f, 0.3f, 0.7f};
  int completions = 0;
  // Filled inside the callback, so it records where the object stood at that moment, not after the
  // frame.
  Vec3 atCompletion;
  Tween t = DOLocalMove(g->transform(), goal, 0.7f).SetEase(Ease::OutElastic).OnComplete([&] {
    ++completions;
    atCompletion = g->transform()->localPosition();
  });
  EXPECT_TRUE(t.IsActive());
  Engine::Advance(0.5);
  EXPECT_EQ(completions, 0);
  // The total is now 1.0 s against a length of 0.7, so the tween ends inside this call.
  Engine::Advance(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(atCompletion, goal);  // snapped before the callback, bit for bit
  EXPECT_EQ(g->transform()->localPosition(), goal);
  EXPECT_FALSE(t.IsActive());
  // Moves the object away from the goal, so that any further step by the finished tween would
  // show.
  g->transform()->SetLocalPosition({9, 9, 9});
  Engine::Advance(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(g->transform()->localPosition(), Vec3(9, 9, 9));  // never stepped again
}

TEST_F(ChainedTween, KindsOfTweenReachTheirEnds) {
  GameObject* g = Make({1, 2, 3});
  Transform* t = g->transform();
  auto* sr = g->AddComponent<SpriteRenderer>();
  float value = 2;
  DOMoveX(t, 5, 1).SetEase(Ease::Linear);
  DOScale(t, 0.4f, 1);
  DOLocalRotate(t, {0, 0, 720}, 1);
  DOColor(sr, Color(1, 0, 0, 1), 1);
  DOTween::To([&] { return value; }, [&](float v) { value = v; }, 10, 1);
  Engine::Advance(0.5);
  EXPECT_NEAR(t->position().x, 3, 0.05f);  // linear: half way
  EXPECT_EQ(t->position().y, 2);            // other axes untouched
  // No ease was set here, so out-quad applies: 1 - 0.5 * 0.5 = 0.75 at half time, and 0.75 * 720 =
  // 540.
  EXPECT_NEAR(t->localEulerAngles().z, 540, 0.5f);  // out-quad, no wrapping to the short way
  Engine::Advance(0.6);
  EXPECT_EQ(t->position(), Vec3(5, 2, 3));
  EXPECT_EQ(t->localScale(), Vec3(0.4f, 0.4f, 0.4f));
  EXPECT_EQ(t->localEulerAngles(), Vec3(0, 0, 720));
  EXPECT_EQ(sr->color, Color(1, 0, 0, 1));
  EXPECT_EQ(value, 10);

  DOFade(sr, 0, 0.5f);
  // Relative turns the goal into an offset: y starts at 2 and ends at 2 + 2 = 4.
  DOLocalMoveY(t, 2, 0.5f).SetRelative();
  Engine::Advance(0.6);
  EXPECT_EQ(sr->color, Color(1, 0, 0, 0));
  EXPECT_EQ(t->localPosition(), Vec3(5, 4, 3));
}

TEST_F(ChainedTween, DelayCapturesTheStartWhenItEnds) {
  GameObject* g = Make({0, 0, 0});
  Tween t = DOMoveX(g->transform(), 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Engine::Advance(0.25);
  EXPECT_EQ(g->transform()->position(), Vec3(0, 0, 0));
  g->transform()->SetPosition({4, 1, 0});  // moved while the tween waits
  // One second has now passed: 0.5 of delay and 0.5 of motion, giving 4 + (10 - 4) * 0.5 = 7.
  Engine::Advance(0.25 + 0.5);
  EXPECT_NEAR(g->transform()->position().x, 7, 0.05f);  // half way from 4, not from 0
  EXPECT_EQ(g->transform()->position().y, 1);
  Engine::Advance(0.55);
  EXPECT_EQ(g->transform()->position(), Vec3(10, 1, 0));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(ChainedTween, LoopsRestartYoyoAndIncrement) {
  // Each pass lasts one second and covers one unit. At 2.5 s an incremental tween has added two
  // whole passes and half of a third. Only Yoyo is probed on whole seconds, as its value does not
  // jump at a turn: 4.0 finds it back at 0, 5.0 at 1.
  struct Case {
    LoopType type;
    int loops;
    double at;
    float expectX;
    bool active;
  } cases[] = {
      {LoopType::Restart, 3, 1.5, 0.5f, true},     {LoopType::Restart, 3, 3.1, 1, false},
      {LoopType::Yoyo, 2, 1.5, 0.5f, true},        {LoopType::Yoyo, 2, 2.1, 0, false},
      {LoopType::Yoyo, -1, 4.0, 0, true},          {LoopType::Yoyo, -1, 5.0, 1, true},
      {LoopType::Incremental, 3, 2.5, 2.5f, true}, {LoopType::Incremental, 3, 3.2, 3, false},
  };
  for (auto& c : cases) {
    // Drops the previous case's tweens. An endless one would otherwise go on calling lambdas that
    // refer to counters already out of scope.
    ProgramStart();
    GameObject* g = Make();
    int steps = 0, completions = 0;
    Tween t = DOMoveX(g->transform(), 1, 1)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completions; });
    Engine::Advance(c.at);
    const std::string what = "loops " + std::to_string(c.loops) + " at " + std::to_string(c.at);
    EXPECT_NEAR(g->transform()->position().x, c.expectX, 0.02f) << what;
    EXPECT_EQ(t.IsActive(), c.active) << what;
    EXPECT_EQ(completions, c.active ? 0 : 1) << what;
    if (!c.active) {
      // The last pass is reported through OnComplete alone, so three loops give two step
      // callbacks.
      EXPECT_EQ(steps, c.loops - 1) << what;
    }
  }
}

TEST_F(ChainedTween, KillPauseAndComplete) {
  GameObject* g = Make();
  Transform* tr = g->transform();
  int completions = 0;
  Tween t = DOMoveX(tr, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Engine::Advance(0.5);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  const float x = tr->position().x;
  Engine::Advance(1);
  EXPECT_EQ(tr->position().x, x);
  t.Play();
  Engine::Advance(0.25);
  // The paused second does not count: 0.25 s at 10 units per second adds 2.5 to the position held.
  EXPECT_NEAR(tr->position().x, x + 2.5f, 0.05f);
  // A plain Kill leaves the object where it is and does not call OnComplete.
  t.Kill();
  Engine::Advance(1);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.IsActive());

  // Completing a tween that still waits out its delay starts it and lands on the end.
  Tween d = DOMoveY(tr, 3, 1).SetDelay(5).OnComplete([&] { ++completions; });
  d.Kill(true);
  EXPECT_EQ(tr->position().y, 3);
  EXPECT_EQ(completions, 1);
  d.Kill(true);  // a dead handle does nothing
  // Setters on a dead handle still chain, but must change nothing.
  d.SetEase(Ease::Linear).SetLoops(3).Pause();
  EXPECT_EQ(completions, 1);

  DOMoveX(tr, 1, 1);
  DOScale(tr, 2, 1).SetLoops(-1, LoopType::Yoyo);
  // The count covers just these two, as the earlier tweens are already dead. Completing the
  // endless yoyo puts it at its far end, scale 2.
  EXPECT_EQ(DOKill(tr, true), 2);
  EXPECT_EQ(tr->position().x, 1);
  EXPECT_EQ(tr->localScale(), Vec3(2, 2, 2));
  EXPECT_FALSE(DOTween::IsTweening(g));
}

TEST_F(ChainedTween, DiesWithItsObjectWithoutCompleting) {
  GameObject* a = Make();
  GameObject* b = Make();
  auto* sr = b->AddComponent<SpriteRenderer>();
  // Both the OnUpdate callback and the setter of the value tween raise updates, so one unchanged
  // number proves that both have stopped.
  int completions = 0, updates = 0;
  Tween ta = DOMoveX(a->transform(), 5, 1).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
  Tween tb = DOFade(sr, 0, 1).OnComplete([&] { ++completions; });
  // A getter and setter name no object, so SetTarget is what ties this tween's life to a.
  Tween tv = DOTween::To([] { return 0.0f; }, [&](float) { ++updates; }, 1, 1).SetTarget(a);
  Engine::Advance(0.2);
  const int before = updates;
  Destroy(a);
  // Destroys just the component; its object b lives on, and the fade must still die.
  Destroy(sr);
  Engine::Advance(2);  // under ASan: nothing touches the freed object or component
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updates, before);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_FALSE(tv.IsActive());
}

TEST_F(ChainedTween, CompletionMayChainTweensAndDestroyObjects) {
  GameObject* g = Make();
  GameObject* other = Make();
  Transform* t = g->transform();
  std::vector<std::string> order;
  // The callback runs while tweens are being stepped, so starting, killing and destroying here
  // must not upset that walk.
  DOMoveX(t, 1, 0.5f).OnComplete([&] {
    order.push_back("first");
    DOKill(other->transform());  // kills a tween the core has not stepped yet this frame
    Destroy(other);
    DOMoveY(t, 1, 0.5f).OnComplete([&] {
      order.push_back("second");
      Destroy(g);
    });
  });
  DOMoveX(other->transform(), 3, 5).OnComplete([&] { order.push_back("other"); });
  Engine::Advance(0.6);
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(t->position().x, 1);
  Engine::Advance(0.6);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(GameObject::Find("T"), nullptr);
  // Waits as long as the killed tween's whole length, so its callback would have fired by now had
  // it survived.
  Engine::Advance(5);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(ChainedTween, AxisTweensShareAnObjectAndMayIgnoreTheTimeScale) {
  GameObject* g = Make();
  DOMoveX(g->transform(), 1, 0.5f).SetUpdate(true);
  DOMoveY(g->transform(), 1, 0.5f);  // must not write back the x it read at its start
  // Lets both tweens start before time is frozen; from then on just the one set to ignore the
  // scale may move.
  Engine::RunFrames(1);
  Time::timeScale = 0;
  Engine::Advance(0.6);
  EXPECT_EQ(g->transform()->position().x, 1);
  EXPECT_LT(g->transform()->position().y, 0.2f);
}

TEST_F(ChainedTween, JumpPunchAndShakeComeDownWhereTheyShould) {
  GameObject* g = Make({0, 0, 0});
  Transform* t = g->transform();
  // Two arcs of height 2 share one second: the first peaks at 0.25 s, where x is 1, and lands at
  // 0.5 s.
  DOJump(t, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
  Engine::Advance(0.25);
  ExpectNear(t->position(), {1, 2, 0}, 0.15f);  // top of the first arc
  Engine::Advance(0.25);
  EXPECT_NEAR(t->position().y, 0, 0.15f);  // touching down between the arcs
  Engine::Advance(0.6);
  EXPECT_EQ(t->position(), Vec3(4, 0, 0));

  GameObject* p = Make();
  p->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
  DOPunchScale(p->transform(), {0.2f, 0.2f, 0}, 0.5f);
  DOShakePosition(p->transform(), 0.5f, {0.3f, 0.3f, 0});
  // These flags stay set once raised, because a single frame may happen to pass through the rest
  // value.
  bool moved = false, scaled = false;
  for (int i = 0; i < 20; ++i) {
    Engine::RunFrames(1);
    moved |= p->transform()->localPosition() != Vec3(0, 0, 0);
    scaled |= p->transform()->localScale().x != 0.4f;
    EXPECT_LE(std::fabs(p->transform()->localPosition().x), 0.3f);
  }
  Engine::Advance(0.5);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(scaled);
  EXPECT_EQ(p->transform()->localScale(), Vec3(0.4f, 0.4f, 0.4f));
  EXPECT_EQ(p->transform()->localPosition(), Vec3(0, 0, 0));
}

TEST_F(ChainedTween, MissingTargetsAndStaleHandlesAreHarmless) {
  // A null target gives a dead handle that still accepts the chained calls; the callback fails the
  // test if it ever runs.
  Tween t = DOMove(nullptr, {1, 1, 0}, 1).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(Log::Contains("DOMove without a target"));
  EXPECT_FALSE(DOColor(nullptr, Color::white(), 1).IsActive());
  EXPECT_EQ(DOKill(static_cast<Transform*>(nullptr)), 0);

  Tween old = DOMoveX(Make()->transform(), 1, 1);
  ProgramStart();  // every tween is dropped with the rest of the program
  Tween fresh = DOMoveX(Make()->transform(), 1, 1);
  EXPECT_FALSE(old.IsActive());
  // A stale handle must not reach the newer tween, even if that one took over its place.
  old.Kill(true);
  EXPECT_TRUE(fresh.IsActive());
}

TEST_F(ChainedTween, FiveHundredAtOnce) {
  std::vector<GameObject*> objs;
  int completions = 0;
  for (int i = 0; i < 500; ++i) {
    GameObject* g = Make({0, static_cast<float>(i), 0});
    objs.push_back(g);
    // Lengths run from 0.5 to 0.9 s, so one Advance of 1.1 ends them all. Where i % 7 is 0 the
    // goal equals the start, and the tween must still complete.
    DOMoveX(g->transform(), static_cast<float>(i % 7), 0.5f + static_cast<float>(i % 5) * 0.1f)
        .SetEase(static_cast<Ease>(i % 31))
        .OnComplete([&] { ++completions; });
  }
  for (int i = 0; i < 500; i += 3) Destroy(objs[static_cast<size_t>(i)]);
  Engine::Advance(1.1);
  // Indices 0, 3, ... 498 were destroyed, 167 in all, which leaves 333 to complete.
  EXPECT_EQ(completions, 500 - 167);
  // Starting at 1 in steps of 3 touches survivors only; the pointers at multiples of 3 are no
  // longer valid.
  for (int i = 1; i < 500; i += 3)
    EXPECT_EQ(objs[static_cast<size_t>(i)]->transform()->position(),
              Vec3(static_cast<float>(i % 7), static_cast<float>(i), 0));
  EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
}

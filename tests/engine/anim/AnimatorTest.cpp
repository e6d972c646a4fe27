/*
 * Drives an Animator through engine frames and checks three outcomes: the state it reports, the
 * values its curves write to a small panel-and-body hierarchy, and the events that reach a probe
 * component on the same object. The fixture builds one popup controller, and tests extend it
 * through the shared ctrl pointer before asking for a state or setting a parameter. Requests such
 * as SetTrigger act when a frame runs, so a RunFrames or Advance call usually sits between request
 * and check. Curve sampling, clip length and pass timing are tested first, without any object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"

using namespace engine;

namespace {

// Receives clip events by name.
class EventProbe : public Behaviour {
  BW_COMPONENT(EventProbe)
 public:
  EventProbe() {
    // Clip events carry a function name as text, so each method is registered under the exact
    // string the clips below use.
    RegisterMethod("MenuOpened", &EventProbe::MenuOpened);
    RegisterMethod("Mark", &EventProbe::Mark);
  }
  void MenuOpened() { ++opened; }
  // Keeps arguments in arrival order, so one comparison checks how many events fired, which ones,
  // and in what sequence.
  void Mark(int v) { marks.push_back(v); }
  int opened = 0;
  std::vector<int> marks;
};

std::shared_ptr<AnimationClip> Clip(const char* name, float len, bool loop) {
  return std::make_shared<AnimationClip>(name, len, loop);
}

// A popup: "Closed" (idle) <-> "Open" on triggers, a looping "Idle" body bob, a hand child.
struct AnimatorFixture : ::testing::Test {
  GameObject* panel = nullptr;
  GameObject* body = nullptr;
  Animator* anim = nullptr;
  EventProbe* probe = nullptr;
  std::shared_ptr<AnimatorController> ctrl = std::make_shared<AnimatorController>();

  void SetUp() override {
    panel = GameObject::Create("Panel");
    body = GameObject::Create("Body", panel);
    body->AddComponent<SpriteRenderer>();
    // The 2 is both the first key of Open's position curve and the value that the Rebind and
    // re-enable tests expect to get back.
    body->transform()->SetLocalPosition({2, 0, 0});
    probe = panel->AddComponent<EventProbe>();

    ctrl->AddTrigger("tOpen");
    ctrl->AddTrigger("tClose");
    ctrl->AddBool("bPointerIn");
    auto closed = Clip("Closed", 0.5f, false);
    // One key holds scale 0 for the whole clip. That differs from the object's own scale of 1, so
    // tests can tell Closed being applied from the original value being restored.
    closed->Curve("Body", AnimProperty::LocalScale, {{0, 0}});
    auto open = Clip("Open", 1.0f, false);
    // Half a second into Open the linear curves give scale 0.5 and x = 2 + (6 - 2) * 0.5 = 4,
    // while alpha has already reached 1 and holds there.
    open->Curve("Body", AnimProperty::LocalScale, {{0, 0}, {1, 1}})
        .Curve("Body", AnimProperty::LocalPositionX, {{0, 2}, {1, 6}})
        .Curve("Body", AnimProperty::ColorA, {{0, 0}, {0.5f, 1}})
        .Event(1.0f, "MenuOpened");
    auto pressed = Clip("Pressed", 0.2f, false);
    // An empty path addresses the Animator's own object, so this curve scales the panel and not
    // the body.
    pressed->Curve("", AnimProperty::LocalScale, {{0, 0.9f}});
    // No call names a default state, yet tests expect Closed at start, after Rebind and on
    // re-enabling. Keep it the first state added.
    ctrl->AddState("Closed", closed);
    ctrl->AddState("Open", open);
    ctrl->AddState("Pressed", pressed);
    ctrl->AddTransition("Closed", "Open").If("tOpen");
    ctrl->AddTransition("Open", "Closed").If("tClose");
    ctrl->AddTransition("Open", "Pressed").If("bPointerIn");
    ctrl->AddTransition("Pressed", "Open").IfNot("bPointerIn");

    anim = panel->AddComponent<Animator>();
    // Tests go on adding states, parameters and transitions to ctrl after this assignment and rely
    // on the Animator seeing them.
    anim->runtimeAnimatorController = ctrl;
  }
  bool In(const char* state) { return anim->GetCurrentAnimatorStateInfo().IsName(state); }
};

}  // namespace

TEST(AnimationCurve, SamplesLinearlyAndHoldsTheEnds) {
  AnimationCurve c{"", AnimProperty::LocalPositionX, {{0, 0}, {1, 10}, {2, 10}, {3, -2}}};
  // An Active curve is stepped: each key's value holds until the next key's time, with no blending
  // between on and off.
  AnimationCurve step{"", AnimProperty::Active, {{0, 1}, {1, 0}, {2, 1}}};
  struct Case { float t, linear, stepped; };
  // The times before 0 and after 3 check that the end keys hold. At 2.5 the linear curve is half
  // way from 10 to -2, which is 4.
  for (Case k : {Case{-1, 0, 1}, {0, 0, 1}, {0.25f, 2.5f, 1}, {1, 10, 0}, {1.5f, 10, 0},
                 {2.5f, 4, 1}, {3, -2, 1}, {9, -2, 1}}) {
    EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.linear) << "t=" << k.t;
    EXPECT_FLOAT_EQ(step.Evaluate(k.t), k.stepped) << "t=" << k.t;
  }
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1), 0);
}

TEST(AnimationClip, LengthFallsBackToLastKeyOrEventAndEventsStaySorted) {
  AnimationClip c("c");
  // Keys and events are added out of order on purpose. The last key is at 0.8 and the last event
  // at 1.2, so with no length given the clip lasts 1.2.
  c.Curve("", AnimProperty::LocalPositionX, {{0.8f, 1}, {0, 0}}).Event(1.2f, "B").Event(0.1f, "A");
  EXPECT_FLOAT_EQ(c.Length(), 1.2f);
  EXPECT_EQ(c.events.front().functionName, "A");
  EXPECT_FLOAT_EQ(c.curves[0].keys.front().time, 0);  // keys sorted on the way in
  // An explicit length wins over the one derived from keys and events.
  c.length = 3;
  EXPECT_FLOAT_EQ(c.Length(), 3);
}

TEST(AnimationClip, TimeInPassGivesFmodsAnswerToTheBit) {
  // Compares bytes because == would treat -0.0 and 0.0 as equal and would never match a NaN with
  // itself.
  auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double lens[] = {1.2f, 0.25, 3, 1e-300, 5e-324, 1e300, inf, nan, -1, 0};
  for (double len : lens) {
    // Clusters around whole multiples of the length, one representable step to either side, where
    // a shortcut is likeliest to part from fmod. Negative, infinite and NaN times follow.
    const double times[] = {0.0, -0.0, len, 2 * len, 3 * len, std::nextafter(len, 0), std::nextafter(len, inf),
                            std::nextafter(2 * len, 0), std::nextafter(2 * len, inf), len / 3, -len, 1e9, -2.5,
                            inf, -inf, nan, 5e-324};
    for (double t : times) EXPECT_TRUE(same(TimeInPass(t, len), std::fmod(t, len))) << t << " in " << len;
  }
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> lenOf(1e-3, 10), passes(0, 4);
  for (int i = 0; i < 50000; ++i) {
    const double len = static_cast<float>(lenOf(rng));  // clip lengths are floats
    const double t = passes(rng) * len;
    ASSERT_TRUE(same(TimeInPass(t, len), std::fmod(t, len))) << t << " in " << len;
  }
}

TEST_F(AnimatorFixture, TriggerTransitionsAndIsConsumed) {
  Engine::RunFrames(3);
  EXPECT_TRUE(In("Closed"));
  EXPECT_FLOAT_EQ(body->transform()->localScale().x, 0);

  anim->SetTrigger("tOpen");
  Engine::RunFrames(1);
  EXPECT_TRUE(In("Open"));
  EXPECT_FALSE(anim->GetBool("tOpen")) << "the transition that used the trigger consumes it";
  // Scale moves 1 per second and x moves 4 per second, so the tolerances 0.05 and 0.2 both allow
  // 0.05 s of timing slack.
  Engine::Advance(0.5);
  EXPECT_NEAR(body->transform()->localScale().x, 0.5f, 0.05f);
  EXPECT_NEAR(body->transform()->localPosition().x, 4.0f, 0.2f);

  // A trigger no transition of the current state uses stays set until one does.
  anim->SetTrigger("tOpen");
  Engine::RunFrames(2);
  EXPECT_TRUE(In("Open"));
  EXPECT_TRUE(anim->GetBool("tOpen"));
  anim->SetTrigger("tClose");
  // The leftover tOpen is already set when Closed is entered, yet Closed is still current after
  // this frame: the second transition waits for the next one.
  Engine::RunFrames(1);
  EXPECT_TRUE(In("Closed"));
  Engine::RunFrames(1);
  EXPECT_TRUE(In("Open")) << "the leftover tOpen fires as soon as Closed is reached";

  anim->ResetTrigger("tOpen");
  anim->SetTrigger("tClose");
  // With no tOpen pending, Closed survives the second frame, unlike the round above.
  Engine::RunFrames(2);
  EXPECT_TRUE(In("Closed"));
}

TEST_F(AnimatorFixture, BoolTransitionsFollowTheValue) {
  anim->Play("Open", 1);
  anim->SetBool("bPointerIn", true);
  Engine::RunFrames(1);
  EXPECT_TRUE(In("Pressed"));
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.9f);
  Engine::RunFrames(5);
  EXPECT_TRUE(In("Pressed")) << "a bool is not consumed";
  anim->SetBool("bPointerIn", false);
  Engine::RunFrames(1);
  EXPECT_TRUE(In("Open"));
}

TEST_F(AnimatorFixture, ExitTimeWaitsForTheNormalisedTime) {
  // No condition is attached, so the exit time alone triggers this transition: 0.6 s into the
  // one-second clip is too early, 0.8 s is past 0.75.
  ctrl->AddTransition("Open", "Closed").ExitTime(0.75f);
  anim->Play("Open");
  Engine::Advance(0.6);
  EXPECT_TRUE(In("Open"));
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 0.02f);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().length, 1.0f);
  Engine::Advance(0.2);
  EXPECT_TRUE(In("Closed"));
}

TEST_F(AnimatorFixture, AnyStateTransitionBeatsStateTransitionsAndDoesNotReenterItself) {
  auto hideClip = Clip("Hide", 1.0f, false);
  hideClip->Event(0.0f, "Mark", 7);
  ctrl->AddTrigger("Hide");
  ctrl->AddState("Hide", hideClip);
  // The trigger and the state share the name Hide; one is looked up as a parameter, the other as a
  // state.
  ctrl->AddAnyStateTransition("Hide").If("Hide");
  anim->Play("Open", 0.5f);
  anim->SetTrigger("Hide");
  anim->SetTrigger("tClose");  // the state's own transition loses to the any-state one
  Engine::RunFrames(1);
  EXPECT_TRUE(In("Hide"));
  Engine::RunFrames(1);
  EXPECT_EQ(probe->marks, std::vector<int>{7}) << "an event at time 0 fires on entry, with its argument";
  // The any-state transition now points at the state already playing. Taking it would reset the
  // normalised time and record a second 7.
  anim->SetTrigger("Hide");
  Engine::Advance(0.5);
  EXPECT_TRUE(In("Hide"));
  EXPECT_GT(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f) << "no restart from itself";
  EXPECT_EQ(probe->marks.size(), 1u);
}

TEST_F(AnimatorFixture, IntAndFloatConditions) {
  ctrl->AddInt("step", 0);
  ctrl->AddFloat("speed", 0);
  struct Case { AnimatorConditionMode mode; bool isInt; float threshold; float value; bool fires; };
  const Case cases[] = {
      {AnimatorConditionMode::Greater, true, 2, 2, false}, {AnimatorConditionMode::Greater, true, 2, 3, true},
      {AnimatorConditionMode::Less, false, 0.5f, 0.5f, false}, {AnimatorConditionMode::Less, false, 0.5f, 0.1f, true},
      {AnimatorConditionMode::Equals, true, 4, 4, true}, {AnimatorConditionMode::Equals, true, 4, 5, false},
      {AnimatorConditionMode::NotEqual, false, 1, 1, false}, {AnimatorConditionMode::NotEqual, false, 1, 2, true},
  };
  for (const Case& k : cases) {
    // Each case gets its own copy. Piled onto one controller, the "speed less than 0.5" transition
    // would also fire in the later "step equals 5" case, where speed is back at 0.
    auto c = std::make_shared<AnimatorController>(*ctrl);
    c->AddTransition("Closed", "Open").Add(k.mode, k.isInt ? "step" : "speed", k.threshold);
    anim->runtimeAnimatorController = c;
    // Must come before the value is set, because Rebind returns parameters to their defaults as
    // well as going back to Closed.
    anim->Rebind();
    if (k.isInt) anim->SetInteger("step", static_cast<int>(k.value));
    else anim->SetFloat("speed", k.value);
    Engine::RunFrames(1);
    EXPECT_EQ(In("Open"), k.fires) << "mode " << static_cast<int>(k.mode) << " value " << k.value;
  }
}

TEST_F(AnimatorFixture, EventsFireOncePerPassIncludingTheEnd) {
  auto loop = Clip("Loop", 1.0f, true);
  loop->Event(0.5f, "Mark", 1).Event(1.0f, "Mark", 2);
  ctrl->AddState("Loop", loop);
  anim->Play("Open");
  // Open lasts one second, so the clip sits at its end for about two more seconds without
  // repeating the event.
  Engine::Advance(3.0);
  EXPECT_EQ(probe->opened, 1) << "a non-looping clip's end event fires once, however long it sits there";

  anim->Play("Loop");
  // Marks fall at 0.5, 1, 1.5, 2 and 2.5 s, giving 1, 2, 1, 2, 1.
  Engine::Advance(2.6);
  EXPECT_EQ(probe->marks, (std::vector<int>{1, 2, 1, 2, 1}));

  // One long frame across several passes still fires each pass once, in order.
  probe->marks.clear();
  // Play on the current state restarts it from zero. Continuing from about 2.6 s would instead
  // give 2, 1, 2, 1 for the same step.
  anim->Play("Loop");
  anim->Step(2.25f);
  EXPECT_EQ(probe->marks, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(AnimatorFixture, PlayJumpsToAStateAtANormalisedTime) {
  anim->Play("Base Layer.Open", 0.5f);
  // Play takes effect at once, before any frame, and accepts the layer name as a prefix.
  EXPECT_TRUE(In("Open"));
  EXPECT_TRUE(anim->HasState("Open"));
  EXPECT_FALSE(anim->HasState("Nope"));
  Engine::RunFrames(1);
  EXPECT_NEAR(body->transform()->localScale().x, 0.5f, 0.03f);

  // Starts the count from an empty log. Nope, Missing and the mistyped bPointerIn give one warning
  // each, and the repeated calls add none.
  Log::Clear();
  anim->Play("Nope");
  anim->Play("Nope");
  anim->SetBool("Missing", true);
  anim->SetBool("Missing", true);
  anim->SetInteger("bPointerIn", 1);  // wrong type
  EXPECT_TRUE(In("Open")) << "an unknown state changes nothing";
  EXPECT_FALSE(anim->GetBool("Missing"));
  EXPECT_FALSE(anim->GetBool("bPointerIn"));
  int warnings = 0;
  for (const LogLine& l : Log::Captured()) warnings += l.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 3) << "one warning per unknown name";
}

TEST_F(AnimatorFixture, RebindRestoresTheBoundValuesAndTheDefaultState) {
  // Set before the first evaluation so that 0.8 is the alpha the Animator captures; Open's alpha
  // curve then overwrites it.
  body->GetComponent<SpriteRenderer>()->color.a = 0.8f;
  anim->SetTrigger("tOpen");
  Engine::Advance(0.4);
  ASSERT_TRUE(In("Open"));
  // Proves the curve really moved the body, since otherwise the restore check below would pass
  // without showing anything.
  ASSERT_NE(body->transform()->localPosition().x, 2.0f);
  anim->SetBool("bPointerIn", true);

  anim->Rebind();
  EXPECT_TRUE(In("Closed"));
  EXPECT_FALSE(anim->GetBool("bPointerIn")) << "parameters go back to their defaults";
  EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 2.0f);
  // Scale is 1 and not Closed's 0, so Rebind puts the captured values back without applying the
  // default state yet.
  EXPECT_FLOAT_EQ(body->transform()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(body->GetComponent<SpriteRenderer>()->color.a, 0.8f);

  // The captured values are the first ones, not those at the last Rebind.
  Engine::RunFrames(1);
  // The frame before this wrote Closed's scale of 0. Capturing again here would make 0 the
  // restored value.
  anim->Rebind();
  EXPECT_FLOAT_EQ(body->transform()->localScale().x, 1.0f);
}

TEST_F(AnimatorFixture, DisabledOrInactiveAnimatorDoesNotEvaluateAndRestartsWhenBack) {
  anim->Play("Open");
  Engine::Advance(0.25);
  const float x = body->transform()->localPosition().x;
  anim->SetEnabled(false);
  Engine::Advance(0.5);
  EXPECT_FLOAT_EQ(body->transform()->localPosition().x, x);
  EXPECT_EQ(probe->opened, 0);

  anim->SetEnabled(true);
  EXPECT_TRUE(In("Closed")) << "re-enabling starts from the default state";
  EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 2.0f);

  anim->Play("Open");
  Engine::RunFrames(2);
  panel->SetActive(false);
  // Two seconds is well past Open's end event, so a count still at zero shows that time did not
  // run while inactive.
  Engine::Advance(2);
  EXPECT_EQ(probe->opened, 0);
  panel->SetActive(true);
  EXPECT_TRUE(In("Closed"));

  anim->keepStateOnDisable = true;
  anim->Play("Open", 0.5f);
  panel->SetActive(false);
  // No frame runs between the two calls, so the time must match almost exactly; only
  // keepStateOnDisable separates this from the restart above.
  panel->SetActive(true);
  EXPECT_TRUE(In("Open"));
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorFixture, ActiveCurveAndMissingChildren) {
  GameObject* icon = GameObject::Create("Icon", body);
  auto blink = Clip("Blink", 1.0f, true);
  // Body/Gone names no existing child; its curve must not stop the others from working.
  blink->Curve("Body/Icon", AnimProperty::Active, {{0, 1}, {0.5f, 0}})
      .Curve("Body/Gone", AnimProperty::LocalPositionY, {{0, 3}})
      .Curve("Body/Icon", AnimProperty::ColorA, {{0, 0.5f}})  // no Renderable: skipped
      .Curve("", AnimProperty::LocalRotationZ, {{0, 0}, {1, 90}});
  ctrl->AddState("Blink", blink);
  anim->Play("Blink");
  // The three checks fall at 0.25, 0.75 and 1.25 s: on, off after the key at 0.5, then on again in
  // the second pass. The rotation at 0.75 s is 0.75 * 90 = 67.5 degrees.
  Engine::Advance(0.25);
  EXPECT_TRUE(icon->activeSelf());
  Engine::Advance(0.5);
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_NEAR(panel->transform()->localEulerAngles().z, 67.5f, 2.0f);
  Engine::Advance(0.5);
  EXPECT_TRUE(icon->activeSelf()) << "a looping clip switches it back on the next pass";
}

TEST_F(AnimatorFixture, ClonedAnimatorDrivesItsOwnChildren) {
  anim->Play("Open");
  Engine::RunFrames(1);  // binds the original
  // Cloning after the original has bound its targets is the point: a copy that kept those bindings
  // would move the original's body.
  GameObject* copy = Instantiate(panel);
  Animator* a2 = copy->GetComponent<Animator>();
  ASSERT_NE(a2, nullptr);
  a2->Play("Open", 0.5f);
  // With the original stopped, only the clone could still change the original's body, so an
  // unchanged scale proves the two are separate.
  anim->SetEnabled(false);
  const float before = body->transform()->localScale().x;
  Engine::RunFrames(1);
  EXPECT_NEAR(copy->FindChild("Body")->transform()->localScale().x, 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(body->transform()->localScale().x, before);
}

TEST(Animator, WithoutControllerWarnsOnceAndDoesNothing) {
  GameObject* g = GameObject::Create("Bare");
  Animator* a = g->AddComponent<Animator>();
  Log::Clear();
  a->SetTrigger("tOpen");
  a->Play("Open");
  Engine::RunFrames(2);
  // SetTrigger, Play and two frames all run without a controller, but together they log a single
  // warning.
  EXPECT_EQ(Log::Count("Animator on 'Bare': has no controller"), 1);
  EXPECT_FALSE(a->GetCurrentAnimatorStateInfo().IsName("Open"));
}

/*
 * Drives iTween requests built with iTween::Hash through the engine and checks what they do to
 * transforms, colours and callbacks. A test creates objects, starts tweens, moves time on with
 * Engine::Advance or RunFrames, then reads the objects, iTween::Count or the log. Nothing moves
 * until the engine advances, so the order of requests and advances is part of each case. Waits
 * usually run about 0.05 s past the nominal end, so the last frame has surely passed before exact
 * end values are compared.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/tween/iTween.h"

using namespace engine;

namespace {

// Records the callbacks that tweens send by name. The constructor registers each method under the
// string that the requests pass as "oncomplete" or "onupdate".
class Receiver : public Behaviour {
  BW_COMPONENT(Receiver)
 public:
  Receiver() {
    RegisterMethod("Done", &Receiver::Done);
    RegisterMethod("GotInt", &Receiver::GotInt);
    RegisterMethod("GotFloat", &Receiver::GotFloat);
  }
  std::vector<std::string> calls;
  int lastInt = 0;
  std::vector<float> floats;
  // Optional hook run by Done after the call is recorded; it lets a test start or destroy things
  // from inside a completion.
  std::function<void()> onDone;
  void Done() {
    calls.push_back("Done@" + gameObject()->name);
    if (onDone) onDone();
  }
  void GotInt(int v) {
    calls.push_back("GotInt");
    lastInt = v;
  }
  // Kept out of calls, since updates arrive many times per tween and would drown the completions
  // counted there.
  void GotFloat(float v) { floats.push_back(v); }
};

struct HashTween : ::testing::Test {
  // The tests provoke warnings on purpose; echo is off, yet Log::Contains can still find them.
  void SetUp() override { Log::SetEcho(false); }
  GameObject* Make(const char* name = "T", Vec3 p = {}) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetLocalPosition(p);
    return g;
  }
};

}  // namespace

// The target receives GotInt with the parameter 7, while the Receiver on the tweened object itself
// must stay silent.
TEST_F(HashTween, MoveToGivenAxesSnapsAndSendsTheCompletionToItsTarget) {
  GameObject* g = Make("Arrow", {1, 2, 3});
  GameObject* anim = Make("Anim");
  auto* rx = anim->AddComponent<Receiver>();
  auto* own = g->AddComponent<Receiver>();
  iTween::MoveTo(g, iTween::Hash("x", -1.55f, "time", 2, "easetype", "easeInOutBounce", "oncomplete", "GotInt",
                                 "oncompletetarget", anim, "oncompleteparams", 7));
  Engine::Advance(1.0);
  EXPECT_EQ(g->transform()->position().y, 2);  // keeps the axes it was not given
  g->transform()->SetPosition({g->transform()->position().x, 5, 3});  // another mover
  Engine::Advance(1.05);
  // Exact equality: x has snapped to its end value, and y is the 5 set from outside, so the tween
  // writes only the axis it was given.
  EXPECT_EQ(g->transform()->position(), Vec3(-1.55f, 5, 3));
  EXPECT_EQ(rx->calls, (std::vector<std::string>{"GotInt"}));
  EXPECT_EQ(rx->lastInt, 7);
  EXPECT_TRUE(own->calls.empty());
  EXPECT_EQ(iTween::Count(g), 0);

  // Without a target the tweened object receives it; an empty name sends nothing.
  iTween::ScaleTo(g, iTween::Hash("y", 1.5f, "time", 0.2f, "oncomplete", "Done"));
  iTween::RotateTo(anim, iTween::Hash("z", 10, "time", 0.2f, "oncomplete", ""));
  Engine::Advance(0.3);
  EXPECT_EQ(own->calls, (std::vector<std::string>{"Done@Arrow"}));
  EXPECT_EQ(g->transform()->localScale(), Vec3(1, 1.5f, 1));
  EXPECT_EQ(anim->transform()->eulerAngles(), Vec3(0, 0, 10));
  EXPECT_EQ(rx->calls.size(), 1u);
}

// Each request runs for 2 s towards x = 4 and is sampled after 1 s, so linear ones stand at 2. The
// delayed one has not moved yet, and the unknown curve falls back to OutExpo: 4 * 0.96875 = 3.875.
TEST_F(HashTween, KeysIgnoreCaseAndTakeWholeNumbers) {
  struct Case {
    TweenArgs args;
    float halfX;
  } cases[] = {
      {iTween::Hash("X", 4, "TIME", 2, "EaseType", "linear"), 2},
      {iTween::Hash("x", 4.0, "time", 2L, "easeType", Ease::Linear), 2},
      {iTween::Hash("position", Vec3{4, 0, 0}, "Time", 2.0f, "easetype", iTween::EaseType::Linear), 2},
      {iTween::Hash("x", 4, "speed", 2, "easetype", "linear"), 2},  // 4 units at 2 per second
      {iTween::Hash("x", 4, "time", 2, "easetype", "linear", "Delay", 1), 0},
      {iTween::Hash("x", 4, "time", 2, "easetype", "no-such-curve"), 4 * EaseEval(Ease::OutExpo, 0.5f)},
  };
  int i = 0;
  for (auto& c : cases) {
    // Called ahead of each case so that no case builds on the objects of the one before; echo is
    // then switched off again.
    ProgramStart();
    Log::SetEcho(false);
    GameObject* g = Make();
    iTween::MoveTo(g, c.args);
    Engine::Advance(1.0);
    // At 2 units per second one frame of 1/60 s covers 0.033, so the tolerance of 0.02 catches a
    // tween that is a single frame off.
    EXPECT_NEAR(g->transform()->position().x, c.halfX, 0.02f) << "case " << i;
    // Brings the total to 3.1 s, enough for the delayed case with its 1 s wait and 2 s run.
    Engine::Advance(2.1);
    EXPECT_EQ(g->transform()->position().x, 4) << "case " << i;
    ++i;
  }
  // The last case causes this warning, so it is still in the log whatever ProgramStart does to
  // earlier entries.
  EXPECT_TRUE(Log::Contains("unknown ease type \"no-such-curve\""));
}

// One bad entry must not cost the whole request: x is still tweened, with the default standing in
// for the rejected time.
TEST_F(HashTween, BadKeysAndValuesWarnAndTheRestRuns) {
  GameObject* g = Make();
  iTween::MoveTo(g, iTween::Hash("x", 1, "colour", 3, "orienttopath", true, "time", "soon", "islocal", 2.5f));
  EXPECT_TRUE(Log::Contains("iTween.MoveTo: unknown key \"colour\" ignored"));
  EXPECT_TRUE(Log::Contains("\"orienttopath\" is not supported"));
  EXPECT_TRUE(Log::Contains("key \"time\" expects a number"));
  EXPECT_TRUE(Log::Contains("key \"islocal\" expects true or false"));
  Engine::Advance(1.05);  // default time 1 s
  EXPECT_EQ(g->transform()->position().x, 1);

  iTween::MoveTo(nullptr, iTween::Hash("x", 1));
  EXPECT_TRUE(Log::Contains("iTween.MoveTo: no target object"));
  iTween::MoveTo(g, iTween::Hash("path", "nowhere"));
  EXPECT_TRUE(Log::Contains("no path named \"nowhere\""));
  iTween::ValueTo(g, iTween::Hash("to", 1));
  EXPECT_TRUE(Log::Contains("needs \"from\" and \"to\""));
  // The first move has finished and none of the three refused requests has left a tween behind.
  EXPECT_EQ(iTween::Count(g), 0);
}

// A completion is sent at the end of each cycle, and for pingPong each leg counts as one. At 5.0 s
// the fifth leg has just ended, an odd one, so x is 1 with five completions.
TEST_F(HashTween, LoopAndPingPongPositionsAfterCycles) {
  struct Case {
    const char* loop;
    double at;
    float x;
    int completions;
  } cases[] = {
      {"loop", 2.5, 0.5f, 2},     {"loop", 3.0, 0.0f, 3},  // restarted as the third cycle ended
      {"pingPong", 1.0, 1, 1},    {"pingPong", 2.0, 0, 2},    {"pingPong", 2.5, 0.5f, 2},
      {"PINGPONG", 5.0, 1, 5},    {"none", 3.0, 1, 1},
  };
  for (auto& c : cases) {
    ProgramStart();
    Log::SetEcho(false);
    GameObject* g = Make();
    auto* rx = g->AddComponent<Receiver>();
    iTween::MoveTo(g, iTween::Hash("x", 1, "time", 1, "easetype", "linear", "looptype", c.loop, "oncomplete", "Done"));
    Engine::Advance(c.at);
    // Names both the loop type and the time, since several rows share a loop type.
    const std::string what = std::string(c.loop) + " at " + std::to_string(c.at);
    EXPECT_NEAR(g->transform()->position().x, c.x, 0.02f) << what;
    EXPECT_EQ(static_cast<int>(rx->calls.size()), c.completions) << what;
  }
}

// Angles are not reduced to one turn: -1080 degrees at 45 per second means 24 s of turning, and
// halfway the local angle reads -540.
TEST_F(HashTween, SpeedRotationsTurnTheWholeWay) {
  GameObject* g = Make();
  iTween::RotateTo(g, iTween::Hash("z", -1080, "speed", 45, "easetype", "linear", "looptype", "loop"));
  Engine::Advance(12);
  EXPECT_NEAR(g->transform()->localEulerAngles().z, -540, 0.5f);  // three turns take 24 s
  // The first 12 s finish the cycle, the other 6 s give 6 * -45 = -270 in the next one.
  Engine::Advance(12 + 6);
  EXPECT_NEAR(g->transform()->localEulerAngles().z, -270, 0.5f);  // restarted from 0

  // World angles under a turned parent: from -5 (read as 355 when wrapped) to 5 is 10 degrees.
  GameObject* head = Make("Head");
  head->transform()->SetLocalEulerAngles({0, 0, 20});
  GameObject* n = GameObject::Create("Needle", head);
  // The world angle is now 20 - 25 = -5. The target of 5 in world terms is a local angle of 5 - 20
  // = -15, so the local angle must pass -20 halfway.
  n->transform()->Rotate({0, 0, -25});
  iTween::RotateTo(n, iTween::Hash("z", 5, "time", 0.7f, "easetype", "linear", "looptype", "pingPong"));
  Engine::Advance(0.35);
  EXPECT_NEAR(n->transform()->localEulerAngles().z, -20, 0.3f);
  Engine::Advance(0.35);
  EXPECT_NEAR(n->transform()->localEulerAngles().z, -15, 0.01f);
  // One more leg of the ping-pong brings the needle back to its starting angle.
  Engine::Advance(0.7);
  EXPECT_NEAR(n->transform()->localEulerAngles().z, -25, 0.01f);
}

// MoveBy adds (1 + 2 = 3), ScaleBy multiplies (2 * 0.5, 2 * 2, 2 * 1) and RotateBy counts turns
// (0.5 is 180 degrees). All three run at once on one object, as they are of different kinds.
TEST_F(HashTween, RelativeAndFromRequests) {
  GameObject* g = Make("T", {1, 1, 0});
  g->transform()->SetLocalScale({2, 2, 2});
  iTween::MoveBy(g, iTween::Hash("x", 2, "time", 0.5f));
  iTween::ScaleBy(g, iTween::Hash("amount", Vec3{0.5f, 2, 1}, "time", 0.5f));
  iTween::RotateBy(g, iTween::Hash("z", 0.5f, "time", 0.5f));  // whole turns
  Engine::Advance(0.55);
  EXPECT_EQ(g->transform()->position(), Vec3(3, 1, 0));
  EXPECT_EQ(g->transform()->localScale(), Vec3(1, 4, 2));
  EXPECT_EQ(g->transform()->localEulerAngles(), Vec3(0, 0, 180));

  // A From request with a delay reads where the object is when the delay ends.
  iTween::ScaleFrom(g, iTween::Hash("x", 0.7f, "y", 0.7f, "time", 1, "delay", 0.5f, "easetype", "linear"));
  // Set during the delay, so 3 and not the earlier scale must become the value the tween returns
  // to.
  g->transform()->SetLocalScale({3, 3, 3});
  // One frame beyond the delay: x has jumped to 0.7 and grown by about 2.3 / 60 = 0.04, within the
  // tolerance. The z axis was not given and stays at 3.
  Engine::Advance(0.5 + 1.0 / 60);
  EXPECT_NEAR(g->transform()->localScale().x, 0.7f, 0.05f);
  EXPECT_EQ(g->transform()->localScale().z, 3);
  Engine::Advance(1.05);
  EXPECT_EQ(g->transform()->localScale(), Vec3(3, 3, 3));
}

// Replacement happens when the new tween starts, not when it is requested, and the replaced one
// ends without sending its completion.
TEST_F(HashTween, ANewTweenOfTheSameKindReplacesTheRunningOne) {
  GameObject* g = Make();
  auto* rx = g->AddComponent<Receiver>();
  iTween::MoveTo(g, iTween::Hash("x", 10, "time", 1, "oncomplete", "Done"));
  iTween::ScaleTo(g, iTween::Hash("x", 2, "time", 1));
  Engine::Advance(0.5);
  iTween::MoveTo(g, iTween::Hash("y", 3, "time", 1, "delay", 0.2f));
  Engine::Advance(0.1);
  EXPECT_EQ(iTween::Count(g, "move"), 2);  // the new one still waits: the old one runs
  Engine::Advance(0.2);
  EXPECT_EQ(iTween::Count(g, "move"), 1);
  EXPECT_EQ(iTween::Count(g, "scale"), 1);
  // Where the old move was cut off. The new one drives only y, so x has to keep this value to the
  // end.
  const float x = g->transform()->position().x;
  Engine::Advance(1.5);
  EXPECT_EQ(g->transform()->position(), Vec3(x, 3, 0));  // the first never finished
  EXPECT_EQ(g->transform()->localScale().x, 2);
  EXPECT_TRUE(rx->calls.empty());
}

// Expected positions follow from the time each tween has really run: claw loses the second it is
// paused, other loses the second it is inactive.
TEST_F(HashTween, PauseResumeStopAndInactiveObjects) {
  GameObject* claw = Make("Claw");
  GameObject* other = Make("Other");
  iTween::MoveTo(claw, iTween::Hash("y", -4, "time", 2, "easetype", "linear"));
  iTween::RotateTo(claw, iTween::Hash("z", 30, "time", 2, "easetype", "linear"));
  iTween::MoveTo(other, iTween::Hash("x", 1, "time", 4, "easetype", "linear"));
  Engine::Advance(0.5);
  iTween::Pause(claw);
  const Vec3 p = claw->transform()->position();
  Engine::Advance(1);
  EXPECT_EQ(claw->transform()->position(), p);
  // Pausing claw does not touch other, which has run 1.5 of 4 s: 0.375.
  EXPECT_NEAR(other->transform()->position().x, 0.375f, 0.01f);
  iTween::Resume(claw);
  Engine::Advance(0.5);
  // 0.5 s before the pause and 0.5 s after it make half of the 2 s move, so y is -2.
  EXPECT_NEAR(claw->transform()->position().y, -2, 0.05f);

  iTween::Stop(claw, "rotate");
  EXPECT_EQ(iTween::Count(claw), 1);
  other->SetActive(false);  // holds still while inactive
  Engine::Advance(1);
  EXPECT_NEAR(other->transform()->position().x, 0.5f, 0.01f);
  other->SetActive(true);
  // Other still had half of its 4 s to go, so 2 s and a margin bring it to the end.
  Engine::Advance(2.05);
  EXPECT_EQ(other->transform()->position().x, 1);
  iTween::Stop(claw);
  // Without an object, Count covers the tweens of all objects. The move of claw ran out during the
  // last waits.
  EXPECT_EQ(iTween::Count(), 0);
}

// Covers two ways to lose an object in mid-tween: the tweened one, whose tweens vanish, and the
// receiver of a completion, where the tween still finishes and only the message is dropped with a
// warning.
TEST_F(HashTween, DestroyedObjectsAndReceiversAreSkipped) {
  GameObject* g = Make("Balloon");
  GameObject* recv = Make("Recv");
  recv->AddComponent<Receiver>();
  auto* self = g->AddComponent<Receiver>();
  iTween::MoveTo(g, iTween::Hash("y", 15, "time", 1, "oncomplete", "Done"));
  iTween::ColorTo(g, iTween::Hash("a", 0, "time", 1));
  GameObject* h = Make("Head");
  iTween::ScaleTo(h, iTween::Hash("x", 2, "time", 0.5f, "oncomplete", "Done", "oncompletetarget", recv));
  Engine::Advance(0.2);
  Destroy(g);
  Destroy(recv);
  Engine::Advance(1.0);  // under ASan: no step touches the freed objects
  EXPECT_EQ(GameObject::Find("Balloon"), nullptr);
  EXPECT_TRUE(Log::Contains("the receiver of \"Done\" is gone"));
  EXPECT_EQ(h->transform()->localScale().x, 2);
  EXPECT_EQ(iTween::Count(), 0);
  (void)self;
}

// Starting a move from the completion of a move must not cancel the new one, although both are of
// the same kind.
TEST_F(HashTween, CompletionChainsTheNextStep) {
  // Like a logo animation: each step's completion starts the next on the same object.
  GameObject* g = Make("Logo");
  auto* rx = g->AddComponent<Receiver>();
  int step = 0;
  float xAtFirst = 0;
  // Captures locals by reference, which is fine as long as the engine advances only within this
  // test.
  rx->onDone = [&] {
    ++step;
    // Read before the next move is requested: a value of 1 shows that the object is already at its
    // end position when the completion is sent.
    if (step == 1) xAtFirst = g->transform()->position().x;
    if (step == 1) iTween::MoveTo(g, iTween::Hash("x", 2, "time", 0.5f, "oncomplete", "Done"));
    // The second completion destroys the very object whose tween is sending it.
    if (step == 2) Destroy(g);
  };
  iTween::MoveTo(g, iTween::Hash("x", 1, "time", 0.5f, "oncomplete", "Done"));
  Engine::Advance(0.55);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(xAtFirst, 1);
  Engine::Advance(0.6);
  EXPECT_EQ(step, 2);
  EXPECT_EQ(GameObject::Find("Logo"), nullptr);
}

// A path may be a name or a list of points. Names are looked up without regard to case, both among
// registered paths ("Box0" as "box0") and in iTweenPath components ("box1" as "BOX1").
TEST_F(HashTween, PathsByListRegistryAndComponent) {
  GameObject* star = Make("Star");
  iTweenPath::Register("Box0", {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  GameObject* holder = Make("Paths");
  auto* comp = holder->AddComponent<iTweenPath>();
  comp->pathName = "box1";
  comp->nodes = {{-1, 0, 0}, {-2, -2, 0}};
  struct Case {
    std::any path;
    Vec3 end;
  } cases[] = {
      {std::string("box0"), {0, 1, 0}},
      {std::string("BOX1"), {-2, -2, 0}},
      {std::vector<Vec3>{{3, 3, 0}, {4, 0, 0}}, {4, 0, 0}},
  };
  for (auto& c : cases) {
    // Built with Add instead of Hash because the path is held in a std::any, whose type differs
    // from row to row.
    TweenArgs args;
    args.Add("path", c.path).Add("time", 1).Add("easetype", "linear");
    iTween::MoveTo(star, args);
    Engine::Advance(0.5);
    // The star is still under way at half time, so a jump straight to the end would fail here.
    EXPECT_NE(star->transform()->position(), c.end);
    Engine::Advance(0.55);
    EXPECT_EQ(star->transform()->position(), c.end);
  }
  // Through the middle node of the registered path at a third of the way... roughly.
  star->transform()->SetPosition({0, 0, 0});
  iTween::MoveTo(star, iTween::Hash("path", "box0", "time", 3, "easetype", "linear", "movetopath", false));
  EXPECT_EQ(star->transform()->position(), Vec3(0, 0, 0));  // jumps to the first node at its start
  Engine::Advance(1.0 / 60);
  EXPECT_NEAR(star->transform()->position().x, 1, 0.05f);
  // Half of the 3 s has now passed. The path is symmetric about its middle node, so the star is at
  // (1, 1).
  Engine::Advance(1.5 - 1.0 / 60);
  EXPECT_NEAR(star->transform()->position().x, 1, 0.05f);
  EXPECT_NEAR(star->transform()->position().y, 1, 0.05f);
}

// Colour tweens change only the channels given. The fade waits 0.6 s, so the 0.5 s colour tween is
// over before it starts.
TEST_F(HashTween, ColourValuePunchAndShake) {
  GameObject* g = Make("Heart");
  auto* sr = g->AddComponent<SpriteRenderer>();
  GameObject* kid = GameObject::Create("Kid", g);
  auto* ksr = kid->AddComponent<SpriteRenderer>();
  ksr->color = Color(0, 0, 1, 1);
  iTween::ColorTo(g, iTween::Hash("r", 0, "time", 0.5f));
  iTween::FadeTo(kid, iTween::Hash("alpha", 0.25f, "time", 0.5f, "delay", 0.6f));
  Engine::Advance(0.55);
  EXPECT_EQ(sr->color, Color(0, 1, 1, 1));
  EXPECT_EQ(ksr->color, Color(0, 0, 1, 1));  // red was already 0
  Engine::Advance(1.2);
  EXPECT_EQ(ksr->color, Color(0, 0, 1, 0.25f));

  auto* rx = g->AddComponent<Receiver>();
  std::vector<float> seen;
  // Two value tweens run on one object without replacing each other; one reports to a lambda, the
  // other to a method by name.
  iTween::ValueTo(g, iTween::Hash("from", 0, "to", 100, "time", 0.5f, "onupdate", [&](float v) { seen.push_back(v); }));
  iTween::ValueTo(g, iTween::Hash("from", 5, "to", 1, "time", 0.5f, "onupdate", "GotFloat"));
  Engine::Advance(0.55);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 100);
  // From 0 to 100 the reported values may only rise, so no step goes back or arrives out of order.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  ASSERT_FALSE(rx->floats.empty());
  EXPECT_EQ(rx->floats.back(), 1);

  g->transform()->SetLocalScale({0.4f, 0.4f, 1});
  // Punch and shake offset the object around its resting value and must hand that value back
  // exactly, which the last checks confirm.
  iTween::PunchScale(g, Vec3{0.3f, 0.3f, 0}, 0.5f);
  iTween::ShakePosition(kid, iTween::Hash("x", 0.2f, "time", 0.5f, "islocal", true));
  bool punched = false, shook = false;
  // 15 frames are 0.25 s, half of both effects. The flags collect over the frames because a single
  // frame may happen to sit near the resting value.
  for (int i = 0; i < 15; ++i) {
    Engine::RunFrames(1);
    punched |= g->transform()->localScale().x > 0.45f;
    shook |= kid->transform()->localPosition().x != 0;
    // The given amount bounds the shake in both directions, and the axis that was not given never
    // moves.
    EXPECT_LE(std::fabs(kid->transform()->localPosition().x), 0.2f);
    EXPECT_EQ(kid->transform()->localPosition().y, 0);
  }
  Engine::Advance(0.5);
  EXPECT_TRUE(punched);
  EXPECT_TRUE(shook);
  EXPECT_EQ(g->transform()->localScale(), Vec3(0.4f, 0.4f, 1));
  EXPECT_EQ(kid->transform()->localPosition(), Vec3(0, 0, 0));
}

// Half the objects move once, the other half go back and forth without end. Some have i % 9 == 0
// and travel no distance, but they count as running too.
TEST_F(HashTween, FiveHundredRequestsAtOnce) {
  std::vector<GameObject*> objs;
  for (int i = 0; i < 500; ++i) {
    GameObject* g = Make("N", {0, static_cast<float>(i), 0});
    objs.push_back(g);
    const char* loop = i % 2 ? "pingPong" : "none";
    iTween::MoveTo(g, iTween::Hash("x", i % 9, "time", 1, "looptype", loop, "easetype", "easeOutSine"));
  }
  EXPECT_EQ(iTween::Count(), 500);
  Engine::Advance(2.0);
  for (int i = 0; i < 500; ++i)
    EXPECT_NEAR(objs[static_cast<size_t>(i)]->transform()->position().x, i % 2 ? 0.0f : static_cast<float>(i % 9),
                0.01f)
        << i;
  // After 2 s the 250 single moves have ended, while the 250 ping-pong ones have finished two legs
  // and go on.
  EXPECT_EQ(iTween::Count(), 250);
}

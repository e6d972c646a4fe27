// Dragging through the one finger-following component, the way the game's input path
// delivers it: the grab offset, the bounds while held and once let go, keeping on screen,
// a release far from the thing, and a thing that may not or can no longer be taken.
#include <optional>

#include "ToolsFixture.h"
#include "engine/physics/Collider2D.h"
#include "game/kit/FingerDrag.h"
#include "game/wash/tools/WashToolKit.h"

namespace toolstest {
namespace {

// A tool that only counts what it is told.
class Probe : public Behaviour, public FingerDrag::Tool {
  BW_COMPONENT(Probe)
 public:
  bool busy = false;
  int takes = 0, scrubs = 0, letGos = 0;
  std::optional<Vec3> settle;
  bool OnTake(FingerDrag&) override {
    ++takes;
    return !busy;
  }
  void OnScrub(FingerDrag&, Vec3) override { ++scrubs; }
  void OnLetGo(FingerDrag&, std::optional<Vec3> s) override {
    ++letGos;
    settle = s;
  }
};

class FingerDragTest : public ToolsTest {
 protected:
  // A 2 x 2 thing at (1, 1) with a collider, so every way of taking it reaches it.
  FingerDrag* Make(const FingerDrag::Rules& rules) {
    GameObject* g = GameObject::Create("Thing");
    g->transform()->SetPosition({1, 1, 0});
    g->AddComponent<BoxCollider2D>()->size = {2, 2};
    thing = g;
    probe = g->AddComponent<Probe>();
    FingerDrag* d = FingerDrag::Of(g, rules);
    Engine::RunFrames(2);  // the collider is in the world
    return d;
  }
  // Read from the object, which outlives its tool in the test below.
  Vec3 At() const { return thing->transform()->position(); }
  GameObject* thing = nullptr;
  Probe* probe = nullptr;
};

using Events = FingerDrag::Events;

TEST_F(FingerDragTest, KeepsTheGrabHoldsItsBoundsAndSettlesWhereverTheFingerLifts) {
  for (Events events : {Events::Drag, Events::Press, Events::Collider}) {
    SCOPED_TRACE(static_cast<int>(events));
    FingerDrag* d = Make({.events = events, .hold = {.xLo = -3, .xHi = 3, .yLo = -2, .yHi = 2}, .rest = {.yLo = -1, .yHi = 1.5f}});
    // Taken left of and above its centre (a drag is taken where it began, past the
    // threshold): it moves with the finger, never onto it.
    Input::FeedPointerDown(Screen({0.5f, 1, 0}));
    Engine::RunFrames(1);
    MoveFinger(Screen({0.5f, 1.5f, 0}));
    MoveFinger(Screen({2.5f, 0, 0}));
    ASSERT_TRUE(d->held);
    EXPECT_EQ(probe->takes, 1);
    EXPECT_GE(probe->scrubs, 1);
    const float tookY = events == Events::Drag ? 1.5f : 1.f;
    EXPECT_NEAR(At().x, 3.f, 1e-3f);
    EXPECT_NEAR(At().y, 1 - tookY, 1e-3f);
    MoveFinger(Screen({4.5f, 4, 0}));
    EXPECT_NEAR(At().x, 3.f, 1e-3f) << "held within its bounds";
    EXPECT_NEAR(At().y, 2.f, 1e-3f);
    // Lifted far from it, high up: it settles at the top of where it rests.
    finger = Screen({-6, 3, 0});
    Lift();
    EXPECT_FALSE(d->held);
    EXPECT_EQ(probe->letGos, 1);
    ASSERT_TRUE(probe->settle.has_value());
    EXPECT_NEAR(At().x, -3.f, 1e-3f) << "it settles from where it was held";
    EXPECT_NEAR(At().y, 1.5f, 1e-3f);
    EXPECT_EQ(*probe->settle, At());
    Destroy(probe->gameObject());
    Engine::RunFrames(1);
  }
}

TEST_F(FingerDragTest, StaysOnScreenWhateverTheFinger) {
  FingerDrag* d = Make({.hold = {}, .keepInView = true, .rest = {}});
  Grab("Thing");
  MoveFinger({5000, -300});
  ASSERT_TRUE(d->held);
  EXPECT_TRUE(washtool::InView(At()));
  EXPECT_NEAR(At().x, 9.6f - FingerDrag::kInViewMargin, 1e-3f);
  EXPECT_NEAR(At().y, -5.4f + FingerDrag::kInViewMargin, 1e-3f);
}

TEST_F(FingerDragTest, ATakeRefusedOrPutAwayLeavesItWhereItIs) {
  FingerDrag* d = Make({});
  // Busy: the tool hears of the finger but nothing is held or moved, and the release tells
  // it there was nothing to settle.
  probe->busy = true;
  Grab("Thing");
  MoveFinger(Screen({3, 3, 0}));
  Lift();
  EXPECT_EQ(probe->takes, 1);
  EXPECT_EQ(probe->scrubs, 0);
  EXPECT_EQ(probe->letGos, 1);
  EXPECT_FALSE(probe->settle.has_value());
  EXPECT_EQ(At(), (Vec3{1, 1, 0}));

  // Put away mid-drag: the finger's moves and its lifting leave it where it is.
  probe->busy = false;
  Grab("Thing");
  ASSERT_TRUE(d->held);
  const Vec3 held = At();
  d->enabled = false;
  MoveFinger(Screen({3, 3, 0}));
  Lift();
  EXPECT_EQ(At(), held);
  EXPECT_FALSE(probe->settle.has_value());
  EXPECT_FALSE(d->held);
}

TEST_F(FingerDragTest, WithItsToolGoneThereIsNothingToDrag) {
  FingerDrag* d = Make({.events = Events::Collider, .hold = {}, .rest = {}});
  Grab("Thing");
  ASSERT_TRUE(d->held);
  Destroy(probe);
  Engine::RunFrames(1);
  const Vec3 held = At();
  MoveFinger(Screen({-3, -3, 0}));
  Lift();
  EXPECT_EQ(At(), held);
  EXPECT_FALSE(d->held);
  Grab("Thing");
  EXPECT_FALSE(d->held);
}

}  // namespace
}  // namespace toolstest

// The fuel pump and the tyre pump.
#include "ToolsFixture.h"
#include "engine/core/Log.h"
#include "game/wash/tools/GasPump.h"
#include "game/wash/tools/TirePump.h"

namespace toolstest {
namespace {

// Puts each pump within reach by moving its transform, then lets simulated time run the snap and
// the counting. The finger comes in to pull a pump off or to show that a touch is ignored.
// Progress is read twice, from the pump's own counters and, for fuel, from the stars the
// controller holds, so both must agree.
class GasPumpTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    CarPart("Mask/FuelTank", {-2, 0.5f, 0}, {120, 120});
    Open();
    pump = GameObject::Find("GasPump", true)->GetComponent<GasPump>();
    gp->Fuel();
    Engine::RunFrames(2);
  }
  // Brings the nozzle tip just within reach of the tank, as a drag would.
  void Reach() {
    // The gap alone would put the tip exactly on the tank. The extra 0.25 leaves it a little to
    // the right, so the snap still has a distance to close, and the frame lets the pump notice the
    // tank.
    Vec3 gap = Pos("FuelTank") - Pos("GasPump/NozzleMask/NozzleTip");
    pump->transform()->SetPosition(pump->transform()->position() + gap + Vec3{0.25f, 0, 0});
    Engine::RunFrames(1);
  }
  GasPump* pump = nullptr;
};

TEST_F(GasPumpTest, TankingCountsWholeSecondsUpToFiveAcrossInsertions) {
  Reach();
  EXPECT_TRUE(pump->bTanking);
  // The pump's own drag is off from the moment it takes hold, so the finger cannot fight the snap.
  EXPECT_FALSE(pump->drag().enabled);
  Engine::Advance(0.5);  // snapped on, nozzle in: tanking starts
  EXPECT_NEAR(Pos("GasPump/NozzleMask/NozzleTip").x, Pos("FuelTank").x, 0.01f);
  EXPECT_TRUE(pump->IsRunning("CountTime"));

  // Four seconds have now passed since the reach, but the snap used up part of the first, so only
  // three whole seconds are counted.
  Engine::Advance(3.5);
  EXPECT_EQ(pump->fuel, 3);
  EXPECT_EQ(gp->StarsOf(wash::Tool::FuelPump), 3);

  Grab("GasPump/Handle");  // pulls the nozzle out
  EXPECT_TRUE(pump->IsRunning("Remove"));
  // The finger stays down through the pull-out; lifting it here would end the hold that is checked
  // below.
  MoveFingerTo(Pos("GasPump") + Vec3{2, 2, 0});
  Engine::Advance(0.5);
  EXPECT_TRUE(Log::Contains("RemoveEnd"));
  EXPECT_FALSE(pump->bTanking);
  EXPECT_TRUE(pump->drag().held) << "the finger that pulled it out still holds it";
  Lift();
  Engine::Advance(3);
  EXPECT_EQ(pump->fuel, 3) << "the partial second is lost, nothing counts while out";

  Reach();
  // Half a second for the snap again, then two whole seconds on top of the 3 kept from before: 3 +
  // 2 = 5.
  Engine::Advance(0.5 + 2.1);
  EXPECT_EQ(pump->fuel, 5);
  EXPECT_EQ(gp->StarsOf(wash::Tool::FuelPump), 5);
}

// The grab comes one frame after the reach, while the snap is still running. It neither takes the
// pump nor starts the pull-out, and the tanking goes on after the finger lifts.
TEST_F(GasPumpTest, DragsAreIgnoredWhileTheNozzleGoesIn) {
  Reach();
  Grab("GasPump/Handle");
  EXPECT_FALSE(pump->drag().held);
  EXPECT_FALSE(pump->IsRunning("Remove"));
  Lift();
  Engine::Advance(0.5);
  EXPECT_TRUE(pump->bTanking);
}

TEST_F(GasPumpTest, LiftingAFingerFromThePumpRestartsTheHelpWait) {
  // A tap, no drag: only the release on the pump itself tells the help to wait again.
  Tutorial::PeriodToShowHelp = 10;
  // Set well below the period, so a wait of 10 afterwards can only come from the release. Grab is
  // not used because its 40 pixel slide would begin a drag.
  Tutorial::timeWaitToShowHelp = 0.5f;
  finger = Screen(Pos("GasPump/Handle"));
  Input::FeedPointerDown(finger);
  Engine::RunFrames(1);
  Lift();
  EXPECT_FLOAT_EQ(Tutorial::timeWaitToShowHelp, 10);
  EXPECT_FALSE(pump->drag().held);
}

TEST_F(GasPumpTest, PullOutReleasedMidwayLeavesThePumpAlone) {
  Reach();
  Engine::Advance(2);
  Grab("GasPump/Handle");
  Lift();  // let go before the pull-out is over
  Engine::Advance(0.5);
  EXPECT_FALSE(pump->drag().held);
  // Taken after the release, as the place the pump must keep. The touch that follows is at world
  // (-7.6, 3.6), far enough off that a pump still following the finger would visibly move.
  const Vec3 rest = pump->transform()->position();
  Input::FeedPointerDown({200, 900});  // a touch elsewhere does not call the pump over
  Engine::Advance(0.5);
  Input::FeedPointerUp({200, 900});
  Engine::RunFrames(1);
  EXPECT_NEAR(pump->transform()->position().x, rest.x, 1e-4f);
}

class TirePumpTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    for (int n = 1; n <= 2; ++n) {
      const std::string w = "Wheel" + std::to_string(n);
      const Vec3 at{n == 1 ? -3.f : 3.f, -2, 0};
      CarPart(w + "/AnimationHolder/Mask/Wheel", at, {200, 200});
      CarPart(w + "/AnimationHolder/FlatTire", at + Vec3{0, -0.8f, 0}, {240, 100});
      CarPart(w + "/Valwe", at + Vec3{0.5f, 0.5f, 0}, {10, 10}, false);
      GameObject::Find(w, true)->transform()->SetPosition(at);
    }
    Open();
    pump = GameObject::Find("Tools/TirePump", true)->GetComponent<TirePump>();
    gp->InflateTyres();
    Engine::RunFrames(2);
  }
  // Leaves the pump's tip 0.7 to the right of the valve, which is still within reach; the drop
  // cases below show 0.8 refused.
  void Reach(const std::string& wheel) {
    Vec3 gap = Pos(wheel + "/Valwe") - Pos("PumpTip");
    pump->transform()->SetPosition(pump->transform()->position() + gap + Vec3{0.7f, 0, 0});
    Engine::RunFrames(1);
  }
  TirePump* pump = nullptr;
};

TEST_F(TirePumpTest, EightStrokesFillATyreAndReleaseThePump) {
  EXPECT_EQ(pump->LeftToBeCleaned, "Wheel1,Wheel2,");
  EXPECT_TRUE(GameObject::Find("np1", true)->GetComponent<Image>()->enabled());
  Reach("Wheel1");
  EXPECT_TRUE(pump->bPumping);
  EXPECT_FALSE(GameObject::Find("np1", true)->GetComponent<Image>()->enabled());
  // Snap time, eight strokes of 0.83 s and a little slack, about 7.2 s in all.
  Engine::Advance(0.4 + 8 * 0.83 + 0.2);
  EXPECT_EQ(pump->Wheel1Inflated, 8);
  EXPECT_EQ(pump->Wheel2Inflated, 0);
  EXPECT_EQ(pump->LeftToBeCleaned, "Wheel2,");
  // Each stroke takes a sixteenth off the flat tyre's width: 1 - 8/16 = 0.5.
  EXPECT_FLOAT_EQ(GameObject::Find("Wheel1/AnimationHolder/FlatTire", true)->transform()->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(GameObject::Find("Wheel1/AnimationHolder/Mask/Wheel", true)->transform()->localPosition().y, 0);
  Engine::Advance(0.7);
  EXPECT_FALSE(pump->bPumping) << "a full tyre lets the pump go";
  Engine::Advance(2);
  EXPECT_EQ(pump->Wheel1Inflated, 8) << "a full tyre is never taken again";
  EXPECT_FALSE(pump->bPumping);
}

// The marker sits on the valve: a drop there fills either tyre. Wheel 2 also takes a drop
// at its centre, wheel 1 only at the valve.
TEST_F(TirePumpTest, EitherTyreTakesThePumpDroppedOnItsValve) {
  // `at` is the object the drop is measured from and `off` is where the tip ends up relative to
  // it. The refused drops lie 0.8 and about 0.95 away, the accepted ones 0.7.
  struct Case {
    const char* wheel;
    const char* at;
    Vec3 off;
    bool takes;
  } cases[] = {
      {"Wheel1", "Wheel1/Valwe", {0.7f, 0, 0}, true},  {"Wheel2", "Wheel2/Valwe", {0.7f, 0, 0}, true},
      {"Wheel2", "Wheel2/Valwe", {0, -0.7f, 0}, true}, {"Wheel2", "Wheel2", {0.7f, 0, 0}, true},
      {"Wheel1", "Wheel1/Valwe", {0.8f, 0, 0}, false}, {"Wheel2", "Wheel2/Valwe", {0.9f, 0.3f, 0}, false},
  };
  bool first = true;
  for (const Case& c : cases) {
    // The test framework has already run SetUp for the first case. Later cases run it by hand
    // after the restart, which also points `pump` and `gp` at the new objects.
    if (!first) {  // each drop on a fresh salon
      ProgramEnd();
      ProgramStart();
      SetUp();
    }
    first = false;
    pump->transform()->SetPosition(pump->transform()->position() + Pos(c.at) - Pos("PumpTip") + c.off);
    Engine::RunFrames(1);
    EXPECT_EQ(pump->bPumping, c.takes) << c.at << " + (" << c.off.x << ", " << c.off.y << ")";
    // A refused drop starts no stroke, so there is no count to wait for.
    if (!c.takes) continue;
    Engine::Advance(0.5);  // ten snap steps, then the first stroke
    EXPECT_EQ(c.wheel == std::string("Wheel1") ? pump->Wheel1Inflated : pump->Wheel2Inflated, 1) << c.at;
  }
}

TEST_F(TirePumpTest, PulledOffAfterThreeStrokesTheTyreContinuesWithTheFourth) {
  // Aims at the wheel's centre, not its valve, which wheel 2 accepts as well.
  Vec3 gap = Pos("Wheel2") - Pos("PumpTip");
  pump->transform()->SetPosition(pump->transform()->position() + gap + Vec3{0.7f, 0, 0});
  Engine::RunFrames(1);
  ASSERT_TRUE(pump->bPumping);
  // A stroke counts as it begins, not as it ends, so the count is 3 about 2.06 s after the drop.
  Engine::Advance(0.3 + 2 * 0.83 + 0.1);  // the third stroke has begun
  EXPECT_EQ(pump->Wheel2Inflated, 3);
  Grab("Tools/TirePump/Art");
  // 300 pixels are 3 world units, far beyond the reach.
  MoveFinger(finger + Vec2{0, 300});  // dragged off the wheel
  Engine::Advance(0.6);
  EXPECT_FALSE(pump->bPumping);
  Lift();
  Engine::Advance(2);
  EXPECT_EQ(pump->Wheel2Inflated, 3);
  // Three strokes stay in the tyre: 1 - 3/16 = 13/16.
  EXPECT_FLOAT_EQ(GameObject::Find("Wheel2/AnimationHolder/FlatTire", true)->transform()->localScale().x, 13 / 16.f);

  // Measured again because the drag has moved the pump since the first drop.
  gap = Pos("Wheel2") - Pos("PumpTip");
  pump->transform()->SetPosition(pump->transform()->position() + gap);
  Engine::RunFrames(1);
  // Long enough for the snap and the start of one stroke, too short for a second, so the count
  // goes from 3 to exactly 4.
  Engine::Advance(0.4 + 0.3);
  EXPECT_EQ(pump->Wheel2Inflated, 4);
}

}  // namespace
}  // namespace toolstest

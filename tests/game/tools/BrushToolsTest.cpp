// The wheel brush.
#include "ToolsFixture.h"
#include "game/wash/tools/WheelBrush.h"

namespace toolstest {
namespace {

// Whether the Image at this path is switched on. Inactive objects are found too, so the answer
// rests on the Image's own flag, and a missing object reads as not shown.
bool Shown(const char* path) {
  GameObject* g = GameObject::Find(path, true);
  return g && g->GetComponent<Image>()->enabled();
}

class WheelBrushTest : public ToolsTest {
 protected:
  // Wheel 1 is muddy, wheel 2 is clean.
  void SetUp() override {
    ToolsTest::SetUp();
    CarPart("Wheel1/AnimationHolder/Mask/Wheel", {-3, -2, 0}, {200, 200});
    CarPart("Wheel1/AnimationHolder/Mask/Wheel/WheelDirt01", {-3, -2, 0}, {200, 200});
    CarPart("Wheel2/AnimationHolder/Mask/Wheel", {3, -2, 0}, {200, 200});
    // Comes after the parts, because Open attaches the tool parts to the vehicle as it stands
    // then.
    Open();
    brush = GameObject::Find("Tools/WheelBrush", true)->GetComponent<WheelBrush>();
    gp->WheelBrush();
    Engine::RunFrames(2);
  }
  WheelBrush* brush = nullptr;
};

TEST_F(WheelBrushTest, EightHitsScrubAWheelTheLastOnAFreshDrag) {
  EXPECT_EQ(brush->LeftToBeCleaned, "Wheel1,");
  // A wheel without dirt stands at 7 from the start, so seven hits on Wheel1 bring the wheels
  // level.
  EXPECT_EQ(brush->dirtWheel2Status, 7) << "nothing to scrub on a clean wheel";
  EXPECT_EQ(brush->dirtWheel3Status, 7);
  EXPECT_TRUE(Shown("Arrow1"));
  EXPECT_FALSE(Shown("Arrow3"));

  Grab("Tools/WheelBrush/Art");
  MoveFingerTo({-3, -2, 0});
  EXPECT_FALSE(Shown("Arrow1")) << "arrows swap while the brush is held";
  Engine::Advance(3);
  // Seven hits leave every wheel at 7, which stops the testing until the next drag.
  EXPECT_EQ(brush->dirtWheel1Status, 7);
  EXPECT_FALSE(brush->IsInvoking("TestWheel"));
  // The seventh hit leaves the mud transparent but still in the scene; the eighth removes the
  // object, as the second drag shows.
  EXPECT_LE(GameObject::Find("WheelDirt01", true)->GetComponent<Image>()->color.a, 0);
  Lift();
  EXPECT_TRUE(Shown("Arrow1"));
  EXPECT_FALSE(brush->psDirt1->emission.enabled);

  Grab("Tools/WheelBrush/Art");
  MoveFingerTo({-3, -2, 0});
  Engine::Advance(0.5);
  EXPECT_EQ(brush->dirtWheel1Status, 8);
  EXPECT_EQ(GameObject::Find("WheelDirt01", true), nullptr);
  EXPECT_EQ(brush->LeftToBeCleaned, "");
  Engine::Advance(1);
  EXPECT_EQ(brush->dirtWheel1Status, 8);
  Lift();
  // Let go at the wheel's height, y = -2, the brush rests within -2 to 3.
  EXPECT_LE(brush->transform()->position().y, 3);
  EXPECT_GE(brush->transform()->position().y, -2);
}

TEST_F(WheelBrushTest, HitsOffTheMudCountNothing) {
  Grab("Tools/WheelBrush/Art");
  MoveFingerTo({3, -2, 0});  // the clean wheel
  Engine::Advance(1);
  EXPECT_EQ(brush->dirtWheel1Status, 0);
  EXPECT_EQ(gp->StarsOf(wash::Tool::WheelBrush), 0);
}

}  // namespace
}  // namespace toolstest

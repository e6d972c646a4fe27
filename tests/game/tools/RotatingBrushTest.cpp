// The gantry brush as the wash controller runs it.
#include "ToolsFixture.h"

namespace toolstest {
namespace {

// Follows the gantry brush from the controller's call until it is parked, about 16.5 simulated
// seconds, reading the x of its cleaning position once a second. Equal readings pass, so the brush
// may pause but must not move back.
TEST_F(ToolsTest, RotatingBrushSweepsTheWholeVehicleForFiveStars) {
  Open();
  GameObject* brush = GameObject::Find("RotatingBrush2", true);
  ASSERT_FALSE(brush->activeSelf());
  gp->ClearBubbles();
  Engine::Advance(2.5);
  ASSERT_TRUE(brush->activeSelf());
  auto sweepX = [] { return Pos("RotatingBrush2/rod1/rod2/part1Holder/CleaningPosition").x; };
  EXPECT_LT(sweepX(), -5) << "starts at the left end";
  float last = sweepX();
  for (int k = 0; k < 10; ++k) {
    Engine::Advance(1);
    EXPECT_GE(sweepX(), last);
    last = sweepX();
  }
  EXPECT_GT(last, 5) << "has crossed the vehicle";
  Engine::Advance(4);
  EXPECT_EQ(gp->StarsOf(wash::Tool::RotatingBrush), 5);
  EXPECT_FALSE(brush->activeSelf()) << "parked again";
}

}  // namespace
}  // namespace toolstest

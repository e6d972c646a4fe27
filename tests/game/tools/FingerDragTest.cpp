// How a dragged tool follows the finger: taken only when it may be, no jump under the
// fingertip, held within its heights (and on screen when asked), and settling where it
// rests when let go.
#include "ToolsFixture.h"
#include "game/wash/tools/FingerDrag.h"
#include "game/wash/tools/WashToolKit.h"

namespace toolstest {
namespace {

class FingerDragTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    tool = GameObject::Create("Tool")->transform();
    tool->SetPosition({1, 1, 0});
  }
  Transform* tool = nullptr;
};

TEST_F(FingerDragTest, KeepsTheGrabOffsetAndItsHeights) {
  washtool::FingerDrag drag{.yLo = -2.f, .yHi = 2.f, .keepInView = false};
  // Taken half a unit left of its centre: it moves with the finger, never onto it.
  ASSERT_TRUE(drag.Take(tool, Screen({0.5f, 1, 0})));
  EXPECT_TRUE(drag.held);
  ASSERT_TRUE(drag.Follow(tool, Screen({2.5f, 0, 0})));
  EXPECT_NEAR(tool->position().x, 3.f, 1e-3f);
  EXPECT_NEAR(tool->position().y, 0.f, 1e-3f);
  EXPECT_EQ(drag.finger, Screen({2.5f, 0, 0}));
  drag.Follow(tool, Screen({0.5f, 4, 0}));
  EXPECT_NEAR(tool->position().y, 2.f, 1e-3f) << "held within its heights";
  // Let go high up, it settles at the top of where it rests.
  EXPECT_TRUE(drag.LetGo(tool, Screen({0.5f, 1.8f, 0}), -1.f, 1.5f));
  EXPECT_NEAR(tool->position().y, 1.5f, 1e-3f);
  EXPECT_FALSE(drag.held);
}

TEST_F(FingerDragTest, AToolPutAwayOrNotHeldDoesNotMove) {
  washtool::FingerDrag drag;
  drag.enabled = false;
  EXPECT_FALSE(drag.Take(tool, Screen({1, 1, 0})));
  EXPECT_FALSE(drag.held);
  EXPECT_FALSE(drag.Follow(tool, Screen({3, 3, 0})));
  EXPECT_FALSE(drag.LetGo(tool, Screen({3, 3, 0}), -1, 1));
  // Put away mid-drag: the finger's moves and its lifting leave the tool where it is.
  drag.enabled = true;
  ASSERT_TRUE(drag.Take(tool, Screen({1, 1, 0})));
  drag.enabled = false;
  EXPECT_FALSE(drag.Follow(tool, Screen({3, 3, 0})));
  EXPECT_FALSE(drag.LetGo(tool, Screen({3, 3, 0}), -1, 1));
  EXPECT_FALSE(drag.held);
  EXPECT_NEAR(tool->position().x, 1.f, 1e-3f);
  EXPECT_NEAR(tool->position().y, 1.f, 1e-3f);
}

TEST_F(FingerDragTest, StaysOnScreenWhateverTheFinger) {
  washtool::FingerDrag drag;
  ASSERT_TRUE(drag.Take(tool, Screen({1, 1, 0})));
  drag.Follow(tool, {5000, 540});
  EXPECT_TRUE(washtool::InView(tool->position()));
}

}  // namespace
}  // namespace toolstest

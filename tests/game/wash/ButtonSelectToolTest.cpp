#include "WashFixture.h"

namespace washtest {
namespace {

class ToolButtonTest : public WashTest {
 protected:
  ButtonSelectTool* b() { return Btn("btnWaxCar"); }
  bool Pointer() { return Obj("btnWaxCar")->GetComponent<Animator>()->GetBool("bPointerIn"); }
};

TEST_F(ToolButtonTest, PressReleaseAndASecondPressBeforeRelease) {
  b()->OnPointerDown1();
  EXPECT_TRUE(b()->bPointerIn);
  EXPECT_FALSE(b()->bPointerUp);
  EXPECT_TRUE(Pointer());
  // The tool completes under the finger: the button locks. A second press before the
  // release is ignored, so it does not unlock the button as a taken press would.
  for (int s = 1; s <= 5; ++s) b()->AddStar(s);
  ASSERT_FALSE(b()->btn->interactable);
  b()->OnPointerDown1();
  EXPECT_FALSE(b()->btn->interactable);
  EXPECT_TRUE(b()->bPointerIn);
  // Every press is traced, and a taken one says so.
  EXPECT_EQ(Log::Count("enter in funtion"), 2);
  EXPECT_EQ(Log::Count("enter in work"), 1);
  b()->OnPointerUp1();
  EXPECT_FALSE(b()->bPointerIn);
  EXPECT_TRUE(b()->bPointerUp);
  EXPECT_FALSE(Pointer());
}

TEST_F(ToolButtonTest, LockedButtonWithChangeInteractable) {
  for (int s = 1; s <= 5; ++s) b()->AddStar(s);
  EXPECT_FALSE(b()->btn->interactable);
  Engine::RunFrames(1);
  EXPECT_EQ(Obj("btnWaxCar")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().name, "ActionComplete");
  b()->OnPointerDown1();  // still pressable: unlocks
  EXPECT_TRUE(b()->btn->interactable);
  PointerEventData e;
  b()->OnPointerExit(e);  // leaving locks again and wiggles
  EXPECT_FALSE(b()->btn->interactable);
  EXPECT_FALSE(b()->bPointerIn);
  Engine::RunFrames(1);
  EXPECT_EQ(Obj("btnWaxCar")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().name, "Highlighted");

  b()->changeInteractable = false;
  // Release first, so that the next press is refused by the lock and not as a second press before
  // release.
  b()->OnPointerUp1();
  b()->OnPointerDown1();  // locked and not changeable: ignored
  EXPECT_FALSE(b()->bPointerIn);
}

TEST_F(ToolButtonTest, StarsLightOneByOneAndResetUnlocks) {
  // Stars run from 1 to 5; 0 and 6 lie just outside and must leave the count at 0.
  b()->AddStar(0);
  b()->AddStar(6);
  EXPECT_EQ(b()->stars, 0);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(ButtonStar("btnWaxCar", k));
  b()->AddStar(1);
  b()->AddStar(2);
  EXPECT_TRUE(ButtonStar("btnWaxCar", 2));
  EXPECT_FALSE(ButtonStar("btnWaxCar", 3));
  EXPECT_TRUE(b()->btn->interactable);
  for (int s = 3; s <= 5; ++s) b()->AddStar(s);
  EXPECT_FALSE(b()->btn->interactable);
  Engine::RunFrames(2);
  // The filled star pops in on the slot.
  EXPECT_TRUE(Obj("btnWaxCar")->FindChild("HolderStars/Star5/On")->activeSelf());
  b()->ResetAllStars();
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(ButtonStar("btnWaxCar", k));
  EXPECT_TRUE(b()->btn->interactable);
  // The reset clears the star pictures and the lock but leaves the counter at its last value.
  EXPECT_EQ(b()->stars, 5);
}

}  // namespace
}  // namespace washtest

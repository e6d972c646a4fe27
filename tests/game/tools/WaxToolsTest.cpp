// The wax cloth and the polisher on the same wax patches.
#include <cmath>
#include <string>

#include "ToolsFixture.h"
#include "game/wash/tools/CleaningCloth.h"
#include "game/wash/tools/Polisher.h"

namespace toolstest {
namespace {

float Alpha(const char* path) { return GameObject::Find(path, true)->GetComponent<Image>()->color.a; }

// Puts the cloth and the polisher on the same two patches. They are linked by the polisher's
// status for each patch: -1 means nothing to polish, and a rub of the cloth sets it to 0.
class WaxTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    CarPart("Mask/Wax/Wax1", {3, 2, 0});
    CarPart("Mask/Wax/Wax2", {-3, 2, 0});
    // The sparkle places are bare points without size or image, and they must be there before
    // Open.
    for (int k = 1; k <= 5; ++k) CarPart("Sparkles/sp" + std::to_string(k), {0, 3, 0}, {0, 0}, false);
    Open();
    cloth = GameObject::Find("Tools/CleaningCloth", true)->GetComponent<CleaningCloth>();
    polisher = GameObject::Find("Tools/Polisher", true)->GetComponent<Polisher>();
  }
  CleaningCloth* cloth = nullptr;
  Polisher* polisher = nullptr;
};

TEST_F(WaxTest, FourthRubOfAPatchEarnsTheOnlyStarAndArmsIt) {
  gp->WaxCar();
  Engine::RunFrames(2);
  Grab("Tools/CleaningCloth/Art");
  ASSERT_TRUE(cloth->drag().held);
  MoveFingerTo({3, 2, 0});
  // The cloth leans with where it is.
  const Vec3 p = cloth->transform()->position();
  EXPECT_NEAR(cloth->transform()->eulerAngles().z, p.y * 15 + p.x * 5, 0.01f);

  Engine::Advance(1.3);  // rubs at 0.1, 0.6 and 1.1 s
  EXPECT_EQ(cloth->wax1Status, 3);
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaxCloth), 0);
  EXPECT_NEAR(Alpha("CAR/Mask/Wax/Wax1"), 0.83f, 0.01f);
  Engine::Advance(0.5);  // the fourth
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaxCloth), 1);
  EXPECT_EQ(cloth->LeftToBeCleaned, "Wax2,Wax3,Wax4,Wax5,");
  Engine::Advance(0.5);  // a fifth rub earns nothing
  EXPECT_EQ(cloth->wax1Status, 5);
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaxCloth), 1);
  EXPECT_EQ(polisher->wax1Status, 0) << "every rub arms the patch afresh";
  EXPECT_EQ(polisher->wax2Status, -1);
  Lift();
  EXPECT_FALSE(cloth->drag().held);
  EXPECT_FALSE(cloth->IsInvoking("TestWax"));
  EXPECT_LE(cloth->transform()->position().y, 3.2f);
}

// Held by its lower edge, the cloth rubs a patch its face covers though the fingertip is
// below the patch; the polisher the same. Four rubs still make the star.
TEST_F(WaxTest, WhatTheToolsFaceCoversIsRubbedNotOnlyWhatIsUnderTheFinger) {
  for (const char* tool : {"CleaningCloth", "Polisher"}) {
    SCOPED_TRACE(tool);
    const bool isCloth = std::string(tool) == "CleaningCloth";
    if (isCloth) {
      gp->WaxCar();
    } else {
      polisher->wax1Status = 0;  // waxed
      gp->PolishCar();
    }
    Engine::RunFrames(2);
    const Vec3 art = Pos(std::string("Tools/") + tool + "/Art");
    finger = Screen(art + Vec3{0, -0.7f, 0});
    Input::FeedPointerDown(finger);
    Engine::RunFrames(1);
    MoveFinger(finger + Vec2{30, 0});  // the drag begins
    // The face's centre on Wax1, the fingertip 0.7 below it and off the patch (1 unit square).
    const Vec3 grab = GameObject::Find(std::string("Tools/") + tool, true)->transform()->position() -
                      Vec3{(finger.x - 960) / 100, (finger.y - 540) / 100, 0};
    MoveFingerTo(Pos("CAR/Mask/Wax/Wax1") - grab);
    ASSERT_GT(std::abs(Pos("CAR/Mask/Wax/Wax1").y - ((finger.y - 540) / 100)), 0.55f);
    Engine::Advance(2.0);  // four tests
    if (isCloth) {
      EXPECT_EQ(cloth->wax1Status, 4);
      EXPECT_EQ(gp->StarsOf(wash::Tool::WaxCloth), 1);
    } else {
      EXPECT_EQ(gp->StarsOf(wash::Tool::Polisher), 1);
    }
    Lift();
  }
}

TEST_F(WaxTest, PolisherWorksOnlyOnArmedPatchesAndNeverAddsWax) {
  polisher->wax2Status = 0;  // the cloth rubbed Wax2 only
  gp->PolishCar();
  Engine::RunFrames(2);
  EXPECT_EQ(polisher->LeftToBeCleaned, "Wax2,");

  Grab("Tools/Polisher/Art");
  MoveFingerTo({3, 2, 0});  // Wax1 was never waxed
  Engine::Advance(2.2);
  EXPECT_EQ(gp->StarsOf(wash::Tool::Polisher), 0);
  EXPECT_EQ(polisher->wax1Status, -1);
  EXPECT_FLOAT_EQ(Alpha("CAR/Mask/Wax/Wax1"), 1);

  MoveFingerTo({-3, 2, 0});
  float last = Alpha("CAR/Mask/Wax/Wax2");
  for (int f = 0; f < 160; ++f) {  // about 2.7 s: four polish rubs
    Engine::RunFrames(1);
    const float a = Alpha("CAR/Mask/Wax/Wax2");
    ASSERT_LE(a, last + 1e-6f) << "frame " << f;
    last = a;
  }
  EXPECT_EQ(gp->StarsOf(wash::Tool::Polisher), 1);
  EXPECT_LE(last, 0.f);
  EXPECT_EQ(polisher->wax2Status, -1) << "polished: unarmed again";
  EXPECT_EQ(polisher->LeftToBeCleaned, "");
  EXPECT_TRUE(polisher->psSparkles2->emission.enabled);
  Engine::Advance(1);
  EXPECT_EQ(gp->StarsOf(wash::Tool::Polisher), 1);
  Lift();

  // Fresh wax puts the sparkles out.
  gp->WaxCar();
  Engine::RunFrames(2);
  Grab("Tools/CleaningCloth/Art");
  MoveFingerTo({-3, 2, 0});
  Engine::Advance(0.3);
  EXPECT_FALSE(polisher->psSparkles2->emission.enabled);
  EXPECT_EQ(polisher->wax2Status, 0);
}

}  // namespace
}  // namespace toolstest

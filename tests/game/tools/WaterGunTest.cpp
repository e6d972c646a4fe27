// The water gun: its hose chain, the stains and the markers.
#include "ToolsFixture.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/wash/tools/WaterGun.h"

namespace toolstest {
namespace {

// Checks the hose as it is built, then sprays stains placed at measured distances from the gun.
// Spraying needs an order: select the tool, grab it, pin it by setting its destination to where it
// already is, and only then place the stain, since the distance is taken from the spray point at
// that moment.
class WaterGunTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    for (int k = 1; k <= 2; ++k) CarPart("Mask/Stains/stain" + std::to_string(k), {-4, 4, 0}, {180, 140});
    Open();
    gun = GameObject::Find("Tools2/Compressor/WaterGun", true)->GetComponent<WaterGun>();
  }
  // Kept out of SetUp because the hose test needs the gun as it is before the controller hands it
  // over.
  void Select() {
    gp->CleanStains();
    Engine::RunFrames(2);
  }
  // Puts stain k at `d` units to the right of the spray point.
  void Place(int k, float d) {
    Vec3 s = gun->splash2->transform()->position();
    GameObject::Find("stain" + std::to_string(k), true)->transform()->SetPosition(s + Vec3{d, 0, 0});
  }
  float Alpha(int k) {
    return GameObject::Find("stain" + std::to_string(k), true)->GetComponent<Image>()->color.a;
  }
  WaterGun* gun = nullptr;
};

TEST_F(WaterGunTest, HoseIsHeavyThenLightAndCurlsIntoTheGun) {
  // The salon keeps the compressor switched off until the gun is first taken up.
  GameObject::Find("Tools2/Compressor", true)->SetActive(true);
  Engine::RunFrames(1);
  for (int i = 4; i <= 33; ++i) {
    SCOPED_TRACE(i);
    GameObject* seg = GameObject::Find("Compressor/Hose/Seg" + std::to_string(i), true);
    ASSERT_NE(seg, nullptr);
    // Seg4 to Seg26 weigh 20 each; from Seg27 on the mass equals the segment's number, so Seg27
    // weighs 27 and Seg33 weighs 33.
    EXPECT_FLOAT_EQ(seg->GetComponent<Rigidbody2D>()->mass(), i <= 26 ? 20.f : static_cast<float>(i));
    auto* hinge = seg->GetComponent<HingeJoint2D>();
    EXPECT_EQ(hinge->connectedBody(),
              GameObject::Find("Compressor/Hose/Seg" + std::to_string(i - 1), true)->GetComponent<Rigidbody2D>());
    const int k = i - 29;  // the last four segments, 30 to 33
    EXPECT_EQ(hinge->useLimits, k >= 1);
    if (k >= 1) {
      EXPECT_FLOAT_EQ(hinge->limits.min, -3);
      EXPECT_FLOAT_EQ(hinge->limits.max, 3);
    }
  }
  EXPECT_EQ(GameObject::Find("GunEnd", true)->GetComponent<HingeJoint2D>()->connectedBody(),
            GameObject::Find("Compressor/Hose/Seg33", true)->GetComponent<Rigidbody2D>());
  // The list names five stains although this vehicle has only two.
  EXPECT_EQ(gun->LeftToBeCleaned, "stain1,stain2,stain3,stain4,stain5,");
  EXPECT_FALSE(gun->InUse()) << "stowed until the controller hands it over";
}

TEST_F(WaterGunTest, SprayReachIsJustUnderHalfAUnit) {
  Select();
  ASSERT_TRUE(gun->InUse());
  Grab("Tools2/Compressor/WaterGun/Art");
  ASSERT_TRUE(gun->drag().held);
  gun->destinationPos = gun->transform()->position();  // hold the gun still
  Place(1, 0.5f);
  Place(2, 0.49f);
  // Time for the first spray test. Stain 1 at exactly 0.5 is missed and stain 2 at 0.49 is hit.
  Engine::Advance(0.55);
  EXPECT_FALSE(gun->bStain1);
  EXPECT_TRUE(gun->bStain2);
  EXPECT_EQ(gun->LeftToBeCleaned, "stain1,stain3,stain4,stain5,");
}

TEST_F(WaterGunTest, AHitStainFadesAndPaysOnceEvenWhenLetGo) {
  Select();
  Grab("Tools2/Compressor/WaterGun/Art");
  gun->destinationPos = gun->transform()->position();
  Place(1, 0.2f);
  Engine::Advance(0.52);  // the first test hits it
  ASSERT_TRUE(gun->bStain1);
  // The fade and the star no longer need the finger once the stain is hit.
  Lift();
  Engine::Advance(0.45);
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaterGun), 0);
  EXPECT_LE(Alpha(1), 0.f);
  // The star follows the fade: 0.45 s after the lift the stain is transparent but unpaid, 0.2 s
  // later it is paid.
  Engine::Advance(0.2);
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaterGun), 1);
  Grab("Tools2/Compressor/WaterGun/Art");
  gun->destinationPos = gun->transform()->position();
  // The faded stain is still in the scene, so it can be sprayed again, and the count must stay at
  // 1.
  Place(1, 0.1f);
  Engine::Advance(1.1);
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaterGun), 1);
}

TEST_F(WaterGunTest, MarkersShowOnlyWhileAimingAndOnlyForVisibleStains) {
  Select();
  // Nearly transparent but not zero: a stain this faint already counts as gone and gets no marker.
  GameObject::Find("stain2", true)->GetComponent<Image>()->color.a = 0.05f;
  auto marker = [](int k) { return GameObject::Find("StainNew" + std::to_string(k), true)->GetComponent<Image>()->enabled(); };
  EXPECT_FALSE(marker(1));
  Grab("Tools2/Compressor/WaterGun/Art");
  EXPECT_TRUE(marker(1));
  EXPECT_FALSE(marker(2));
  Lift();
  EXPECT_FALSE(marker(1));
}

TEST_F(WaterGunTest, ReselectedAfterBeingPutAwayItWorksAgain) {
  Select();
  gp->WaxCar();  // puts the gun away: hidden at once, compressor off a second later
  Engine::Advance(1.2);
  EXPECT_FALSE(gun->InUse());
  EXPECT_FALSE(GameObject::Find("Tools2/Compressor", true)->activeSelf());
  // Selecting again has to undo both steps of putting away, the hidden gun and the switched-off
  // compressor, before a grab can hold it.
  Select();
  EXPECT_TRUE(gun->InUse());
  EXPECT_TRUE(gun->drag().enabled);
  Grab("Tools2/Compressor/WaterGun/Art");
  EXPECT_TRUE(gun->drag().held);
}

}  // namespace
}  // namespace toolstest

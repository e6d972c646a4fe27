// The leaf blower and the shears with their branches.
#include "ToolsFixture.h"
#include "game/wash/tools/Branch.h"
#include "game/wash/tools/LeafBlower.h"
#include "game/wash/tools/Shears.h"

namespace toolstest {
namespace {

class LeafBlowerTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    for (int k = 1; k <= 3; ++k) CarPart("Leaves/Leaves" + std::to_string(k), {-4, 4, 0}, {220, 140});
    Open();
    blower = GameObject::Find("Tools/LeafBlower", true)->GetComponent<LeafBlower>();
    gp->CleanLeaves();
    Engine::RunFrames(2);
    Grab("Tools/LeafBlower/Art");
  }
  // Puts cluster k at `d` units to the right of the blower's nozzle.
  void Place(int k, float d) {
    Vec3 t = blower->target->transform()->position();
    GameObject::Find("Leaves" + std::to_string(k), true)->transform()->SetPosition(t + Vec3{d, 0, 0});
  }
  LeafBlower* blower = nullptr;
};

TEST_F(LeafBlowerTest, ReachIsJustUnderOnePointThreeUnits) {
  struct Case {
    float d;
    bool blown;
  };
  for (Case c : {Case{1.29f, true}, Case{1.3f, false}}) {
    SCOPED_TRACE(c.d);
    const bool before = blower->bLeaves1;
    if (!before) break;  // the first case blew it
    Place(1, c.d);
    Engine::Advance(0.35);
    EXPECT_EQ(!blower->bLeaves1, c.blown);
  }
}

TEST_F(LeafBlowerTest, OneClusterPerTestLowestNumberFirst) {
  Place(1, 2.0f);  // out of reach
  Place(2, 0.5f);
  Place(3, 0.2f);
  Engine::Advance(0.32);
  EXPECT_TRUE(blower->bLeaves1);
  EXPECT_FALSE(blower->bLeaves2);
  EXPECT_TRUE(blower->bLeaves3);
  EXPECT_EQ(gp->StarsOf(wash::Tool::LeafBlower), 1);
  Engine::Advance(0.3);
  EXPECT_FALSE(blower->bLeaves3);
  EXPECT_EQ(gp->StarsOf(wash::Tool::LeafBlower), 2);
  EXPECT_NE(GameObject::Find("Leaves2", true), nullptr) << "the burst flies for a while";
  Engine::Advance(1.6);
  EXPECT_EQ(GameObject::Find("Leaves2", true), nullptr);
  EXPECT_TRUE(blower->bLeaves1);
  Lift();
  EXPECT_FALSE(blower->Air->activeSelf());
}

// A vehicle drawn with three heaps: the third one blown is the whole job, five stars.
TEST_F(LeafBlowerTest, TheLastHeapOfTheVehicleCompletesTheFiveStars) {
  for (int k = 1; k <= 3; ++k) {
    Place(k, 0.2f);
    Engine::Advance(0.3);
    EXPECT_EQ(gp->StarsOf(wash::Tool::LeafBlower), k == 3 ? 5 : k) << "heap " << k;
  }
  Engine::Advance(1);
  EXPECT_EQ(gp->StarsOf(wash::Tool::LeafBlower), 5);
}

class ShearsTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    for (int k = 1; k <= 2; ++k) CarPart("Branches/branch" + std::to_string(k), {-5, 4, 0}, {120, 50}, true);
    Open();
    shears = GameObject::Find("Tools/Shears", true)->GetComponent<Shears>();
    gp->CutBranches();
    Engine::RunFrames(2);
  }
  Branch* branch(int k) { return GameObject::Find("branch" + std::to_string(k), true)->GetComponent<Branch>(); }
  Shears* shears = nullptr;
};

TEST_F(ShearsTest, OneCutAtATime) {
  Grab("Tools/Shears/Art");
  // Keep the finger where the shears want to be, so they hold still over the branches.
  MoveFingerTo(shears->transform()->position() + shears->offPos);
  EXPECT_TRUE(GameObject::Find("branch1/H1", true)->GetComponent<Image>()->enabled()) << "branches glow while held";
  // Both branches right under the blades.
  for (int k = 1; k <= 2; ++k) branch(k)->transform()->SetPosition(shears->transform()->position());
  Engine::Advance(0.15);
  ASSERT_FALSE(shears->bEnableCut);
  Engine::Advance(0.4);  // the first cut has landed (ten snap steps and 0.2 s), the second waits
  int cut = branch(1)->bCut + branch(2)->bCut;
  EXPECT_EQ(cut, 1);
  EXPECT_EQ(gp->StarsOf(wash::Tool::Shears), 1);
  Engine::Advance(0.3);
  EXPECT_EQ(gp->StarsOf(wash::Tool::Shears), 1) << "the second cut starts only after the first is over";
  Engine::Advance(1);
  EXPECT_EQ(gp->StarsOf(wash::Tool::Shears), 5) << "the vehicle's last branch is cut: the job is done";
  EXPECT_EQ(shears->BranchesToCut, "branch3,branch4,branch5,");
  Lift();
  for (int k = 1; k <= 2; ++k)
    if (GameObject* glow = GameObject::Find("branch" + std::to_string(k) + "/H1", true)) {
      EXPECT_FALSE(glow->GetComponent<Image>()->enabled());
    }
  Engine::Advance(4);
  EXPECT_EQ(GameObject::Find("branch1", true), nullptr) << "cut branches fall off the screen";
  EXPECT_EQ(GameObject::Find("branch2", true), nullptr);
}

}  // namespace
}  // namespace toolstest

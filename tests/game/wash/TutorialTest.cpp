#include "WashFixture.h"

namespace washtest {
namespace {

class TutorialTest : public WashTest {};

TEST_F(TutorialTest, FirstWashPointsAtTheFirstButtonAfterFiveSeconds) {
  // No tool in hand; the first guide makes nextTool 1.
  gp->nextTool = 1;
  tut->bHidden = true;
  Engine::Advance(4.8);
  EXPECT_EQ(Tutorial::tutorialState, "");
  Engine::Advance(0.3);
  EXPECT_EQ(Tutorial::tutorialState, "buttons");
  EXPECT_EQ(tut->transform()->position(), Obj("btnCleanLeaves")->transform()->position());
  EXPECT_FLOAT_EQ(tut->transform()->localEulerAngles().z, 120);
  EXPECT_FALSE(tut->bHidden);
  Engine::Advance(5.1);  // points, then hides
  EXPECT_TRUE(tut->bHidden);
}

TEST_F(TutorialTest, MissingWaxButtonPointsAtNext) {
  ProgramStart();
  SceneOptions o;
  o.waxButton = false;
  Open(o);
  gp->ButtonNext->SetActive(true);  // the scene entry hides it; the next button is on screen here
  gp->nextTool = 8;
  tut->bHidden = true;
  Engine::Advance(5.1);
  EXPECT_EQ(Tutorial::tutorialState, "buttons");
  EXPECT_EQ(tut->transform()->position(), Obj("btnNext")->transform()->position());
}

TEST_F(TutorialTest, ToolInHandSlidesToWhatIsLeft) {
  GameObject* mark = GameObject::Create("TutPosStart_clean_stains");
  mark->transform()->SetPosition({-4, 0, 0});
  GameObject::Create("stain2")->transform()->SetPosition({2, 1, 0});
  gun->LeftToBeCleaned = "stain2,";
  gp->CleanStains();  // tool in hand, hand hidden, timer reset to 2.5 s
  EXPECT_FALSE(Tutorial::bPause);
  EXPECT_TRUE(tut->bHidden);
  // The ticks come every 0.1 s, so the run-out lands within a tick of 2.5 s.
  Engine::Advance(2.35);
  EXPECT_FALSE(Log::Contains("StartPointing"));
  Engine::Advance(0.3);
  EXPECT_TRUE(Log::Contains("StartPointing"));
  EXPECT_EQ(tut->transform()->position(), (Vec3{-4, 0, 0}));
  Engine::Advance(2.2);  // wait, press, slide
  Vec3 p = tut->transform()->position();
  EXPECT_NEAR(p.x, 2.5f, 1e-4);
  EXPECT_NEAR(p.y, 0.5f, 1e-4);
  Engine::Advance(1.0);
  EXPECT_TRUE(Log::Contains("LiftPointer"));
  EXPECT_TRUE(tut->bHidden);
}

TEST_F(TutorialTest, NothingLeftOrNoMarkMeansNoDemonstration) {
  GameObject::Create("TutPosStart_clean_dirt");
  hose->LeftToBeCleaned = "";
  gp->CleanDirt();
  Engine::Advance(8);
  EXPECT_FALSE(Log::Contains("StartPointing"));
  EXPECT_TRUE(tut->bHidden);

  // A state without its start mark does nothing either.
  gp->WaxCar();
  Engine::Advance(3);
  EXPECT_FALSE(Log::Contains("StartPointing"));
}

TEST_F(TutorialTest, BubblesZigzagThroughFourLegs) {
  GameObject::Create("TutPosStart_bubbles")->transform()->SetPosition({-5, 2, 0});
  gp->Bubbles();
  Engine::Advance(2.7);
  EXPECT_TRUE(Log::Contains("StartPointing"));
  Engine::Advance(3.7);
  Vec3 p = tut->transform()->position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, -1, 1e-4);
  Engine::Advance(1.1);
  EXPECT_TRUE(Log::Contains("MovePoinnter"));
}

TEST_F(TutorialTest, PausingDuringADemonstrationHidesTheHand) {
  GameObject::Create("TutPosStart_clean_stains");
  GameObject::Create("stain1");
  gun->LeftToBeCleaned = "stain1,";
  gp->CleanStains();
  Engine::Advance(2.75);
  EXPECT_FALSE(tut->bHidden);
  Tutorial::bPause = true;  // the player grabbed the tool: the next tick hides the hand
  Engine::Advance(0.15);
  EXPECT_TRUE(tut->bHidden);
  EXPECT_TRUE(Log::Contains("HidePointer"));
  EXPECT_FLOAT_EQ(Tutorial::timeWaitToShowHelp, Tutorial::PeriodToShowHelp);
}

TEST_F(TutorialTest, TutorialOverHelpsEveryTenSeconds) {
  EXPECT_FLOAT_EQ(Tutorial::PeriodToShowHelp, 2.5f);
  ProgramStart();
  GameData::TutorialShown = 1;
  Open();
  EXPECT_FLOAT_EQ(Tutorial::PeriodToShowHelp, 10);
}

}  // namespace
}  // namespace washtest

// The wash scene as the game builds it: vehicle staging and plans, the entry timing, the
// automatic unlock, and a few taps driven through the input layer.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cctype>
#include <climits>
#include <cstring>
#include <set>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/shell/LevelTransition.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/Tutorial.h"
#include "engine/core/Camera.h"
#include "engine/core/Scheduler.h"
#include "game/wash/ButtonSelectTool.h"
#include "game/vehicles/VehicleArt.h"
#include "game/wash/WashTools.h"
#include "game/wash/VehicleTemplates.h"
#include "game/wash/tools/SopeControler.h"
#include "game/wash/tools/WaterHose.h"
#include "game/wash/tools/bubblesChang.h"
#include "support/SalonFixture.h"

namespace {

using namespace engine;

class WashScene : public testsupport::SalonTest {
 protected:
  void Open(int carNo) {
    Keys::car_no.Set(carNo);
    Load();
  }

  static bool Active(const std::string& path) {
    GameObject* g = Obj(path);
    return g && g->activeSelf();
  }
  // Indices into the tool-id ordered button list that are still in the scene.
  static std::set<int> ButtonsLeft() {
    std::set<int> left;
    for (int i = 0; i < wash::kToolCount; ++i)
      if (GameObject::Find(wash::Tools()[i].button, true)) left.insert(i);
    return left;
  }
  static int Problems() {
    int n = 0;
    for (const LogLine& l : Log::Captured())
      if (l.level != LogLevel::Info && l.text != "this is the place") ++n;
    return n;
  }
  static void Tap(const std::string& path) {
    Rect r;
    GameObject* g = GameObject::Find(path);
    ASSERT_TRUE(g && Canvas::ScreenRectOf(g, r)) << path;
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    Input::FeedPointerDown(c);
    Engine::RunFrames(1);
    Input::FeedPointerUp(c);
    Engine::RunFrames(1);
  }
  // Where a finger touches an object: the middle of its rectangle, or its position when it
  // has no size (a tool drawn as a sprite).
  static Vec2 ScreenOf(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    EXPECT_NE(g, nullptr) << path;
    if (!g) return {};
    Rect r;
    if (Canvas::ScreenRectOf(g, r)) return {r.x + r.width / 2, r.y + r.height / 2};
    Vec3 s = Camera::main()->WorldToScreenPoint(g->transform()->position());
    return {s.x, s.y};
  }
  // Takes hold of `from`, slides onto `to` and keeps the finger there for `hold` seconds.
  static void DragOnto(const std::string& from, const std::string& to, float hold) {
    Vec2 a = ScreenOf(from), b = ScreenOf(to);
    Input::FeedPointerDown(a);
    Engine::RunFrames(1);
    for (int i = 1; i <= 10; ++i) {
      Input::FeedPointerMove(a + (b - a) * (i / 10.0f));
      Engine::RunFrames(1);
    }
    Engine::Advance(hold);
    Input::FeedPointerUp(b);
    Engine::RunFrames(1);
  }
  // Drawn on screen: in the scene, active, and with its picture switched on.
  static bool Drawn(const std::string& path) {
    GameObject* g = Obj(path);
    auto* img = g ? g->GetComponent<Image>() : nullptr;
    return g && g->activeInHierarchy() && img && img->enabled();
  }
};

// Every vehicle of the garage stages cleanly, gets the plan of its index modulo 3 and
// keeps exactly the buttons of the tools its plan uses.
TEST_F(WashScene, EveryVehicleStagesWithItsPlan) {
  const std::set<int> kept[3] = {{0, 2, 4, 5}, {2, 5, 7, 8}, {1, 2, 5, 9}};
  for (int v = 0; v < wash::kVehicleCount; ++v) {
    SCOPED_TRACE("vehicle " + std::to_string(v));
    Open(v);
    Engine::RunFrames(1);  // removed buttons are gone at the end of a frame
    EXPECT_EQ(MoveVehicle::ref_val, v % 3);
    std::set<int> expect = kept[v % 3];
    if (v == 24) expect = {0, 2, 5};  // the biplane has no wheels to scrub
    EXPECT_EQ(ButtonsLeft(), expect);
    const std::string& removed = gp->RemovedToolsList;
    EXPECT_NE(removed.find("04,"), std::string::npos);
    EXPECT_EQ(removed.find("03,"), std::string::npos);
    EXPECT_EQ(removed.find("06,"), std::string::npos);
    GameObject* car = Obj("VehicleHolder/CAR");
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->FindChild("Bubbles"), nullptr);
    EXPECT_EQ(Problems(), 0) << (Log::Captured().empty() ? "" : Log::Captured().back().text);
  }
}

// A stored vehicle that is not a garage vehicle stages vehicle 0 with a warning, never an
// empty salon.
TEST_F(WashScene, StoredVehicleOutsideTheGarageStagesTheFirst) {
  for (const char* stored : {"48", "-1", "1000", "abc"}) {
    SCOPED_TRACE(stored);
    ProgramStart();
    if (std::isdigit(static_cast<unsigned char>(stored[std::strlen(stored) - 1])))
      Keys::car_no.Set(std::stoi(stored));
    else
      PlayerPrefs::SetString("car_no", stored);
    Load();
    EXPECT_EQ(MoveVehicle::SelectedCar, 0);
    EXPECT_EQ(MoveVehicle::ref_val, 0);
    EXPECT_NE(mv->newVehicle.get(), nullptr) << "a vehicle stands in the salon";
    EXPECT_TRUE(Log::Contains("staging vehicle 0"));
    Engine::Advance(2.2f);
    EXPECT_TRUE(gp->leves_tool->activeSelf()) << "the first guide shows";
  }
}

// The dirt of every tool the visit gives no button is hidden (the plan's removed tools and
// the kept ones without a button, like plan 1's tyre pump); the rest stays.
TEST_F(WashScene, PlansHideTheDirtOfToolsWithoutAButton) {
  struct Case {
    int car;
    std::set<std::string> hidden, shown;
  };
  const Case cases[] = {
      {0, {"Branches", "Mask/Stains", "Mask/Wax", "Sparkles", "Mask/FuelTank", "Wheel1/AnimationHolder/FlatTire"},
       {"Leaves", "Mask/Dirt", "Bubbles", "Wheel1/AnimationHolder/Mask/Wheel/WheelDirt01"}},
      {1, {"Leaves", "Branches", "Mask/Stains", "Wheel1/AnimationHolder/Mask/Wheel/WheelDirt01",
           "Wheel2/AnimationHolder/FlatTire"},
       {"Mask/Wax", "Sparkles", "Mask/Dirt", "Bubbles"}},
      {2, {"Leaves", "Mask/Stains", "Mask/Wax", "Sparkles", "Wheel2/AnimationHolder/Mask/Wheel/WheelDirt02"},
       {"Branches", "Wheel1/AnimationHolder/FlatTire", "Bubbles"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("vehicle " + std::to_string(c.car));
    Open(c.car);
    GameObject* car = Obj("VehicleHolder/CAR");
    ASSERT_NE(car, nullptr);
    for (const std::string& p : c.hidden) {
      GameObject* g = car->FindChild(p);
      ASSERT_NE(g, nullptr) << p;
      EXPECT_FALSE(g->activeSelf()) << p;
    }
    for (const std::string& p : c.shown) {
      GameObject* g = car->FindChild(p);
      ASSERT_NE(g, nullptr) << p;
      EXPECT_TRUE(g->activeSelf()) << p;
    }
  }
  // A visit without a tyre-pump button seats the flat wheels properly; one with it keeps
  // them flat for the pump.
  for (int car : {0, 1}) {
    Open(car);
    EXPECT_EQ(Obj("CAR/Wheel1/AnimationHolder/Mask/Wheel")->transform()->anchoredPosition(), Vec2(0, 0)) << car;
  }
  Open(2);
  EXPECT_LT(Obj("CAR/Wheel1/AnimationHolder/Mask/Wheel")->transform()->anchoredPosition().y, 0);
  Open(1);
  // The tank cap is the scene's "FuelTank": put away with the tools, out with the pump.
  EXPECT_FALSE(Active("CAR/Mask/FuelTank"));
  gp->Fuel();
  EXPECT_TRUE(Active("CAR/Mask/FuelTank"));
}

TEST_F(WashScene, EntryWritesGarageCoinsOnlyWhenAbsent) {
  Open(0);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 100);
  EXPECT_EQ(GameManager::_TotalEarnCoin, 100);

  Keys::TotalEarnCoins.Set(250);
  Open(0);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 250);
  EXPECT_EQ(GameManager::_TotalEarnCoin, 250);
}

// Input is blocked for the first 2 s; the tool row and the first guide follow at 2.1 s.
TEST_F(WashScene, EntryTiming) {
  Open(1);  // plan 1 starts at the sponge: leaves and branches are removed
  Image* block = Obj("BlockAll")->GetComponent<Image>();
  Engine::Advance(1.9f);
  EXPECT_TRUE(block->raycastTarget);
  EXPECT_FALSE(Active("ToolsButtonsHolder1"));
  Engine::Advance(0.15f);
  EXPECT_FALSE(block->raycastTarget);
  EXPECT_FALSE(Active("ToolsButtonsHolder1"));
  EXPECT_FALSE(gp->sope->activeSelf());
  Engine::Advance(0.1f);
  EXPECT_TRUE(Active("ToolsButtonsHolder1"));
  EXPECT_TRUE(Active("BarHolder"));
  EXPECT_FALSE(Active("ToolsButtonsHolder2"));
  EXPECT_EQ(gp->nextTool, 3);
  EXPECT_TRUE(gp->sope->activeSelf());
  // Foam anchors wait for the sponge: their triggers are off until it is picked up.
  GameObject* bubble = Obj("CAR/Bubbles")->GetChild(0);
  EXPECT_FALSE(bubble->GetComponent<CircleCollider2D>()->enabled());
}

TEST_F(WashScene, BoughtVehicleRollsInOtherwiseTheChoiceOpens) {
  Open(3);
  Engine::Advance(2.5f);
  GameObject* car = Obj("VehicleHolder/CAR");
  EXPECT_NEAR(car->transform()->localPosition().y, -20, 0.01f);
  EXPECT_NEAR(Obj("Lift")->transform()->localPosition().y, 3, 0.01f);
  EXPECT_FALSE(gp->carSelectionpanle->activeSelf());

  Keys::firstTimeEnter.Set(1);
  Keys::isPerchesed.Set(0);
  Open(3);
  Engine::Advance(2.5f);
  car = Obj("VehicleHolder/CAR");
  EXPECT_NEAR(car->transform()->localPosition().y, -270, 0.01f);
  EXPECT_TRUE(gp->carSelectionpanle->activeSelf());
}

TEST_F(WashScene, DriveOutUnlocksTheFirstAffordableVehicleOnce) {
  Open(0);
  GameData::Init();
  auto& list = GameData::VehicleDataList;
  ASSERT_GE(list.size(), 5u);
  ASSERT_EQ(list[3].name, "FIRE TRUCK");
  ASSERT_EQ(list[3].stars, 60);
  for (int i = 0; i < 3; ++i) list[i].unlocked = true;
  for (size_t i = 3; i < list.size(); ++i) list[i].unlocked = false;
  GameData::TotalStars = 60;

  mv->CheckedLastLock();
  EXPECT_TRUE(list[3].unlocked);
  EXPECT_EQ(PlayerPrefs::GetInt("FIRE TRUCK", 0), 1);
  EXPECT_EQ(GameData::TotalStars, 60);
  EXPECT_TRUE(Log::Contains("UnlockInnerStars"));

  // One unlock per visit, even when the balance covers the next one as well.
  GameData::TotalStars = 100000;
  mv->CheckedLastLock();
  EXPECT_FALSE(list[4].unlocked);
}

TEST_F(WashScene, GasPedalSpeedsUpToThreeAndSlowsBackToOne) {
  Open(0);
  mv->btnGasPedalPressed();
  Engine::Advance(3);
  EXPECT_FLOAT_EQ(Time::timeScale, 3);
  mv->btnGasPedalReleased();
  Engine::Advance(10);
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

// Taps go through the input layer onto the real buttons: swallowed while the entry
// blocks input, then the tool is taken up, and the home button closes the curtain.
TEST_F(WashScene, TapsDriveTheScene) {
  Open(0);
  Engine::Advance(2.2f);
  GameObject* blower = Obj("Tools/LeafBlower");
  ASSERT_NE(blower, nullptr);
  EXPECT_FALSE(blower->activeSelf());
  Tap("btnCleanLeaves");
  EXPECT_TRUE(blower->activeSelf());
  EXPECT_EQ(Tutorial::tutorialState, "clean_leaves");

  Tap("btnHome");
  LevelTransition* curtain = LevelTransition::Instance();
  ASSERT_NE(curtain, nullptr);
  EXPECT_TRUE(curtain->bLoadScene);
  EXPECT_FALSE(Active("ToolsButtonsHolder1"));
}

// The biplane has no wheel brush: once the hose has its five stars the sale offer
// opens, instead of the guide pointing at a missing button for ever.
TEST_F(WashScene, VehicleWithoutWheelBrushReachesTheOfferAfterTheHose) {
  Open(24);
  Engine::Advance(2.2f);
  ASSERT_EQ(GameObject::Find("btnWheelBrush", true), nullptr);
  // Mud hosed off is not the end of the hose's work while the foam is still to come.
  for (int i = 0; i < 5; ++i) gp->AddStarDirt();
  ASSERT_TRUE(gp->OfferPanleCanvce);
  Engine::Advance(3.2f);
  EXPECT_FALSE(gp->OfferPanleCanvce->activeInHierarchy());

  // The rinse of the last bubble ends it, and the offer follows.
  gp->Bubbles();
  GameObject* sponge = Obj("Tools/Sponge");
  sponge->transform()->SetPosition({0, 20, 0});  // off the vehicle: only the contacts below count
  Engine::RunFrames(1);
  auto* soap = sponge->GetComponent<SopeControler>();
  GameObject* bubbles = Obj("CAR/Bubbles");
  for (auto& b : bubbles->children()) soap->OnTriggerEnter2D(b->GetComponent<CircleCollider2D>());
  ASSERT_TRUE(soap->foamed);
  Engine::RunFrames(2);
  auto* rinse = FindObjectOfType<bubblesChang>(true);
  ASSERT_NE(rinse, nullptr);
  for (auto& b : bubbles->children()) rinse->OnTriggerEnter2D(b->GetComponent<CircleCollider2D>());
  EXPECT_EQ(rinse->count_no, bubbles->childCount()) << "every bubble is rinsed";
  EXPECT_FALSE(gp->OfferPanleCanvce->activeInHierarchy());
  Engine::Advance(3.2f);
  EXPECT_TRUE(gp->OfferPanleCanvce->activeInHierarchy());
}

// The guides that show, by their names (the hose's drop "Nozal" among them).
std::set<std::string> GuidesShown(Gameplay* gp) {
  std::set<std::string> out;
  for (const wash::ToolInfo& t : wash::Tools())
    if (GameObject* g = gp->GuideOf(t.tool); g && g->activeSelf()) out.insert(g->name);
  if (gp->Nozal && gp->Nozal->activeSelf()) out.insert("Nozal");
  return out;
}

void FoamAnchors(int count) {
  auto* soap = FindObjectOfType<SopeControler>(true);
  GameObject* bubbles = GameObject::Find("CAR/Bubbles", true);
  for (int i = 0; i < count && i < bubbles->childCount(); ++i)
    soap->OnTriggerEnter2D(bubbles->GetChild(i)->GetComponent<CircleCollider2D>());
}

int FoamShowing() {
  int n = 0;
  for (auto& b : GameObject::Find("CAR/Bubbles", true)->children())
    if (auto* img = b->GetComponent<Image>(); img && img->enabled()) ++n;
  return n;
}

// One press of Next moves the visit on by one step and leaves one guide: here, after the
// leaves and the foam, during the rinse.
TEST_F(WashScene, NextDuringTheRinseMovesOnOneStep) {
  Open(0);
  Engine::Advance(2.2f);
  for (int i = 0; i < 5; ++i) gp->AddStarLeaves();
  EXPECT_EQ(GuidesShown(gp), std::set<std::string>{"sope"});
  gp->Bubbles();
  Engine::RunFrames(1);  // the sponge is out
  FoamAnchors(1000);
  ASSERT_EQ(gp->StarsOf(wash::Tool::Sponge), 5);
  EXPECT_EQ(GuidesShown(gp), (std::set<std::string>{"dirt_tool", "Nozal"})) << "the soap's guide goes";
  Engine::RunFrames(2);
  // Most of the foam rinsed: the third rinse star brings the next button out.
  auto* rinse = FindObjectOfType<bubblesChang>(true);
  GameObject* bubbles = GameObject::Find("CAR/Bubbles", true);
  for (int i = 0; i < 80; ++i) rinse->OnTriggerEnter2D(bubbles->GetChild(i)->GetComponent<CircleCollider2D>());
  ASSERT_EQ(gp->StarsOf(wash::Tool::WaterHose), 3);
  ASSERT_TRUE(gp->ButtonNext->activeSelf());
  gp->Next_too_funtion();
  Engine::RunFrames(2);
  EXPECT_EQ(FoamShowing(), 0) << "the foam does not come back";
  EXPECT_FALSE(Obj("Tools2/WaterHose/Nozzle")->GetComponent<WaterHose>()->InUse()) << "nor the hose";
  EXPECT_EQ(GuidesShown(gp), std::set<std::string>{"wheelDist_remover"});
}

// With the leaves skipped, Next after the foam moves on from the hose's step, not the
// leaves': the leaves stay to be blown, and one guide shows.
TEST_F(WashScene, NextWithTheLeavesSkippedLeavesThem) {
  Open(0);
  Engine::Advance(2.2f);
  ASSERT_EQ(GuidesShown(gp), std::set<std::string>{"leves_tool"});
  gp->Bubbles();
  Engine::RunFrames(1);  // the sponge is out
  FoamAnchors(1000);
  Engine::RunFrames(2);
  gp->Next_too_funtion();
  Engine::RunFrames(2);
  GameObject* leaves = Obj("CAR/Leaves");
  ASSERT_NE(leaves, nullptr);
  int shown = 0;
  for (auto& l : leaves->children()) shown += l->activeSelf() ? 1 : 0;
  EXPECT_GT(shown, 0) << "leaves never blown stay";
  EXPECT_EQ(GuidesShown(gp), std::set<std::string>{"wheelDist_remover"});
}

// Next puts the tool in hand away with its step: the helping hand has nothing to show on
// a roof the leaves have gone from.
TEST_F(WashScene, NextPutsTheToolInHandAway) {
  Open(0);
  Engine::Advance(2.2f);
  gp->CleanLeaves();
  for (int i = 0; i < 3; ++i) gp->AddStarLeaves();
  ASSERT_TRUE(gp->ButtonNext->activeSelf());
  gp->Next_too_funtion();
  EXPECT_FALSE(Active("Tools/LeafBlower"));
  EXPECT_EQ(Tutorial::tutorialState, "");
  EXPECT_EQ(GuidesShown(gp), std::set<std::string>{"sope"});
}

// No help hand over the sale offer: it hides while the offer is open.
TEST_F(WashScene, NoHelpHandOverTheOffer) {
  Open(0);
  Engine::Advance(2.2f);
  for (int i = 0; i < 4; ++i) gp->AddStarWheelBrush(1, 4);
  gp->AddStarWheelBrush(1, 4);
  ASSERT_EQ(gp->StarsOf(wash::Tool::WheelBrush), 5);
  Engine::Advance(3.2f);
  ASSERT_TRUE(gp->OfferPanleCanvce->activeInHierarchy());
  auto* tut = FindObjectOfType<Tutorial>(true);
  for (int i = 0; i < 40; ++i) {
    Engine::Advance(0.5f);
    ASSERT_TRUE(tut->bHidden) << "at " << i * 0.5f << " s";
  }
}

// A dragged sponge stops at the screen's edge, and its button fetches it back from
// wherever it is.
TEST_F(WashScene, SpongeStaysOnScreenAndItsButtonFetchesIt) {
  Open(0);
  Engine::Advance(2.2f);
  Tap("btnBubbles");
  GameObject* sponge = Obj("Tools/Sponge");
  ASSERT_TRUE(sponge->activeSelf());
  Vec2 at = Camera::main()->WorldToScreenPoint(sponge->transform()->position()).xy();
  Input::FeedPointerDown(at);
  Engine::RunFrames(1);
  for (float x = at.x; x < 1919; x += 60) {
    Input::FeedPointerMove({x, at.y});
    Engine::RunFrames(1);
  }
  Input::FeedPointerMove({1919, at.y});
  Engine::RunFrames(1);
  Input::FeedPointerUp({1919, at.y});
  Engine::RunFrames(1);
  EXPECT_LE(sponge->transform()->position().x, 9.0f + 1e-3f);

  sponge->transform()->SetPosition({14, 0, 0});  // however it got there
  Tap("btnBubbles");
  EXPECT_LT(std::abs(sponge->transform()->position().x), 9.0f) << "back in view";
}

// The finished sponge's button during the rinse leaves the sponge away and the hose in hand.
TEST_F(WashScene, FinishedSpongeStaysAwayDuringTheRinse) {
  Open(0);
  Engine::Advance(2.2f);
  gp->Bubbles();
  Engine::RunFrames(1);
  FoamAnchors(1000);
  Engine::RunFrames(2);
  Tap("btnCleanDirt");  // the child takes the hose up by its button, the sponge goes away
  auto* hose = Obj("Tools2/WaterHose/Nozzle")->GetComponent<WaterHose>();
  ASSERT_TRUE(hose->InUse());
  ASSERT_FALSE(Active("Tools/Sponge"));
  Tap("btnBubbles");
  EXPECT_FALSE(Active("Tools/Sponge")) << "not out in the middle without its grip";
  EXPECT_TRUE(hose->InUse()) << "the rinse goes on";
}

// The button of the tool in hand stays bright, with its ring, when the finger moves on.
TEST_F(WashScene, ToolInHandKeepsItsButtonSelected) {
  Open(0);
  Engine::Advance(2.2f);
  Tap("btnCleanLeaves");
  Input::FeedPointerMove({960, 300});  // off to the vehicle
  Engine::RunFrames(2);
  auto* leaves = Obj("btnCleanLeaves")->GetComponent<ButtonSelectTool>();
  EXPECT_TRUE(leaves->btn->interactable);
  EXPECT_TRUE(Active("btnCleanLeaves/Selected"));
  Tap("btnBubbles");
  Input::FeedPointerMove({960, 300});
  Engine::RunFrames(2);
  EXPECT_FALSE(Active("btnCleanLeaves/Selected"));
  EXPECT_TRUE(Active("btnBubbles/Selected"));
  EXPECT_TRUE(Obj("btnBubbles")->GetComponent<ButtonSelectTool>()->btn->interactable);
}

// A child sees every star a tool earns pop in under its button.
TEST_F(WashScene, StarsPopInUnderTheToolButton) {
  Open(0);
  Engine::Advance(2.2f);
  // Forty bubbles foamed: the sponge's first two stars.
  auto* soap = Obj("Tools/Sponge")->GetComponent<SopeControler>();
  GameObject* bubbles = Obj("CAR/Bubbles");
  for (int i = 0; i < 40; ++i) soap->OnTriggerEnter2D(bubbles->GetChild(i)->GetComponent<CircleCollider2D>());
  ASSERT_EQ(gp->StarsOf(wash::Tool::Sponge), 2);
  Engine::Advance(0.6f);
  EXPECT_TRUE(Active("btnBubbles/HolderStars/Star1/On"));
  EXPECT_TRUE(Active("btnBubbles/HolderStars/Star2/On"));
  EXPECT_FALSE(Active("btnBubbles/HolderStars/Star3/On"));
}

TEST_F(WashScene, TapsDuringTheEntryBlockAreSwallowed) {
  Open(0);
  Engine::Advance(1.0f);
  Tap("btnHome");
  LevelTransition* curtain = LevelTransition::Instance();
  ASSERT_NE(curtain, nullptr);
  EXPECT_FALSE(curtain->bLoadScene);
}

}  // namespace

namespace {

// A sale banks the visit's stars; the drive-out shows the road under the curtain, the
// pedal, unlocks a vehicle and ends in the vehicle selection.
TEST_F(WashScene, SaleBanksTheStarsAndTheDriveOutEndsInTheSelection) {
  Open(0);
  Engine::Advance(2.2f);
  GameData::Init();
  GameData::TotalStars = 0;
  gp->Active_carSelectionpanle();
  Engine::Advance(1.0f);
  Tap("btnSell");
  EXPECT_TRUE(Keys::coins.Has());  // written even though the visit earned no stars
  EXPECT_TRUE(Keys::appStartedNumber.Has());
  gp->StartCoroutine("DriveCar");

  Engine::Advance(2.1f);
  EXPECT_TRUE(MoveVehicle::bTestDrive);
  EXPECT_FALSE(Obj("TestDriveBG")->activeSelf());
  Engine::Advance(5.0f);
  EXPECT_TRUE(Obj("TestDriveBG")->activeSelf());
  EXPECT_FALSE(Active("SalonBG"));
  EXPECT_TRUE(Active("btnGasPedal"));
  EXPECT_TRUE(Log::Contains("outerFor"));

  Engine::Advance(25);
  EXPECT_FALSE(MoveVehicle::bTestDrive);
  ASSERT_NE(LevelTransition::Instance(), nullptr);
  EXPECT_TRUE(LevelTransition::Instance()->bLoadScene);
}

// On the road nothing of the salon's tools is drawn (the hose and its reel on the wall,
// the compressor, the pumps, the tools themselves); the road is.
TEST_F(WashScene, TheRoadShowsNoneOfTheSalonsTools) {
  Renderer::InitNull();
  Open(0);
  Engine::Advance(2.2f);
  gp->Active_carSelectionpanle();
  Engine::RunFrames(1);
  auto drawn = [](std::string_view prefix) {
    std::set<std::string> found;
    for (const DrawCall& c : Renderer::DrawList())
      if (std::string_view(c.detail).starts_with(prefix)) found.insert(c.object + " " + c.detail);
    return found;
  };
  ASSERT_FALSE(drawn("tools/hose_reel.svg").empty()) << "the reel hangs in the salon";
  gp->StartCoroutine("DriveCar");
  Engine::Advance(7.1f);
  ASSERT_TRUE(Obj("TestDriveBG")->activeSelf());
  EXPECT_FALSE(drawn("wash/road_bg.svg").empty());
  // Every tool's picture lives under tools/.
  EXPECT_EQ(drawn("tools/"), std::set<std::string>{});
  // Clouds drift over the road and bushes rush past it.
  EXPECT_FALSE(drawn("effects/cloud.svg").empty());
  EXPECT_FALSE(drawn("effects/bush.svg").empty());
  // BW_ROAD_SHOT=FILE: a picture of the road once the curtain has opened, to look at.
  if (const char* shot = std::getenv("BW_ROAD_SHOT")) {
    Engine::Advance(3);
    Renderer::Screenshot(shot);
  }
}

}  // namespace

namespace {

TEST_F(WashScene, GaragePanelsPageWithinTheList) {
  Open(0);
  ASSERT_EQ(gp->garage_panles.size(), 10u);
  gp->privious_panle();
  EXPECT_EQ(gp->count, 0);
  for (int i = 0; i < 12; ++i) gp->Next_panle();
  EXPECT_EQ(gp->count, 9);  // one short of the end: there is no panel 10
  Engine::Advance(0.5f);
  EXPECT_NEAR(gp->garage_panles[9]->transform()->localPosition().x, 0, 0.01f);
  EXPECT_NEAR(gp->garage_panles[8]->transform()->localPosition().x, -1000, 0.01f);
  gp->privious_panle();
  Engine::Advance(0.5f);
  EXPECT_EQ(gp->count, 8);
  EXPECT_NEAR(gp->garage_panles[9]->transform()->localPosition().x, 1000, 0.01f);
}

}  // namespace

namespace {

// The second stage: the vehicle goes down, the salon turns into the garage and the
// second tool row comes up; with the second stage done the stars are banked instead.
TEST_F(WashScene, NextGarageLowersToTheSecondStageOrBanks) {
  Open(1);
  Engine::Advance(2.2f);
  gp->StartCoroutine("NextGarage");
  Engine::RunFrames(2);
  EXPECT_TRUE(MoveVehicle::bMoveDown);
  Engine::Advance(3.1f);
  // The rise schedules the bar's removal once, not on every frame.
  Engine::Advance(1.0f);
  EXPECT_EQ(Scheduler::InvokeCount(mv, "Flase_time"), 1u);
  EXPECT_FALSE(gp->image_to_hide->enabled());
  EXPECT_TRUE(gp->image_to_show->enabled());
  EXPECT_TRUE(Obj("GarageBack")->GetComponent<Image>()->enabled());
  EXPECT_FALSE(Obj("SalonBG")->GetComponent<Image>()->enabled());
  Engine::Advance(6.5f);
  EXPECT_FALSE(MoveVehicle::bMoveDown);
  EXPECT_FALSE(Active("ToolsButtonsHolder1"));
  EXPECT_TRUE(Active("ToolsButtonsHolder2"));
  // The vehicle is back at its place on the garage floor.
  Vec3 at = Obj("VehicleHolder")->transform()->position();
  EXPECT_NEAR(at.y, mv->carPos.y, 0.01f);

  Open(1);
  gp->lastCompletedToolAction = 8;
  gp->StarsOf(wash::Tool::WaxCloth) = 4;
  GameData::Init();
  int before = GameData::TotalStars;
  gp->StartCoroutine("NextGarage");
  Engine::RunFrames(3);
  EXPECT_FALSE(MoveVehicle::bMoveDown);
  EXPECT_EQ(GameData::TotalStars, before + 4);
  EXPECT_EQ(Keys::coins.Get(), before + 4);
}

// Whatever the store holds (an edited file, --set), banking and driving out stop at the
// int range instead of overflowing.
TEST_F(WashScene, BankingAndDrivingOutSaturateFullCounters) {
  Open(1);
  gp->lastCompletedToolAction = 8;
  gp->StarsOf(wash::Tool::WaxCloth) = 4;
  GameData::Init();
  GameData::TotalStars = INT_MAX - 1;
  Keys::appStartedNumber.Set(INT_MAX);
  gp->StartCoroutine("NextGarage");
  Engine::RunFrames(3);
  EXPECT_EQ(GameData::TotalStars, INT_MAX);
  EXPECT_EQ(Keys::coins.Get(), INT_MAX);
  gp->StartCoroutine("DriveCar");
  Engine::RunFrames(1);
  EXPECT_EQ(Keys::appStartedNumber.Get(), INT_MAX);
  EXPECT_EQ(GameData::TotalStars, INT_MAX);  // through the stored form and back
}

}  // namespace

namespace {

// The biplane climbs off the lift on "bFlyOut" and taxis on the road on "bTest": its
// wheels must come back to their axles, not stay up in the air.
TEST_F(WashScene, FlierWheelsComeBackAfterTheClimb) {
  GameObject* plane = BuildVehicle(24);
  auto* anim = plane->GetComponent<Animator>();
  GameObject* wheel = plane->FindChild("Wheel1");
  const float axle = GetVehicleArt(24).wheels[0].y;
  anim->SetBool("bFlyOut", true);
  anim->Step(0.01f);
  anim->Step(1.5f);
  EXPECT_GT(wheel->transform()->localPosition().y, axle + 50);
  anim->SetBool("bFlyOut", false);
  anim->SetBool("bTest", true);
  anim->Step(0.01f);
  anim->Step(0.1f);
  EXPECT_NEAR(wheel->transform()->localPosition().y, axle, 0.01f);
}

}  // namespace

namespace {

// The wheel brush's arrows show which wheels still want scrubbing: only while the brush is
// in hand, and only over mud that is still there.
TEST_F(WashScene, WheelArrowsPointAtMuddyWheelsWhileTheBrushIsInHand) {
  Open(0);  // two muddy wheels
  Engine::Advance(2.2f);
  EXPECT_FALSE(Drawn("Arrow1")) << "no arrows before the brush is taken up";
  Tap("btnWheelBrush");
  Engine::RunFrames(1);
  EXPECT_TRUE(Drawn("Arrow1"));
  EXPECT_TRUE(Drawn("Arrow2"));
  EXPECT_FALSE(Drawn("Arrow3")) << "the vehicle has no third wheel";

  // One long stroke on wheel 1 scrubs it off: wheel 2 is still muddy, so the testing goes on.
  DragOnto("Tools/WheelBrush", "CAR/Wheel1/AnimationHolder/Mask/Wheel/WheelDirt01", 2.5f);
  ASSERT_EQ(Obj("CAR/Wheel1/AnimationHolder/Mask/Wheel/WheelDirt01"), nullptr);
  EXPECT_FALSE(Drawn("Arrow1")) << "a clean wheel keeps no arrow";
  EXPECT_TRUE(Drawn("Arrow2"));

  // Another tool: the brush is put away and its arrows with it.
  Tap("btnBubbles");
  Engine::RunFrames(1);
  ASSERT_FALSE(Obj("Tools/WheelBrush")->activeSelf());
  for (const char* a : {"Arrow1", "Arrow2", "Arrow3"}) EXPECT_FALSE(Drawn(a)) << a;

  // Taken up again, the brush shows the wheel that is still muddy.
  Tap("btnWheelBrush");
  Engine::RunFrames(1);
  EXPECT_FALSE(Drawn("Arrow1"));
  EXPECT_TRUE(Drawn("Arrow2"));

  // The next button wipes the wheels at once: no arrow stays over a wheel that looks clean.
  ASSERT_TRUE(Active("btnNext")) << "three stars offer the next button";
  gp->wheelDist_remover->SetActive(true);  // the visit has come to the brush's step
  Tap("btnNext");
  Engine::RunFrames(1);
  EXPECT_FALSE(Obj("WheelDirt02")->GetComponent<Image>()->enabled());
  EXPECT_FALSE(Drawn("Arrow2"));
}

// On a vehicle with three wheels the third wheel's arrow shows while the brush is held,
// those of the first two when it is let go; a scrubbed wheel shows none in either case.
TEST_F(WashScene, ThirdWheelArrowSwapsInWhileTheBrushIsHeld) {
  Open(6);
  ASSERT_NE(Obj("CAR/Wheel3/AnimationHolder/Mask/Wheel/WheelDirt03"), nullptr);
  Engine::Advance(2.2f);
  Tap("btnWheelBrush");
  Engine::RunFrames(1);
  EXPECT_TRUE(Drawn("Arrow1"));
  EXPECT_FALSE(Drawn("Arrow3"));

  Vec2 a = ScreenOf("Tools/WheelBrush"), b = ScreenOf("CAR/Wheel3/AnimationHolder/Mask/Wheel/WheelDirt03");
  Input::FeedPointerDown(a);
  Engine::RunFrames(1);
  Input::FeedPointerMove(b);
  Engine::RunFrames(1);
  EXPECT_FALSE(Drawn("Arrow1"));
  EXPECT_TRUE(Drawn("Arrow3"));
  Engine::Advance(2.5f);  // eight hits, a fifth of a second each
  EXPECT_EQ(Obj("WheelDirt03"), nullptr);
  EXPECT_FALSE(Drawn("Arrow3")) << "wheel 3 is clean";
  Input::FeedPointerUp(b);
  Engine::RunFrames(1);
  EXPECT_TRUE(Drawn("Arrow1"));
  EXPECT_TRUE(Drawn("Arrow2"));
}

}  // namespace

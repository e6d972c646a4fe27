// What the screens show where: nothing covers a button it should not, one guide at a
// time, a popup's backdrop the size of the screen, labels inside their tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdProvider.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/minigames/MachineShop.h"
#include "game/minigames/ShelfBuilder.h"
#include "game/minigames/ShelveManager.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/SceneTable.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/shell/MainMenuButton.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashTools.h"
#include "game/home/HomeTestSupport.h"
#include "support/SalonFixture.h"

namespace {

using namespace engine;

GameObject* Obj(const std::string& path) { return GameObject::Find(path, true); }

Rect RectOf(const std::string& path) {
  Rect r{};
  GameObject* g = Obj(path);
  EXPECT_TRUE(g && Canvas::ScreenRectOf(g, r)) << path;
  return r;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Show(const Rect& r) {
  return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
         std::to_string(int(r.height)) + ")";
}

// ---------------------------------------------------------------- the wash

class WashLooks : public testsupport::SalonTest {
 protected:
  void Open(int carNo) {
    Keys::car_no.Set(carNo);
    Load();
  }
  // The tool buttons this visit kept, each with the pill of stars under it.
  static std::vector<std::string> ToolParts() {
    std::vector<std::string> out;
    for (const wash::ToolInfo& t : wash::Tools())
      if (GameObject* b = GameObject::Find(t.button); b && b->activeInHierarchy()) {
        out.push_back(t.button);
        out.push_back(std::string(t.button) + "/HolderStars");
      }
    return out;
  }
};

// The bunting comes down once the vehicle is in; it hangs clear of the top bar.
TEST_F(WashLooks, GarlandHangsClearOfTheTopBar) {
  Open(0);
  Engine::Advance(4.5f);
  for (const char* garland : {"SalonGarlandLeft", "SalonGarlandRight"}) {
    ASSERT_TRUE(Obj(garland)->GetComponent<Image>()->enabled()) << garland;
    for (const char* hud : {"BarHolder", "GarageCoins", "btnHome", "btnRestart"})
      EXPECT_FALSE(Overlap(RectOf(garland), RectOf(hud)))
          << garland << " " << Show(RectOf(garland)) << " over " << hud << " " << Show(RectOf(hud));
  }
}

// After the shears the next tool is the sponge: the bouncing arrow and the helping hand
// both point at it (the hand used to read the step as a tool id and point at the hose).
TEST_F(WashLooks, HandAndArrowGuideToTheSameTool) {
  Open(2);  // shears, sponge, hose, tyre pump
  Engine::Advance(2.2f);
  gp->DisableAllTools();
  gp->GuideAfter(wash::Tool::Shears);
  ASSERT_EQ(gp->nextTool, wash::Info(wash::Tool::Sponge).step);
  EXPECT_TRUE(Obj(std::string(wash::Info(wash::Tool::Sponge).button) + "/" +
                  wash::Info(wash::Tool::Sponge).guideName)->activeSelf());
  GameObject* hand = Obj("Tutorial");
  ASSERT_NE(hand, nullptr);
  for (int i = 0; i < 200 && Tutorial::tutorialState != "buttons"; ++i) Engine::Advance(0.1f);
  ASSERT_EQ(Tutorial::tutorialState, "buttons");
  const Vec3 at = hand->transform()->position();
  const Vec3 sponge = Obj(wash::Info(wash::Tool::Sponge).button)->transform()->position();
  EXPECT_NEAR(at.x, sponge.x, 0.01f);
  EXPECT_NEAR(at.y, sponge.y, 0.01f);
}

// With family mode off a banner shows at the foot of the screen: the tool rows rise
// above it while it shows, and come back down when it goes.
TEST_F(WashLooks, BannerCoversNoToolButton) {
  Open(0);
  Engine::Advance(2.2f);
  const float rowY = Obj("ToolsButtonsHolder1")->transform()->anchoredPosition().y;
  HouseAdProvider house;
  house.RequestBanner();
  house.ShowBanner();
  Engine::Advance(1.0f);
  Rect strip = RectOf("HouseBanner/Strip");
  strip.height += 8;  // it bobs up a little
  const std::vector<std::string> parts = ToolParts();
  ASSERT_FALSE(parts.empty());
  for (const std::string& p : parts)
    EXPECT_FALSE(Overlap(RectOf(p), strip)) << p << " " << Show(RectOf(p)) << " under the banner " << Show(strip);
  EXPECT_GT(Obj("ToolsButtonsHolder1")->transform()->anchoredPosition().y, rowY);

  house.HideBanner();
  Engine::Advance(0.5f);
  EXPECT_FLOAT_EQ(Obj("ToolsButtonsHolder1")->transform()->anchoredPosition().y, rowY);
  house.DestroyBanner();
}

// The puffs from the start in the salon are gone once the road shows.
TEST_F(WashLooks, ExhaustSmokeEndsWhenTheRoadAppears) {
  Open(0);
  Engine::Advance(2.2f);
  GameData::Init();
  gp->StartCoroutine("DriveCar");
  Engine::Advance(2.5f);
  auto* smoke = Obj("psExhaustSmoke")->GetComponent<ParticleSystem>();
  ASSERT_TRUE(smoke->emission.enabled);  // it puffs while the vehicle starts
  Engine::Advance(5.0f);
  ASSERT_TRUE(Obj("TestDriveBG")->activeSelf());
  EXPECT_FALSE(smoke->emission.enabled);
  EXPECT_EQ(smoke->particleCount(), 0);
}

// The garage's choice brings its own money badge: the wash's counter under it steps aside
// (it showed faintly through the badge) and is back when the choice closes.
TEST_F(WashLooks, GarageBadgeHidesTheWashCoinCounter) {
  Open(0);
  Engine::Advance(2.2f);
  ASSERT_TRUE(Obj("GarageCoins")->activeInHierarchy());
  gp->carSelectionpanle->SetActive(true);
  Engine::RunFrames(1);
  EXPECT_FALSE(Obj("GarageCoins")->activeInHierarchy());
  EXPECT_TRUE(Obj("carSelectionpanle/TotalCoins")->activeInHierarchy());
  gp->carSelectionpanle->SetActive(false);
  Engine::RunFrames(1);
  EXPECT_TRUE(Obj("GarageCoins")->activeInHierarchy());
}

// "Gift not ready": the card's banner carries a title, clear of the gift picture.
TEST_F(WashLooks, GiftNotReadyPopupHasItsTitle) {
  Keys::TimerRun.Set(0);
  Open(0);
  Engine::Advance(2.2f);
  Cars_controler_scritp* c = Cars_controler_scritp::ins;
  ASSERT_NE(c, nullptr);
  gp->carSelectionpanle->SetActive(true);
  c->OpenGiftPanle();
  Engine::RunFrames(2);
  ASSERT_TRUE(c->timerPanle->activeInHierarchy());
  GameObject* title = Obj("timerPanle/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->GetComponent<Text>()->text.empty());
  const Rect card = RectOf("timerPanle/Card"), t = RectOf("timerPanle/Title");
  EXPECT_GT(t.y, card.y + card.height * 0.6f);  // on the banner at the top
  EXPECT_FALSE(Overlap(t, RectOf("timerPanle/Gift")));
  // The countdown shows on the card too, the same as beside the gift button.
  EXPECT_EQ(Obj("timerPanle/Countdown")->GetComponent<Text>()->text, c->timerText->text);
}

// ---------------------------------------------------------------- the home

// Under the exit popup the home's buttons are dimmed by the veil, not faded to ghosts.
TEST(HomeLooks, ButtonsUnderThePopupsKeepTheirColour) {
  hometest::Home home;
  home.PastFirstVisit();
  // The buttons come in once the day's gift and the grown-ups' note are answered.
  home.Press("Collect");
  Engine::Advance(2.5f);
  home.Press("Later");
  Engine::Advance(1.0f);
  ASSERT_TRUE(Obj("PlayButton")->activeInHierarchy());
  MainMenuButton* m = MainMenuButton::instance.get();
  ASSERT_NE(m, nullptr);
  for (int popup = 0; popup < 2; ++popup) {
    if (popup == 0) m->ExitPanelShow();
    else m->RateUsShow();
    Engine::Advance(1.0f);
    for (const char* b : {"PlayButton", "MiniGamesButton"}) {
      GameObject* g = Obj(b);
      ASSERT_NE(g, nullptr) << b;
      ASSERT_TRUE(g->activeInHierarchy()) << b;
      EXPECT_FLOAT_EQ(g->GetComponent<Image>()->tint.a, 1.0f) << b << " under popup " << popup;
    }
    m->HideAllPanel();
    Engine::Advance(1.0f);
  }
}

// The house video's vehicle rolls by on its wheels, with its face.
TEST(AdLooks, VideoCardVehicleHasWheelsAndEyes) {
  SceneManager::Register("Blank", -1, [](Scene&) {});
  SceneManager::LoadSceneNow("Blank");
  HouseAdProvider::BuildCard(true);
  Engine::RunFrames(1);
  GameObject* car = Obj("HouseAdCard/Card/Vehicle");
  ASSERT_NE(car, nullptr);
  EXPECT_NE(car->Find("Wheel1"), nullptr);
  EXPECT_NE(car->Find("Wheel2"), nullptr);
  EXPECT_NE(car->Find("Eyes"), nullptr);
}

// ---------------------------------------------------------------- the claw side

// One pointing hand at a time: the shelf's hand waits while a popup with its own hint is
// open, and is back when the popup goes.
TEST(ClawLooks, ShelfHandHidesUnderThePopups) {
  RegisterGameScenes();
  SceneManager::LoadSceneNow("Machine2");
  Engine::RunFrames(2);
  GameObject* tut = Obj("Toturial");
  GameObject* reward = Obj("RewardedPopup");
  ASSERT_TRUE(tut && reward);
  tut->SetActive(true);
  Obj("GameStartPopUp")->SetActive(false);  // the coin drop is done
  Engine::RunFrames(1);
  auto* pic = tut->GetComponent<SpriteRenderer>();
  for (const char* popup : {"RewardedPopup", "RewardedCounter_Popup", "GameStartPopUp"}) {
    GameObject* p = Obj(popup);
    ASSERT_NE(p, nullptr) << popup;
    p->SetActive(true);
    Engine::RunFrames(1);
    EXPECT_FALSE(tut->activeInHierarchy() && pic->enabled()) << popup;
    p->SetActive(false);
    Engine::RunFrames(1);
    EXPECT_TRUE(pic->enabled()) << popup;
  }
}

// The count ("x12") stays inside its tile on the big and on the small shelf.
TEST(ClawLooks, ShelfCountsSitInsideTheirTiles) {
  for (const std::vector<int>& machines : {std::vector<int>{2}, std::vector<int>{2, 3, 4, 5}}) {
    SCOPED_TRACE(machines.size());
    SceneManager::Register("ShelfLooks", -1, [machines](Scene&) { BuildShelf(machines, {-8.3f, -3.9f, 0}); });
    SceneManager::LoadSceneNow("ShelfLooks");
    Engine::RunFrames(1);
    ASSERT_NE(ShelveManager::Instance.get(), nullptr);
    for (auto& slot : ShelveManager::Instance->_ShelveBunny) {
      const Vec2 half = slot->GetComponent<SpriteRenderer>()->worldSize() * 0.5f;
      ASSERT_GE(slot->childCount(), 2);
      GameObject* label = slot->GetChild(1);
      ASSERT_EQ(label->name, "Count");
      const auto* t = label->GetComponent<TextMesh>();
      // The box a bold "x12" takes: about 0.6 em a letter and 1.3 em a line.
      const float em = t->fontSize * t->characterSize / 100.0f;
      const Vec3 at = label->transform()->localPosition();
      EXPECT_LE(std::fabs(at.x) + 0.3f * em * 3, half.x) << slot->name;
      EXPECT_LE(std::fabs(at.y) + 0.65f * em, half.y) << slot->name;
    }
  }
}

// The machine lobby's "buy this machine?" popup springs open; its dark backdrop covers
// the whole screen all the while instead of growing with it.
TEST(ClawLooks, LobbyPopupBackdropKeepsTheScreenSize) {
  RegisterGameScenes();
  SceneManager::LoadSceneNow("ClawMachineSelection");
  Engine::RunFrames(2);
  ASSERT_NE(MachineShop::Instance.get(), nullptr);
  MachineShop::Instance->OpenRequest_PopUp(3);
  for (int step = 0; step < 5; ++step) {
    Engine::Advance(0.1f);
    GameObject* shade = GameObject::Find("Shade");  // the one shown
    ASSERT_NE(shade, nullptr);
    Rect r{};
    ASSERT_TRUE(Canvas::ScreenRectOf(shade, r));
    EXPECT_GE(r.width, 1919.0f) << "at " << step;
    EXPECT_GE(r.height, 1079.0f) << "at " << step;
  }
}

}  // namespace

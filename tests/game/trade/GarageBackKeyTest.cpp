// The back key over the wash's garage panels: the garage's choice, its small popups, the
// sale offer and the star panel each answer it the way their own buttons would.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/garage/Star_Controller.h"
#include "game/scenes/SceneTable.h"
#include "game/progress/Keys.h"
#include "game/wash/Gameplay.h"
#include "support/SalonFixture.h"

namespace {

using namespace engine;

class GarageBackKey : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGarageDay();
    RegisterGameScenes();
  }
  void Open(bool waiting) {
    testsupport::StoreGarage(40, waiting);
    SceneManager::LoadSceneNow("Gameplay");
    Engine::Advance(2.5);  // the first seconds' input block is over
    c = Cars_controler_scritp::ins;
    ASSERT_NE(c, nullptr);
  }
  static void Back() {
    Input::FeedKeyPress(KeyCode::Escape);
    Engine::RunFrames(1);
    Engine::Advance(2.1);  // the key rests between presses
  }
  static std::string Scene() { return SceneManager::GetActiveScene()->name(); }
  void WaitFor(const char* scene) {
    for (int i = 0; i < 10 && Scene() != scene; ++i) Engine::Advance(1);
  }
  static bool Active(GameObject* g) { return g && g->activeInHierarchy(); }
  Cars_controler_scritp* c = nullptr;
};

TEST_F(GarageBackKey, PopupsOfTheChoiceCloseThenTheChoiceGoesHome) {
  Open(false);
  ASSERT_TRUE(Gameplay::Instance->carSelectionpanle->activeSelf());
  c->Select_car(4);  // $90 with 40: the video offer for it
  ASSERT_TRUE(Active(c->watchVedioPanle));
  Back();
  EXPECT_FALSE(Active(c->watchVedioPanle));
  EXPECT_EQ(Scene(), "Gameplay");
  Back();
  WaitFor("SelectCar");
  EXPECT_EQ(Scene(), "SelectCar") << "the choice goes home like the wash's home button";
}

TEST_F(GarageBackKey, AfterTheSaleBackGoesOnAndTheStarPanelGoesToTheCarousel) {
  Open(true);
  Gameplay::Instance->Active_carSelectionpanle();
  Engine::Advance(0.6);
  c->Sale_car(1);
  Engine::Advance(5.5);  // the count, the double video, then the way on
  ASSERT_TRUE(Active(c->NoThanksBtn.get()) || Active(c->Continue.get()));
  Back();
  Engine::Advance(2);
  ASSERT_TRUE(Active(c->starPanle)) << "back took the offer's way on";
  Engine::Advance(5);  // the stars come in, then the buttons
  auto* stars = c->starPanle->GetComponent<Star_Controller>();
  ASSERT_TRUE(Active(stars->retray));
  Back();
  WaitFor("SelectCar");
  EXPECT_EQ(Scene(), "SelectCar") << "back is the star panel's again: the carousel";
}

}  // namespace

// A vehicle bought in the garage is paid for: a visit cut short (the program quit, or the
// wash's home button) must not lose it. Played on a store file, through a real restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/scenes/SceneTable.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"
#include "support/SalonFixture.h"

namespace {

using namespace engine;

constexpr int kBought = 1;        // $60 in the first garage
constexpr int kCarouselFirst = 29;  // what the carousel's first entry stages

class BoughtVehicle : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test (ctest runs them side by side) on a file of its own.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    file = (std::filesystem::temp_directory_path() /
            ("bw_bought_" + name + "_" + std::to_string(::getpid()) + ".sqlite")).string();
    std::remove(file.c_str());
    Start();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    for (const char* end : {"", "-wal", "-shm", "-journal"}) std::remove((file + end).c_str());
  }
  // A start of the program on the same store.
  void Start() {
    testsupport::StartGarageDay();
    RegisterGameScenes();
    ASSERT_TRUE(PlayerPrefs::Open(file));
  }
  void Restart() {
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    ProgramStart();
    Start();
  }
  static std::string Scene() { return SceneManager::GetActiveScene()->name(); }
  // Into the salon with nothing waiting: the garage's choice; buys kBought there and
  // lets the salon open again with it rolling in.
  void BuyInTheGarage() {
    testsupport::StoreGarage(100, false, 0);
    SceneManager::LoadSceneNow("Gameplay");
    Engine::RunFrames(2);
    ASSERT_NE(Cars_controler_scritp::ins, nullptr);
    ASSERT_TRUE(Gameplay::Instance->carSelectionpanle->activeSelf());
    Cars_controler_scritp::ins->Select_car(kBought);
    ASSERT_EQ(Keys::TotalEarnCoins.Get(), 40);
    Engine::Advance(6);
    ASSERT_EQ(Scene(), "Gameplay");
    ASSERT_EQ(MoveVehicle::SelectedCar, kBought);
    Engine::Advance(4);  // mid-wash
  }
  // Home, the carousel, a tap on the vehicle in the middle, and on into the salon.
  void ThroughTheCarousel() {
    SceneManager::LoadSceneNow("SelectCar");
    Engine::Advance(1.2);
    Input::FeedPointerDown({960, 560});
    Engine::RunFrames(1);
    Input::FeedPointerUp({960, 560});
    Engine::RunFrames(1);
    for (int i = 0; i < 20 && Scene() != "Gameplay"; ++i) Engine::Advance(1);
    ASSERT_EQ(Scene(), "Gameplay");
    Engine::RunFrames(2);
  }
  // The salon washes the bought vehicle, and the garage neither sells it again nor
  // takes the coins twice.
  void ExpectTheBoughtVehicleIsWashed() {
    EXPECT_EQ(Keys::car_no.Get(), kBought);
    EXPECT_EQ(MoveVehicle::SelectedCar, kBought);
    EXPECT_EQ(Keys::isPerchesed.Get(), 1);
    EXPECT_EQ(Keys::TotalEarnCoins.Get(), 40);
    EXPECT_FALSE(Gameplay::Instance->carSelectionpanle->activeSelf()) << "it rolls in, no choice";
    Cars_controler_scritp* c = Cars_controler_scritp::ins;
    ASSERT_NE(c, nullptr);
    c->Select_car(2);
    EXPECT_EQ(Keys::TotalEarnCoins.Get(), 40) << "nothing more is bought while it waits";
  }

  std::string file;
};

TEST_F(BoughtVehicle, AfterARestartMidWashTheCarouselWashesTheBoughtVehicle) {
  BuyInTheGarage();
  Restart();
  ThroughTheCarousel();
  ExpectTheBoughtVehicleIsWashed();
}

TEST_F(BoughtVehicle, AfterARestartMidWashTheSalonWashesTheBoughtVehicle) {
  BuyInTheGarage();
  Restart();
  SceneManager::LoadSceneNow("Gameplay");
  Engine::RunFrames(2);
  ExpectTheBoughtVehicleIsWashed();
}

TEST_F(BoughtVehicle, TheHomeButtonMidWashKeepsItToo) {
  BuyInTheGarage();
  Gameplay::Instance->btnHomeClicked();
  for (int i = 0; i < 10 && Scene() != "SelectCar"; ++i) Engine::Advance(1);
  ThroughTheCarousel();
  ExpectTheBoughtVehicleIsWashed();
}

// Once sold, nothing waits: the carousel stages its own vehicle again.
TEST_F(BoughtVehicle, OnceSoldTheCarouselPicksItsOwnVehicleAgain) {
  BuyInTheGarage();
  Gameplay::Instance->Active_carSelectionpanle();
  Engine::Advance(0.6);
  Cars_controler_scritp::ins->Sale_car(1);
  EXPECT_EQ(Keys::isPerchesed.Get(), 0);
  EXPECT_EQ(GameData::ReachableStars, 20) << "four tools: the star panel measures against 20";
  EXPECT_EQ(Cars_controler_scritp::WaitingPurchase(), -1);
  Restart();
  ThroughTheCarousel();
  EXPECT_EQ(Keys::car_no.Get(), kCarouselFirst);
  EXPECT_EQ(MoveVehicle::SelectedCar, kCarouselFirst);
}

}  // namespace

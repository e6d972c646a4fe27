// The selection scene around the carousel: the balance it opens with and keeps, damaged
// stored values, the reward count-up with its celebration, the rate popup, and the
// back key in every state of the screen.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>

#include "SelectionFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/Curtain.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/LevelTransition.h"
#include "support/TempPaths.h"

namespace selectiontest {
namespace {

// A change of the balance written through the helper (a daily gift, say) is what the
// selection shows, and it is still there after the next start of the program.
TEST_F(Selection, ABalanceChangeSurvivesAVisitAndARestart) {
  const std::string file = testsupport::OwnTempPath("bw_select_restart").string();
  std::remove(file.c_str());
  ASSERT_TRUE(PlayerPrefs::Open(file));
  SetStars(30);
  Keys::coins.Set(30);
  GameData::Init();
  GameData::AddStars(45);  // the gift
  Open();
  EXPECT_EQ(GameData::TotalStars, 75);
  EXPECT_EQ(TextOf(Obj("StarCounter/Text")), "75");
  EXPECT_EQ(Keys::firstTime.Get(), 1);
  PlayerPrefs::Close();

  ProgramStart();
  SetUp();
  ASSERT_TRUE(PlayerPrefs::Open(file));
  Open();
  EXPECT_EQ(GameData::TotalStars, 75);
  EXPECT_EQ(StoredStars(), 75);
  EXPECT_EQ(Keys::coins.Get(), 75);
  PlayerPrefs::Close();
  std::remove(file.c_str());
}

// The balance texts follow every change of the balance while the screen is open.
TEST_F(Selection, BalanceTextsFollowTheModel) {
  SetStars(30);
  Open();
  progress::EarnStars(12);
  EXPECT_EQ(TextOf(Obj("StarCounter/Text")), "42");
  ASSERT_TRUE(progress::SpendStars(40));
  EXPECT_EQ(TextOf(Obj("StarCounter/Text")), "2");
}

// Damaged or foreign stored values: the screen opens, plays, and shows a sane balance
// and a sane position; both stored forms agree afterwards.
TEST_F(Selection, DamagedStoredValuesAreTakenAsAbsentOrClamped) {
  struct Case {
    const char* what;
    std::function<void()> store;
    int stars;     // balance shown
    int position;  // carousel position after opening
  };
  const Case cases[] = {
      {"coins is text", [] { PlayerPrefs::SetString("coins", "lots"); }, 0, 1},
      {"coins negative", [] { Keys::coins.Set(-40); }, 0, 1},
      {"coins disagrees", [] { SetStars(12); Keys::coins.Set(9000); }, 12, 1},
      {"Data1 unreadable", [] { Keys::Data1.Set("##"); }, 0, 1},
      {"Data1 huge", [] { SetStars(2000000000); }, SelectCar::kMaxStars, 1},
      {"Data1 a number", [] { PlayerPrefs::SetInt("Data1", 500); }, 0, 1},
      {"position 0", [] { ItemsSlider::ActiveItemNo = 0; }, 0, 1},
      {"position negative", [] { ItemsSlider::ActiveItemNo = -7; }, 0, 1},
      {"position past the end", [] { ItemsSlider::ActiveItemNo = 23; }, 0, 22},
      {"position huge", [] { ItemsSlider::ActiveItemNo = std::numeric_limits<int>::max(); }, 0, 22},
      {"unlock flags of other types",
       [] {
         PlayerPrefs::SetString("FIRE TRUCK", "yes");  // a word; "1" as text would be 1
         Keys::VehicleName("JEEP").Set(2);
         Keys::VehicleName("FAMILY VAN").Set(-1);
         ItemsSlider::ActiveItemNo = 5;
       },
       0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramStart();
    SetUp();
    c.store();
    Open();
    EXPECT_EQ(GameData::TotalStars, c.stars);
    EXPECT_EQ(TextOf(Obj("StarCounter/Text")), std::to_string(c.stars));
    EXPECT_EQ(StoredStars(), c.stars);
    EXPECT_EQ(Keys::coins.Get(-1), c.stars);
    EXPECT_EQ(ItemsSlider::ActiveItemNo, c.position);
    EXPECT_EQ(Panel(1)->FindChild("Item")->childCount(), 1) << "a vehicle stands in the centre";
    for (int k = 3; k <= 5; ++k) EXPECT_FALSE(GameData::VehicleDataList[static_cast<size_t>(k)].unlocked) << k;
    // And it plays: a step, and the centre vehicle answers.
    Tap("btnPrev");
    Engine::Advance(0.5);
    EXPECT_EQ(ItemsSlider::ActiveItemNo, std::max(1, c.position - 1));
  }
}

TEST(CountUp, StepsLieBetweenTheBoundsAndTheCountEndsOnTheTotal) {
  int u = 0, l = 0;
  Shop::StepBounds(100, u, l);
  EXPECT_EQ(u, 17);
  EXPECT_EQ(l, 22);
  Shop::StepBounds(3, u, l);
  EXPECT_EQ(u, 1);
  EXPECT_EQ(l, 1);
  Shop::StepBounds(-10, u, l);
  EXPECT_EQ(u, -2);
  EXPECT_EQ(l, -3);
}

// The count in the texts: every value it shows, and how long it takes.
TEST_F(Selection, TheCountUpShowsTheRewardArrivingAndAlwaysEndsOnTheTotal) {
  struct Case {
    int start, add;
    int maxWaits;
  };
  const Case cases[] = {{40, 0, 0}, {10, 3, 3}, {5, 100, 7}, {0, 1000000, 7}, {50, -20, 7}, {7, -1, 1}};
  Open();
  Shop* shop = Shop::Instance.get();
  ASSERT_NE(shop, nullptr);
  Text* text = Obj("StarCounter/Text")->GetComponent<Text>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
    shop->txtFields = {text};
    text->text = "?";
    shop->AnimiranjeDodavanjaVrednosti(c.start, c.add, "");
    std::vector<long long> shown{std::stoll(text->text)};
    int frames = 0;
    while (std::stoll(text->text) != static_cast<long long>(c.start) + c.add && frames < 600) {
      Engine::RunFrames(1);
      ++frames;
      if (std::stoll(text->text) != shown.back()) shown.push_back(std::stoll(text->text));
    }
    EXPECT_EQ(text->text, std::to_string(static_cast<long long>(c.start) + c.add));
    EXPECT_EQ(shown.front(), c.start);
    EXPECT_LE(frames, (c.maxWaits * 0.05 + 0.02) * 60) << "waits of 0.05 s";
    for (size_t i = 1; i < shown.size(); ++i)
      EXPECT_EQ(shown[i] > shown[i - 1], c.add > 0) << "the count only moves toward the total";
    Engine::Advance(0.5);
    EXPECT_EQ(text->text, std::to_string(static_cast<long long>(c.start) + c.add)) << "and stays there";
  }
}

// Back from a wash with stars: the counter counts them in, stars burst over it and the
// mascot cheers, then calms down; the stars of the visit are shown once only.
TEST_F(Selection, StarsBroughtBackFromAWashCountIn) {
  SetStars(40);
  GameData::Init();
  GameData::CollectedStars = 12;
  Open(false);
  Engine::RunFrames(2);
  Text* text = Obj("StarCounter/Text")->GetComponent<Text>();
  EXPECT_EQ(text->text, "28");
  EXPECT_EQ(GameData::CollectedStars, 0);
  Engine::Advance(0.5);
  EXPECT_EQ(text->text, "40");
  Engine::Advance(0.7);  // the celebration comes a second after the count starts
  auto* ps = Obj("DailyRewardParticles")->GetComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  GameObject* doded = Obj("DodedCharacter");
  EXPECT_TRUE(doded->GetChild(1)->activeSelf()) << "happy";
  EXPECT_FALSE(doded->GetChild(0)->activeSelf());
  Engine::Advance(2.4);
  EXPECT_TRUE(doded->GetChild(0)->activeSelf()) << "normal again";
  EXPECT_FALSE(doded->GetChild(1)->activeSelf());
  EXPECT_EQ(GameData::TotalStars, 40) << "the count shows the balance, it adds nothing";
}

// Coming back through the wash's curtain, the count waits until the curtain opens.
TEST_F(Selection, TheCountWaitsForTheCurtainToOpen) {
  SceneManager::Register("Gameplay", 3, [](engine::Scene&) { CreateCurtain(); });
  SceneManager::LoadSceneNow("Gameplay");
  Engine::RunFrames(2);
  SetStars(40);
  GameData::Init();
  GameData::CollectedStars = 12;
  LevelTransition::Instance()->HideScene("SelectCar");
  for (int i = 0; i < 600 && ActiveScene() != "SelectCar"; ++i) Engine::RunFrames(1);
  ASSERT_EQ(ActiveScene(), "SelectCar");
  Text* text = Obj("StarCounter/Text")->GetComponent<Text>();
  Engine::Advance(0.5);
  EXPECT_EQ(text->text, "40") << "nothing counts behind the curtain";
  EXPECT_EQ(GameData::CollectedStars, 12);
  for (int i = 0; i < 240 && GameData::CollectedStars != 0; ++i) Engine::RunFrames(1);
  EXPECT_EQ(text->text, "28") << "the count starts where the wash began";
  Engine::Advance(1);
  EXPECT_EQ(text->text, "40");
}

// The rate popup comes with the celebration on every third start, until the grown-ups
// rated.
TEST_F(Selection, TheRatePopupOpensOnEveryThirdStartUntilRated) {
  struct Case {
    int starts;
    bool rated;
    bool opens;
  };
  for (const Case& c : {Case{3, false, true}, Case{6, false, true}, Case{4, false, false}, Case{3, true, false},
                        Case{0, false, false}}) {
    SCOPED_TRACE(std::to_string(c.starts) + (c.rated ? " rated" : ""));
    ProgramStart();
    SetUp();
    Keys::appStartedNumber.Set(c.starts);
    Keys::alreadyRated.Set(c.rated ? 1 : 0);
    Open();
    Shop::Instance->ShowPopUpRate();
    Engine::Advance(0.5);
    EXPECT_EQ(Active("PopUpRate"), c.opens);
  }
  // A star closes it for good.
  ProgramStart();
  SetUp();
  Keys::appStartedNumber.Set(3);
  Open();
  Shop::Instance->ShowPopUpRate();
  Engine::Advance(0.5);
  Tap("PopUpRate/AnimationHolder/StarsHolder/StarBG5");
  Engine::Advance(1.5);
  EXPECT_FALSE(Active("PopUpRate"));
  EXPECT_EQ(Keys::alreadyRated.Get(), 1);
}

// The back key in every state of the screen leads on: home, or first the popup away.
TEST_F(Selection, TheBackKeyLeadsHomeFromEveryState) {
  struct Case {
    const char* state;
    std::function<void(Selection&)> reach;
    bool popupFirst;
  };
  const Case cases[] = {
      {"opening (input still blocked)", [](Selection&) {}, false},
      {"at rest", [](Selection&) { Engine::Advance(1.1); }, false},
      {"mid-snap", [](Selection&) { Engine::Advance(1.1); Tap("btnNext"); }, false},
      {"unlock panel open",
       [](Selection&) {
         Engine::Advance(1.1);
         ItemsSlider::ActiveItemNo = 4;
         FindObjectOfType<ItemsSlider>()->SetCarPanels();
         TapCentreVehicle();
       },
       true},
      {"settings open", [](Selection&) { Engine::Advance(1.1); Tap("btnSettings"); }, true},
      {"vehicle driving off", [](Selection&) { Engine::Advance(1.1); TapCentreVehicle(); Engine::Advance(0.5); }, false},
      {"loading", [](Selection&) { Engine::Advance(1.1); TapCentreVehicle(); Engine::Advance(3); }, false},
      {"loaded, waiting for a tap",
       [](Selection&) { Engine::Advance(1.1); TapCentreVehicle(); Engine::Advance(12); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    ProgramStart();
    SetUp();
    Open(false);
    c.reach(*this);
    ASSERT_EQ(ActiveScene(), "SelectCar");
    if (c.popupFirst) {
      ASSERT_FALSE(MenuManager::activeMenu.empty());
      Back();
      Engine::Advance(1);
      EXPECT_EQ(MenuManager::activeMenu, "");
      EXPECT_EQ(ActiveScene(), "SelectCar");
      Engine::Advance(EscapeButtonManager::kRestSeconds);
    }
    Back();
    Engine::RunFrames(2);
    EXPECT_EQ(ActiveScene(), "MainScene");
    // Pressed again on the way or after: nothing breaks.
    Back();
    Engine::Advance(3);
    EXPECT_EQ(ActiveScene(), "MainScene");
  }
}

// The back button does the same, once however often it is pressed.
TEST_F(Selection, TheBackButtonGoesHome) {
  Open();
  SelectCar* sc = SelectCar::instance.get();
  sc->btnBackClick();
  sc->btnBackClick();
  EXPECT_TRUE(Blocking());
  Engine::RunFrames(1);
  EXPECT_EQ(ActiveScene(), "MainScene");
  ProgramStart();
  SetUp();
  Open();
  Tap("btnBack");
  EXPECT_EQ(ActiveScene(), "MainScene");
}

// The first second of the screen swallows every touch.
TEST_F(Selection, TouchesInTheFirstSecondAreSwallowed) {
  Open(false);
  Engine::Advance(0.3);
  TapCentreVehicle();
  Tap("btnNext");
  Engine::Advance(2.5);
  EXPECT_FALSE(Active("LoadingScreen"));
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 1);
  EXPECT_FALSE(Blocking());
}

}  // namespace
}  // namespace selectiontest

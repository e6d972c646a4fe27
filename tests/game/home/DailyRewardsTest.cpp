// The daily gift over dates, its stored keys, its count-up and its coins.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <variant>

#include "HomeTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "engine/ui/Text.h"
#include "game/shell/DailyRewards.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/shell/MenuManager.h"

using namespace engine;
using hometest::Home;

namespace {

using Stored = std::variant<std::monostate, int, std::string>;

// An absent value (monostate) writes nothing, so the key stays missing. The type held in the
// variant decides the type stored, which lets a row put text where the game expects a number and
// the other way round.
void Store(const char* key, const Stored& v) {
  if (auto* i = std::get_if<int>(&v)) PlayerPrefs::SetInt(key, *i);
  if (auto* s = std::get_if<std::string>(&v)) PlayerPrefs::SetString(key, *s);
}

struct DateCase {
  const char* what;
  Stored day;        // "LevelReward"
  Stored departure;  // "VremeIzlaska"
  const char* today;
  bool due;
  int level;         // DailyRewards::LevelReward afterwards
  int storedDay;     // "LevelReward" afterwards
  bool departureIsNow;  // "VremeIzlaska" rewritten with the current time
};

TEST(DailyRewardsTest, WhetherAGiftIsDueAndWhichDay) {
  // Gifts go by calendar day, not by hours passed. 2026 is no leap year, so 28 February is the day
  // before this date: a departure at 23:59:59 then counts as yesterday though under ten hours have
  // gone by, while 00:00:01 on 1 March is still the same day.
  const std::string now = "2026-03-01T09:30:00";
  const DateCase cases[] = {
      {"first start ever", {}, {}, "2026-03-01T09:30:00", true, 1, 0, true},
      {"next day", 3, std::string("2026-02-28T20:00:00"), "", true, 4, 3, false},
      {"next day after day 6", 6, std::string("2026-02-28T23:59:59"), "", true, 1, 6, false},
      {"two days later", 4, std::string("2026-02-27T08:00:00"), "", true, 1, 4, false},
      {"a year later", 2, std::string("2025-03-01T08:00:00"), "", true, 1, 2, false},
      {"same day", 2, std::string("2026-03-01T00:00:01"), "", false, 2, 2, false},
      {"departure in the future", 5, std::string("2026-03-04T10:00:00"), "", false, 0, 0, true},
      // Stored values the game cannot use count as absent.
      {"day as text", std::string("three"), std::string("2026-02-28T20:00:00"), "", true, 1, 0, false},
      {"day past the cycle", 99, std::string("2026-02-28T20:00:00"), "", true, 1, 0, false},
      {"negative day", -4, std::string("2026-02-28T20:00:00"), "", true, 1, 0, false},
      {"departure unreadable", 3, std::string("28/02/2026 20:00"), "", true, 1, 3, true},
      {"departure not a date", 3, std::string("2026-02-30T20:00:00"), "", true, 1, 3, true},
      {"departure as a number", 3, 20260228, "", true, 1, 3, true},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramStart();
    hometest::SetDate(now);
    Store("LevelReward", c.day);
    Store("VremeIzlaska", c.departure);
    // The keys and the clock have to be set before this point, because the check below works from
    // them. No frame runs in the loop, so the clock still reads exactly the fixed time when the
    // departure is compared.
    auto* gift = GameObject::Create("DailyReward")->AddComponent<DailyRewards>();
    EXPECT_EQ(gift->TestDailyRewards(), c.due);
    EXPECT_EQ(DailyRewards::LevelReward, c.level);
    // No row expects the default of -100, so a row expecting 0 passes only when a 0 can really be
    // read back, not when the key is missing.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelReward", -100), c.storedDay);
    const std::string departure = PlayerPrefs::GetString("VremeIzlaska", "");
    // A row that expects its departure kept must hold it as text, since std::get throws on a
    // number or an absent value.
    if (c.departureIsNow) EXPECT_EQ(departure, now);
    else EXPECT_EQ(departure, std::get<std::string>(c.departure));
  }
}

TEST(DailyRewardsTest, CountUpEndsOnTheTargetWhateverTheAmount) {
  using V = std::vector<long long>;
  // The list leaves out the starting value: 30 coins give ten values, 3 apart.
  EXPECT_EQ(DailyRewards::CountUpSteps(0, 30), (V{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
  // Seven coins are too few for ten whole steps, so the count moves by 1 and takes seven.
  EXPECT_EQ(DailyRewards::CountUpSteps(100, 7), (V{101, 102, 103, 104, 105, 106, 107}));
  EXPECT_EQ(DailyRewards::CountUpSteps(0, 25).back(), 25);  // step 2 overshoots: the last step is short
  // Twelve steps of 2 reach 24, and the short thirteenth adds the last 1.
  EXPECT_EQ(DailyRewards::CountUpSteps(0, 25).size(), 13u);
  EXPECT_TRUE(DailyRewards::CountUpSteps(50, 0).empty());
  EXPECT_TRUE(DailyRewards::CountUpSteps(50, -10).empty());
  // Large gifts still take ten steps, here of 100000 each, so the length of the count does not
  // grow with the amount.
  EXPECT_EQ(DailyRewards::CountUpSteps(0, 1000000).size(), 10u);
}

// The whole gift in the real home scene: the panel drops in, collecting counts the
// coins up in steps, banks them with the balance already saved, stores the day and the
// time, and the panel goes.
TEST(DailyRewardsTest, CollectingBanksTheGiftOnTopOfTheSavedBalance) {
  // The balance is stored in both its forms, and before Home is built, because its constructor
  // loads the scene. Day 2 was taken yesterday, so day 3 is due.
  PlayerPrefs::SetString("Data1", GameData::EncodeStars(500));
  PlayerPrefs::SetInt("coins", 500);
  PlayerPrefs::SetInt("LevelReward", 2);
  PlayerPrefs::SetString("VremeIzlaska", "2026-12-23T19:00:00");
  Home home("2026-12-24T10:00:00");
  Home::PastFirstVisit();
  ASSERT_TRUE(Home::Active("DailyReward"));
  EXPECT_EQ(DailyRewards::LevelReward, 3);
  EXPECT_EQ(Home::Get("Day4/NumberText")->GetComponent<Text>()->text, "40");
  EXPECT_TRUE(Home::Active("Day2/Tick"));
  EXPECT_TRUE(Home::Active("Day3/Today"));
  EXPECT_FALSE(Home::Active("Day3/Tick"));
  EXPECT_TRUE(Home::Get("DailyReward")->GetComponent<Animator>()->GetBool("IsOpen"));
  EXPECT_EQ(MenuManager::activeMenu, "DailyReward");

  Home::Press("Collect");
  Home::Press("Collect");  // only the first press counts
  // The full 500 + 30 is banked before any time passes; the count further down only changes the
  // text.
  EXPECT_EQ(GameData::TotalStars, 530);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 530);
  int banked = 0;
  ASSERT_TRUE(GameData::DecodeStars(PlayerPrefs::GetString("Data1"), &banked));
  EXPECT_EQ(banked, 530);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelReward"), 3);
  // Thirteen characters cover the date and the hour. The clock runs on with game time, so the
  // seconds have moved since the scene opened.
  EXPECT_EQ(PlayerPrefs::GetString("VremeIzlaska").substr(0, 13), "2026-12-24T10");

  Text* money = Home::Get("DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")->GetComponent<Text>();
  // Half a step in, the first value, 500 + 3, is already showing. Reading between two steps keeps
  // the check away from the moment the text changes.
  Engine::Advance(DailyRewards::kStepSeconds * 0.5);
  EXPECT_EQ(money->text, "503");
  // Ten and a half steps have now passed, enough for all ten values.
  Engine::Advance(DailyRewards::kStepSeconds * 10);
  EXPECT_EQ(money->text, "530");
  Engine::Advance(2.2);
  EXPECT_FALSE(Home::Active("DailyReward"));
  EXPECT_EQ(MenuManager::activeMenu, "");
}

// A gift survives the end of the program: a fresh start over the same store loads it
// back, and the next day continues the cycle.
TEST(DailyRewardsTest, TheGiftAndTheDaySurviveARestart) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running side by side out of each other's store.
  const fs::path dir = fs::path(::testing::TempDir()) / ("bw-daily-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ASSERT_TRUE(PlayerPrefs::OpenInDataDir(dir.string()));
  {
    Home home("2026-12-24T10:00:00");
    Home::PastFirstVisit();
    Home::Press("Collect");
    Engine::Advance(3);
  }
  ProgramStart();  // the program ends and starts again
  ASSERT_TRUE(PlayerPrefs::OpenInDataDir(dir.string()));
  GameData::Init();
  EXPECT_EQ(GameData::TotalStars, 10);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelReward"), 1);
  {
    Home home("2026-12-25T08:00:00");
    Home::PastFirstVisit();
    EXPECT_EQ(DailyRewards::LevelReward, 2);
    Home::Press("Collect");
    // Day 2 brings 20 on top of the 10 from day 1.
    EXPECT_EQ(GameData::TotalStars, 30);
  }
  ProgramStart();
  ASSERT_TRUE(PlayerPrefs::OpenInDataDir(dir.string()));
  // No scene is loaded after this restart, so the 30 comes straight from the saved store.
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 30);
  PlayerPrefs::Close();
  fs::remove_all(dir);
}

TEST(DailyRewardsTest, OnlyTheFirstHomeVisitOfARunOffersTheGift) {
  {
    Home home("2026-12-24T10:00:00");
    Home::PastFirstVisit();
    EXPECT_TRUE(Home::Active("DailyReward"));
  }
  // Back home later in the same run, even on another day: no second gift.
  hometest::SetDate("2026-12-25T10:00:00");
  // The scene is loaded again without ProgramStart, so this is still the same run and its state
  // carries over.
  SceneManager::LoadSceneNow("MainScene");
  Engine::Advance(1.8);
  EXPECT_FALSE(Home::Active("DailyReward"));
}

TEST(DailyRewardsTest, LeavingTheAppStoresTheDeparture) {
  PlayerPrefs::SetString("VremeIzlaska", "2026-12-20T10:00:00");
  Home home("2026-12-24T10:00:00");
  Home::PastFirstVisit();
  Engine::SendApplicationPause(true);
  // The gift is left uncollected, because collecting stores the time as well; here the new date
  // has to come from the pause.
  EXPECT_EQ(PlayerPrefs::GetString("VremeIzlaska").substr(0, 10), "2026-12-24");
}

}  // namespace

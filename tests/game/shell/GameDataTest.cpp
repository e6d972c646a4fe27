#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"

using namespace engine;

namespace {

TEST(GameData, FirstStartWithAnEmptyStore) {
  GameData::Init();
  EXPECT_EQ(GameData::TotalStars, 0);
  EXPECT_EQ(GameData::TutorialShown, 0);
  ASSERT_EQ(GameData::VehicleDataList.size(), 22u);
  for (size_t i = 0; i < GameData::VehicleDataList.size(); ++i)
    EXPECT_EQ(GameData::VehicleDataList[i].unlocked, i < 3) << GameData::VehicleDataList[i].name;
  // Loading writes nothing: the store stays as the player left it.
  EXPECT_EQ(PlayerPrefs::keyCount(), 0);
}

TEST(GameData, CatalogueStartsFreeAndGetsDearerWithUniqueNames) {
  GameData::Init();
  const auto& list = GameData::VehicleDataList;
  ASSERT_EQ(list.size(), 22u);
  std::set<std::string> names;
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_TRUE(names.insert(list[i].name).second) << "a name is a store key: " << list[i].name;
    if (i < 3) EXPECT_EQ(list[i].stars, 0) << "the first three are free";
    else EXPECT_GT(list[i].stars, list[i - 1].stars) << list[i].name;
  }
  // The first one a child saves up for, and the dearest.
  EXPECT_EQ(list[3].name, "FIRE TRUCK");
  EXPECT_EQ(list[3].stars, 60);
  EXPECT_EQ(list.back().name, "UFO");
}

TEST(GameData, UnlockComesFromDataCodesOrTheNameKey) {
  // The name flag unlocks without a code; a stored code text replaces the default three.
  Keys::VehicleName("MILK TRUCK ??").Set(1);
  Keys::VehicleName("JEEP").Set(2);  // only 1 means bought
  Keys::Data2.Set(std::string(GameData::Catalogue()[5].code));
  GameData::Init();
  for (const VehicleData& v : GameData::VehicleDataList) {
    const bool expected = v.name == "MILK TRUCK ??" || v.name == "FAMILY VAN";
    EXPECT_EQ(v.unlocked, expected) << v.name;
  }
}

TEST(GameData, InitTwiceChangesNothing) {
  GameData::Init();
  GameData::TotalStars = 55;
  GameData::VehicleDataList[4].unlocked = true;  // a carousel purchase in this run
  Keys::Data1.Set(GameData::EncodeStars(999));
  Keys::VehicleName("TANK").Set(1);

  GameData::Init();  // a second Shop object: nothing is loaded again
  EXPECT_EQ(GameData::VehicleDataList.size(), 22u);
  EXPECT_EQ(GameData::TotalStars, 55);
  EXPECT_TRUE(GameData::VehicleDataList[4].unlocked);
  EXPECT_FALSE(GameData::VehicleDataList[15].unlocked);
}

// Each operation leaves its trace line once; the usage hooks do nothing else.
TEST(GameData, TraceLinesAndUsageHooks) {
  Keys::Data1.Set(GameData::EncodeStars(77));
  GameData::Init();
  EXPECT_EQ(GameData::TotalStars, 77);
  for (const char* line : {"GetStarsFromPPFunction", "SetUnlocekedVehicles Call 2 by init function",
                           "SetUnlocekedVehicles call"})
    EXPECT_EQ(Log::Count(line), 1) << line;
  GameData::TotalStars = 80;
  GameData::SetStarsToPP();
  EXPECT_EQ(Keys::Data1.Get(), GameData::EncodeStars(80));
  const int keys = PlayerPrefs::keyCount();
  GameData::IncrementScrollCarCount();
  GameData::IncrementCarCompletedCount();
  GameData::IncrementHomeButtonClickedCount();
  for (const char* line : {"SetStarsToPPFunction", "IncrementScrollCarCount", "IncrementCarCompletedCount",
                           "IncrementHomeButtonClickedCount"})
    EXPECT_EQ(Log::Count(line), 1) << line;
  EXPECT_EQ(PlayerPrefs::keyCount(), keys) << "the hooks store nothing";
  EXPECT_EQ(GameData::TotalStars, 80);
}

TEST(GameData, TutorialFlagIsLoadedAndStored) {
  Keys::TUTORIAL.Set(1);
  GameData::Init();
  EXPECT_EQ(GameData::TutorialShown, 1);

  ProgramStart();
  GameData::TutorialOver();
  EXPECT_EQ(GameData::TutorialShown, 1);
  EXPECT_EQ(Keys::TUTORIAL.Get(), 1);
}

// ---- the scrambled balance ----

TEST(StarStorage, SaveThenLoadGivesEveryBalanceBack) {
  for (int stars = 0; stars <= 12000; ++stars) {
    GameData::TotalStars = stars;
    GameData::SetStarsToPP();
    GameData::TotalStars = -1;
    GameData::GetStarsFromPP();
    ASSERT_EQ(GameData::TotalStars, stars);
  }
  for (int stars : {99999, 1234567, 2147483647 - GameData::kStarOffset}) {
    int back = -1;
    ASSERT_TRUE(GameData::DecodeStars(GameData::EncodeStars(stars), &back));
    EXPECT_EQ(back, stars);
  }
}

TEST(StarStorage, StoredTextShowsNoDigits) {
  for (int stars : {0, 7, 60, 999, 2760, 5279, 10000}) {
    GameData::TotalStars = stars;
    GameData::SetStarsToPP();
    const std::string stored = Keys::Data1.Get();
    EXPECT_FALSE(stored.empty());
    for (char c : stored) EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(c))) << stored;
  }
}

TEST(StarStorage, AbsentOrUnreadableLoadsAsZero) {
  struct Case {
    const char* stored;  // nullptr = absent
    bool warns;
  } cases[] = {{nullptr, false}, {"", true}, {"hello", true}, {"KqZu-", true}, {"-5", true}, {"Kq Zu", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(absent)");
    Keys::Data1.Delete();
    if (c.stored) Keys::Data1.Set(c.stored);
    Log::Clear();
    GameData::TotalStars = 42;
    GameData::GetStarsFromPP();
    EXPECT_EQ(GameData::TotalStars, 0);
    EXPECT_EQ(Log::Contains("unreadable"), c.warns);
  }
}

TEST(StarStorage, NegativeBalanceIsStoredAsZero) {
  GameData::TotalStars = -30;
  GameData::SetStarsToPP();
  GameData::GetStarsFromPP();
  EXPECT_EQ(GameData::TotalStars, 0);
}

// The rules that make loading the inverse of saving, checked on the real tables so an
// edit that breaks them fails here rather than in a player's saved game.
TEST(StarStorage, DigitTokensFollowTheRules) {
  const auto& tokens = GameData::DigitTokens();
  for (int d = 0; d < 10; ++d) {
    const std::string_view t = tokens[d];
    ASSERT_GE(t.size(), 1u);
    ASSERT_LE(t.size(), 4u);
    for (char c : t) {
      EXPECT_TRUE(std::isprint(static_cast<unsigned char>(c))) << d;
      if (std::isdigit(static_cast<unsigned char>(c))) {
        EXPECT_LT(c - '0', d) << t;
      }
    }
  }
  for (int a = 0; a < 10; ++a)
    for (int b = 0; b < 10; ++b) {
      const std::string joint = std::string(tokens[a]) + std::string(tokens[b]);
      for (int c = 0; c < 10; ++c)
        for (size_t pos = joint.find(tokens[c]); pos != std::string::npos; pos = joint.find(tokens[c], pos + 1))
          EXPECT_TRUE((pos == 0 && c == a) || (pos == tokens[a].size() && c == b))
              << "token " << c << " inside " << joint;
    }
}

TEST(VehicleCodes, CodesAreDistinctAndNeverSpanAJoint) {
  const auto& cat = GameData::Catalogue();
  for (size_t a = 0; a < cat.size(); ++a) {
    ASSERT_EQ(cat[a].code.size(), 2u);
    for (char ch : cat[a].code) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)));
    for (size_t b = 0; b < cat.size(); ++b) {
      if (a != b) {
        EXPECT_NE(cat[a].code, cat[b].code);
      }
      const std::string joint = std::string(cat[a].code) + std::string(cat[b].code);
      for (const auto& c : cat) EXPECT_NE(joint.substr(1, 2), c.code) << joint;
    }
  }
}

// A carousel purchase writes only "coins"; the selection scene takes that, and the next
// drive-out writes the balance back through "Data1".
TEST(StarStorage, CoinsCopyAndDataCanDisagreeUntilTheNextSave) {
  GameData::TotalStars = 300;
  GameData::SetStarsToPP();
  Keys::coins.Set(300 - 240);

  GameData::Init();  // a fresh run loads "Data1"
  EXPECT_EQ(GameData::TotalStars, 300);
  GameData::TotalStars = Keys::coins.Get(GameData::TotalStars);  // the selection scene
  EXPECT_EQ(GameData::TotalStars, 60);

  GameData::SetStarsToPP();  // drive-out
  GameData::GetStarsFromPP();
  EXPECT_EQ(GameData::TotalStars, 60);
}

// ---- the key table ----

TEST(Keys, FamiliesAndDefaults) {
  EXPECT_EQ(Keys::Car(47).name, "car47");
  EXPECT_EQ(Keys::Revenu(3).name, "Revenu3");
  EXPECT_EQ(Keys::carnosale(12).name, "carnosale12");
  EXPECT_EQ(Keys::carnosale_result(12).name, "carnosale_result12");
  EXPECT_EQ(Keys::TimeMark(3).name, "time3");

  // Absent keys read their table default; keys written at first start say so.
  EXPECT_EQ(Keys::SoundOn.Get(), 1);
  EXPECT_EQ(Keys::isPerchesed.Get(), 1);
  EXPECT_EQ(Keys::Vibration.Get(), 0);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 0);
  EXPECT_TRUE(Keys::TotalEarnCoins.SetIfAbsent(Keys::kFirstStartGarageCoins));
  EXPECT_FALSE(Keys::TotalEarnCoins.SetIfAbsent(5));
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 100);

  // Text and int keys of one name do not read each other.
  Keys::carnosale(1).Set("PROFIT:");
  EXPECT_EQ(Keys::carnosale(1).Get(), "PROFIT:");
  EXPECT_EQ(PlayerPrefs::GetInt("carnosale1", -1), -1);
}

TEST(Keys, StoredCountersSaturateInsteadOfOverflowing) {
  EXPECT_EQ(Keys::appStartedNumber.Add(1), 1);  // absent counts from its default
  Keys::appStartedNumber.Set(INT_MAX - 1);
  EXPECT_EQ(Keys::appStartedNumber.Add(5), INT_MAX);
  EXPECT_EQ(Keys::appStartedNumber.Get(), INT_MAX);
  Keys::Coins.Set(INT_MIN + 2);
  EXPECT_EQ(Keys::Coins.Add(-3), INT_MIN);
  static_assert(Keys::SaturatingAdd(INT_MAX, INT_MAX) == INT_MAX && Keys::SaturatingAdd(-4, 7) == 3);
}

}  // namespace

namespace {

// One helper writes every change of the balance in both stored forms, never below 0 and
// never past the largest int.
TEST(GameData, BalanceChangesStoreBothForms) {
  struct Case { int start, add, want; };
  for (Case c : {Case{10, 5, 15}, Case{3, -10, 0}, Case{std::numeric_limits<int>::max() - 1, 5,
                                                        std::numeric_limits<int>::max()}}) {
    ProgramStart();
    GameData::Init();
    GameData::StoreBalance(c.start);
    GameData::AddStars(c.add);
    EXPECT_EQ(GameData::TotalStars, c.want);
    EXPECT_EQ(Keys::coins.Get(), c.want);
    int decoded = -1;
    ASSERT_TRUE(GameData::DecodeStars(Keys::Data1.Get(), &decoded));
    EXPECT_EQ(decoded, c.want);
  }
}

}  // namespace

// The progress model: how a save whose two star forms disagree loads, and every change
// writing all its stored forms, refusing a spend that is short and telling its watchers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Progress.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"

using namespace engine;

namespace {

// Gives the star count held in the scrambled form, or -1 when the text does not decode, so a
// stored 0 and an unreadable value stay apart in the checks below.
int StoredScrambled() {
  int stars = -1;
  return GameData::DecodeStars(Keys::Data1.Get(""), &stars) ? stars : -1;
}

// Each case stores its own mix of the two forms, loads it, then settles it. The case that stores
// only a plain 75 follows one that stored a scrambled 0, so it holds only if ProgramStart leaves
// no stored keys from the case before.
TEST(Progress, SavesWhoseStarFormsDisagreeLoadByOneRule) {
  struct Case {
    const char* what;
    std::function<void()> store;
    int stars;
  };
  const Case cases[] = {
      {"nothing stored", [] {}, 0},
      {"both agree", [] { Keys::Data1.Set(GameData::EncodeStars(40)); Keys::coins.Set(40); }, 40},
      {"scrambled wins over a plain copy left behind",
       [] { Keys::Data1.Set(GameData::EncodeStars(12)); Keys::coins.Set(9000); }, 12},
      {"scrambled wins even at 0", [] { Keys::Data1.Set(GameData::EncodeStars(0)); Keys::coins.Set(70); }, 0},
      {"plain stands in when scrambled is absent", [] { Keys::coins.Set(75); }, 75},
      {"plain stands in when scrambled is unreadable", [] { Keys::Data1.Set("##"); Keys::coins.Set(30); }, 30},
      {"scrambled stored as a number is unreadable",
       [] { PlayerPrefs::SetInt("Data1", 500); Keys::coins.Set(8); }, 8},
      {"negative plain is not taken", [] { Keys::coins.Set(-40); }, 0},
      {"plain as a word is not taken", [] { PlayerPrefs::SetString("coins", "lots"); }, 0},
      {"both unreadable", [] { Keys::Data1.Set("##"); PlayerPrefs::SetString("coins", "x"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramStart();
    c.store();
    // Counted after the case has stored its keys and before Init, so a key that loading adds, such
    // as Data1 when only coins is there, shows as a difference.
    const int keysBefore = PlayerPrefs::keyCount();
    GameData::Init();
    EXPECT_EQ(progress::Stars(), c.stars);
    EXPECT_EQ(GameData::TotalStars, c.stars);
    EXPECT_EQ(PlayerPrefs::keyCount(), keysBefore) << "loading writes nothing";
    // The selection screen brings both forms in line with what was loaded.
    progress::SettleStars();
    // Settling has to repair whichever form lost: with a scrambled 12 and a plain 9000, coins must
    // now read 12, and with only a plain 75 the scrambled form must now decode to 75.
    EXPECT_EQ(StoredScrambled(), c.stars);
    EXPECT_EQ(Keys::coins.Get(-1), c.stars);
  }
}

TEST(Progress, StarChangesWriteBothFormsAndRefuseAShortSpend) {
  ProgramStart();
  GameData::Init();
  std::vector<progress::Part> told;
  const int id = progress::Watch([&](progress::Part p) { told.push_back(p); });

  progress::EarnStars(50);
  EXPECT_FALSE(progress::SpendStars(60));
  EXPECT_EQ(progress::Stars(), 50) << "a refused spend changes nothing";
  EXPECT_FALSE(progress::SpendStars(-5)) << "a spend never adds";
  // Spending exactly the balance is allowed: 50 - 50 leaves 0, and both stored forms must follow.
  EXPECT_TRUE(progress::SpendStars(50));
  EXPECT_EQ(progress::Stars(), 0);
  EXPECT_EQ(StoredScrambled(), 0);
  EXPECT_EQ(Keys::coins.Get(-1), 0);
  EXPECT_EQ(told.size(), 2u) << "told of the earn and the spend, not of the refusals";

  // Once unwatched, the change made by SetStars must no longer reach the list, which stays at 2
  // entries.
  progress::Unwatch(id);
  // The sum is widened first, because INT_MAX + 10 would overflow an int. SetStars limits the
  // value to INT_MAX, and the tighter limit, kMostStars, is applied only when the stars are
  // settled.
  progress::SetStars(static_cast<long long>(INT_MAX) + 10);
  EXPECT_EQ(progress::Stars(), INT_MAX);
  EXPECT_EQ(told.size(), 2u);
  progress::SettleStars();
  EXPECT_EQ(progress::Stars(), progress::kMostStars) << "a balance past any real one is cut back";
  EXPECT_EQ(StoredScrambled(), progress::kMostStars);
}

// The watcher counts garage coin changes only. Three are expected: the first gift, the spend of
// all of it and the capped earning. The second gift and the refused spend of 1 must stay silent.
TEST(Progress, GarageCoinsStartOnceAndRefuseAShortSpend) {
  ProgramStart();
  int told = 0;
  progress::Watch([&](progress::Part p) { told += p == progress::Part::GarageCoins; });
  progress::GiveFirstGarageCoins();
  EXPECT_EQ(progress::GarageCoins(), Keys::kFirstStartGarageCoins);
  EXPECT_TRUE(progress::SpendGarageCoins(Keys::kFirstStartGarageCoins));
  // The balance is 0 here, as it was before the first gift, so an empty balance alone must not be
  // what earns the gift.
  progress::GiveFirstGarageCoins();
  EXPECT_EQ(progress::GarageCoins(), 0) << "the first coins come only once";
  EXPECT_FALSE(progress::SpendGarageCoins(1));
  progress::EarnGarageCoins(INT_MAX);
  EXPECT_EQ(progress::GarageCoins(), progress::kMostGarageCoins);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), progress::kMostGarageCoins);
  EXPECT_EQ(told, 3);

  // Damaged stored coins read as the garage reads them.
  Keys::TotalEarnCoins.Set(-7);
  EXPECT_EQ(progress::GarageCoins(), 0);
}

// Each case compares the raw stored number with what ClawCoins reports, which is never below 0.
// Earning 5 on a stored -20 leaves -15 in the key while the wallet reads 0. Spending treats the
// same -20 as 0, so a spend of 0 succeeds and writes 0.
TEST(Progress, ClawWalletChanges) {
  struct Case {
    const char* what;
    int stored;  // INT_MIN: nothing stored
    std::function<bool()> change;
    bool done;
    int after;
  };
  const Case cases[] = {
      {"winnings add", 7, [] { progress::EarnClawCoins(5); return true; }, true, 12},
      {"winnings saturate", INT_MAX - 1, [] { progress::EarnClawCoins(5); return true; }, true, INT_MAX},
      {"a damaged wallet is only added to", -20, [] { progress::EarnClawCoins(5); return true; }, true, -15},
      {"a spend that is short is refused", 9, [] { return progress::SpendClawCoins(10); }, false, 9},
      {"a spend of all of it", 10, [] { return progress::SpendClawCoins(10); }, true, 0},
      {"a spend from a damaged wallet counts from 0", -20, [] { return progress::SpendClawCoins(0); }, true, 0},
      {"start coins top up an empty wallet", INT_MIN, [] { progress::TopUpClawCoins(5); return true; }, true, 5},
      {"start coins top up a near-empty wallet", 4, [] { progress::TopUpClawCoins(5); return true; }, true, 5},
      {"start coins leave a fuller wallet", 6, [] { progress::TopUpClawCoins(5); return true; }, true, 6},
      {"the star copy raises the wallet", 10, [] { progress::RaiseClawCoinsTo(80); return true; }, true, 80},
      {"the star copy never lowers it", 300, [] { progress::RaiseClawCoinsTo(80); return true; }, true, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramStart();
    // INT_MIN leaves the key absent, so topping up is tried on a missing wallet and not on a
    // stored 0.
    if (c.stored != INT_MIN) Keys::Coins.Set(c.stored);
    EXPECT_EQ(c.change(), c.done);
    EXPECT_EQ(Keys::Coins.Get(), c.after);
    EXPECT_EQ(progress::ClawCoins(), std::max(0, c.after));
  }
}

}  // namespace

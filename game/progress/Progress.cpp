/*
 * Holds the star, garage coin and claw coin balances and tells watchers when one changes. Stars
 * live in GameData::TotalStars and are copied to two keys on each change, so LoadStars has to run
 * before stars are earned or spent, or the stored balance is overwritten. The two coin balances
 * have no copy in memory and are read from the store on each call. A spend checks the price first
 * and then goes through the same setter as the other changes.
 */
#include "game/progress/Progress.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/progress/Tell.h"

using namespace engine;

namespace progress {
namespace {

// Ordered by id, so watchers are told in the order they were added.
std::map<int, std::function<void(Part)>> watchers;
int nextWatcher = 1;

}  // namespace

void detail::Tell(Part part) {
  // A watcher may unwatch (or watch) while being told: tell a copy.
  const auto now = watchers;
  // One removed during the round is still called this time; one added is first called at the next
  // change. An empty function is skipped because calling it would throw.
  for (const auto& [id, fn] : now)
    if (fn) fn(part);
}

using detail::Tell;

// ---------------------------------------------------------------- stars

void LoadStars() {
  int stars = 0;
  const bool scrambledHeld = Keys::Data1.Has();
  // The kind is checked before decoding, so a "Data1" held as a number is never taken for
  // scrambled text.
  if (PlayerPrefs::KindOf(std::string(Keys::Data1.name)) == PlayerPrefs::Kind::Text &&
      GameData::DecodeStars(Keys::Data1.Get(""), &stars)) {
    GameData::TotalStars = stars;
    return;
  }
  // Warns only when the key exists, so a first start stays quiet.
  if (scrambledHeld) Log::Warning("GameData: stored star balance is unreadable");
  int plain = 0;
  if (PlayerPrefs::KindOf(std::string(Keys::coins.name)) == PlayerPrefs::Kind::Int &&
      (plain = Keys::coins.Get()) >= 0) {
    GameData::TotalStars = plain;
    return;
  }
  GameData::TotalStars = 0;
}

int Stars() { return GameData::TotalStars; }

void SetStars(long long stars) {
  // The sum arrives as long long, so a balance near the largest int stops there instead of
  // wrapping to a negative one.
  stars = std::clamp<long long>(stars, 0, std::numeric_limits<int>::max());
  GameData::TotalStars = static_cast<int>(stars);
  Keys::Data1.Set(GameData::EncodeStars(GameData::TotalStars));
  Keys::coins.Set(GameData::TotalStars);
  PlayerPrefs::Save();
  Tell(Part::Stars);
}

void EarnStars(int stars) { SetStars(static_cast<long long>(GameData::TotalStars) + stars); }

bool SpendStars(int price) {
  // A negative price is refused because subtracting it would add stars.
  if (price < 0 || GameData::TotalStars < price) return false;
  SetStars(static_cast<long long>(GameData::TotalStars) - price);
  return true;
}

void SettleStars() {
  const int stars = std::clamp(GameData::TotalStars, 0, kMostStars);
  // -1 can never equal the clamped balance, so it cannot pass for agreement.
  const bool plainAgrees = Keys::coins.Has() && Keys::coins.Get(-1) == stars;
  int scrambled = -1;
  const bool scrambledAgrees = GameData::DecodeStars(Keys::Data1.Get(""), &scrambled) && scrambled == stars;
  // A balance of 1200000 is cut to 999999 and written; when all three agree, nothing is saved or
  // told.
  if (stars != GameData::TotalStars || !plainAgrees || !scrambledAgrees) SetStars(stars);
}

// ---------------------------------------------------------------- garage coins

void GiveFirstGarageCoins() {
  if (Keys::TotalEarnCoins.SetIfAbsent(Keys::kFirstStartGarageCoins)) Tell(Part::GarageCoins);
}

int GarageCoins() { return std::clamp(Keys::TotalEarnCoins.Get(), 0, kMostGarageCoins); }

void SetGarageCoins(long long coins) {
  const int v = static_cast<int>(std::clamp<long long>(coins, 0, kMostGarageCoins));
  // Compares the raw stored number, not GarageCoins(): a damaged -50 reads as 0 but is still
  // replaced when 0 is set. Has makes sure a first 0 is written too.
  if (Keys::TotalEarnCoins.Has() && Keys::TotalEarnCoins.Get() == v) return;
  Keys::TotalEarnCoins.Set(v);
  PlayerPrefs::Save();
  Tell(Part::GarageCoins);
}

// Adds to the clamped balance, so a stored -50 plus 20 gives 20.
void EarnGarageCoins(int coins) { SetGarageCoins(static_cast<long long>(GarageCoins()) + coins); }

bool SpendGarageCoins(int price) {
  if (price < 0 || GarageCoins() < price) return false;
  SetGarageCoins(static_cast<long long>(GarageCoins()) - price);
  return true;
}

// ---------------------------------------------------------------- claw coins

namespace {
// Stores v as given; limits are the callers' concern.
void StoreClawCoins(int v) {
  Keys::Coins.Set(v);
  PlayerPrefs::Save();
  Tell(Part::ClawCoins);
}
}  // namespace

int ClawCoins() { return std::max(0, Keys::Coins.Get()); }

// Works on the raw number, unlike SpendClawCoins: -30 plus 10 stores -20, which still reads as 0.
void EarnClawCoins(int coins) { StoreClawCoins(Keys::SaturatingAdd(Keys::Coins.Get(), coins)); }

bool SpendClawCoins(int price) {
  if (price < 0 || ClawCoins() < price) return false;
  StoreClawCoins(ClawCoins() - price);
  return true;
}

void TopUpClawCoins(int least) {
  // The raw number is compared, so a negative wallet is lifted even when least is 0.
  if (Keys::Coins.Get() < least) StoreClawCoins(least);
}

void RaiseClawCoinsTo(int stars) {
  if (stars > Keys::Coins.Get()) StoreClawCoins(stars);
}

// ---------------------------------------------------------------- watching

int Watch(std::function<void(Part)> onChange) {
  // Ids are not handed out twice between resets, so a late Unwatch cannot remove somebody else's
  // watcher.
  const int id = nextWatcher++;
  watchers[id] = std::move(onChange);
  return id;
}

void Unwatch(int id) { watchers.erase(id); }

}  // namespace progress

// Numbering starts again at 1, so ids kept from before the reset must not be used: they could name
// a new watcher.
BW_STATIC_RESET(Progress) {
  progress::watchers.clear();
  progress::nextWatcher = 1;
}

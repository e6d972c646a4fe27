/*
 * Holds the star balance, vehicle list and tutorial flag as statics, and converts the balance to
 * and from its stored text. Init fills the list from the fixed catalogue and asks progress to load
 * stars and unlocked vehicles; balance changes are passed on to progress as well. EncodeStars adds
 * an offset and swaps digits for tokens, and DecodeStars reverses both steps.
 */
#include "game/progress/GameData.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/progress/Progress.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

using namespace engine;

int GameData::TotalStars = 0;
int GameData::CollectedStars = 0;
int GameData::ReachableStars = 0;
// Runs during static initialisation, which works because Catalogue keeps its table in a
// function-local static, built on first use.
std::string GameData::UnlockedVehicles = GameData::DefaultUnlockedCodes();
int GameData::TutorialShown = 0;
std::vector<VehicleData> GameData::VehicleDataList;

// GameManager's coin total is defined and reset here, beside the star data.
int GameManager::_TotalEarnCoin = 0;

// Repeats the starting values above, so a new static needs a line in both places. Clearing the
// list also lets Init load again.
BW_STATIC_RESET(GameData) {
  GameData::TotalStars = 0;
  GameData::CollectedStars = 0;
  GameData::ReachableStars = 0;
  GameData::UnlockedVehicles = GameData::DefaultUnlockedCodes();
  GameData::TutorialShown = 0;
  GameData::VehicleDataList.clear();
}

BW_STATIC_RESET(GameManager) { GameManager::_TotalEarnCoin = 0; }

// Each token opens with a capital that no other token uses and goes on in lower case, so
// a token can only be found where one was written: never inside another or across a
// joint. No token holds a digit, so a stored balance shows none of its digits.
const std::array<std::string_view, 10>& GameData::DigitTokens() {
  static const std::array<std::string_view, 10> tokens = {
      "Kq", "Zu", "Hw", "Rpa", "Fe", "Xo", "Jiv", "Ty", "Lm", "Gsn",
  };
  return tokens;
}

// Codes are a capital and a digit: in any concatenation a capital starts each code, so a
// code is found only where it was written.
const std::array<GameData::CatalogueEntry, GameData::kCatalogueSize>& GameData::Catalogue() {
  // Order matters: the first three entries are the ones unlocked by default, and prices rise with
  // the index from there. Names and codes both serve as stored keys, so changing one would lose
  // the unlocks saved under it.
  static const std::array<CatalogueEntry, kCatalogueSize> entries = {{
      {"BEATLE", 0, "B4"},
      {"POLICE CAR", 0, "P7"},
      {"TRACTOR", 0, "T2"},
      {"FIRE TRUCK", 60, "F9"},
      {"JEEP", 90, "J3"},
      {"FAMILY VAN", 120, "V5"},
      {"BULLDOZER", 180, "D8"},
      {"SPORTS CAR", 240, "S1"},
      {"SAND TRUCK", 330, "N6"},
      {"ICECREAM TRUCK", 420, "I0"},
      {"CRANE TRUCK", 540, "C4"},
      {"CABLE TRACK", 660, "K7"},
      {"SCHOOL BUS", 810, "H2"},
      {"CIRCUS CAR", 960, "R9"},
      {"FORMULA 1", 1140, "O1"},
      {"TANK", 1320, "A6"},
      {"MONSTER TRUCK", 1530, "M3"},
      {"PRESIDENT CAR", 1740, "E5"},
      {"AMBULANCE", 1980, "L8"},
      {"MILK TRUCK ??", 2220, "W0"},
      {"BIPLANE", 2490, "Q4"},
      {"UFO", 2760, "U7"},
  }};
  return entries;
}

std::string GameData::DefaultUnlockedCodes() {
  const auto& c = Catalogue();
  // Gives "B4P7T2" with the present table.
  return std::string(c[0].code) + std::string(c[1].code) + std::string(c[2].code);
}

std::string GameData::AbsentData1() { return std::to_string(kStarOffset); }

static void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // An empty search text would match at the same position for ever, and the loop below would not
  // end.
  if (from.empty()) return;
  std::string out;
  out.reserve(s.size() * 2);
  size_t pos = 0;
  for (;;) {
    size_t hit = s.find(from, pos);
    if (hit == std::string::npos) break;
    // The result is built separately and the search moves past each hit, so inserted text is not
    // scanned again.
    out.append(s, pos, hit - pos);
    out.append(to);
    pos = hit + from.size();
  }
  out.append(s, pos, std::string::npos);
  s = std::move(out);
}

std::string GameData::EncodeStars(int stars) {
  // The stored form has no sign; a balance never goes below 0 in play.
  const int64_t shifted = static_cast<int64_t>(stars < 0 ? 0 : stars) + kStarOffset;
  // A balance of 0 becomes 4721 and then "FeTyHwZu". The sum is 64-bit because the largest int
  // plus the offset, 2147488368, no longer fits an int.
  std::string text = std::to_string(shifted);
  const auto& tokens = DigitTokens();
  for (int d = 0; d <= 9; ++d) ReplaceAll(text, std::string(1, static_cast<char>('0' + d)), tokens[d]);
  return text;
}

bool GameData::DecodeStars(const std::string& stored, int* stars) {
  std::string text = stored;
  const auto& tokens = DigitTokens();
  // Plain digits pass through unchanged, which is how the absent value "4721" also reads as 0.
  for (int d = 9; d >= 0; --d) ReplaceAll(text, tokens[d], std::string(1, static_cast<char>('0' + d)));
  if (text.empty()) return false;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one number: leftover letters, a minus sign or a value too big for 64
  // bits are refused.
  if (ec != std::errc() || ptr != end || value < 0) return false;
  // The offset comes off after parsing, so a stored number below it gives a negative balance:
  // "4000" yields -721. Callers must be ready for that.
  value -= kStarOffset;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  *stars = static_cast<int>(value);
  return true;
}

void GameData::Init() {
  // A filled list marks the work as done. The catalogue goes in with each vehicle locked, before
  // SetUnlocekedVehicles runs.
  if (!VehicleDataList.empty()) return;
  TutorialShown = Keys::TUTORIAL.Get();
  GetStarsFromPP();
  VehicleDataList.reserve(kCatalogueSize);
  for (const auto& e : Catalogue())
    VehicleDataList.push_back(VehicleData{std::string(e.name), e.stars, false, std::string(e.code)});
  Log::Info("SetUnlocekedVehicles Call 2 by init function");
  SetUnlocekedVehicles();
}

void GameData::GetStarsFromPP() {
  Log::Info("GetStarsFromPPFunction");
  progress::LoadStars();
}

void GameData::SetStarsToPP() {
  Log::Info("SetStarsToPPFunction");
  if (TotalStars < 0) Log::Warning("GameData: negative star balance stored as 0");
  // Through the one door, so both stored forms agree.
  progress::SetStars(TotalStars);
}

// The wide parameter lets a sum beyond the int range arrive whole, before it is limited.
void GameData::StoreBalance(long long stars) { progress::SetStars(stars); }

void GameData::AddStars(int stars) { progress::EarnStars(stars); }

void GameData::SetUnlocekedVehicles() {
  Log::Info("SetUnlocekedVehicles call");
  progress::LoadVehicles();
}

void GameData::TutorialOver() {
  // Memory and store are set together, so the flag holds for this run and is read back by Init in
  // the next.
  TutorialShown = 1;
  Keys::TUTORIAL.Set(1);
}

void GameData::IncrementScrollCarCount() { Log::Info("IncrementScrollCarCount"); }
void GameData::IncrementCarCompletedCount() { Log::Info("IncrementCarCompletedCount"); }
void GameData::IncrementHomeButtonClickedCount() { Log::Info("IncrementHomeButtonClickedCount"); }

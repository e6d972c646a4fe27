#pragma once
// The star balance, the vehicle catalogue of the carousel and the tutorial flag, with
// their loading and saving. All static: the state outlives every scene.
#include <array>
#include <string>
#include <string_view>
#include <vector>

// One catalogue entry.
struct VehicleData {
  std::string name;  // display name in capitals; also the key of its carousel unlock flag
  int stars = 0;     // price in stars
  bool unlocked = false;
  std::string code;  // two characters, only used inside "Data2"
};

class GameData {
 public:
  static int TotalStars;
  static int CollectedStars;
  // The most stars the last visit could give (five per tool it offered); 0 when unknown.
  static int ReachableStars;
  static std::string UnlockedVehicles;
  static int TutorialShown;
  static std::vector<VehicleData> VehicleDataList;

  // Builds the catalogue and loads the progress, once; later calls do nothing.
  static void Init();
  static void GetStarsFromPP();
  static void SetStarsToPP();
  // Every change of the star balance goes through here: the balance is set (never below
  // 0, never past the largest int), both stored forms ("Data1" scrambled, "coins" plain)
  // are written and the store is saved, so no screen that reads either form loses stars.
  static void StoreBalance(long long stars);
  static void AddStars(int stars);
  static void SetUnlocekedVehicles();
  static void TutorialOver();

  // Usage-statistics hooks: they only log their name.
  static void IncrementScrollCarCount();
  static void IncrementCarCompletedCount();
  static void IncrementHomeButtonClickedCount();

  // ---- the stored forms ----
  static constexpr int kCatalogueSize = 22;
  // Added before scrambling so that even 0 stars is stored as several tokens.
  static constexpr int kStarOffset = 4721;
  // Token of each digit 0..9.
  static const std::array<std::string_view, 10>& DigitTokens();
  // Scrambles a balance (as saving does). A negative balance is stored as 0: the stored
  // form has no sign.
  static std::string EncodeStars(int stars);
  // Unscrambles a stored text; false (and *stars untouched) when it is not a number.
  static bool DecodeStars(const std::string& text, int* stars);
  // What "Data1" reads as when absent: the offset's plain digits (loads as 0).
  static std::string AbsentData1();
  // What "Data2" reads as when absent: the codes of entries 0, 1 and 2.
  static std::string DefaultUnlockedCodes();
  // The fixed catalogue (name, price, code) in index order.
  struct CatalogueEntry {
    std::string_view name;
    int stars;
    std::string_view code;
  };
  static const std::array<CatalogueEntry, kCatalogueSize>& Catalogue();
};

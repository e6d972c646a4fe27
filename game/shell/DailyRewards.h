#pragma once
// The daily gift of the home scene: on the first home visit of a run, a player who comes
// back on the next calendar day gets the coins of the next day of a six-day cycle
// (10 .. 60); a missed day starts the cycle again at day 1. The gift goes into the star
// balance (player texts call it coins) through GameData, so it is saved at once.
//
// Stored: "LevelReward" (the day last rewarded, 0 = none) and "VremeIzlaska" (when the
// player last left or collected, "YYYY-MM-DDTHH:MM:SS" local time). A stored day outside
// 0..6, a text that is not a date, or a value of the wrong type counts as absent.
//
// Panel objects: "Day1".."Day6" (animator trigger "EnableImage", children "NumberText"
// and "Image"), the coin text at
// "DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text", and the panel's own
// animator with the bool "IsOpen".
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

class DailyRewards : public engine::Behaviour {
  BW_COMPONENT(DailyRewards)

 public:
  DailyRewards();

  static const std::array<int, 6> DailyRewardAmount;
  static int LevelReward;  // day of the cycle to reward, 1..6; 0 = nothing due

  bool rewardCompleted = false;
  bool bCollected = false;
  engine::Ref<engine::Text> moneyText;
  engine::DateTime quitTime;
  std::string lastPlayDate, timeQuitString;

  bool TestDailyRewards();
  void ShowDailyReward();
  void Collect();
  void ClosePanel();
  void SetActiveDay(int day);

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void RemapRefs(const engine::CloneMap& m) override;

  // The count-up's steps from `from` by `amount`: every value shown, ending at the target.
  static std::vector<long long> CountUpSteps(long long from, long long amount);
  static constexpr float kStepSeconds = 0.07f;
  // The stored day, or 0 when absent, of the wrong type or outside 0..6.
  static int StoredDay();
  // Days since 0001-01-01 of a calendar date (for comparing dates without a time zone).
  static long DayNumber(const engine::DateTime& d);

 private:
  void StoreDeparture();
  void TakeGift();
  engine::Routine moneyCounter();
  void BackPressed();
  int counterAmount_ = 0;
};

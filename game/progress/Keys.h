#pragma once
// Every preferences key of the game, declared once with its type and the value its
// readers use while it has never been written. Behaviours go through these instead of
// spelling key strings, so a typo cannot create a second, silent key.
//
//   Keys::TotalEarnCoins.Get();            // 0 while absent
//   Keys::TotalEarnCoins.SetIfAbsent(100); // the wash's first-start coins
//   Keys::Car(3).Set(1);                   // families are built from their parts
//   Keys::appStartedNumber.Add(1);         // counters saturate, never overflow
#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "engine/prefs/PlayerPrefs.h"

namespace Keys {

// A stored number can be anything (an edited file, --set): adding to a counter or a
// balance read from storage stops at the int range instead of overflowing.
constexpr int SaturatingAdd(int a, int b) {
  return static_cast<int>(std::clamp(static_cast<long long>(a) + b, static_cast<long long>(INT_MIN),
                                     static_cast<long long>(INT_MAX)));
}

// Name is std::string_view for the fixed keys (constexpr) and std::string for keys
// built at run time ("car" + i, a vehicle's name, a shelf slot's object name).
template <class Name>
struct BasicIntKey {
  Name name;
  int absent = 0;

  int Get() const { return engine::PlayerPrefs::GetInt(std::string(name), absent); }
  // For readers that name their own default (e.g. "coins" falls back to the balance).
  int Get(int fallback) const { return engine::PlayerPrefs::GetInt(std::string(name), fallback); }
  void Set(int v) const { engine::PlayerPrefs::SetInt(std::string(name), v); }
  // Adds to the stored value (absent reads as `absent`), saturating; returns what it stored.
  int Add(int delta) const {
    const int v = SaturatingAdd(Get(), delta);
    Set(v);
    return v;
  }
  bool Has() const { return engine::PlayerPrefs::HasKey(std::string(name)); }
  void Delete() const { engine::PlayerPrefs::DeleteKey(std::string(name)); }
  // Writes v only when the key was never written; true when it wrote.
  bool SetIfAbsent(int v) const {
    if (Has()) return false;
    Set(v);
    return true;
  }
};

template <class Name>
struct BasicFloatKey {
  Name name;
  float absent = 0.0f;

  float Get() const { return engine::PlayerPrefs::GetFloat(std::string(name), absent); }
  float Get(float fallback) const { return engine::PlayerPrefs::GetFloat(std::string(name), fallback); }
  void Set(float v) const { engine::PlayerPrefs::SetFloat(std::string(name), v); }
  bool Has() const { return engine::PlayerPrefs::HasKey(std::string(name)); }
  void Delete() const { engine::PlayerPrefs::DeleteKey(std::string(name)); }
};

template <class Name>
struct BasicTextKey {
  Name name;
  std::string_view absent = {};

  std::string Get() const { return engine::PlayerPrefs::GetString(std::string(name), std::string(absent)); }
  std::string Get(const std::string& fallback) const {
    return engine::PlayerPrefs::GetString(std::string(name), fallback);
  }
  void Set(const std::string& v) const { engine::PlayerPrefs::SetString(std::string(name), v); }
  bool Has() const { return engine::PlayerPrefs::HasKey(std::string(name)); }
  void Delete() const { engine::PlayerPrefs::DeleteKey(std::string(name)); }
  bool SetIfAbsent(const std::string& v) const {
    if (Has()) return false;
    Set(v);
    return true;
  }
};

using IntKey = BasicIntKey<std::string_view>;
using FloatKey = BasicFloatKey<std::string_view>;
using TextKey = BasicTextKey<std::string_view>;
using IntKeyAt = BasicIntKey<std::string>;
using TextKeyAt = BasicTextKey<std::string>;

// ---- progress, currencies and the catalogue ----
// "Data1" absent decodes to 0 stars; GameData supplies that text (it owns the scrambling).
inline constexpr TextKey Data1{"Data1"};
// "Data2" absent = the codes of catalogue entries 0..2; GameData supplies that text.
inline constexpr TextKey Data2{"Data2"};
// Plain copy of the star balance; readers pass the in-memory balance as the fallback.
inline constexpr IntKey coins{"coins", 0};
inline constexpr IntKey TUTORIAL{"TUTORIAL", 0};
// Absent reads 0; the wash scene writes 100 on a first start.
inline constexpr IntKey TotalEarnCoins{"TotalEarnCoins", 0};
inline constexpr int kFirstStartGarageCoins = 100;
inline constexpr IntKey lastSavedValue{"lastSavedValue", 0};
inline constexpr IntKey Coins{"Coins", 0};
inline constexpr IntKey firstTime{"firstTime", 0};

// ---- garage ----
inline constexpr IntKey car_no{"car_no", 0};
// The garage's vehicles, indices 0 .. kVehicleCount - 1 ("car_no", "car"i, the templates).
inline constexpr int kVehicleCount = 48;
// Written as 1 when absent.
inline constexpr IntKey isPerchesed{"isPerchesed", 1};
// The garage vehicle bought (paid for, or given for a video) and not yet washed and
// traded; -1 when none waits. It keeps the purchase when a visit is cut short.
inline constexpr IntKey boughtWaiting{"boughtWaiting", -1};
inline constexpr IntKey firstTimeEnter{"firstTimeEnter", 0};
inline constexpr IntKey garage2{"garage2", 0};
// Written as 0 when absent.
inline constexpr IntKey garageBtn{"garageBtn", 0};
// Written with the current time when absent (decimal text of the serialized date-time).
inline constexpr TextKey StartTime{"StartTime"};
inline constexpr IntKey mint{"mint", 0};
inline constexpr IntKey remain_second{"remain_second", 0};
inline constexpr IntKey oldtimeset{"oldtimeset", 0};
inline constexpr IntKey time1{"time1", 0};
inline constexpr IntKey time2{"time2", 0};
inline constexpr IntKey time3{"time3", 0};
inline constexpr IntKey time4{"time4", 0};
inline constexpr IntKey TimerRun{"TimerRun", 0};

// ---- sound, settings and shell ----
inline constexpr IntKey SoundOn{"SoundOn", 1};
inline constexpr IntKey MusicOn{"MusicOn", 1};
// 0 = vibration on, 1 = off (the sound manager's switch).
inline constexpr IntKey Vibration{"Vibration", 0};
// The in-game settings panel's switches; written as 1 when absent.
inline constexpr IntKey audio{"audio", 1};
inline constexpr IntKey vibrationN{"vibrationN", 1};
// The parents' corner's volume steps, 0..4 (4 = full, the default).
inline constexpr IntKey MusicVolume{"MusicVolume", 4};
inline constexpr IntKey SoundVolume{"SoundVolume", 4};
// Start with the music off (effects stay on), for bedtime: 1 = on. Set in the parents' corner.
inline constexpr IntKey quietStart{"quietStart", 0};
// The play-time limit (the parents' corner): minutes of play, 0 (no limit), 10, 20, 30 or 45;
// anything else reads as no limit. "playLimitSitting" 1 counts per sitting, else per day.
inline constexpr IntKey playLimit{"playLimit", 0};
inline constexpr IntKey playLimitSitting{"playLimitSitting", 0};
// What has been played of it: seconds, the local day ("YYYY-MM-DD") they belong to, and the
// wall clock (whole seconds since 1970, as text) when they were last counted.
inline constexpr IntKey playSeconds{"playSeconds", 0};
inline constexpr TextKey playDay{"playDay"};
inline constexpr TextKey playLastSeen{"playLastSeen"};
inline constexpr IntKey sounds{"sounds", 0};
// The loading screen's marks for its click sound and its music (always written as 1).
inline constexpr IntKey ClickSound{"ClickSound", 0};
inline constexpr IntKey Music{"Music", 0};
inline constexpr IntKey appStartedNumber{"appStartedNumber", 0};
inline constexpr IntKey alreadyRated{"alreadyRated", 0};
inline constexpr IntKey RateUs{"RateUs", 0};
inline constexpr IntKey privacy{"privacy", 0};
inline constexpr IntKey PrivacyPolicy{"PrivacyPolicy", 0};
inline constexpr IntKey escbtn{"escbtn", 0};
inline constexpr IntKey NotificationSent{"NotificationSent", 0};
inline constexpr IntKey LevelReward{"LevelReward", 0};
inline constexpr TextKey VremeIzlaska{"VremeIzlaska"};
// Web addresses the home's grown-up links open (the app's store page, the privacy page).
// Empty or not a web address: the link is not offered.
inline constexpr TextKey rateUrlAndroid{"rateUrlAndroid"};
inline constexpr TextKey privacyPolicyUrl{"privacyPolicyUrl"};
// Desktop: where the parents' corner writes and reads the progress file (empty: the home folder).
inline constexpr TextKey progressFile{"progressFile"};

// ---- claw machines, shops and toys ----
inline constexpr IntKey ToyMachine{"ToyMachine", 0};
inline constexpr IntKey GiftMachine{"GiftMachine", 0};
inline constexpr IntKey CandyMachine{"CandyMachine", 0};
// Written as 0 when absent.
inline constexpr IntKey StartToturial{"StartToturial", 0};
inline constexpr IntKey palyall{"palyall", 0};
inline constexpr IntKey setplayprize{"setplayprize", 0};

// ---- advertising ----
// The ad unit identifiers of the three ad kinds.
inline constexpr TextKey BannerAdUnit{"BannerAdUnit"};
inline constexpr TextKey InterstitialAdUnit{"InterstitialAdUnit"};
inline constexpr TextKey RewardedAdUnit{"RewardedAdUnit"};
inline constexpr IntKey show_banner{"show_banner", 0};
inline constexpr IntKey banner_type{"banner_type", 0};
inline constexpr IntKey updateCounter{"updateCounter", 0};
inline constexpr IntKey Show_Ume{"Show_Ume", 0};
inline constexpr IntKey BannerID{"BannerID", 0};
inline constexpr IntKey InterstitialID{"InterstitialID", 0};
inline constexpr IntKey RewardedAdID{"RewardedAdID", 0};
inline constexpr IntKey AppopenID{"AppopenID", 0};
inline constexpr IntKey BannerStatus{"BannerStatus", 0};
inline constexpr IntKey BigbannerAdID{"BigbannerAdID", 0};
inline constexpr IntKey BigBannerStatus{"BigBannerStatus", 0};
inline constexpr TextKey StartDate{"StartDate"};
// 1 (the default) = family mode: no interstitials, no banner, only the game's own videos.
inline constexpr IntKey familyMode{"familyMode", 1};
inline constexpr IntKey ratePopupCount{"ratePopupCount", 0};
inline constexpr IntKey AppRate{"AppRate", 0};

// ---- families ----
// "car" + i: 1 = the garage shows vehicle i as bought.
inline IntKeyAt Car(int i) { return {"car" + std::to_string(i), 0}; }
// "Revenu" + i: result of the last sale of garage vehicle i (1 profit, 2 loss).
inline IntKeyAt Revenu(int i) { return {"Revenu" + std::to_string(i), 0}; }
// "carnosale" + i: the result label of that sale ("PROFIT:" or "LOSS:").
inline TextKeyAt carnosale(int i) { return {"carnosale" + std::to_string(i), {}}; }
// "carnosale_result" + i: the amount text of that sale.
inline TextKeyAt carnosale_result(int i) { return {"carnosale_result" + std::to_string(i), {}}; }
// A catalogue entry's carousel unlock flag, keyed by its display name ("BEATLE").
inline IntKeyAt VehicleName(std::string_view name) { return {std::string(name), 0}; }
// Shelf contents, one key per shelf slot object name.
inline IntKeyAt ShelfSlot(std::string_view objectName) { return {std::string(objectName), 0}; }
// A rewarded or interstitial ad object's own key (e.g. its video count), by object name.
inline IntKeyAt AdObject(std::string_view objectName) { return {std::string(objectName), 0}; }
// The gift countdown's minute marks 1..4 ("time1" .. "time4"); k outside reads "time1".
inline constexpr IntKey TimeMark(int k) {
  switch (k) {
    case 2: return time2;
    case 3: return time3;
    case 4: return time4;
    default: return time1;
  }
}

}  // namespace Keys

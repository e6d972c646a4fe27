/*
 * Sorts a key name into number, text or unknown. The name is looked up in two tables of fixed keys
 * first, then tested against four families of a prefix and an index. The tables take their names
 * from the declarations in Keys.h, so a renamed key string follows by itself, but a newly declared
 * key has to be added to the table of its type or it reads as Absent.
 */
#include "game/progress/KeyKinds.h"

#include <algorithm>
#include <array>

#include "game/progress/Keys.h"

namespace Keys {
namespace {
using Kind = engine::PlayerPrefs::Kind;

// "time1" to "time4" stand here one by one because KindOf knows no "time" family.
constexpr std::string_view kIntKeys[] = {
    coins.name,
    TUTORIAL.name,
    TotalEarnCoins.name,
    lastSavedValue.name,
    Coins.name,
    firstTime.name,
    car_no.name,
    isPerchesed.name,
    boughtWaiting.name,
    firstTimeEnter.name,
    garage2.name,
    garageBtn.name,
    mint.name,
    remain_second.name,
    oldtimeset.name,
    time1.name,
    time2.name,
    time3.name,
    time4.name,
    TimerRun.name,
    SoundOn.name,
    MusicOn.name,
    Vibration.name,
    audio.name,
    vibrationN.name,
    MusicVolume.name,
    SoundVolume.name,
    quietStart.name,
    playLimit.name,
    playLimitSitting.name,
    playSeconds.name,
    sounds.name,
    ClickSound.name,
    Music.name,
    appStartedNumber.name,
    alreadyRated.name,
    RateUs.name,
    privacy.name,
    PrivacyPolicy.name,
    escbtn.name,
    NotificationSent.name,
    LevelReward.name,
    ToyMachine.name,
    GiftMachine.name,
    CandyMachine.name,
    StartToturial.name,
    palyall.name,
    setplayprize.name,
    show_banner.name,
    banner_type.name,
    updateCounter.name,
    Show_Ume.name,
    BannerID.name,
    InterstitialID.name,
    RewardedAdID.name,
    AppopenID.name,
    BannerStatus.name,
    BigbannerAdID.name,
    BigBannerStatus.name,
    familyMode.name,
    ratePopupCount.name,
    AppRate.name,
};

constexpr std::string_view kTextKeys[] = {
    Data1.name,
    Data2.name,
    StartTime.name,
    VremeIzlaska.name,
    rateUrlAndroid.name,
    privacyPolicyUrl.name,
    playDay.name,
    playLastSeen.name,
    progressFile.name,
    BannerAdUnit.name,
    InterstitialAdUnit.name,
    RewardedAdUnit.name,
    StartDate.name,
};

// "car12": a family's prefix followed by an index.
bool InFamily(std::string_view name, std::string_view prefix) {
  // The prefix alone is no member: "car" has no index, and all_of would accept its empty rest.
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  // Digits only, with no upper bound on the index: "car99" passes, while "car_no" stops at the
  // underscore and "carnosale3", tested against "car", stops at the n.
  return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

Kind KindOf(std::string_view name) {
  for (std::string_view k : kIntKeys)
    if (k == name) return Kind::Int;
  for (std::string_view k : kTextKeys)
    if (k == name) return Kind::Text;
  // The order of the family tests does not matter: "carnosale_result7" cannot pass as "carnosale"
  // because its rest starts with an underscore.
  if (InFamily(name, "carnosale_result") || InFamily(name, "carnosale")) return Kind::Text;
  if (InFamily(name, "car") || InFamily(name, "Revenu")) return Kind::Int;
  return Kind::Absent;
}

}  // namespace Keys

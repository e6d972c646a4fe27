/*
 * Carries a rewarded-video request from the asking object to its answer. CallRewardedAd picks a
 * route from family mode, the editor flag, reachability and the connectivity probe; the house
 * provider, Waterfall or SecondaryOnly then leads to Show or to a failed answer. The callbacks
 * share one Request through a shared_ptr, so it outlives the call that made it and its flag covers
 * late reports. Set callBackObject before calling CallRewardedAd, which copies it at the start.
 */
#include "game/ads/WatchRewardedVideoAd_Ume.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/AssignAdIds_Ume.h"
#include "game/ads/CheckInternetConnectivity_Ume.h"
#include "game/ads/IAdNetwork.h"

using namespace engine;

Ref<WatchRewardedVideoAd_Ume> WatchRewardedVideoAd_Ume::instance;
Ref<GameObject> WatchRewardedVideoAd_Ume::callBackObject;

BW_STATIC_RESET(WatchRewardedVideoAd_Ume) {
  WatchRewardedVideoAd_Ume::instance = nullptr;
  WatchRewardedVideoAd_Ume::callBackObject = nullptr;
}

// One request: the object that asked, and whether it has had its answer.
struct WatchRewardedVideoAd_Ume::Request {
  Ref<GameObject> target;
  bool answered = false;
};

namespace {
using Req = std::shared_ptr<WatchRewardedVideoAd_Ume::Request>;

// The flag is set before anything else, so a report that arrives while the message is being
// handled is dropped. The analytics entry and the toast still go out when the target has been
// destroyed.
void Answer(const Req& r, bool earned, const char* toast = nullptr) {
  if (r->answered) return;
  r->answered = true;
  AdsAnalytics::Report("rewarded", "null", earned ? "earned" : "not earned");
  if (toast) Platform::ShowToast(toast);
  if (!r->target) return;  // the button is gone: nobody to pay
  SendMessage(r->target.get(), earned ? "VideoWatches" : "RewardedVideoFailed");
}
}  // namespace

WatchRewardedVideoAd_Ume* WatchRewardedVideoAd_Ume::Instance() {
  // Called for its effect: it may bring up the component whose Awake fills instance. The result
  // can still be null if it does not.
  if (!instance) AssignAdIds_Ume::Instance();
  return instance.get();
}

void WatchRewardedVideoAd_Ume::Awake() {
  // The first component to wake keeps the place. A later one leaves it alone, and its OnDestroy
  // does not clear it.
  if (!instance) instance = this;
}

void WatchRewardedVideoAd_Ume::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

bool WatchRewardedVideoAd_Ume::NeedsNetwork() { return !AdsSettings::FamilyMode(); }

bool WatchRewardedVideoAd_Ume::VideoAvailable() {
  try {
    if (AdsSettings::FamilyMode()) return AdNetworks::House().RewardedReady();
    // The secondary network is asked only when the primary has nothing ready.
    return Platform::IsReachable() && (AdNetworks::Primary().RewardedReady() || AdNetworks::Secondary().RewardedReady());
  } catch (const std::exception& e) {
    AdsSettings::ReportFunctionNotSet(e.what());
    return false;
  }
}

void WatchRewardedVideoAd_Ume::CallRewardedAd() {
  auto r = std::make_shared<Request>();
  // Copied now, because callBackObject may name another object by the time the probe or the
  // network reports.
  r->target = callBackObject;
  try {
    AdsAnalytics::Report("rewarded", "null", "request");
    AssignAdIds_Ume* ids = AssignAdIds_Ume::Instance();
    if (ids->RefreshFamily()) {
      // Children only ever see the game's own videos, and those need no network.
      AdsAnalytics::Report("rewarded", "null", "house video (family mode)");
      Show(AdNetworks::House(), "house", r);
      return;
    }
    // The editor route skips the probe, but Waterfall still checks reachability.
    if (ids->TestingInEditor) {
      Waterfall(r);
      return;
    }
    if (!Platform::IsReachable()) {
      Answer(r, false, "Sorry,No Internet Connection");
      return;
    }
    CheckInternetConnectivity_Ume* probe = CheckInternetConnectivity_Ume::instance.get();
    if (!probe) {
      SecondaryOnly(r);
      return;
    }
    // The probe may answer after this component is destroyed; the Ref then tests false and the
    // request is answered as failed.
    Ref<WatchRewardedVideoAd_Ume> self = this;
    probe->CheckInternetConnection([self, r](bool ok, double) {
      if (!self) return Answer(r, false, "Sorry,No Video Available");
      const bool familyOff = !AdsSettings::FamilyMode() || AdsSettings::remote().showAds;
      if (ok && familyOff) self->Waterfall(r);
      else self->SecondaryOnly(r);
      AdsAnalytics::Report("ad_event", "null", "request rewarded video");
    });
  } catch (const std::exception& e) {
    AdsSettings::ReportFunctionNotSet(e.what());
    // If an answer has already gone out, this one has no effect.
    Answer(r, false);
  }
}

void WatchRewardedVideoAd_Ume::SecondaryOnly(Req r) {
  IAdNetwork& secondary = AdNetworks::Secondary();
  if (secondary.RewardedReady()) {
    Show(secondary, "secondary", r);
  } else {
    AdsAnalytics::Report("rewarded", "null", "secondary failed");
    Answer(r, false, "Sorry,No Video Available");
  }
}

void WatchRewardedVideoAd_Ume::Waterfall(Req r) {
  if (!Platform::IsReachable()) {
    Answer(r, false, "Sorry,No Internet Connection");
    return;
  }
  AdsAnalytics::Report("rewarded", "null", "primary requested");
  IAdNetwork& primary = AdNetworks::Primary();
  if (primary.RewardedReady()) {
    Show(primary, "primary", r);
    return;
  }
  AdsAnalytics::Report("rewarded", "null", "primary failed");
  IAdNetwork& secondary = AdNetworks::Secondary();
  if (secondary.RewardedReady()) {
    Show(secondary, "secondary", r);
    return;
  }
  AdsAnalytics::Report("rewarded", "null", "secondary failed");
  Answer(r, false, "Sorry,No Video Available");
}

// The lambdas capture the request but not this component, so a result can still reach its target
// after the component has gone.
void WatchRewardedVideoAd_Ume::Show(IAdNetwork& net, const std::string& label, Req r) {
  AdsAnalytics::Report("rewarded", "null", net.name() + " (" + label + ") shown");
  // Networks may report twice or out of order; Answer keeps only the first word.
  net.ShowRewarded([r] { Answer(r, true); }, [r](bool earned) {
    // Only a false report counts here; a true one leaves the answer to the first callback.
    if (!earned) Answer(r, false);
  });
}

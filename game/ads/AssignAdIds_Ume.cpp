/*
 * Decides whether a banner or an interstitial may appear, and reports the outcome. Instance()
 * builds one persistent object that carries the settings, the probe and the app-wide caller.
 * Interstitial requests, from code or from an object being switched on, meet in
 * AdsCaller_Ume::Request, which checks the family switch and reachability, then leaves the choice
 * of network to a callback run when the probe answers. Banners skip the probe and go straight to
 * the secondary network. Exceptions caught on these paths end in the settings' report hook.
 */
#include "game/ads/AssignAdIds_Ume.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsCaller_Ume.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/CheckInternetConnectivity_Ume.h"
#include "game/ads/IAdNetwork.h"
#include "game/ads/WatchRewardedVideoAd_Ume.h"
#include "game/shell/LoadingHooks.h"

using namespace engine;

Ref<AssignAdIds_Ume> AssignAdIds_Ume::instance;
long AdsCaller_Ume::requested = 0;
long AdsCaller_Ume::shown = 0;

BW_STATIC_RESET(AssignAdIds_Ume) {
  AssignAdIds_Ume::instance = nullptr;
  AdsCaller_Ume::requested = AdsCaller_Ume::shown = 0;
}

AssignAdIds_Ume* AssignAdIds_Ume::Instance() {
  if (instance) return instance.get();
  // Built switched off, so the app-wide caller does not fire while it is put together.
  GameObject* g = GameObject::Create("AdsManager", nullptr, false);
  DontDestroyOnLoad(g);
  auto* ids = g->AddComponent<AssignAdIds_Ume>();
  g->AddComponent<CheckInternetConnectivity_Ume>();
  g->AddComponent<WatchRewardedVideoAd_Ume>();
  auto* caller = g->AddComponent<AdsCaller_Ume>();
  // Must be set before SetActive below, or OnEnable would send an interstitial request just
  // because the layer was built.
  caller->isSplash = true;  // coded requests only
  ids->adCaller = caller;
  g->SetActive(true);
  if (!instance) instance = ids;
  return instance.get();
}

// ShowBanner builds the layer if needed, the other two do not. Without a layer, BannerWanted
// answers from the family switch alone.
void AssignAdIds_Ume::InstallHooks() {
  AdsHooks::HideBanner = [] {
    // Nothing to hide before the layer exists, and no reason to build it for that.
    if (instance) instance->HideBanner();
  };
  AdsHooks::ShowBanner = [] { Instance()->ShowBanner(); };
  AdsHooks::BannerWanted = [] { return !AdsSettings::FamilyMode() && (!instance || instance->BannerWanted()); };
}

// The first instance to wake keeps the role; a later one leaves it alone, and OnDestroy clears it
// only for the holder.
void AssignAdIds_Ume::Awake() {
  if (!instance) instance = this;
  RefreshFamily();
}

void AssignAdIds_Ume::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// Read afresh at each decision, since the switch can change while this object lives on across
// scenes.
bool AssignAdIds_Ume::RefreshFamily() {
  IsForFamily = AdsSettings::FamilyMode();
  return IsForFamily;
}

void AssignAdIds_Ume::CallInterstitialAd(Adspref placement, bool oneToOne) {
  try {
    if (adCaller) adCaller->CallingAdsThroughAssignIds(placement, oneToOne);
  } catch (const std::exception& e) {
    AdsSettings::ReportFunctionNotSet(e.what());
  }
}

bool AssignAdIds_Ume::BannerWanted() { return !RefreshFamily() && showBanner_ == showBanner; }

// Family mode is tested first, so it wins over the banner setting. Both refusals also destroy a
// banner that already exists. Otherwise a banner is requested only if there is none, and an
// existing one is simply shown again.
void AssignAdIds_Ume::ShowBanner() {
  try {
    IAdNetwork& net = AdNetworks::Secondary();
    if (RefreshFamily()) {
      // No banner for children, ever: one left from before the switch goes too.
      if (net.HasBanner()) net.DestroyBanner();
      AdsAnalytics::Report("banner", "null", "not shown (family mode)");
      return;
    }
    if (showBanner_ == hideBanner) {
      if (net.HasBanner()) net.DestroyBanner();
      return;
    }
    if (!net.HasBanner()) {
      net.RequestBanner();
      AdsAnalytics::Report("banner", "null", "requested");
    }
    net.ShowBanner();
    AdsAnalytics::Report("banner", "null", "shown");
  } catch (const std::exception& e) {
    AdsSettings::ReportFunctionNotSet(e.what());
  }
}

void AssignAdIds_Ume::HideBanner() {
  try {
    AdNetworks::Secondary().HideBanner();
  } catch (const std::exception& e) {
    AdsSettings::ReportFunctionNotSet(e.what());
  }
}

// ---------------------------------------------------------------- interstitial triggers

void AdsCaller_Ume::OnEnable() {
  // Callers marked isSplash serve coded requests only, so activation does nothing for them.
  if (isSplash) return;
  Request(true);
}

void AdsCaller_Ume::CallingAdsThroughAssignIds(Adspref placement, bool) {
  AdsType = placement;
  Request(false);
}

// Each early return reports its reason, except when there is no probe. The order matters: the
// first-ad skip is used up even in family mode, because it is tested before the switch.
void AdsCaller_Ume::Request(bool fromActivation) {
  try {
    AssignAdIds_Ume* ids = AssignAdIds_Ume::Instance();
    const Adspref type = AdsType;
    const std::string place(AdsprefName(type));
    // Counted before any check, so refused requests are included.
    ++requested;
    AdsAnalytics::Report("interstitial", place, "request");
    // Only a request from activation uses up the skip; a coded one passes by and leaves it set.
    if (fromActivation && ids->wantToSkipFirstAd) {
      ids->wantToSkipFirstAd = false;
      AdsAnalytics::Report("interstitial", place, "not shown (first one skipped)");
      return;
    }
    if (ids->RefreshFamily()) {
      AdsAnalytics::Report("interstitial", place, "not shown (family mode)");
      return;
    }
    if (!Platform::IsReachable()) {
      AdsAnalytics::Report("interstitial", place, "not shown (no network)");
      return;
    }
    CheckInternetConnectivity_Ume* probe = CheckInternetConnectivity_Ume::instance.get();
    if (!probe) return;
    // The callback may run before this call returns, if the ping is already done, or later from
    // the probe's coroutine. It captures copies and not this, so the trigger object may be
    // switched off, destroyed or given another placement meanwhile. A timeout arrives as ok ==
    // false.
    probe->CheckInternetConnection([type, place](bool ok, double) {
      // The switch may have moved while the probe ran.
      if (AdsSettings::FamilyMode()) {
        AdsAnalytics::Report("interstitial", place, "not shown (family mode)");
        return;
      }
      IAdNetwork& primary = AdNetworks::Primary();
      IAdNetwork& secondary = AdNetworks::Secondary();
      // (Family mode with "showAds" off would take the single path too; family mode shows
      // no interstitial at all, so it has already left above.)
      if (!ok || type == Adspref::JustStatic) {
        // A failed probe or a JustStatic placement tries the secondary network alone.
        if (secondary.InterstitialReady()) {
          secondary.ShowInterstitial({});
          ++shown;
          AdsAnalytics::Report("interstitial", place, secondary.name() + " (secondary) shown");
        } else {
          AdsAnalytics::Report("interstitial", place, "nothing loaded");
        }
      } else {
        AdsAnalytics::Report("interstitial", place, "Requested");
        // The waterfall: for GameEnd with the primary not ready and the secondary ready, the
        // reports run "Requested", "primary failed", then the secondary's "shown", and the shown
        // counter rises by one.
        if (primary.InterstitialReady()) {
          primary.ShowInterstitial({});
          ++shown;
          AdsAnalytics::Report("interstitial", place, primary.name() + " (primary) shown");
        } else {
          AdsAnalytics::Report("interstitial", place, "primary failed");
          if (secondary.InterstitialReady()) {
            secondary.ShowInterstitial({});
            ++shown;
            AdsAnalytics::Report("interstitial", place, secondary.name() + " (secondary) shown");
          } else {
            AdsAnalytics::Report("interstitial", place, "secondary failed");
          }
        }
      }
      // Written whether or not an interstitial appeared, once the family check in this callback
      // has passed.
      AdsAnalytics::Report("ad_event", "null", "request interstitial");
    });
  } catch (const std::exception& e) {
    AdsSettings::ReportFunctionNotSet(e.what());
  }
}

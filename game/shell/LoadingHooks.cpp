/*
 * Holds optional callbacks in static members; the Call wrappers test them first, because calling
 * an empty std::function throws.
 */
#include "game/shell/LoadingHooks.h"

#include "engine/core/Statics.h"

std::function<void()> AdsHooks::HideBanner;
std::function<void()> AdsHooks::ShowBanner;
std::function<bool()> AdsHooks::BannerWanted;
std::function<void()> ScreenSleep::NeverSleep;

void AdsHooks::CallHideBanner() {
  if (HideBanner) HideBanner();
}

void AdsHooks::CallShowBannerIfWanted() {
  if (BannerWanted && BannerWanted() && ShowBanner) ShowBanner();
}

void ScreenSleep::CallNeverSleep() {
  if (NeverSleep) NeverSleep();
}

// Drops the callbacks on a static reset, so nothing they captured is kept or called afterwards.
BW_STATIC_RESET(LoadingHooks) {
  AdsHooks::HideBanner = nullptr;
  AdsHooks::ShowBanner = nullptr;
  AdsHooks::BannerWanted = nullptr;
  ScreenSleep::NeverSleep = nullptr;
}

#pragma once
// Hooks the start-up and loading behaviours call into services that are not built yet.
// Each one does nothing (or answers "no") until its module replaces the function:
// the ads module sets the banner hooks, a phone backend the screen-sleep one.
#include <functional>

struct AdsHooks {
  static std::function<void()> HideBanner;
  static std::function<void()> ShowBanner;
  // Do the ad settings ask for a banner on this screen?
  static std::function<bool()> BannerWanted;

  static void CallHideBanner();
  static void CallShowBannerIfWanted();
};

struct ScreenSleep {
  // The screen never dims while the game runs (a desktop has nothing to do here).
  static std::function<void()> NeverSleep;
  static void CallNeverSleep();
};

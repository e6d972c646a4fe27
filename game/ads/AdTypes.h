#pragma once
// The words of the ad layer: interstitial placements and the kinds of video unlock.
#include <string_view>

enum class Adspref { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3, JustStatic = 4, Ingame = 5 };

enum class RewardedVideoType { TempUnlock = 0, PremanentUnlock = 1, VideoCountUnlock = 2 };

inline std::string_view AdsprefName(Adspref p) {
  switch (p) {
    case Adspref::Menu: return "Menu";
    case Adspref::Selection: return "Selection";
    case Adspref::GameEnd: return "GameEnd";
    case Adspref::GamePause: return "GamePause";
    case Adspref::JustStatic: return "JustStatic";
    case Adspref::Ingame: return "Ingame";
  }
  return "Unknown";
}

#pragma once
// Small helpers shared by the garage controller's files (the trade, the gift clock and
// the rewarded videos): not for use elsewhere.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/WatchRewardedVideoAd_Ume.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/garage/TradeLedger.h"
#include "game/progress/Progress.h"

namespace carskit {
// A stored balance past this is a damaged file, not savings.
inline constexpr int kMaxCoins = progress::kMostGarageCoins;
inline constexpr int kLastGarage = trade::kLastGarage;
static_assert(garage::kGarages == progress::kGarages && garage::kVehicles == progress::kGarageVehicles);

inline void Show(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
inline void Say(engine::Text* t, const std::string& s) {
  if (t && t->text != s) t->text = s;
}
inline engine::Button* BuyButton(const Cars_control& c) {
  if (!c.carImage || !c.carImage->parent()) return nullptr;
  return c.carImage->parent()->GetComponent<engine::Button>();
}
inline bool VideoOn() { return WatchRewardedVideoAd_Ume::VideoAvailable(); }
}  // namespace carskit

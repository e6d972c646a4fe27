#pragma once
// An interstitial trigger. A scene asks for an interstitial at a placement by switching on
// an object that carries one (the wash pulses "SelectionAd" and "vedioAd" on and off);
// code asks through AssignAdIds_Ume::CallInterstitialAd.
//
// Every request is reported; in family mode (the default) nothing is shown and the report
// says so. Otherwise the probe decides between the single-network path and the waterfall.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/ads/AdTypes.h"

class AdsCaller_Ume : public engine::Behaviour {
  BW_COMPONENT(AdsCaller_Ume)

 public:
  Adspref AdsType = Adspref::Ingame;
  bool isSplash = false;

  void OnEnable() override;
  void CallingAdsThroughAssignIds(Adspref placement, bool oneToOne);

  // Interstitials requested, and shown, since the program started (for tests and benches).
  static long requested, shown;

 private:
  void Request(bool fromActivation);
};

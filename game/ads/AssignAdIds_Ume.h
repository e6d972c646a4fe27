#pragma once
// The ad layer's settings and its front door, one per program (kept across scenes), on the
// object "AdsManager" together with the probe, the rewarded-video caller and the app-wide
// interstitial caller. Instance() builds that object the first time anything asks.
//
//   AssignAdIds_Ume::Instance()->CallInterstitialAd(Adspref::GameEnd, false);
//   AssignAdIds_Ume::Instance()->ShowBanner();
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/ads/AdTypes.h"

class AdsCaller_Ume;

class AssignAdIds_Ume : public engine::Behaviour {
  BW_COMPONENT(AssignAdIds_Ume)

 public:
  enum ShowBannerSetting { hideBanner = 0, showBanner = 1 };
  enum BannerType { Simple_Banner = 1, Smart_Banner = 2, Adaptive_Banner = 3 };
  enum BannerPosition { Top = 0, Bottom = 1 };

  static engine::Ref<AssignAdIds_Ume> instance;
  // The singleton; builds "AdsManager" when there is none.
  static AssignAdIds_Ume* Instance();
  // Points the loading screens' banner hooks at this layer.
  static void InstallHooks();

  bool TestingInEditor = false;
  // Family mode, read from the parents' corner's switch whenever the layer decides.
  bool IsForFamily = true;
  bool wantToSkipFirstAd = false;
  // Ad unit identifiers of the two networks. The house provider needs none; a phone
  // build's SDK ids go here.
  std::string primaryBannerId, primaryInterstitialId, primaryRewardedId, primaryBigBannerId;
  std::string secondaryBannerId, secondaryInterstitialId, secondaryRewardedId, secondaryBigBannerId;
  std::vector<std::string> primaryInterstitialIds, primaryRewardedIds;
  ShowBannerSetting showBanner_ = showBanner;
  BannerType bannerType = Adaptive_Banner;
  BannerPosition bannerPosition = Bottom;
  engine::Ref<AdsCaller_Ume> adCaller;

  void Awake() override;
  void OnDestroy() override;

  // Reads the family switch into IsForFamily and returns it.
  bool RefreshFamily();
  void CallInterstitialAd(Adspref placement, bool oneToOne);
  void ShowBanner();
  void HideBanner();
  // Does this screen get a banner? Never in family mode.
  bool BannerWanted();
};

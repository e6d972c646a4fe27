#pragma once
// The house provider: the game's own "ads", drawn cards that never leave the machine.
//
// An interstitial is a full-screen invitation to the claw machines; its big close button
// comes after 3 s. A rewarded video is a short animated card (a vehicle bubbling through
// the wash) with a visible countdown; when the countdown ends the reward is earned, the
// card cheers and closes itself. Closing it early earns nothing. The banner is a small
// strip at the bottom of the screen.
//
// Objects: "HouseAdCard" (a canvas above everything) with "Card/Close" (the close button),
// "Card/Countdown/Number" (text, videos only). "HouseBanner" for the banner.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/IAdNetwork.h"

class HouseAdCard : public engine::Behaviour {
  BW_COMPONENT(HouseAdCard)

 public:
  HouseAdCard();

  static constexpr float kInterstitialWait = 3.0f;
  static constexpr int kVideoSeconds = 5;

  bool rewarded = false;
  std::function<void()> onEarned;
  std::function<void(bool)> onClosed;
  engine::Ref<engine::GameObject> closeButton, cheer;
  engine::Ref<engine::Text> number;

  void Start() override;
  void OnDestroy() override;
  void Close();
  bool earned() const { return earned_; }
  // The card on screen now, if any.
  static HouseAdCard* Current();

 private:
  engine::Routine Run();
  void Finish();
  bool earned_ = false, finished_ = false;
};

class HouseAdProvider : public IAdNetwork {
 public:
  std::string name() const override { return "house"; }
  bool InterstitialReady() override { return HouseAdCard::Current() == nullptr; }
  void ShowInterstitial(std::function<void()> onClosed) override;
  bool RewardedReady() override { return HouseAdCard::Current() == nullptr; }
  void ShowRewarded(std::function<void()> onEarned, std::function<void(bool)> onClosed) override;
  bool HasBanner() override;
  void RequestBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;

  // The banner strip's root object once one was made (shown or hidden), else null: the
  // scenes that keep their buttons clear of it look here.
  static engine::GameObject* BannerRoot();

  // Builds a card in the active scene (tests and the previews use it directly).
  static HouseAdCard* BuildCard(bool rewarded);
};

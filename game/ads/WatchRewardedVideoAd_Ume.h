#pragma once
// Plays a rewarded video for the object in `callBackObject` and tells that object how it
// went: the message "VideoWatches" when the reward was earned, "RewardedVideoFailed"
// otherwise. Each request remembers its own object: a later request never takes over an
// earlier one's answer, a destroyed object hears nothing, and whatever the networks report
// (twice, in any order) the object hears exactly one answer.
//
// Family mode: only the house provider's videos. Otherwise the probe chooses the
// waterfall (primary, then secondary) or the secondary network alone.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class IAdNetwork;

class WatchRewardedVideoAd_Ume : public engine::Behaviour {
  BW_COMPONENT(WatchRewardedVideoAd_Ume)

 public:
  static engine::Ref<WatchRewardedVideoAd_Ume> instance;
  static WatchRewardedVideoAd_Ume* Instance();
  static engine::Ref<engine::GameObject> callBackObject;

  void Awake() override;
  void OnDestroy() override;
  void CallRewardedAd();

  // Can a video be offered right now? (The garage shows its video buttons only then.)
  static bool VideoAvailable();
  // Does asking for a video need the network? Not for the house provider's own videos.
  static bool NeedsNetwork();

  struct Request;

 private:
  void Waterfall(std::shared_ptr<Request> r);
  void SecondaryOnly(std::shared_ptr<Request> r);
  void Show(IAdNetwork& net, const std::string& label, std::shared_ptr<Request> r);
};

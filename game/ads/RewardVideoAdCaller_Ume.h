#pragma once
// A rewarded-video button: pressing it plays a video (WatchRewardedVideoAd_Ume); when the
// video was watched it fires OnWatchVideoSuccess and pays reward `RewardInteger` from the
// table below, when not, it fires OnWatchVideoFailed. One press, one request, at most one
// payment; a press while its video is still on is ignored.
//
//   0  the best offer (garage)            "Case 0"  toast "Best Offer Reward"
//   1  the "no thanks" reward (garage)    "Case 1"  toast "No Thanks Reward"
//   2  nothing: the button's own OnWatchVideoSuccess is the reward
//   3  100 garage coins, next garage      "Case 3"  toast "100 Coins"
//   4  another try at the gift            "Case 4"  toast "gift Reward"
//   5  the vehicle of the video button    "Case 5"  toast "Car Reward"
//   6  open the next garage               "Case 6"
//   7  double the gift's coins            "Case 7"
//   anything else pays nothing.
//
// The caller logs and toasts the row; what the reward does is its taker's (RewardSink.h):
// the garage takes 0, 1 and 3 to 7 (4 and 7 go to the reward box the button sits in, when
// it sits in one), so this layer includes no screen of the game.
//
// For a reward of your own (the claw machines' extra drops, a toy), use reward 2 and say
// what to pay; the button object carries the caller from then on:
//
//   Ref<ClawMachineHandler> self = this;
//   RewardVideoAdCaller_Ume::Ask(extraDropButton, RewardVideoAdCaller_Ume::kOwnReward,
//                                [self] { if (self) self->AddDrops(3); },   // watched
//                                [self] { if (self) self->ShowNoVideo(); }); // not watched
//
// Neither callback runs if the button is destroyed before the video ends. Ask does not
// check whether a video can be had: show the button only while
// WatchRewardedVideoAd_Ume::VideoAvailable() is true.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class RewardVideoAdCaller_Ume : public engine::Behaviour {
  BW_COMPONENT(RewardVideoAdCaller_Ume)

 public:
  RewardVideoAdCaller_Ume();

  static constexpr int kOwnReward = 2;

  bool showPopup = false;
  engine::Ref<engine::GameObject> confirmationPopup;
  int RewardInteger = kOwnReward;
  std::vector<std::function<void()>> OnWatchVideoSuccess, OnWatchVideoFailed;

  void OnDestroy() override;
  void CallRewardedVideo();
  void VideoWatches();
  void RewardedVideoFailed();
  bool pending() const { return pending_; }

  // Puts a caller on `button` (or reuses its one), sets its reward and events, and asks.
  static RewardVideoAdCaller_Ume* Ask(engine::GameObject* button, int rewardInteger,
                                      std::function<void()> onSuccess = {}, std::function<void()> onFailed = {});
  // The reward table: logs and toasts reward n and hands it to its taker, for a button
  // sitting under `asker` (see above).
  static void PayReward(int n, engine::GameObject* asker);

 private:
  bool pending_ = false;
  int askedReward_ = kOwnReward;
};

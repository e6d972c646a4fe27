/*
 * Turns a button press into a video request and handles its answer. Ask or the press leads to
 * CallRewardedVideo, which names this object as the one to be told and hands over to
 * WatchRewardedVideoAd_Ume. The answer arrives as a message: VideoWatches runs the success
 * listeners and then PayReward, while RewardedVideoFailed runs the failure listeners. pending_
 * marks the time in between and blocks further requests.
 */
#include "game/ads/RewardVideoAdCaller_Ume.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/RewardSink.h"
#include "game/ads/WatchRewardedVideoAd_Ume.h"

using namespace engine;

namespace {
void Fire(const std::vector<std::function<void()>>& events) {
  auto copy = events;  // a listener may change the list
  for (auto& f : copy)
    if (f) f();
}
}  // namespace

RewardVideoAdCaller_Ume::RewardVideoAdCaller_Ume() {
  RegisterMethod("CallRewardedVideo", &RewardVideoAdCaller_Ume::CallRewardedVideo);
  RegisterMethod("VideoWatches", &RewardVideoAdCaller_Ume::VideoWatches);
  RegisterMethod("RewardedVideoFailed", &RewardVideoAdCaller_Ume::RewardedVideoFailed);
}

void RewardVideoAdCaller_Ume::OnDestroy() {
  // Cleared only while it still names this object; another button may have asked since.
  if (WatchRewardedVideoAd_Ume::callBackObject.get() == gameObject()) WatchRewardedVideoAd_Ume::callBackObject = nullptr;
}

void RewardVideoAdCaller_Ume::CallRewardedVideo() {
  try {
    if (pending_) return;  // its video is on: one press, one request
    if (WatchRewardedVideoAd_Ume::NeedsNetwork() && !Platform::IsReachable()) {
      Platform::ShowToast("No, Network Available");
      Fire(OnWatchVideoFailed);
      return;
    }
    WatchRewardedVideoAd_Ume::callBackObject = gameObject();
    if (showPopup && confirmationPopup) {
      confirmationPopup->SetActive(true);
      return;
    }
    WatchRewardedVideoAd_Ume* w = WatchRewardedVideoAd_Ume::Instance();
    if (!w) {
      Fire(OnWatchVideoFailed);
      return;
    }
    // This and the reward are set before the call, so an answer arriving inside it finds them
    // ready.
    pending_ = true;
    askedReward_ = RewardInteger;
    w->CallRewardedAd();
  } catch (const std::exception& e) {
    pending_ = false;
    AdsSettings::ReportFunctionNotSet(e.what());
  }
}

void RewardVideoAdCaller_Ume::RewardedVideoFailed() {
  pending_ = false;
  Fire(OnWatchVideoFailed);
}

void RewardVideoAdCaller_Ume::VideoWatches() {
  try {
    // Asked through the confirmation popup, the request was not counted as ours yet.
    const int reward = pending_ ? askedReward_ : RewardInteger;
    pending_ = false;
    Ref<RewardVideoAdCaller_Ume> self = this;
    Fire(OnWatchVideoSuccess);
    // A listener may have destroyed this caller; then no table reward is paid.
    if (!self) return;
    PayReward(reward, gameObject());
    if (self && showPopup && confirmationPopup) confirmationPopup->SetActive(false);
  } catch (const std::exception& e) {
    AdsSettings::ReportFunctionNotSet(e.what());
  }
}

RewardVideoAdCaller_Ume* RewardVideoAdCaller_Ume::Ask(GameObject* button, int rewardInteger,
                                                      std::function<void()> onSuccess, std::function<void()> onFailed) {
  if (!button) return nullptr;
  auto* c = button->GetComponent<RewardVideoAdCaller_Ume>();
  if (!c) c = button->AddComponent<RewardVideoAdCaller_Ume>();
  // Returns before the reward and listeners are touched, so a second press cannot change what the
  // running video pays.
  if (c->pending_) return c;
  c->RewardInteger = rewardInteger;
  c->OnWatchVideoSuccess.clear();
  c->OnWatchVideoFailed.clear();
  if (onSuccess) c->OnWatchVideoSuccess.push_back(std::move(onSuccess));
  if (onFailed) c->OnWatchVideoFailed.push_back(std::move(onFailed));
  c->CallRewardedVideo();
  return c;
}

void RewardVideoAdCaller_Ume::PayReward(int n, GameObject* asker) {
  static const char* const kToasts[8] = {"Best Offer Reward", "No Thanks Reward", nullptr, "100 Coins",
                                         "gift Reward", "Car Reward", nullptr, nullptr};
  // Keeps the kToasts index within 0 to 7. Reward 2 ends here without log or toast, as its
  // listeners have already run.
  if (n < 0 || n > 7 || n == 2) return;
  Log::Info("Case " + std::to_string(n));
  if (kToasts[n]) Platform::ShowToast(kToasts[n]);
  rewardsink::Deliver(n, asker);
}

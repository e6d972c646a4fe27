/*
 * Opens a locked item through rewarded videos and reads any stored progress under the lock
 * object's name. A press goes through CallRewardedVideo, and the answer comes back to the same
 * object as a VideoWatches or RewardedVideoFailed message. OnEnable checks the store first, so an
 * item already earned opens without another video. Both paths end in Unlock, which acts once.
 */
#include "game/ads/DestroyableRewardedAdCaller_Ume.h"

#include <exception>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/WatchRewardedVideoAd_Ume.h"
#include "game/progress/Keys.h"
#include "game/progress/Progress.h"

using namespace engine;

DestroyableRewardedAdCaller_Ume::DestroyableRewardedAdCaller_Ume() {
  RegisterMethod("CallRewardedVideo", &DestroyableRewardedAdCaller_Ume::CallRewardedVideo);
  RegisterMethod("VideoWatches", &DestroyableRewardedAdCaller_Ume::VideoWatches);
  RegisterMethod("RewardedVideoFailed", &DestroyableRewardedAdCaller_Ume::RewardedVideoFailed);
}

void DestroyableRewardedAdCaller_Ume::OnEnable() {
  const auto key = Keys::AdObject(gameObject()->name);
  // No stored key means nothing was earned yet. For the types without a count, the key being there
  // is enough, whatever its value.
  if (!engine::PlayerPrefs::HasKey(key.name)) return;
  if (rewardedVideoType == RewardedVideoType::VideoCountUnlock) {
    const int n = key.Get();
    ShowCount(n);
    if (n >= unLockOnVideoCount) Unlock();
  } else {
    Unlock();
  }
}

void DestroyableRewardedAdCaller_Ume::CallRewardedVideo() {
  try {
    if (pending_ || unlocked_) return;
    if (WatchRewardedVideoAd_Ume::NeedsNetwork() && !Platform::IsReachable()) {
      Platform::ShowToast("No, Network Available");
      return;
    }
    // Set before the popup branch, since the popup's watch button asks for the video without
    // naming an object.
    WatchRewardedVideoAd_Ume::callBackObject = gameObject();
    if (showPopup && confirmationPopup) {
      confirmationPopup->SetActive(true);
      return;
    }
    if (auto* w = WatchRewardedVideoAd_Ume::Instance()) {
      // Set before the call: an answer arriving inside it clears the flag, and setting it
      // afterwards would leave the lock waiting for ever.
      pending_ = true;
      w->CallRewardedAd();
    }
  } catch (const std::exception& e) {
    AdsSettings::ReportFunctionNotSet(e.what());
  }
}

void DestroyableRewardedAdCaller_Ume::VideoWatches() {
  pending_ = false;
  if (unlocked_) return;
  switch (rewardedVideoType) {
    case RewardedVideoType::TempUnlock: Unlock(); break;
    case RewardedVideoType::PremanentUnlock:
      progress::UnlockByVideo(gameObject()->name);
      Unlock();
      break;
    case RewardedVideoType::VideoCountUnlock: {
      const int n = progress::CountVideoWatch(gameObject()->name);
      ShowCount(n);
      // With unLockOnVideoCount at 3, n = 2 shows "2/3" and stays locked, while n = 3 shows "3/3"
      // and unlocks.
      if (n >= unLockOnVideoCount) Unlock();
      break;
    }
  }
  if (showPopup && confirmationPopup) confirmationPopup->SetActive(false);
}

void DestroyableRewardedAdCaller_Ume::RewardedVideoFailed() {
  pending_ = false;
  Platform::ShowToast("Rewarded Video Ad Failed");
}

void DestroyableRewardedAdCaller_Ume::ShowCount(int n) {
  if (textToShowCount) textToShowCount->text = std::to_string(n) + "/" + std::to_string(unLockOnVideoCount);
}

void DestroyableRewardedAdCaller_Ume::Unlock() {
  if (unlocked_) return;
  unlocked_ = true;
  if (GameObject* item = gameObject()->parent()) {
    if (auto* c2 = item->GetComponent<Collider2D>()) c2->SetEnabled(true);
    else if (auto* c3 = item->GetComponent<Collider3D>()) c3->SetEnabled(true);
    else if (auto* b = item->GetComponent<Button>()) b->interactable = true;
  }
  Destroy(gameObject());
}

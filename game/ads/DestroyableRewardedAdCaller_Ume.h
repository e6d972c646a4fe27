#pragma once
// An item locked behind videos: its object's name keys its count in the store. Sits on the
// lock object (a child of the item); unlocking enables the item's 2D collider, else its 3D
// collider, else its button, and removes the lock.
//
//   TempUnlock         one video unlocks it for now (nothing stored)
//   PremanentUnlock    one video unlocks it for good (1 stored under the name)
//   VideoCountUnlock   every video adds 1; at unLockOnVideoCount it unlocks for good
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/AdTypes.h"

class DestroyableRewardedAdCaller_Ume : public engine::Behaviour {
  BW_COMPONENT(DestroyableRewardedAdCaller_Ume)

 public:
  DestroyableRewardedAdCaller_Ume();

  bool showPopup = false;
  engine::Ref<engine::GameObject> confirmationPopup;
  RewardedVideoType rewardedVideoType = RewardedVideoType::TempUnlock;
  int unLockOnVideoCount = 3;
  engine::Ref<engine::Text> textToShowCount;

  void OnEnable() override;
  // The lock was pressed: ask for a video.
  void CallRewardedVideo();
  void VideoWatches();
  void RewardedVideoFailed();
  bool unlocked() const { return unlocked_; }

 private:
  void Unlock();
  void ShowCount(int n);
  bool unlocked_ = false, pending_ = false;
};

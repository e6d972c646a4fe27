#pragma once
// The "watch a video?" popup a rewarded-video button may open first (showPopup). Its
// watch button asks for the video; its close button just closes it.
//
// Objects: the popup with "Body/Watch" and "Body/Close"; BuildPopup makes one in the
// game's style.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class WatchRewardedVideoAd_Ume;

class RewardedVideoConfirmationPopup_Ume : public engine::Behaviour {
  BW_COMPONENT(RewardedVideoConfirmationPopup_Ume)

 public:
  engine::Ref<WatchRewardedVideoAd_Ume> watchVideoScript;

  void Watch();
  void Close();

  static engine::GameObject* BuildPopup(engine::GameObject* parent);
};

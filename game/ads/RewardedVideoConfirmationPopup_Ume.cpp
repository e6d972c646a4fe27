/*
 * Asks the player to confirm before a video and passes a yes on to the ad player. The popup does
 * not know whose video it is: the caller puts its object in callBackObject before showing it.
 */
#include "game/ads/RewardedVideoConfirmationPopup_Ume.h"

#include "engine/core/Log.h"
#include "game/ads/WatchRewardedVideoAd_Ume.h"
#include "game/kit/SceneKit.h"
#include "game/shell/HomeKit.h"

using namespace engine;

void RewardedVideoConfirmationPopup_Ume::Watch() {
  // Looked up on the first press and then kept; with no instance the press does nothing.
  if (!watchVideoScript) watchVideoScript = WatchRewardedVideoAd_Ume::Instance();
  if (watchVideoScript) watchVideoScript->CallRewardedAd();
}

// Only hidden, not destroyed, so the same popup can be shown again.
void RewardedVideoConfirmationPopup_Ume::Close() { gameObject()->SetActive(false); }

GameObject* RewardedVideoConfirmationPopup_Ume::BuildPopup(GameObject* parent) {
  GameObject* body = nullptr;
  GameObject* panel = homekit::PopUpPanel("RewardedVideoConfirmationPopup", parent, &body, false);
  auto* popup = panel->AddComponent<RewardedVideoConfirmationPopup_Ume>();
  homekit::Picture("Card", body, {0, 0}, {1100, 700}, "panel");
  GameObject* tv = scenekit::UiObject("Video", body, {0, 90}, {260, 200});
  scenekit::UiImage(tv, "garage/video.svg");
  Ref<RewardedVideoConfirmationPopup_Ume> p = popup;
  homekit::PushButton("Watch", body, {150, -190}, {200, 200}, "btn_ok", [p] {
    if (p) p->Watch();
  });
  homekit::PushButton("Close", body, {-150, -190}, {200, 200}, "btn_close", [p] {
    if (p) p->Close();
  });
  return panel;
}

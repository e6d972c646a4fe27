#include "game/kit/MascotBuilder.h"

#include <algorithm>

#include "game/kit/SceneKit.h"
#include "engine/tween/Tween.h"
#include "game/kit/Eye_Blinking.h"
#include "game/kit/headEffect.h"

using namespace engine;
using namespace scenekit;

namespace mascot {

void ShowPose(GameObject* doded, int index) {
  const int poses = doded ? std::min(doded->childCount(), kPoseCount) : 0;
  if (index < 0 || index >= poses) return;
  for (int i = 0; i < poses; ++i) doded->GetChild(i)->SetActive(i == index);
}

}  // namespace mascot

GameObject* BuildDodedCharacter(GameObject* parent) {
  static const char* const kPoses[mascot::kPoseCount] = {"Normal", "Happy", "Wow", "Wink", "Sleepy", "Go"};
  static const char* const kArt[mascot::kPoseCount] = {"doded_normal", "doded_happy", "doded_wow",
                                                       "doded_wink",   "doded_sleepy", "doded_go"};
  GameObject* doded = UiObject("DodedCharacter", parent, {0, 0}, {420, 460});
  for (int i = 0; i < mascot::kPoseCount; ++i) {
    GameObject* pose = UiObject(kPoses[i], doded, {0, 0}, {420, 460}, i == mascot::kNormal);
    UiImage(pose, std::string("ui/home/") + kArt[i] + ".svg");
    // A slow squash and stretch, so the mascot looks alive while nobody touches anything.
    // On the poses, so the mascot itself can be placed and scaled freely.
    DOScaleY(pose->transform(), 0.96f, 1.1f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  // The resting face blinks now and then.
  GameObject* lids = UiObject("Lids", doded->GetChild(mascot::kNormal), {0, 0}, {420, 460});
  UiImage(lids, "ui/home/doded_lids.svg")->raycastTarget = false;
  lids->AddComponent<Eye_Blinking>();
  // And nods a little, the way a head does while it listens.
  doded->AddComponent<headEffect>();
  return doded;
}

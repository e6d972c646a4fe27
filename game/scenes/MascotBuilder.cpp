/*
 * Builds the mascot as a stack of pose pictures under one root and shows a pose by leaving just
 * that child active, so a pose's number is its child index.
 */
#include "game/scenes/MascotBuilder.h"

#include "game/scenes/SceneKit.h"
#include "engine/tween/Tween.h"

using namespace engine;
using namespace scenekit;

namespace mascot {

void ShowPose(GameObject* doded, int index) {
  // A bad index keeps the current pose instead of hiding them all.
  if (!doded || index < 0 || index >= doded->childCount()) return;
  for (int i = 0; i < doded->childCount(); ++i) doded->GetChild(i)->SetActive(i == index);
}

}  // namespace mascot

GameObject* BuildDodedCharacter(GameObject* parent) {
  // Both arrays share the pose constants' order.
  static const char* const kPoses[mascot::kPoseCount] = {"Normal", "Happy", "Wow", "Wink", "Sleepy", "Go"};
  static const char* const kArt[mascot::kPoseCount] = {"doded_normal", "doded_happy", "doded_wow",
                                                       "doded_wink",   "doded_sleepy", "doded_go"};
  // Resize the mascot through its parent: the endless tween below keeps writing this root's y
  // scale.
  GameObject* doded = UiObject("DodedCharacter", parent, {0, 0}, {420, 460});
  for (int i = 0; i < mascot::kPoseCount; ++i) {
    GameObject* pose = UiObject(kPoses[i], doded, {0, 0}, {420, 460}, i == mascot::kNormal);
    UiImage(pose, std::string("ui/home/") + kArt[i] + ".svg");
  }
  // A slow squash and stretch, so the mascot looks alive while nobody touches anything.
  DOScaleY(doded->transform(), 0.96f, 1.1f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  return doded;
}

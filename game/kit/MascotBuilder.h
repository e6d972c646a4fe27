#pragma once
// The bubble mascot "DodedCharacter": a UI object (420 x 460 reference px) with one child
// per pose, only the normal pose shown. Behaviours switch poses by child index:
//   0 normal, 1 happy, 2 wow, 3 wink, 4 sleepy, 5 off we go (shown when play is pressed).
// The mascot breathes gently on its own; place and scale it freely. Poses are children
// 0..5; anything added after them is left alone by ShowPose.
#include "engine/core/GameObject.h"

namespace mascot {
inline constexpr int kNormal = 0;
inline constexpr int kHappy = 1;
inline constexpr int kWow = 2;
inline constexpr int kWink = 3;
inline constexpr int kSleepy = 4;
inline constexpr int kGo = 5;
inline constexpr int kPoseCount = 6;
// Shows pose `index` and hides the others (an index past the poses shows nothing new).
void ShowPose(engine::GameObject* doded, int index);
}  // namespace mascot

engine::GameObject* BuildDodedCharacter(engine::GameObject* parent);

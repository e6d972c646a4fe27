/*
 * Builds the curtain as one canvas with two mirrored halves and a pelmet, and animates them by
 * keyframes on their local positions. CreateCurtain places the pieces in their open positions and
 * gives the root an Animator running CurtainController. The clips address the pieces by the child
 * names "Left", "Right" and "Top", so renaming a child means renaming its curves too.
 * LevelTransition is handed the same Animator.
 */
#include "game/shell/Curtain.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/kit/SceneKit.h"
#include "game/shell/LevelTransition.h"

using namespace engine;

namespace {

// Rect x of the halves and y of the pelmet, open (off-screen) and closed.
constexpr float kLeftOpen = -1580, kLeftClosed = -470;
constexpr float kTopOpen = 700, kTopClosed = 455;
constexpr float kCloseTime = 0.8f, kHoldUntil = 3.6f, kOpenTime = 0.9f;

// Takes keyframes for the left half only and negates the values for the right, so -470 becomes
// 470. The times are shared, which keeps the halves symmetric about x = 0 throughout.
AnimationClip& Halves(AnimationClip& c, std::vector<Keyframe> left) {
  std::vector<Keyframe> right = left;
  for (auto& k : right) k.value = -k.value;
  c.Curve("Left", AnimProperty::LocalPositionX, left);
  c.Curve("Right", AnimProperty::LocalPositionX, right);
  return c;
}

}  // namespace

std::shared_ptr<AnimatorController> CurtainController() {
  auto open = std::make_shared<AnimationClip>("CurtainOpen", 0.1f);
  Halves(*open, {{0, kLeftOpen}});
  open->Curve("Top", AnimProperty::LocalPositionY, {{0, kTopOpen}});

  // A little overshoot so the cloth seems to swing shut.
  auto close = std::make_shared<AnimationClip>("CurtainClose", kHoldUntil);
  // The left half passes its closed place by 25 at 0.64 s, reaching -445, and settles at -470 at
  // 0.8 s. The clip runs 3.6 s, so the remaining 2.8 s hold the curtain shut.
  Halves(*close, {{0, kLeftOpen}, {kCloseTime * 0.8f, kLeftClosed + 25}, {kCloseTime, kLeftClosed}});
  close->Curve("Top", AnimProperty::LocalPositionY, {{0, kTopOpen}, {kCloseTime * 0.6f, kTopClosed}});

  auto opening = std::make_shared<AnimationClip>("CurtainOpening", kOpenTime);
  Halves(*opening, {{0, kLeftClosed}, {0.15f, kLeftClosed + 20}, {kOpenTime, kLeftOpen}});
  // The pelmet stays down for the first 0.45 s and lifts in the second half.
  opening->Curve("Top", AnimProperty::LocalPositionY, {{0, kTopClosed}, {kOpenTime * 0.5f, kTopClosed}, {kOpenTime, kTopOpen}});

  auto c = std::make_shared<AnimatorController>();
  c->name = "Curtain";
  c->AddTrigger("tOpen");
  c->AddTrigger("tClose");
  c->AddState("Open", open);
  c->AddState("Close", close);
  c->AddState("Opening", opening);
  c->AddAnyStateTransition("Close").If("tClose");
  c->AddTransition("Close", "Opening").If("tOpen");
  // Exit time 1 is the end of the 3.6 s clip, counted from the start of closing, so the curtain
  // reopens even when tOpen never comes.
  c->AddTransition("Close", "Opening").ExitTime(1);
  c->AddTransition("Opening", "Open").ExitTime(1);
  return c;
}

GameObject* CreateCurtain() {
  GameObject* root = scenekit::ScreenCanvas("LevelTransition", 1000);
  // Halves wider than half the screen so they overlap in the middle.
  GameObject* left = scenekit::UiObject("Left", root, {kLeftOpen, 0}, {1100, 1160});
  scenekit::UiImage(left, "ui/curtain_left.svg")->raycastTarget = true;
  GameObject* right = scenekit::UiObject("Right", root, {-kLeftOpen, 0}, {1100, 1160});
  scenekit::UiImage(right, "ui/curtain_right.svg")->raycastTarget = true;
  GameObject* top = scenekit::UiObject("Top", root, {0, kTopOpen}, {2000, 220});
  scenekit::UiImage(top, "ui/curtain_top.svg");
  auto* anim = root->AddComponent<Animator>();
  anim->runtimeAnimatorController = CurtainController();
  auto* lt = root->AddComponent<LevelTransition>();
  lt->anim = anim;
  return root;
}

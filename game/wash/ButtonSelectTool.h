#pragma once
// A tool button of the wash: squashes while a finger is on it, lights its five stars as
// the tool earns them and locks itself once the tool is complete. Selecting the tool is
// the button's own click binding; this behaviour only does the look and the lock.
//
// Object layout: an Animator (bool "bPointerIn", triggers "Highlighted", "ActionComplete",
// "Glow"; see BuildController) and the children "HolderStars/Star1" .. "Star5", each with
// an Animator (bool "starAchieved"; see BuildStarController). Add this behaviour before
// the Button so a locked button is unlocked before the Button sees the press.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/ui/Button.h"

class ButtonSelectTool : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
  BW_COMPONENT(ButtonSelectTool)
 public:
  ButtonSelectTool();

  // When true a locked button still takes a press, and leaving it locks it again.
  bool changeInteractable = true;
  bool bPointerIn = false;
  bool bPointerUp = true;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Button> btn;
  int stars = 0;

  void Start() override;
  void OnPointerDown(engine::PointerEventData&) override { Press(); }
  void OnPointerUp(engine::PointerEventData&) override { Release(); }
  void OnPointerExit(engine::PointerEventData&) override { Leave(); }

  void OnPointerDown1();
  void OnPointerUp1() { Release(); }
  void AddStar(int stars);
  void ResetAllStars();
  // The button of the tool in hand keeps a selected look (its child "Selected" shows and
  // it stays bright when the finger leaves); put away, it rests as a left button does.
  void SetSelected(bool on);
  bool selected() const { return selected_; }

  // The button's animations: a squash while pressed and a bounce on release, a wiggle
  // ("Highlighted"), a pulsing halo on the child "Glow" ("Glow") and a happy hop
  // ("ActionComplete").
  static std::shared_ptr<engine::AnimatorController> BuildController();
  // A star slot: the child "On" (the filled star) pops in while "starAchieved" is true.
  static std::shared_ptr<engine::AnimatorController> BuildStarController();

 private:
  void Press();
  void Release();
  void Leave();
  void TakeParts();
  void SetInteractable(bool on);
  engine::Animator* StarAnimator(int k) const;
  bool selected_ = false;
};

#pragma once
// The helping hand. It wakes every 0.1 s, counts a help timer down and, when the player
// has hesitated long enough, shows how to use the tool in hand or points at the tool
// button to take next. The controller and the carousel steer it through the statics of
// HelpHand.
//
// The behaviour sits on the hand object ("Tutorial"): its position is the fingertip, its
// Animator (BuildController) plays the drawn hand on the child "Hand".
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/shell/HelpHand.h"

class Tutorial : public engine::Behaviour, public HelpHand {
  BW_COMPONENT(Tutorial)
 public:
  Tutorial();

  engine::Ref<engine::Animator> animTutorial;
  engine::Vec3 startPos{0, 0, 0};
  engine::Vec3 endPos{0, 0, 0};
  std::string tutorialStateOld;
  bool bHidden = false;

  void Start() override;

  void HidePointer();
  void StartPointing();
  void LiftPointer();
  void SwitchTutorialState();

  // The two ticks (repeating named calls "SelectionTick" and "WashTick").
  void SelectionTick();
  void WashTick();

  // The hand: "moveStart" (appear and tap), "move" (press down for the slide),
  // "moveEnd" (lift off and fade), "Hide" (fade away).
  static std::shared_ptr<engine::AnimatorController> BuildController();
  // The scene object "Tutorial": the drawn pointing hand "Hand", its animator and this
  // behaviour (the scenes that have a helping hand build it with this).
  static engine::GameObject* BuildInScene();

 private:
  engine::Routine MovePoinnter();
  engine::Routine MovePoinnter_Bubbles();
  engine::Routine StartPointingAndHide();
  engine::Routine SlideTo(engine::Vec3 from, engine::Vec3 to);
  void StopPointerSequences();
  void Trigger(const char* name);
  void ResetTrigger(const char* name);
};

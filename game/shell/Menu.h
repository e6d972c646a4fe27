#pragma once
// One popup panel: plays its open and close animation (animator triggers "tOpen" and
// "tClose") and holds the scene's "BlockAll" layer on while the panel moves, so a second
// tap cannot land on a half-open popup. The animation's last frame calls MenuOpened() or
// MenuClosed(); if that event never comes (no animator, the panel switched off mid-way)
// the block still lifts after kBlockFallback seconds, and MenuClosed still switches the
// panel off.
//
// Panel layout the controller animates: the panel (full screen, stretched to its
// parent) with a child "AnimationHolder" that grows in and shrinks out.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Menu : public engine::Behaviour {
  BW_COMPONENT(Menu)

 public:
  Menu();

  engine::Ref<engine::Animator> _animtor;
  engine::Ref<engine::GameObject> BlockAll;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void OpenMenu();
  void CloseMenu();
  // Animation events at the end of the open and close clips.
  void MenuOpened();
  void MenuClosed();
  void ResetObject();
  void DisableObject(std::string gameObjectName);

  bool isOpening() const { return phase_ == Phase::Opening; }
  bool isClosing() const { return phase_ == Phase::Closing; }

  // Longest time a panel keeps the screen blocked without its animation event.
  static constexpr float kBlockFallback = 1.0f;
  static constexpr float kOpenSeconds = 0.35f;
  static constexpr float kCloseSeconds = 0.25f;
  // The grow-in / shrink-out every popup panel plays on its "AnimationHolder": states
  // "Closed" (default), "Open", "Shown" and "Close"; the state "Open" can also be played
  // directly.
  static std::shared_ptr<engine::AnimatorController> PopUpController();

 private:
  enum class Phase { Idle, Opening, Closing };
  void Block(bool on);
  engine::Routine Fallback();
  Phase phase_ = Phase::Idle;
  bool blocking_ = false;
};

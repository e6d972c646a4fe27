#pragma once
// Marks a button the back key may press. On a screen the back key does what the screen's
// own home or back button does, or closes the popup on top: the scene puts this on those
// buttons (the home button, a popup's close button). When the scene's back-key stack
// holds nothing of its own, a press goes to the marked button shown last that a finger
// could press right now (active, switched on, not under a popup's shade or the input
// block), and it is pressed the way a finger presses it.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BackKeyButton : public engine::Behaviour {
  BW_COMPONENT(BackKeyButton)

 public:
  // Puts the mark on a button object; returns the mark.
  static BackKeyButton* Mark(engine::GameObject* button);
  // A screen of its own with no button to press (a popup that hides the buttons behind
  // it): while the object is shown, back runs `action`.
  static BackKeyButton* Mark(engine::GameObject* shown, std::function<void()> action);

  // The button a press would go to, or nullptr.
  static BackKeyButton* Top();
  // Presses Top(); false when no marked button can be pressed.
  static bool PressTop();

  static void ClearForProgramStart() { shown_.clear(); }

  bool Pressable() const;
  void Press();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::function<void()> action_;
  static std::vector<engine::Ref<BackKeyButton>> shown_;
};

#pragma once
// The parents' corner of the home, opened only after the grown-ups' check: family mode,
// the music and sound volumes, vibration, and "start again" (erases the progress after a
// second question). Every switch is stored at once.
//
// Panel "ParentsCorner" (a popup with Menu): "AnimationHolder/Body/" with "FamilySwitch",
// "MusicMinus", "MusicPlus", "MusicLevel/Pip1..4", "SoundMinus", "SoundPlus",
// "SoundLevel/Pip1..4", "VibrationSwitch", "StartAgain", "Close"; and its child
// "StartAgainConfirm" with "Body/EraseYes" and "Body/EraseNo".
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class MenuManager;

class ParentsCorner : public engine::Behaviour {
  BW_COMPONENT(ParentsCorner)

 public:
  static constexpr int kSteps = 4;

  engine::Ref<engine::Image> familySwitch, vibrationSwitch;
  std::array<engine::Ref<engine::GameObject>, kSteps> musicPips, soundPips;
  engine::Ref<engine::GameObject> confirm;
  engine::Ref<MenuManager> menus;

  void OnEnable() override;
  void FamilyOnOff();
  void VibrationOnOff();
  void MusicStep(int delta);
  void SoundStep(int delta);
  void StartAgain();         // asks the second question
  void ConfirmStartAgain();  // erases the progress, keeps the settings, opens the home afresh
  void CancelStartAgain();
  void Close();
  void Refresh();

  // The stored volumes into the mixer (start-up and every change).
  static void ApplyVolumes();
};

// Builds the panel (inactive) under `popups` and the corner's button on `canvas`, which
// asks the grown-ups' check before it opens the panel.
engine::GameObject* BuildParentsCorner(engine::GameObject* popups, MenuManager& menus);
engine::GameObject* BuildParentsCornerButton(engine::GameObject* canvas, engine::GameObject* panel, MenuManager& menus);

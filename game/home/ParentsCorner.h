#pragma once
// The parents' corner of the home, opened only after the grown-ups' check: family mode
// (with a line saying where the game may connect when it is off), vibration, the quiet
// start (music off at start, for bedtime), the music and sound volumes, the play-time
// limit, and "start again" (erases the progress after a second question). Every switch
// is stored at once.
//
// The volumes show what the player hears (see SoundState.h): a child's mute in the gear
// popup shows here as 0, and "+" brings the sound back.
//
// Panel "ParentsCorner" (a popup with Menu): "AnimationHolder/Body/" with "FamilySwitch",
// "FamilyLine" (text), "VibrationSwitch", "QuietSwitch", "MusicMinus", "MusicPlus",
// "MusicLevel/Pip1..4", "SoundMinus", "SoundPlus", "SoundLevel/Pip1..4", "PlayLimit" (its
// text "PlayLimit/Text"), "PlayKind" ("PlayKind/Text"), "Played" (text), "StartAgain",
// "FileRow" (room for more grown-up buttons), "Close"; and its child "StartAgainConfirm"
// with "Body/EraseYes" and "Body/EraseNo".
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MenuManager;

class ParentsCorner : public engine::Behaviour {
  BW_COMPONENT(ParentsCorner)

 public:
  static constexpr int kSteps = 4;

  engine::Ref<engine::Image> familySwitch, vibrationSwitch, quietSwitch;
  std::array<engine::Ref<engine::GameObject>, kSteps> musicPips, soundPips;
  engine::Ref<engine::Text> familyLine, playLimitText, playKindText, playedText;
  engine::Ref<engine::GameObject> confirm;
  engine::Ref<MenuManager> menus;

  void OnEnable() override;
  void Update() override;
  void FamilyOnOff();
  void VibrationOnOff();
  void QuietStartOnOff();
  void MusicStep(int delta);
  void SoundStep(int delta);
  void PlayLimitNext();  // no limit, 10, 20, 30, 45 minutes, no limit ...
  void PlayKindOnOff();  // a day or a sitting
  void StartAgain();         // asks the second question
  void ConfirmStartAgain();  // erases the progress, keeps the settings, opens the home afresh
  void CancelStartAgain();
  void Close();
  void Refresh();

  // The stored volumes into the mixer (start-up and every change).
  static void ApplyVolumes();
  // The grown-ups' line beside the family-mode switch, for the probe address given.
  static std::string FamilyLineText(const std::string& address);
  // "No limit", "10 min" ...; "a day" / "a sitting"; "Played today: 12 min" ...
  static std::string LimitText(int minutes);
  static std::string PlayedText(int seconds, bool perSitting);

 private:
  float sinceShown_ = 0;
};

// Builds the panel (inactive) under `popups` and the corner's button on `canvas`, which
// asks the grown-ups' check before it opens the panel.
engine::GameObject* BuildParentsCorner(engine::GameObject* popups, MenuManager& menus);
engine::GameObject* BuildParentsCornerButton(engine::GameObject* canvas, engine::GameObject* panel, MenuManager& menus);

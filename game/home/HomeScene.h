#pragma once
// The home scene's controller: the play button (off to the vehicle selection), the
// settings button, the loading overlay shown when the player comes back from inside the
// game, and the home's input block (ray blocking and opacity together).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class MenuManager;

class HomeScene : public engine::Behaviour {
  BW_COMPONENT(HomeScene)

 public:
  HomeScene();

  engine::Ref<engine::GameObject> PopUpSettings;
  engine::Ref<MenuManager> menuManager;
  engine::Ref<engine::GameObject> BlockAll;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::Image> progressBar;
  float myProgress = 0;
  bool LoadingBool = false;
  bool LoadingBool3 = false;
  int LoadingBool2 = 0;
  engine::Ref<engine::GameObject> CrossPromotionTop;

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void btnPlayClick();
  void btnSettingsClicked();
  // The claw-machine picture: off to the mini-games ("Mini_Games").
  void btnMiniGamesClick();
  void ClickSound();
  void ExitGame();
  // A tap on the mascot: it laughs for a moment.
  void MascotTapped();
  void MascotNormal();

  // The pose of "DodedCharacter" shown while the selection loads.
  static constexpr int kPlayPose = 5;
  static constexpr int kHappyPose = 1;

 private:
  engine::Routine LoadSelection();
  engine::Routine LoadMiniGames();
  void ShowPoseOf(int pose);
  engine::Routine Unblock(float after);
  void SetBlock(bool on);
  bool playing_ = false;
};

#pragma once
// The home scene's buttons and its back key. It sits on the main camera's object, where
// the back-key stack sends the home's "ExitGame": the first press opens the exit popup,
// the next one (or any press while a panel of ours is open) closes it again. Showing a
// panel switches the home buttons off so nothing behind it takes a tap.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"

class MainMenuButton : public engine::Behaviour {
  BW_COMPONENT(MainMenuButton)

 public:
  MainMenuButton();

  static engine::Ref<MainMenuButton> instance;

  engine::Ref<engine::GameObject> ExistPanel;
  engine::Ref<engine::GameObject> RateUs;
  engine::Ref<engine::Image> soundBtn;
  engine::SpriteRef soundOn, soundOff;
  std::vector<engine::Ref<engine::GameObject>> Buttons;
  bool DialgouOpen = false;

  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& m) override;

  // The back key, as the home's stack entry "ExitGame" delivers it.
  void BackKey();
  void ExitPanelShow();
  void RateUsShow();
  void HideAllPanel();
  void SetActiveAllButtons();
  void ExitApplication();
  void playgame();
  void loadnextlevel();
  void Disable_Sound();
  void Enable_Sound();
  void GoingToStore();
  void PopUpShowSoundPlay();
  void PopUpHideSoundPlay();

  // The store page after the grown-ups' check ("RateUs" = 1 once it opens); false when
  // no store address is set.
  static bool GoToStorePage();
  // Switches the home buttons' presses on or off (they stay visible).
  void SetButtonsInteractable(bool on);

 private:
  static void ShowPanel(engine::GameObject* panel);
  static void HidePanel(engine::GameObject* panel);
};

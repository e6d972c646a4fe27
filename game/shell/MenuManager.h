#pragma once
// The popup manager of a scene (on the scene object "Canvas"): opens and closes popup
// panels through their Menu, remembers which popup is open in activeMenu (other
// behaviours ignore touches while it is not empty), shows the generic message popup and
// loads scenes by name. Every open popup puts "ClosePopUpMenuEsc*<panel>" on the back-key
// stack, so the back key closes the popup on top.
//
// Under the manager's object:
//   PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader        title
//   PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage  message
// In "MainScene" also "PopUps/PopUpRate", "PopUps/PopUpInterstitial" and
// "PopUps/DailyReward".
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Menu;
class DailyRewards;

class MenuManager : public engine::Behaviour {
  BW_COMPONENT(MenuManager)

 public:
  MenuManager();

  static std::string activeMenu;  // name of the open popup; empty when none
  static bool bFirstLoadMainScene;  // true until the first home visit of the run
  static bool bPopUpVisible;
  static bool IsReward;  // set 1.5 s after a reward popup closed (the selection counts up)
  static engine::Ref<MenuManager> instance;

  engine::Ref<Menu> currentMenu;
  engine::Ref<Menu> currentPopUpMenu;
  std::vector<engine::Ref<engine::GameObject>> disabledObjects;  // hidden when the scene starts
  engine::Ref<engine::GameObject> ratePopUp;
  engine::Ref<engine::GameObject> crossPromotionInterstitial;
  engine::Ref<DailyRewards> dailyaReward;
  engine::Ref<engine::GameObject> BlockAll;
  engine::Ref<engine::AudioSource> _bgMusic;

  void Start() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void ShowPopUpMenu(engine::GameObject* menu);
  void ClosePopUpMenu(engine::GameObject* menu);
  void ClosePopUpReward(engine::GameObject* menu);
  // The back key's way in: closes the named panel when it is open; the panel's entry
  // leaves the back-key stack either way.
  void ClosePopUpMenuEsc(std::string menuName);
  // Closes the panel one frame later. Run it with StartCoroutine(HidePopUp(panel)).
  engine::Routine HidePopUp(engine::Ref<engine::GameObject> menu);
  void EnableObject(engine::GameObject* obj);
  void DisableObject(engine::GameObject* obj);
  void LoadScene(std::string levelName);
  void LoadSceneAsync(std::string levelName);

  void ShowMessage(const std::string& message);
  void ShowPopUpMessage(const std::string& title, const std::string& text);
  void ShowPopUpMessageTitleText(const std::string& title);
  void ShowPopUpMessageCustomMessageText(const std::string& text);
  void ShowPopUpDialog(const std::string& title, const std::string& text);
  void ShowPopUpDialogTitleText(const std::string& title);
  void ShowPopUpDialogCustomMessageText(const std::string& text);

  void btnClicked_PlaySound();
  void PopUpShowSoundPlay();
  void PopUpHideSoundPlay();

  // A panel under "PopUps/" of this manager's object, else found anywhere by name.
  engine::GameObject* FindPanel(const std::string& name) const;
  // The back-key entry a popup puts on the stack.
  static std::string EscapeEntryFor(const std::string& panelName);

 private:
  void ShowReward();
  engine::Routine FirstVisit();
  void SetMessageTexts(const std::string* title, const std::string* text);
  void SetBlock(bool on);
};

/*
 * Runs the home screen's exit and rating popups, its sound switch, and its play and back actions.
 * Opening either popup sets DialgouOpen, turns off the home buttons and hides the other popup;
 * HideAllPanel reverses this. Panels are animated through their Menu when they have one. Back
 * presses arrive by method name from the back-key stack, and BackKey decides from DialgouOpen
 * whether to open or close.
 */
#include "game/shell/MainMenuButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/progress/Keys.h"
#include "game/shell/Menu.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/SoundManager.h"
#include "game/progress/Progress.h"

using namespace engine;

Ref<MainMenuButton> MainMenuButton::instance;

BW_STATIC_RESET(MainMenuButton) { MainMenuButton::instance = nullptr; }

MainMenuButton::MainMenuButton() {
  // BackKey is registered as "ExitGame", the same string it pushes back on the stack, so the two
  // must change together.
  RegisterMethod("ExitGame", &MainMenuButton::BackKey);
  RegisterMethod("ExitPanelShow", &MainMenuButton::ExitPanelShow);
  RegisterMethod("RateUsShow", &MainMenuButton::RateUsShow);
  RegisterMethod("HideAllPanel", &MainMenuButton::HideAllPanel);
  RegisterMethod("SetActiveAllButtons", &MainMenuButton::SetActiveAllButtons);
  RegisterMethod("ExitApplication", &MainMenuButton::ExitApplication);
  RegisterMethod("playgame", &MainMenuButton::playgame);
  RegisterMethod("loadnextlevel", &MainMenuButton::loadnextlevel);
  RegisterMethod("Disable_Sound", &MainMenuButton::Disable_Sound);
  RegisterMethod("Enable_Sound", &MainMenuButton::Enable_Sound);
  RegisterMethod("GoingToStore", &MainMenuButton::GoingToStore);
  RegisterMethod("PopUpShowSoundPlay", &MainMenuButton::PopUpShowSoundPlay);
  RegisterMethod("PopUpHideSoundPlay", &MainMenuButton::PopUpHideSoundPlay);
}

void MainMenuButton::RemapRefs(const CloneMap& m) {
  m.Remap(ExistPanel);
  m.Remap(RateUs);
  m.Remap(soundBtn);
  for (auto& b : Buttons) m.Remap(b);
}

void MainMenuButton::Start() {
  instance = this;
  // The exit popup is never open when the home appears, whatever the last run left.
  progress::SetBackMenuOpen(false);
}

void MainMenuButton::OnDestroy() {
  // Only the current holder clears the pointer; if another home has already started, its instance
  // must survive this one's destruction.
  if (instance.get() == this) instance = nullptr;
}

void MainMenuButton::ShowPanel(GameObject* panel) {
  if (!panel) return;
  panel->SetActive(true);
  if (Menu* m = panel->GetComponent<Menu>()) m->OpenMenu();
}

void MainMenuButton::HidePanel(GameObject* panel) {
  if (!panel || !panel->activeSelf()) return;
  Menu* m = panel->GetComponent<Menu>();
  // CloseMenu leaves the switching off to the end of the animation. Under an inactive parent no
  // animation can run, so the panel is switched off directly.
  if (m && panel->activeInHierarchy()) m->CloseMenu();
  else panel->SetActive(false);
}

// First press on the home: DialgouOpen is false, the scene index is 1 and `escbtn` is 0, so the
// exit popup opens. Next press: DialgouOpen is true, the whole block is skipped and HideAllPanel
// closes it.
void MainMenuButton::BackKey() {
  // The home keeps its back action for the next press too.
  EscapeButtonManager::AddEscapeButonFunction("ExitGame");
  // (Not over the in-game panel's "audio" off: a grown-up who muted the game keeps it muted.)
  if (Keys::sounds.Get() == 1 && Keys::audio.Get() != 0) {
    AudioListener::volume = 1;
    Log::Info("abc");
  }
  if (!DialgouOpen) {
    // Outside build index 1 a press with no dialog open ends here, with the popup state untouched.
    if (SceneManager::GetActiveScene()->buildIndex() != 1) return;
    if (Keys::escbtn.Get() == 0) {
      progress::SetBackMenuOpen(true);
      if (!Keys::RateUs.Has()) Log::Info(" Rate Us Show");
      ExitPanelShow();
      return;
    }
  }
  progress::SetBackMenuOpen(false);
  HideAllPanel();
}

void MainMenuButton::SetButtonsInteractable(bool on) {
  for (auto& r : Buttons) {
    GameObject* g = r.get();
    if (!g) continue;
    // Presses can arrive through a UI Button or through a Collider2D, so both kinds are switched,
    // on the object and its children.
    for (Button* b : g->GetComponentsInChildren<Button>(true)) b->interactable = on;
    for (Collider2D* c : g->GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(on);
  }
}

void MainMenuButton::ExitPanelShow() {
  DialgouOpen = true;
  SetButtonsInteractable(false);
  ShowPanel(ExistPanel);
  HidePanel(RateUs);
  PopUpShowSoundPlay();
}

void MainMenuButton::RateUsShow() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  DialgouOpen = true;
  SetButtonsInteractable(false);
  ShowPanel(RateUs);
  HidePanel(ExistPanel);
  PopUpShowSoundPlay();
}

void MainMenuButton::HideAllPanel() {
  // Read before the panels are hidden: HidePanel may switch one off at once, and the closing sound
  // would then be skipped.
  const bool anyOpen = (ExistPanel && ExistPanel->activeSelf()) || (RateUs && RateUs->activeSelf());
  DialgouOpen = false;
  progress::SetBackMenuOpen(false);  // closed by its own button: the next back press opens it again
  SetButtonsInteractable(true);
  HidePanel(ExistPanel);
  HidePanel(RateUs);
  if (anyOpen) PopUpHideSoundPlay();
}

// Hides the home buttons altogether, whereas SetButtonsInteractable leaves them visible.
void MainMenuButton::SetActiveAllButtons() {
  for (auto& r : Buttons)
    if (r) r->SetActive(false);
}

void MainMenuButton::ExitApplication() { Platform::Quit(); }

void MainMenuButton::playgame() {
  Log::Info("play game");
  // Switched off before the one-second wait, so a second tap cannot start another load. The string
  // passed to Invoke must match the registered name.
  SetButtonsInteractable(false);
  Invoke("loadnextlevel", 1.0);
}

// Loads by build index, so reordering the scene list changes where play leads.
void MainMenuButton::loadnextlevel() { SceneManager::LoadScene(2); }

void MainMenuButton::Disable_Sound() {
  if (soundBtn && soundOff) soundBtn->sprite = soundOff;
  // Volume is set on the listener, which silences all sounds together; the choice is then stored
  // through progress.
  AudioListener::volume = 0;
  progress::SetShellSounds(false);
}

void MainMenuButton::Enable_Sound() {
  if (soundBtn && soundOn) soundBtn->sprite = soundOn;
  AudioListener::volume = 1;
  progress::SetShellSounds(true);
}

bool MainMenuButton::GoToStorePage() {
  // The rating mark is made in the callback rather than after the call, so it waits for the gate's
  // outcome.
  return ParentalGate::OpenLinkAfterGate(Keys::rateUrlAndroid.Get(), {}, [] {
    progress::MarkRatePageOpened();
  });
}

void MainMenuButton::GoingToStore() { GoToStorePage(); }

void MainMenuButton::PopUpShowSoundPlay() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpShow(0);
}

void MainMenuButton::PopUpHideSoundPlay() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpHide(0);
}

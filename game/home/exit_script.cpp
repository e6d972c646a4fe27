/*
 * Runs the popup that stands between the back key and quitting. BackKey toggles it, No closes it,
 * and Yes quits only from the callback given to the parental gate. Closing tries the home first,
 * then the popup's own Menu, then a plain switch-off.
 */
#include "game/home/exit_script.h"

#include "engine/platform/Platform.h"
#include "game/shell/MainMenuButton.h"
#include "game/shell/Menu.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/SoundManager.h"

using namespace engine;

exit_script::exit_script() {
  RegisterMethod("BackKey", &exit_script::BackKey);
  RegisterMethod("No", &exit_script::No);
  RegisterMethod("Yes", &exit_script::Yes);
}

void exit_script::RemapRefs(const CloneMap& m) { m.Remap(exitpop); }

void exit_script::BackKey() {
  if (!exitpop) return;
  if (exitpop->activeSelf()) {
    No();
    return;
  }
  exitpop->SetActive(true);
  if (Menu* m = exitpop->GetComponent<Menu>()) m->OpenMenu();
}

void exit_script::No() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  // The home's buttons were switched off for the popup: the home gives them back.
  if (MainMenuButton* home = MainMenuButton::instance.get()) {
    home->HideAllPanel();
    return;
  }
  if (!exitpop) return;
  Menu* m = exitpop->GetComponent<Menu>();
  // A popup can be switched on itself yet sit under a switched-off parent. It is then not active
  // in the hierarchy, so it is hidden directly instead of through CloseMenu.
  if (m && exitpop->activeInHierarchy()) m->CloseMenu();
  else exitpop->SetActive(false);
}

void exit_script::Yes() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  ParentalGate* gate = ParentalGate::Find();
  if (!gate) return;  // no grown-up to ask: stay in the game
  gate->Ask([] { Platform::Quit(); });
}

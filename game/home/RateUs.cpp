/*
 * Serves the rate panel's two buttons, both called by name. Closing has two routes: the home hides
 * a panel it owns, and otherwise oth is switched off directly.
 */
#include "game/home/RateUs.h"

#include "game/shell/MainMenuButton.h"
#include "game/shell/SoundManager.h"

using namespace engine;

RateUs::RateUs() {
  RegisterMethod("GoingToStore", &RateUs::GoingToStore);
  RegisterMethod("HideAllPanel", &RateUs::HideAllPanel);
}

void RateUs::RemapRefs(const CloneMap& m) { m.Remap(oth); }

void RateUs::GoingToStore() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  MainMenuButton::GoToStorePage();
}

void RateUs::HideAllPanel() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  // Through the home when it owns the panel, so its buttons come back.
  if (MainMenuButton* home = MainMenuButton::instance.get(); home && oth == home->RateUs) {
    home->HideAllPanel();
    return;
  }
  // Reached when there is no home, or when oth is not the panel the home holds.
  if (oth) oth->SetActive(false);
}

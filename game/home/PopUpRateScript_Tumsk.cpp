/*
 * Makes GoingToStore callable by name; a missing sound manager skips only the click, and the store
 * page is still requested.
 */
#include "game/home/PopUpRateScript_Tumsk.h"

#include "game/shell/MainMenuButton.h"
#include "game/shell/SoundManager.h"

PopUpRateScript_Tumsk::PopUpRateScript_Tumsk() {
  RegisterMethod("GoingToStore", &PopUpRateScript_Tumsk::GoingToStore);
}

void PopUpRateScript_Tumsk::GoingToStore() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  MainMenuButton::GoToStorePage();
}

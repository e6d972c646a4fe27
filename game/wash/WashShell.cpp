/*
 * Forwards the wash's requests to the game shell's managers. The sound manager and the wash
 * controller are looked up afresh on every call, so no pointer is kept and an absent sound manager
 * merely means silence; the other questions read static values.
 */
#include "game/wash/WashShell.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/setting.h"
#include "game/wash/Gameplay.h"

using namespace engine;

namespace WashShell {

void Play(std::string_view source) {
  if (SoundManager* sm = SoundManager::Instance())
    if (AudioSource* s = sm->EffectByName(source)) sm->Play_Sound(s);
}

void Stop(std::string_view source) {
  if (SoundManager* sm = SoundManager::Instance())
    if (AudioSource* s = sm->EffectByName(source)) sm->Stop_Sound(s);
}

void ButtonClick() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void StarVibration() { setting::Vibration_func_vosk(); }

void FuelVibration() {
  if (SoundManager* sm = SoundManager::Instance()) sm->VibrationFunction_Tumsk();
}

bool SoundOn() { return SoundManager::soundOn == 1; }

bool TutorialOver() { return GameData::TutorialShown != 0; }

// The wash's own panels over the salon (the sale offer, the garage's vehicle choice), and
// any popup of the scene's popup manager.
bool PopupOpen() {
  // Tested first because it needs no Gameplay, so popups count even in scenes without one.
  if (!MenuManager::activeMenu.empty()) return true;
  Gameplay* gp = Gameplay::Instance;
  if (!gp) return false;
  // activeInHierarchy also looks at the parents: a panel that is on under a switched-off parent
  // counts as closed.
  for (engine::GameObject* panel : {gp->OfferPanleCanvce.get(), gp->carSelectionpanle.get()})
    if (panel && panel->activeInHierarchy()) return true;
  return false;
}

int GarageCoins() { return GameManager::_TotalEarnCoin; }

}  // namespace WashShell

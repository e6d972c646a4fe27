/*
 * Shows the stored toy counts on the shelf and trades toys for coins. The slot objects' names are
 * the storage keys, so adding or taking a toy changes the stored count through progress, and
 * SetBunnyValue then redraws each slot from the store. OpenShop and CloseShop animate the popup
 * and hold the lock on the buttons behind it, with open_ telling the closing coroutine whether the
 * shelf was reopened meanwhile.
 */
#include "game/minigames/ShelveManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/iTween.h"
#include "engine/ui/Text.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/CoinHandler.h"
#include "game/progress/Keys.h"
#include "game/progress/Progress.h"
#include "game/shell/SoundManager.h"

using namespace engine;

Ref<ShelveManager> ShelveManager::Instance;
BW_STATIC_RESET(ShelveManager) { ShelveManager::Instance = nullptr; }

ShelveManager::ShelveManager() {
  RegisterMethod("SetBunnyValue", &ShelveManager::SetBunnyValue);
  RegisterMethod("AddBunnyToShelve", &ShelveManager::AddBunnyToShelve);
  RegisterMethod("GetBunnyFromShelve", &ShelveManager::GetBunnyFromShelve);
  RegisterMethod("OpenShop", &ShelveManager::OpenShop);
  RegisterMethod("CloseShop", &ShelveManager::CloseShop);
  RegisterMethod("DisableBtn", &ShelveManager::DisableBtn);
  RegisterMethod("EnableBtn", &ShelveManager::EnableBtn);
}

void ShelveManager::RemapRefs(const CloneMap& m) {
  // Slots, locked buttons and the popup all go through the map; a new object reference needs a
  // line here too.
  for (auto& r : _ShelveBunny) m.Remap(r);
  for (auto& r : _DisableBtn) m.Remap(r);
  m.Remap(_ShelfObj);
}

void ShelveManager::Start() {
  Instance = this;
  SetBunnyValue();
  if (SceneManager::GetActiveScene()->name() == "ShopScene") {
    const progress::Machine machines[3] = {progress::Machine::Toy, progress::Machine::Gift, progress::Machine::Candy};
    // In the shop scene, open machines lose their padlock: index 0, Toy, hides "Lock1" and index
    // 2, Candy, hides "Lock3". The array order must follow the lock numbers.
    for (int i = 0; i < 3; ++i)
      if (progress::MachineOpen(machines[i]))
        if (GameObject* lock = GameObject::Find("Lock" + std::to_string(i + 1), true)) lock->SetActive(false);
  }
}

void ShelveManager::OnDestroy() {
  // A newer shelf that has already taken Instance must not be cleared by the old one going away.
  if (Instance.get() == this) Instance = nullptr;
}

int ShelveManager::CountOf(int n) const {
  // A bad number or an emptied reference counts as 0 without a log line; ValidSlot makes the same
  // test but warns, for calls that would change the store.
  if (n < 1 || n > static_cast<int>(_ShelveBunny.size()) || !_ShelveBunny[n - 1]) return 0;
  return progress::ShelfToys(_ShelveBunny[n - 1]->name);
}

bool ShelveManager::ValidSlot(int n, const char* what) const {
  if (n >= 1 && n <= static_cast<int>(_ShelveBunny.size()) && _ShelveBunny[n - 1]) return true;
  Log::Warning(std::string("ShelveManager: ") + what + " with no shelf slot " + std::to_string(n));
  return false;
}

void ShelveManager::SetBunnyValue() {
  for (size_t i = 0; i < _ShelveBunny.size(); ++i) {
    GameObject* slot = _ShelveBunny[i].get();
    if (!slot) continue;
    progress::KeepShelfSlot(slot->name);
    // CountOf is 1-based while i starts at 0. A count of 3 shows "x3" at full colour, and 0 shows
    // no text.
    const int count = CountOf(static_cast<int>(i) + 1);
    // An empty slot shows its toy faded; a filled one at full colour again.
    if (GameObject* pic = slot->GetChild(0))
      if (auto* sr = pic->GetComponent<SpriteRenderer>()) sr->color = Color(1, 1, 1, count == 0 ? 0.5f : 1.0f);
    if (GameObject* label = slot->GetChild(1))
      if (auto* t = label->GetComponent<TextMesh>()) t->text = count > 0 ? "x" + std::to_string(count) : "";
  }
}

void ShelveManager::AddBunnyToShelve(int bunnyNum) {
  if (!ValidSlot(bunnyNum, "a toy to put")) return;
  progress::PutShelfToy(_ShelveBunny[bunnyNum - 1]->name);
  SetBunnyValue();
}

void ShelveManager::GetBunnyFromShelve(int bunnyIndex) {
  if (!ValidSlot(bunnyIndex, "a toy to take")) return;
  // Coins fly only if a toy was really taken, so tapping an empty slot pays nothing. The labels
  // are redrawn in both cases.
  if (progress::TakeShelfToy(_ShelveBunny[bunnyIndex - 1]->name)) {
    StartCoroutine(CoinEffectForGetBunny(bunnyIndex));
  }
  SetBunnyValue();
}

Routine ShelveManager::CoinEffectForGetBunny(int bunnyIndex) {
  for (int i = 0; i < 5; ++i) {
    // Slot and handler are looked up again for each coin, since either may be gone after the 0.1
    // second pause. A coin whose slot or handler is missing is skipped.
    GameObject* slot = bunnyIndex >= 1 && bunnyIndex <= static_cast<int>(_ShelveBunny.size())
                           ? _ShelveBunny[bunnyIndex - 1].get()
                           : nullptr;
    if (CoinHandler* h = CoinHandler::Instance.get(); h && slot) h->InstantiateCoin(slot->transform());
    co_await WaitForSeconds(0.1f);
  }
}

void ShelveManager::OpenShop() {
  if (!_ShelfObj) return;
  SetBunnyValue();
  _ShelfObj->SetActive(true);
  iTween::ScaleTo(_ShelfObj.get(), iTween::Hash("scale", Vec3(1, 1, 1), "looptype", "none", "time", 0.5f,
                                                 "easetype", "easeOutBounce"));
  if (SoundManager* s = SoundManager::Instance()) s->Play_PopUpShow(0);
  // Opening the shelf while the stored flag is 0 also completes the tutorial and hides its object.
  if (Keys::StartToturial.Get() == 0) {
    progress::MarkClawTutorialSeen();
    if (GameObject* t = GameObject::Find("Toturial", true)) t->SetActive(false);
  }
  // Locks only on the change from closed to open, so a repeated call does not lock a second time.
  if (!open_) DisableBtn();
  open_ = true;
}

void ShelveManager::CloseShop() {
  if (!open_) return;  // a second tap on close while it shrinks
  open_ = false;
  StartCoroutine(CloseShopRoutine());
}

Routine ShelveManager::CloseShopRoutine() {
  // The buttons are released as the shrink starts, so the shelf can be reopened before it ends.
  EnableBtn();
  if (_ShelfObj) iTween::ScaleTo(_ShelfObj.get(), iTween::Hash("x", 1, "y", 0.01f, "looptype", "none", "time", 0.5f,
                                                                "easetype", "linear"));
  co_await WaitForSeconds(0.5f);
  // If OpenShop ran during the half-second wait, open_ is true again and the popup must stay
  // active.
  if (_ShelfObj && !open_) _ShelfObj->SetActive(false);
  if (SoundManager* s = SoundManager::Instance()) s->Play_PopUpHide(0);
}

void ShelveManager::DisableBtn() { lock_.Lock(_DisableBtn); }
void ShelveManager::EnableBtn() { lock_.Unlock(_DisableBtn); }

/*
 * Runs the machine selection screen: it shows which machines are open, asks before a purchase, and
 * loads the scene of an open machine. OnClickMachine either loads directly or opens the ask popup,
 * whose answer goes through OnClick_UnlockByCoin or CloseAskBtn; both end in CloseShopBtn when the
 * popup is to go. Whether a machine is open is read from the progress store, and CheckLock copies
 * that onto the screen. _SceneIndex carries the chosen machine between these steps, and the
 * counted shop lock keeps the buttons behind a popup or the opening slide switched off.
 */
#include "game/minigames/MachineShop.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/iTween.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToolkitButton.h"
#include "game/minigames/MiniKit.h"
#include "game/progress/Progress.h"
#include "game/progress/Keys.h"
#include "game/shell/SoundManager.h"

using namespace engine;

Ref<MachineShop> MachineShop::Instance;

BW_STATIC_RESET(MachineShop) { MachineShop::Instance = nullptr; }

namespace {

// The shop numbers its machines 2 (toys), 3 (gifts) and 4 (candy).
progress::Machine MachineOf(int machine) {
  // Any number other than 3 and 4 comes out as Toy, so callers check for 2 to 4 first.
  switch (machine) {
    case 3: return progress::Machine::Gift;
    case 4: return progress::Machine::Candy;
    default: return progress::Machine::Toy;
  }
}

// An object may carry either kind of button or both; whichever is found is switched.
void SwitchButton(GameObject* g, bool on) {
  if (!g) return;
  if (auto* b = g->GetComponent<Button>()) b->SetEnabled(on);
  if (auto* t = g->GetComponent<ToolkitButton>()) t->SetEnabled(on);
}

void SetText(GameObject* g, const std::string& s) {
  if (!g) return;
  if (auto* t = g->GetComponent<Text>()) t->text = s;
}

}  // namespace

MachineShop::MachineShop() {
  // Invoke finds methods by these strings, so the delayed steps ActiveScroll, DisablePopUp,
  // EnableBtnForShop and HideMachinePopUp depend on being listed here.
  RegisterMethod("OnClickMachine", &MachineShop::OnClickMachine);
  RegisterMethod("OpenRequest_PopUp", &MachineShop::OpenRequest_PopUp);
  RegisterMethod("OnClick_UnlockByCoin", &MachineShop::OnClick_UnlockByCoin);
  RegisterMethod("CloseShopBtn", &MachineShop::CloseShopBtn);
  RegisterMethod("CloseAskBtn", &MachineShop::CloseAskBtn);
  RegisterMethod("DisablePopUp", &MachineShop::DisablePopUp);
  RegisterMethod("OpenMachineShop", &MachineShop::OpenMachineShop);
  RegisterMethod("CloseMachineShop", &MachineShop::CloseMachineShop);
  RegisterMethod("HideMachinePopUp", &MachineShop::HideMachinePopUp);
  RegisterMethod("CheckLock", &MachineShop::CheckLock);
  RegisterMethod("LoadScene", &MachineShop::LoadScene);
  RegisterMethod("ActiveScroll", &MachineShop::ActiveScroll);
  RegisterMethod("DisableBtnForShop", &MachineShop::DisableBtnForShop);
  RegisterMethod("EnableBtnForShop", &MachineShop::EnableBtnForShop);
  RegisterMethod("DisableBtnForAskPopUp", &MachineShop::DisableBtnForAskPopUp);
  RegisterMethod("EnableBtnForAskPopUp", &MachineShop::EnableBtnForAskPopUp);
}

// A reference field added to the class needs its own line here as well.
void MachineShop::RemapRefs(const CloneMap& m) {
  m.Remap(_MachinePopUp);
  m.Remap(_AskPopUp);
  for (auto& r : _LockMachine) m.Remap(r);
  m.Remap(_PopUpCoinText);
  m.Remap(_PopUpToy_BtnText);
  m.Remap(_PopUpGift_BtnText);
  m.Remap(_CandyGift_BtnText);
  for (auto& r : _CloseBtnForOpenShop) m.Remap(r);
  for (auto& r : _CloseBtnForAskPopUp) m.Remap(r);
  m.Remap(_ScrollContent);
  m.Remap(_HomeBtn);
  m.Remap(_CoinText);
  for (auto& r : _AskPicture) m.Remap(r);
}

bool MachineShop::IsLocked(int machine) {
  // Numbers outside 2 to 4 count as not locked, including ones that name no machine. A caller that
  // goes on to load a scene has to check the range itself, as LoadScene does.
  if (machine < 2 || machine > 4) return false;
  return !progress::MachineOpen(MachineOf(machine));
}

int MachineShop::PriceOf(int machine) const {
  switch (machine) {
    case 2: return _ToyMachineTotalCoin;
    case 3: return _GiftMachineTotalCoin;
    case 4: return _CandyMachineTotalCoin;
    default: return 0;
  }
}

void MachineShop::Start() {
  Instance = this;
  if (_ScrollContent)
    iTween::MoveTo(_ScrollContent.get(), iTween::Hash("x", 0, "loopType", "none", "islocal", true, "time", 1.5f,
                                                      "easeType", "linear"));
  // Takes one shop lock for the length of the slide; ActiveScroll gives it back after 1.5 s, the
  // same time the tween runs. Change both times together.
  DisableBtnForShop();
  Invoke("ActiveScroll", 1.5);
  CheckLock();
  // Zero means no watch is held, so a repeated Start doesn't register a second one.
  if (!storeWatch_) {
    Ref<MachineShop> self = this;
    // The callback holds a Ref instead of a bare this, so a call after the shop is gone ends at
    // the check.
    storeWatch_ = progress::Watch([self](progress::Part p) {
      if (!self) return;
      if (p == progress::Part::Machines) self->CheckLock();
      else if (p == progress::Part::ClawCoins && self->_CoinText)
        self->_CoinText->text = std::to_string(minikit::Wallet());
    });
  }
}

void MachineShop::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
  progress::Unwatch(storeWatch_);
  storeWatch_ = 0;
}

void MachineShop::ActiveScroll() {
  EnableBtnForShop();
  // The ScrollRect sits two levels above the content. It is enabled only after the slide, so a
  // drag can't pull against the tween.
  if (_ScrollContent && _ScrollContent->parent() && _ScrollContent->parent()->parent())
    if (auto* sr = _ScrollContent->parent()->parent()->GetComponent<ScrollRect>()) sr->SetEnabled(true);
}

// A lock taken while one is held keeps the first record, so giving the last one back
// restores the buttons as they were before any popup (never all of them dead).
void MachineShop::DisableBtnForShop() {
  // The home button has no record of its earlier state: each lock switches it off, and the last
  // release switches it on.
  SwitchButton(_HomeBtn.get(), false);
  if (shopLocks_++ == 0) {
    for (size_t i = 0; i < _CloseBtnForOpenShop.size(); ++i) {
      // Despite the array's name, true means the button was enabled when the first lock was taken.
      // An empty reference is recorded as false.
      const bool on = _CloseBtnForOpenShop[i] && _CloseBtnForOpenShop[i]->enabled();
      if (i < _CheckBtnDisable.size()) _CheckBtnDisable[i] = on;
    }
  }
  for (auto& b : _CloseBtnForOpenShop)
    if (b) b->SetEnabled(false);
}

void MachineShop::EnableBtnForShop() {
  // With two locks held, the first release only lowers the depth from 2 to 1 and the buttons stay
  // off; the second one restores them.
  if (shopLocks_ > 1) {
    --shopLocks_;
    return;
  }
  shopLocks_ = 0;
  SwitchButton(_HomeBtn.get(), true);
  // Buttons beyond the seven recorded entries have no stored state and are switched on.
  for (size_t i = 0; i < _CloseBtnForOpenShop.size(); ++i)
    if (_CloseBtnForOpenShop[i]) _CloseBtnForOpenShop[i]->SetEnabled(i >= _CheckBtnDisable.size() || _CheckBtnDisable[i]);
}

void MachineShop::DisableBtnForAskPopUp() {
  if (askLocks_++ == 0) {
    for (size_t i = 0; i < _CloseBtnForAskPopUp.size() && i < _CheckBtnDisable_AskPopUp.size(); ++i)
      _CheckBtnDisable_AskPopUp[i] = _CloseBtnForAskPopUp[i] && _CloseBtnForAskPopUp[i]->interactable;
  }
  // This pair works on interactable, while the shop's pair works on enabled, so the two don't
  // overwrite each other's switch.
  for (auto& b : _CloseBtnForAskPopUp)
    if (b) b->interactable = false;
}

void MachineShop::EnableBtnForAskPopUp() {
  // Unlike the shop lock, one call drops the whole count and makes the listed buttons usable
  // again.
  askLocks_ = 0;
  for (auto& b : _CloseBtnForAskPopUp)
    if (b) b->interactable = true;
}

void MachineShop::CheckLock() {
  struct Row {
    int machine;
    GameObject* text;
    const char* log;
  };
  const Row rows[] = {{2, _PopUpToy_BtnText.get(), "1unlock####"},
                      {3, _PopUpGift_BtnText.get(), "2unlock####"},
                      {4, _CandyGift_BtnText.get(), "3unlock####"}};
  for (const Row& r : rows) {
    // Locked machines are skipped, not reset: this method can show a machine as opened but never
    // puts a lock back.
    if (!progress::MachineOpen(MachineOf(r.machine))) continue;
    SetText(r.text, "Unlocked");
    // _LockMachine starts at the toy machine, so machine 4 is entry 2.
    if (GameObject* m = _LockMachine[r.machine - 2].get()) {
      // While a question is open the button is left as it is, since the store watch can call this
      // in the middle of a purchase.
      if (auto* b = m->GetComponent<Button>(); b && !_PopUpOpend) b->interactable = true;
      if (m->childCount() > 0) m->GetChild(0)->SetActive(false);
    }
    Log::Info(r.log);
  }
  if (_CoinText) _CoinText->text = std::to_string(minikit::Wallet());
}

void MachineShop::OnClickMachine(int index) {
  _SceneIndex = index;
  // These two only leave their number in _SceneIndex. LoadScene, which can also be called by name,
  // refuses 1 but accepts 5.
  if (index == 1 || index == 5) return;
  Log::Info(std::string("lock value: ") + (IsLocked(2) ? "True" : "False"));
  if (index < 2 || index > 4) return;
  // The store decides (a machine bought elsewhere is open).
  if (IsLocked(index)) {
    if (_PopUpOpend) return;  // one question at a time
    // Set before the popup opens; from here on CloseMachineShop refuses to close and another tap
    // on a locked machine asks nothing.
    _PopUpOpend = true;
    OpenRequest_PopUp(index);
    DisableBtnForShop();
  } else {
    CheckLock();
    LoadScene();
  }
}

void MachineShop::LoadScene() {
  if (_SceneIndex < 2 || _SceneIndex > 5 || IsLocked(_SceneIndex)) {
    // Only an open machine of the four is a scene to go to; anything else stays here.
    Log::Info("MachineShop: no open machine " + std::to_string(_SceneIndex) + ", staying at ClawMachineSelection");
    return;
  }
  SceneManager::LoadSceneAsync("Machine" + std::to_string(_SceneIndex));
}

void MachineShop::OpenRequest_PopUp(int index) {
  _SceneIndex = index;
  if (index >= 2 && index <= 4 && _PopUpCoinText && _PopUpCoinText->childCount() > 0)
    SetText(_PopUpCoinText->GetChild(0), std::to_string(PriceOf(index)));
  // Exactly the picture of the asked machine is on: index 3 shows picture 1. An index outside 2 to
  // 4 hides all three.
  for (int i = 0; i < 3; ++i)
    if (_AskPicture[i]) _AskPicture[i]->SetActive(i == index - 2);
  if (!_AskPopUp) return;
  askClosing_ = false;
  DOKill(_AskPopUp->transform());
  // Each opening grows from nothing, whatever size the last one ended with.
  _AskPopUp->transform()->SetLocalScale({0, 0, 1});
  _AskPopUp->SetActive(true);
  iTween::ScaleTo(_AskPopUp.get(), iTween::Hash("x", 1.2f, "y", 1.2f, "loopType", "none", "time", 1.0f, "easeType",
                                                "easeInOutBounce"));
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpShow(0.05f);
  DisableBtnForAskPopUp();
}

void MachineShop::OnClick_UnlockByCoin() {
  Log::Info("Coins: " + std::to_string(Keys::Coins.Get()) + " : " + std::to_string(_ToyMachineTotalCoin) + " : " +
            std::to_string(_SceneIndex));
  // During the closing shrink the popup is still visible, so askClosing_ makes a second tap on yes
  // do nothing.
  if (_SceneIndex < 2 || _SceneIndex > 4 || askClosing_) return;
  const progress::Machine machine = MachineOf(_SceneIndex);
  const int price = PriceOf(_SceneIndex);
  // An already open machine must not be paid for again.
  if (progress::MachineOpen(machine)) return;
  if (!progress::BuyMachine(machine, price)) {
    // Not enough coins: nothing is bought; the coin price shakes so the child sees why.
    minikit::PlayClip("error", 0.5f);
    if (_PopUpCoinText) DOPunchScale(_PopUpCoinText->transform(), {0.25f, 0.25f, 0}, 0.5f);
    return;
  }
  if (_SceneIndex == 2) Log::Info("Player val: 1");
  // Corrects the record taken when the popup opened, so the delayed EnableBtnForShop switches the
  // bought machine's button on. This array uses the machine number itself: the gift machine is
  // entry 3 here but entry 1 in _LockMachine.
  if (static_cast<size_t>(_SceneIndex) < _CheckBtnDisable.size()) _CheckBtnDisable[_SceneIndex] = true;
  minikit::PlayClip("prize");
  if (GameObject* m = _LockMachine[_SceneIndex - 2].get()) DOPunchScale(m->transform(), {0.15f, 0.15f, 0}, 0.8f);
  CheckLock();
  CloseShopBtn();
}

void MachineShop::CloseShopBtn() {
  // Each close queues one release of the shop lock; a repeated tap would queue another and upset
  // the count.
  if (!_AskPopUp || !_AskPopUp->activeSelf() || askClosing_) return;
  askClosing_ = true;
  iTween::ScaleTo(_AskPopUp.get(), iTween::Hash("x", 0, "y", 0, "loopType", "none", "time", 0.5f, "easeType", "linear"));
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpHide(0);
  // The popup is hidden at 0.5 s, when the shrink ends, and the shop buttons follow at 0.6 s, so
  // they wake only after it has gone.
  Invoke("DisablePopUp", 0.5);
  _PopUpOpend = false;
  Invoke("EnableBtnForShop", 0.6);
}

// Declining is closing: the shop's buttons come back too, so "no" never leaves the
// screen dead.
void MachineShop::CloseAskBtn() { CloseShopBtn(); }

void MachineShop::DisablePopUp() {
  if (_AskPopUp) _AskPopUp->SetActive(false);
  // Cleared only once the popup is inactive; from then on the activeSelf check in CloseShopBtn
  // turns away further closes.
  askClosing_ = false;
  EnableBtnForAskPopUp();
}

void MachineShop::OpenMachineShop() {
  if (!_MachinePopUp) return;
  DOKill(_MachinePopUp->transform());
  _MachinePopUp->transform()->SetLocalScale({0, 0, 1});
  _MachinePopUp->SetActive(true);
  iTween::ScaleTo(_MachinePopUp.get(),
                  iTween::Hash("x", 1, "y", 1, "loopType", "none", "time", 1.0f, "easeType", "easeInOutBounce"));
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpShow(0.05f);
  // Refreshes labels, lock pictures and the wallet number on each opening.
  CheckLock();
}

void MachineShop::CloseMachineShop() {
  // The shop can't close underneath an open question.
  if (!_MachinePopUp || !_MachinePopUp->activeSelf() || _PopUpOpend) return;
  iTween::ScaleTo(_MachinePopUp.get(), iTween::Hash("x", 0, "y", 0, "time", 0.4f, "easeType", "linear"));
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpHide(0);
  // The delay equals the shrink time; a shorter one would cut the animation off.
  Invoke("HideMachinePopUp", 0.4);
}

void MachineShop::HideMachinePopUp() {
  if (_MachinePopUp) _MachinePopUp->SetActive(false);
}

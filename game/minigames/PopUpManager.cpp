/*
 * Runs the popups of a claw machine visit: two move shops that share one opening path and one
 * closing coroutine, then the reward popup and its winnings counter. Opening a shop or the reward
 * locks the buttons in _DisableBtn, and closing a shop releases them. _StopOverLap is true while
 * no shop is up, and the private flags keep repeated taps from starting the same step twice.
 * Closing the claw shop with no drops left leads straight into the reward.
 */
#include "game/minigames/PopUpManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/tween/Tween.h"
#include "engine/tween/iTween.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/ClawMachineHandler.h"
#include "game/minigames/CoinHandler.h"
#include "game/minigames/MiniKit.h"
#include "game/shell/SoundManager.h"

using namespace engine;

Ref<PopUpManager> PopUpManager::Instance;
BW_STATIC_RESET(PopUpManager) { PopUpManager::Instance = nullptr; }

PopUpManager::PopUpManager() {
  // These strings are how methods are reached by name, as Invoke("Disablebtn", 1) does below, so a
  // renamed method needs its string changed too. "Disablebtn" and "DisableBtn" differ only in case
  // and are separate methods.
  RegisterMethod("OpenClawMoveShop_PopUp", &PopUpManager::OpenClawMoveShop_PopUp);
  RegisterMethod("OpenShuffleMoveShop_PopUp", &PopUpManager::OpenShuffleMoveShop_PopUp);
  RegisterMethod("ClosePopUp", &PopUpManager::ClosePopUp);
  RegisterMethod("GetClawMoveWith40Coin", &PopUpManager::GetClawMoveWith40Coin);
  RegisterMethod("Disablebtn", &PopUpManager::Disablebtn);
  RegisterMethod("OpenRewardedPopUp", &PopUpManager::OpenRewardedPopUp);
  RegisterCoroutine("OpenRewardedCounter_PopUp", &PopUpManager::OpenRewardedCounter_PopUp);
  RegisterMethod("OnClickNextBtn", &PopUpManager::OnClickNextBtn);
  RegisterMethod("DisableBtn", &PopUpManager::DisableBtn);
  RegisterMethod("EnableBtn", &PopUpManager::EnableBtn);
}

void PopUpManager::RemapRefs(const CloneMap& m) {
  // Each object reference held as a field passes through the map; a new Ref field has to be added
  // here as well.
  for (auto& r : _DisableBtn) m.Remap(r);
  m.Remap(_RewardedPopup);
  m.Remap(_RewardedCounter_Popup);
  m.Remap(_ClawMovePopUp);
  m.Remap(_ShufflePopUp);
}

void PopUpManager::Awake() { Instance = this; }
void PopUpManager::OnDestroy() {
  // Cleared only if it still points here, so a manager that has since taken over Instance keeps
  // it.
  if (Instance.get() == this) Instance = nullptr;
}

void PopUpManager::OpenMoveShop(GameObject* popup) {
  // The null test comes before _StopOverLap is taken; otherwise a missing popup would leave the
  // flag false with nothing on screen to close.
  if (!_StopOverLap || rewardOpen_ || !popup) return;  // one shop at a time, none over the reward
  popup->SetActive(true);
  iTween::ScaleTo(popup, iTween::Hash("x", 1.1685f, "y", 1.1685f, "looptype", "none", "time", 1,
                                      "easetype", "easeOutBack"));
  if (SoundManager* s = SoundManager::Instance()) s->Play_PopUpShow(0);
  _StopOverLap = false;
  DisableBtn();
}

void PopUpManager::OpenClawMoveShop_PopUp() { OpenMoveShop(_ClawMovePopUp.get()); }
void PopUpManager::OpenShuffleMoveShop_PopUp() { OpenMoveShop(_ShufflePopUp.get()); }

void PopUpManager::ClosePopUp() {
  if (closing_) return;
  StartCoroutine(OnClickClosePopUp());
}

Routine PopUpManager::OnClickClosePopUp() {
  closing_ = true;
  GameObject* popup = nullptr;
  bool clawShop = false;
  // The active popup decides which shop is closing: if the claw shop is not active, the shuffle
  // shop is taken.
  if (_ClawMovePopUp && _ClawMovePopUp->activeSelf()) {
    popup = _ClawMovePopUp.get();
    clawShop = true;
    Invoke("Disablebtn", 1);
  } else {
    popup = _ShufflePopUp.get();
  }
  if (popup)
    iTween::ScaleTo(popup, iTween::Hash("x", 0.01f, "y", 0.01f, "looptype", "none", "time", 1, "easetype", "easeInBack"));
  if (SoundManager* s = SoundManager::Instance()) s->Play_PopUpHide(0);
  // Matches the one-second shrink, so the popup is hidden only once it has become tiny. Until then
  // _StopOverLap stays false and no other shop can open. The unlock must also come before the
  // reward check below, because OpenRewardedPopUp takes the lock again.
  co_await WaitForSeconds(1.0f);
  if (popup) popup->SetActive(false);
  _StopOverLap = true;
  EnableBtn();
  closing_ = false;
  // Closed with no drop left: the visit ends with its reward rather than a dead machine.
  if (clawShop)
    if (ClawMachineHandler* c = ClawMachineHandler::Instance.get(); c && c->_ClawMoveCount < 1) OpenRewardedPopUp();
}

void PopUpManager::GetClawMoveWith40Coin() {
  ClawMachineHandler* c = ClawMachineHandler::Instance.get();
  if (!c) return;
  // The purchase reports no result here, so success is read from the drop count: unchanged means
  // nothing was bought.
  const int before = c->_ClawMoveCount;
  c->GiveClaw2MoveWithCoin();
  if (c->_ClawMoveCount != before) return;
  // Too few coins: nothing is bought, and the coin button says so with a shake and the
  // error sound, as the machine lobby answers a machine the coins do not reach.
  Log::Info("claw drops: too few coins");
  minikit::PlayClip("error", 0.5f);
  if (GameObject* b = GameObject::Find("BuyWithCoins", true)) {
    // Finishes a shake still running before starting the next, so quick taps do not punch from an
    // already stretched scale.
    DOKill(b->transform(), true);
    DOPunchScale(b->transform(), {0.25f, 0.25f, 0}, 0.5f);
  }
}

void PopUpManager::Disablebtn() { clawkit::SetToolkitButton("button-1", true); }

void PopUpManager::OpenRewardedPopUp() {
  // Nothing in this class clears rewardOpen_, so the reward opens once per manager and no move
  // shop can open after it.
  if (rewardOpen_ || !_RewardedPopup) return;
  rewardOpen_ = true;
  Log::Info("Reward popup");
  DisableBtn();
  _RewardedPopup->SetActive(true);
  iTween::ScaleTo(_RewardedPopup.get(),
                  iTween::Hash("scale", Vec3(1, 1, 1), "looptype", "none", "time", 0.7f, "easetype", "easeOutBack"));
  clawkit::PlaySound("RewardSnd");
  if (CoinHandler* h = CoinHandler::Instance.get()) h->StartCoroutine("ShowLevelCompleteCoin");
}

Routine PopUpManager::OpenRewardedCounter_PopUp() {
  if (counterOpen_) co_return;
  counterOpen_ = true;
  GameObject* child1 = _RewardedPopup ? _RewardedPopup->GetChild(1) : nullptr;
  if (child1)
    iTween::ScaleTo(child1, iTween::Hash("scale", Vec3(0, 0, 0), "looptype", "none", "time", 0.7f, "easetype", "linear"));
  if (_RewardedCounter_Popup) {
    _RewardedCounter_Popup->SetActive(true);
    iTween::ScaleTo(_RewardedCounter_Popup.get(),
                    iTween::Hash("scale", Vec3(1, 1, 1), "looptype", "none", "time", 0.7f, "easetype", "linear"));
  }
  // The counter shows this visit's winnings, not the whole wallet.
  if (CoinHandler* h = CoinHandler::Instance.get()) h->StartCoroutine(h->AddCoinEffectInCoinPopUp(h->visitWinnings()));
  // The same 0.7 seconds as the tweens: the reward's second child is switched off after it has
  // shrunk to nothing.
  co_await WaitForSeconds(0.7f);
  if (child1) child1->SetActive(false);
}

void PopUpManager::OnClickNextBtn() {
  // A second tap must not start another load while the first is under way.
  if (leaving_) return;
  leaving_ = true;
  SceneManager::LoadSceneAsync("Mini_Games");
}

void PopUpManager::DisableBtn() { lock_.Lock(_DisableBtn); }
void PopUpManager::EnableBtn() { lock_.Unlock(_DisableBtn); }

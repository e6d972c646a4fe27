/*
 * Runs the gift game with three boxes. Enabling the panel starts a new offer and RadomPosition,
 * which shows the coins, closes the boxes, plays one of three shuffles and then allows taps.
 * getCoins pays the gift and leads to the doubling panel, while EmptyBox pays nothing and can
 * offer one retry by video. The flags opened_, coinsTaken_, doubled_ and retried_ decide which
 * calls still count. Later steps are delayed Invoke calls, cancelled by the paths that make them
 * pointless, and NoThaksl ends the offer.
 */
#include "game/garage/showingBoxCoins.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "game/effects/PlayEffect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/RewardVideoAdCaller_Ume.h"
#include "game/ads/WatchRewardedVideoAd_Ume.h"
#include "game/garage/VideoRewards.h"
#include "game/progress/Progress.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/shell/SoundManager.h"

using namespace engine;

Ref<showingBoxCoins> showingBoxCoins::ins;

BW_STATIC_RESET(showingBoxCoins) { showingBoxCoins::ins = nullptr; }

namespace {

void Show(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

void SetLook(const Ref<GameObject>& g, const SpriteRef& s) {
  // A sprite that is not set leaves the present picture in place instead of blanking the box.
  if (!g || !s) return;
  if (auto* img = g->GetComponent<Image>()) img->sprite = s;
}

void Play(const Ref<AudioSource>& s) {
  // These sources play directly and not through SoundManager's own methods, so the sound switch
  // has to be checked here.
  if (s && s->clip && SoundManager::soundOn == 1) s->Play();
}

void SetText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

showingBoxCoins::showingBoxCoins() {
  garage::TakeVideoRewards();  // the retry and the doubling are paid through the ad layer
  // Invoke, CancelInvoke and StartCoroutine go by these strings, odd spellings included; a
  // corrected spelling must change in the calls as well.
  RegisterMethod("getCoins", &showingBoxCoins::getCoins);
  RegisterMethod("EmptyBox", &showingBoxCoins::EmptyBox);
  RegisterMethod("NoThaksl", &showingBoxCoins::NoThaksl);
  RegisterMethod("doubleCoins", &showingBoxCoins::doubleCoins);
  RegisterMethod("TryAgain", &showingBoxCoins::TryAgain);
  RegisterMethod("reset", &showingBoxCoins::reset);
  RegisterMethod("OffPnale", &showingBoxCoins::OffPnale);
  RegisterMethod("ActiveNothanks", &showingBoxCoins::ActiveNothanks);
  RegisterMethod("NOThssk", &showingBoxCoins::NOThssk);
  RegisterCoroutine("RadomPosition", &showingBoxCoins::RadomPosition);
  RegisterCoroutine("CoinRain", &showingBoxCoins::CoinRain);
}

void showingBoxCoins::RemapRefs(const CloneMap& m) {
  for (Ref<GameObject>* r : {&box1, &box2, &box3, &Thispanle, &watchVediobtn, &Nothakhss, &doubleCoinspanle,
                             &doubleCoinsBtn, &nothanksForPanle, &continueBtn, &Finaleparticle, &trayAgainInGift,
                             &NoThanksInGift})
    m.Remap(*r);
  for (Ref<GameObject>& b : boxs) m.Remap(b);
  for (Ref<AudioSource>* r : {&happySound, &sad_sound, &CoinSound}) m.Remap(*r);
  for (Ref<Text>* r : {&giftPanle_totalCoinsText, &CoinsText, &TotalCoins}) m.Remap(*r);
}

int showingBoxCoins::GarageMoney() { return progress::GarageCoins(); }

// Covers box1 to box3 only. The boxs list is handled separately in reset, OpenAll and NoThaksl.
void showingBoxCoins::SetBoxes(bool buttons, bool animators) {
  for (const Ref<GameObject>* b : {&box1, &box2, &box3}) {
    if (!*b) continue;
    if (auto* btn = (*b)->GetComponent<Button>()) btn->interactable = buttons;
    if (auto* a = (*b)->GetComponent<Animator>()) a->SetEnabled(animators);
  }
}

void showingBoxCoins::OnEnable() {
  // A new offer: the coins, their doubling and the retry are each there once again.
  opened_ = coinsTaken_ = doubled_ = retried_ = false;
  SetBoxes(true, true);
  SetBoxes(false, true);
  ins = this;
  ShowMoney();
  SetLook(box1, box1_open_image);
  Show(doubleCoinspanle, false);
  // No video to be had (no network, family mode): no video button to press in vain.
  Show(doubleCoinsBtn, WatchRewardedVideoAd_Ume::VideoAvailable());
  Show(nothanksForPanle, false);
  Show(continueBtn, false);
  Show(watchVediobtn, false);
  Show(Finaleparticle, false);
  StartCoroutine("RadomPosition");
}

void showingBoxCoins::OnDisable() {
  // Another box enabled in the meantime has put itself in ins, and that entry must stay.
  if (ins.get() == this) ins = nullptr;
}

// Written each frame, so money paid by other code shows up here without a call.
void showingBoxCoins::Update() { ShowMoney(); }

void showingBoxCoins::ShowMoney() {
  const std::string money = std::to_string(GarageMoney());
  SetText(giftPanle_totalCoinsText, money);
}

Routine showingBoxCoins::RadomPosition() {
  // TryAgain starts a round without going through OnEnable, so the flag is cleared here too; left
  // set, getCoins and EmptyBox would ignore the new round's taps.
  opened_ = false;
  SetBoxes(false, true);
  // Every round starts with the boxes in their own places, box 1 showing its coins.
  if (Thispanle)
    if (auto* a = Thispanle->GetComponent<Animator>()) {
      a->Rebind();
      a->Play("Idle");
    }
  Show(Nothakhss, false);
  co_await WaitForSeconds(0.5);
  SetLook(box1, closeVBox);
  // The upper end is exclusive: three entries in boxs give 0, 1 or 2.
  const int r = Random::Range(0, static_cast<int>(boxs.size()));
  Log::Info("randNo=" + std::to_string(r));
  co_await WaitForSeconds(0.5);
  for (const Ref<GameObject>* b : {&box1, &box2, &box3}) SetLook(*b, closeVBox);
  static constexpr const char* kShuffles[] = {"boxplay", "boxplay2", "boxplay3"};
  Animator* a = Thispanle ? Thispanle->GetComponent<Animator>() : nullptr;
  // kShuffles has three entries, so a longer boxs list could draw an index past its end. In that
  // case, or without an animator, the round skips the shuffle and reset makes the boxes ready at
  // once.
  if (r < 0 || r > 2 || !a) {
    reset();
    co_return;
  }
  a->Rebind();
  a->SetEnabled(true);
  a->Play(kShuffles[r]);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->PopUpShow);
  // Holds taps back while the shuffle plays. With the two half-second waits before it, the boxes
  // open for taps 3.5 s after the round starts.
  co_await WaitForSeconds(2.5);
  SetBoxes(true, true);
  reset();
}

void showingBoxCoins::reset() {
  for (const Ref<GameObject>& b : boxs) {
    SetLook(b, defalt_sprite);
    if (b)
      if (auto* btn = b->GetComponent<Button>()) btn->interactable = true;
  }
  // Comes after the loop over boxs, so an object in both sets ends up with closeVBox when that
  // sprite is set.
  for (const Ref<GameObject>* b : {&box1, &box2, &box3}) SetLook(*b, closeVBox);
  Show(trayAgainInGift, false);
  Show(Nothakhss, false);
  if (Nothakhss) DOScale(Nothakhss->transform(), Vec3{0, 0, 0}, 0.1f);
  if (NoThanksInGift) NoThanksInGift->transform()->SetLocalScale({0, 0, 0});
}

// Reveals all the boxes whichever one was picked. Setting opened_ makes getCoins and EmptyBox
// ignore further taps and is also what TryAgain requires.
void showingBoxCoins::OpenAll() {
  opened_ = true;
  SetLook(box1, box1_open_image);
  SetLook(box2, box2_open_image);
  SetLook(box3, box3_open_image);
  for (const Ref<GameObject>& b : boxs) {
    if (!b) continue;
    if (auto* btn = b->GetComponent<Button>()) btn->interactable = false;
    if (auto* a = b->GetComponent<Animator>()) a->SetEnabled(false);
  }
}

void showingBoxCoins::AddMoney(int amount) {
  progress::EarnGarageCoins(amount);
  // Reads the balance back instead of adding the amount to an older figure, so the texts and
  // _TotalEarnCoin match what the store holds.
  const int money = progress::GarageCoins();
  GameManager::_TotalEarnCoin = money;
  SetText(giftPanle_totalCoinsText, std::to_string(money));
  SetText(TotalCoins, std::to_string(money));
}

void showingBoxCoins::getCoins() {
  // The two flags differ in life: opened_ is cleared by each round, coinsTaken_ only by a new
  // offer, so the gift is paid once per offer.
  if (opened_ || coinsTaken_) return;
  coinsTaken_ = true;
  OpenAll();
  if (box1) DOPunchScale(box1->transform(), Vec3{0.25f, 0.25f, 0}, 0.5f);
  AddMoney(kGiftCoins);
  StartCoroutine("CoinRain");
  // Called after AddMoney, so a handler that looks at the balance finds the gift already in it.
  if (Unlock_Garage) Unlock_Garage();
  PlayEffect(Finaleparticle);
  Play(happySound);
  // The doubling panel opens after 2 s, when CoinRain has played its three sounds at 0.5, 1.0 and
  // 1.5 s.
  Invoke("OffPnale", 2);
}

Routine showingBoxCoins::CoinRain() {
  for (int i = 0; i < 3; ++i) {
    co_await WaitForSeconds(0.5);
    Play(CoinSound);
  }
}

void showingBoxCoins::OffPnale() {
  Show(doubleCoinspanle, true);
  SetText(CoinsText, std::to_string(kGiftCoins));
  if (doubleCoinspanle) {
    doubleCoinspanle->transform()->SetLocalScale({0.2f, 0.2f, 1});
    DOScale(doubleCoinspanle->transform(), Vec3{1, 1, 1}, 0.35f).SetEase(Ease::OutBack);
  }
  // With a video to offer, the button to decline waits 3 s; without one there is nothing to weigh
  // up and it comes after 0.5 s.
  Invoke("ActiveNothanks", WatchRewardedVideoAd_Ume::VideoAvailable() ? 3.0 : 0.5);
}

void showingBoxCoins::ActiveNothanks() {
  // doubleCoins cancels this call, but if it ran before OffPnale had scheduled it, that cancel
  // found nothing; the test covers this order.
  if (!doubled_) Show(nothanksForPanle, true);
}

void showingBoxCoins::doubleCoins() {
  // Doubling needs a gift already paid and happens once per offer, so a repeated reward adds
  // nothing.
  if (!coinsTaken_ || doubled_) return;
  doubled_ = true;
  CancelInvoke("ActiveNothanks");
  Show(nothanksForPanle, false);
  Show(doubleCoinsBtn, false);
  // getCoins has paid the first share, so only one more is added, while the text below shows both
  // together.
  AddMoney(kGiftCoins);
  Show(continueBtn, true);
  SetText(CoinsText, std::to_string(2 * kGiftCoins));
  StartCoroutine("CoinRain");
}

void showingBoxCoins::EmptyBox() {
  // No coins are paid here and coinsTaken_ stays false, which leaves the way open for TryAgain.
  if (opened_) return;
  OpenAll();
  Play(sad_sound);
  // One more try per offer; after it only the way out is left.
  Show(watchVediobtn, !retried_ && WatchRewardedVideoAd_Ume::VideoAvailable());
  Invoke("NOThssk", 2.5);
}

void showingBoxCoins::NOThssk() {
  if (!Nothakhss) return;
  Nothakhss->SetActive(true);
  // Not from 0: a button at scale 0 takes taps all over the screen.
  Nothakhss->transform()->SetLocalScale({0.05f, 0.05f, 1});
  DOScale(Nothakhss->transform(), Vec3{1, 1, 1}, 1.0f).SetEase(Ease::OutBack);
}

void showingBoxCoins::TryAgain() {
  if (retried_ || !opened_ || coinsTaken_) return;
  retried_ = true;
  // A call still pending would bring the way out on screen in the middle of the new round.
  CancelInvoke("NOThssk");
  Show(watchVediobtn, false);
  Show(trayAgainInGift, false);
  Show(NoThanksInGift, false);
  // The gift stays marked as ready during the retry; NoThaksl clears the mark when the offer ends.
  progress::SetGiftReady(true);
  // Stopped first so that two rounds never run side by side on the same boxes.
  StopCoroutine("RadomPosition");
  StartCoroutine("RadomPosition");
}

void showingBoxCoins::WatchDoubleVideo() {
  if (!coinsTaken_ || doubled_) return;
  // The reward table doubles the coins of the box the caller sits in (this one).
  RewardVideoAdCaller_Ume::Ask(gameObject(), kDoubleReward);
}

void showingBoxCoins::WatchRetryVideo() {
  // The same test as in TryAgain, so no video is asked for when the retry would be refused after
  // it.
  if (retried_ || !opened_ || coinsTaken_) return;
  RewardVideoAdCaller_Ume::Ask(gameObject(), kRetryReward);
}

void showingBoxCoins::NoThaksl() {
  // Without a name this drops all the delayed calls, so neither OffPnale nor NOThssk can bring
  // something up after the panel has closed.
  CancelInvoke();
  Show(doubleCoinspanle, false);
  Show(Nothakhss, false);
  Show(watchVediobtn, false);
  for (const Ref<GameObject>& b : boxs)
    if (b)
      if (auto* btn = b->GetComponent<Button>()) btn->interactable = true;
  progress::SetGiftReady(false);
  Show(Thispanle, false);
  // Runs last, so the handler finds the panel hidden and the gift already marked as used.
  if (onClosed) onClosed();
}

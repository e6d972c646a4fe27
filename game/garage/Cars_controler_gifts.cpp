// The garage controller's gift countdown and its rewarded videos.
#include "game/garage/Cars_controler_scritp.h"
#include <algorithm>
#include <climits>
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/ads/RewardVideoAdCaller_Ume.h"
#include "game/ads/WatchRewardedVideoAd_Ume.h"
#include "game/garage/GiftClock.h"
#include "game/garage/showingBoxCoins.h"
#include "game/garage/Star_Controller.h"
#include "game/progress/Progress.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/shell/LevelTransition.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Visit.h"
#include "game/garage/CarsControlerKit.h"

using namespace engine;
using namespace carskit;
using garage::kVehicles;
using garage::kPerGarage;

// ---------------------------------------------------------------- gift countdown

void Cars_controler_scritp::StartCountdown(double now) {
  // Both copies of the second begin at 60, so the first store write comes when the face shows
  // another value. storedMarks_ and lastElapsed_ must restart with the new start: left over, they
  // would hold back minute marks and make a fresh countdown look like a clock set back.
  progress::StartGiftCountdown(giftclock::Encode(now), giftclock::kMinutes);
  remaing_second = 60;
  storedSecond_ = 60;
  storedMarks_ = 0;
  countdownStart_ = now;
  lastElapsed_ = 0;
  counting_ = true;
}

// Update calls this each frame. While timerRun_ is 1 the gift waits and nothing counts; after
// CloseGift sets it to 0, the next call finds counting_ off and starts a new countdown. Elapsed
// time comes from the wall clock, not from counted frames.
void Cars_controler_scritp::TimeControlFunction() {
  if (timerRun_ == 1) return;
  const double now = WallClock::Now();
  if (!counting_) StartCountdown(now);
  double elapsed = now - countdownStart_;
  if (elapsed < lastElapsed_) {
    // The clock was set back: count on from where the countdown was.
    countdownStart_ = now - lastElapsed_;
    // With 90 seconds counted and the clock moved back an hour, the start becomes now - 90 and
    // elapsed stays 90. The moved start is stored as well, so a later visit resumes from it.
    progress::MoveGiftStart(giftclock::Encode(countdownStart_));
    elapsed = lastElapsed_;
  }
  lastElapsed_ = elapsed;
  const giftclock::Face f = giftclock::FaceAt(elapsed);
  if (f.done) {
    Show(timerPanle.get(), false);
    Say(timerText.get(), giftclock::Text(f));
    // SetTimerRun(1) leaves counting_ and the stored countdown alone, so both are ended here
    // separately.
    SetTimerRun(1);
    counting_ = false;
    progress::StopGiftCountdown();
    Show(giftButtonGlow_.get(), true);
    if (giftButton) DOPunchScale(giftButton->transform(), {0.3f, 0.3f, 0}, 0.6f);
    return;
  }
  remaing_second = f.seconds;
  // One store write per new second instead of one per frame.
  if (f.seconds != storedSecond_) {
    storedSecond_ = f.seconds;
    progress::StoreGiftSeconds(f.seconds);
  }
  // Catches up after time away: with 1 mark stored and f.marks at 3, marks 2 and 3 are both
  // written in this one call.
  while (storedMarks_ < f.marks) {
    ++storedMarks_;
    progress::StoreGiftMinuteMark(storedMarks_, giftclock::kMinutes - storedMarks_);
  }
  remaning_mint = f.minutes;
  Say(timerText.get(), giftclock::Text(f));
}

void Cars_controler_scritp::OpenGiftPanle() {
  if (timerRun_ == 1) OpenGiftBoxes();
  else Show(timerPanle.get(), true);
}

void Cars_controler_scritp::NothanksFun() { Show(timerPanle.get(), false); }

void Cars_controler_scritp::ReloadMoney() {
  const int m = progress::GarageCoins();
  if (m != money_) {
    money_ = m;
    dirty_ = true;
  }
  GameManager::_TotalEarnCoin = money_;
}

void Cars_controler_scritp::OpenGiftBoxes() {
  if (timerRun_ != 1) return;
  auto* boxes = giftpanle ? giftpanle->GetComponent<showingBoxCoins>() : nullptr;
  if (!boxes) return;  // a scene without the gift: the countdown simply waits
  // The boxes keep these callbacks, so they hold a Ref and return if the controller is gone. Money
  // is reloaded first because Unlock_Garage decides by money_.
  Ref<Cars_controler_scritp> self = this;
  boxes->TotalCoins = TotalCoins;
  boxes->Unlock_Garage = [self] {
    if (!self) return;
    self->ReloadMoney();
    self->Unlock_Garage();
  };
  boxes->onClosed = [self] {
    if (!self) return;
    self->ReloadMoney();
    self->CloseGift();
  };
  Show(giftpanle.get(), true);
  PlayOne(GiftSound.get());
}

void Cars_controler_scritp::CloseGift() {
  Show(giftpanle.get(), false);
  Show(giftButtonGlow_.get(), false);
  if (timerRun_ == 1) SetTimerRun(0);
}

// ---------------------------------------------------------------- rewarded videos

void Cars_controler_scritp::WatchVideo(int rewardNo) {
  if (!VideoOn()) return;
  // The garage's video buttons share one caller: the card is modal, so one video at a time.
  RewardVideoAdCaller_Ume::Ask(gameObject(), rewardNo);
}

void Cars_controler_scritp::PayReward(int n) {
  switch (n) {
    case 0: Best_Offer_Func(); break;
    case 1: NoThanks_reward(); break;
    case 3:
      if (!watchVedioPanle || !watchVedioPanle->activeSelf()) break;  // one payment per offer of the video
      AddMoney(100);
      // A count-up that is still running is stopped first, so that two do not run side by side.
      StopCoroutine("coinsAnim");
      StartCoroutine("coinsAnim");
      Burst(coinsParticle.get());
      Unlock_Garage();
      Hide_Panle();
      break;
    case 4:
      // The gift retry: the boxes shuffle again while the countdown stays finished.
      if (auto* boxes = giftpanle ? giftpanle->GetComponent<showingBoxCoins>() : nullptr;
          boxes && giftpanle->activeSelf()) {
        Show(timerPanle.get(), false);
        SetTimerRun(1);
        boxes->TryAgain();
      }
      break;
    case 5: {
      // Copied before Hide_Panle, so the grant does not depend on what closing the panels does to
      // rewardBtnNo.
      const int k = rewardBtnNo;
      Hide_Panle();
      // The vehicle must exist, be untraded and stand in an open garage, with no other paid
      // vehicle waiting and no purchase under way. It costs no coins: money_ stays as it is.
      if (k < 0 || k >= kVehicles || traded_[k] || k / kPerGarage > garage2_ || isPerchesed_ == 1 || purchased_) break;
      purchased_ = true;
      carNo_ = k;
      progress::GiveGarageVehicle(k);
      visit::Wash().WashNext(k);
      isPerchesed_ = 1;
      GameManager::_TotalEarnCoin = money_;
      Show(GifloadingPanle.get(), true);
      StartCoroutine(ReloadAfterPurchase());
      break;
    }
    case 6: OpenGarageOnReward(); break;
    case 7:
      // The gift's double coins: the boxes pay it (once) and the garage counts it.
      if (auto* boxes = giftpanle ? giftpanle->GetComponent<showingBoxCoins>() : nullptr;
          boxes && giftpanle->activeSelf()) {
        Burst(Coins.get());
        // The boxes pay into the store first; only then can ReloadMoney pick up the new balance
        // for Unlock_Garage.
        boxes->doubleCoins();
        ReloadMoney();
        Unlock_Garage();
      }
      break;
    default: break;
  }
}

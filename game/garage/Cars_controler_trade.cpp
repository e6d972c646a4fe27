// The garage controller's trade: buying a vehicle, the buyers' offers, the sale and its
// doubled profit, and the money count-ups.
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

// ---------------------------------------------------------------- buying

void Cars_controler_scritp::Select_car(int car_no) {
  // The number is kept before the checks below, so temp_carNo also holds a refused or out-of-range
  // attempt.
  temp_carNo = car_no;
  if (car_no < 0 || car_no >= static_cast<int>(CarControl.size())) return;
  Cars_control& c = CarControl[car_no];
  // A traded vehicle, a closed garage, a second purchase while one waits: refused, and
  // nothing is paid.
  if (traded_[car_no] || car_no / kPerGarage > garage2_ || isPerchesed_ == 1 || purchased_) {
    PlayOne(ErrorSound.get());
    return;
  }
  if (!trade::CanPay(money_, c.buy_price)) {
    if (prince_hint) {
      // Quick repeated taps would start each punch from a half-scaled badge, so the running tween
      // is killed and the scale put back to 1 first.
      DOKill(prince_hint->transform());
      prince_hint->transform()->SetLocalScale({1, 1, 1});
      DOPunchScale(prince_hint->transform(), {0.3f, 0.3f, 0}, 0.5f);
    }
    if (c.buy_text) DOPunchScale(c.buy_text->transform(), {0.35f, 0.35f, 0}, 0.5f);
    PlayOne(ErrorSound.get());
    if (VideoOn()) {
      // The panel's watch button carries no vehicle number of its own, so the choice is remembered
      // here before the panel shows.
      rewardBtnNo = car_no;
      Show(watchVedioPanle.get(), true);
    }
    return;
  }
  // The progress model has the last word. If it refuses, the method returns before any field of
  // the controller has changed, so the player can simply tap again.
  if (!progress::BuyGarageVehicle(car_no, c.buy_price)) return;
  purchased_ = true;
  carNo_ = car_no;
  // MoneyCountUp starts from the smaller of the saved amount and the balance. With both equal the
  // counter jumps straight to the balance, since only gains are counted up.
  SetLastSaved(money_);
  visit::Wash().WashNext(car_no);
  isPerchesed_ = 1;
  PlayOne(CashSound.get());
  Log::Info("bought vehicle " + std::to_string(car_no) + " for " + std::to_string(c.buy_price) + ", money " +
            std::to_string(money_));
  // Stopping the named routine before starting it keeps two runs from writing the same counter.
  StopCoroutine("coinsAnim");
  StartCoroutine("coinsAnim");
  Show(GifloadingPanle.get(), true);
  StartCoroutine(ReloadAfterPurchase());
}

// The video icon on a vehicle's card calls this just before WatchVideo(5), which leaves
// rewardBtnNo as Select_car does for the watch panel.
void Cars_controler_scritp::BuyCar_OnReward(int carno) { rewardBtnNo = carno; }

Routine Cars_controler_scritp::ReloadAfterPurchase() {
  // The loading card shows while the curtain closes; the scene opens again and the new
  // vehicle rolls in.
  co_await WaitForSeconds(1.2f);
  // With a transition object present the scene change goes through it; without one the scene is
  // loaded directly, so the purchase still leads to the wash.
  if (LevelTransition* lt = LevelTransition::Instance()) lt->HideScene("Gameplay");
  else SceneManager::LoadScene("Gameplay");
}

// Takes the same road as a purchase, with the same two flags blocking a second start, but skips
// BuyGarageVehicle and its price. The vehicle is carNo_, the last one in hand.
void Cars_controler_scritp::FreeWash() {
  if (isPerchesed_ == 1 || purchased_ || !IsStuck()) return;
  purchased_ = true;
  isPerchesed_ = 1;
  progress::StartFreeWash();
  visit::Wash().WashNext(carNo_);
  Log::Info("free wash of vehicle " + std::to_string(carNo_));
  Show(GifloadingPanle.get(), true);
  StartCoroutine(ReloadAfterPurchase());
}

// ---------------------------------------------------------------- offers

void Cars_controler_scritp::OpenOffer() {
  if (!AllOfferPanles.empty())
    if (GameObject* first = AllOfferPanles[0].get()) {
      first->SetActive(true);
      // The panels are built at x = 1000 and are 900 wide, so they span 550 to 1450, outside the
      // 1000-wide mask that ends at 500. Sliding to 0 brings the buyer into view.
      DOLocalMove(first->transform(), {0, 0, 0}, 0.5f).SetEase(Ease::InOutElastic);
    }
  // This has to come after the first buyer is activated, because for a free wash it hides that
  // panel again.
  OfferOpened();
}

void Cars_controler_scritp::OfferOpened() {
  if (CanSell()) return;
  // Nothing to sell (a free wash): the buyers stay away and the way on shows at once.
  for (auto& p : AllOfferPanles) Show(p.get(), false);
  Show(Continue.get(), true);
}

// Walks through entries 0, 1 and 2 of AllOfferPanles, one step per tap. Old buyers leave to x =
// -1000, and there is no way back to them.
void Cars_controler_scritp::GetNextOffer() {
  if (sold_ || offer_index >= 2 || AllOfferPanles.size() < 3) return;
  PlayOne(CoinSound.get());
  GameObject* from = AllOfferPanles[offer_index].get();
  GameObject* to = AllOfferPanles[offer_index + 1].get();
  if (from) DOLocalMove(from->transform(), {-1000, 0, 0}, 0.5f);
  if (to) {
    to->SetActive(true);
    DOLocalMove(to->transform(), {0, 0, 0}, 0.5f);
  }
  // offer_index still names the buyer who is leaving, so 1 means the third and last is coming in.
  // The next buttons give way to the best-offer video buttons, which stand in the same spot.
  if (offer_index == 1) {
    for (auto& b : nextOffer_btns) Show(b.get(), false);
    for (auto& b : BestOffer_Btns) Show(b.get(), VideoOn());
  }
  ++offer_index;
  for (auto& t : offerNo) Say(t.get(), "OFFER " + std::to_string(offer_index + 1) + "/3");
}

void Cars_controler_scritp::Best_Offer_Func() {
  if (sold_ || bestShown_) return;
  bestShown_ = true;
  Log::Error("Best offer Function is running");
  if (SpecialOfferPanle) {
    SpecialOfferPanle->SetActive(true);
    DOLocalMove(SpecialOfferPanle->transform(), {0, 0, 0}, 0.5f);
  }
  // All three ordinary buyers are sent off, so it does not matter which one was on screen when the
  // special offer came.
  for (size_t i = 0; i < AllOfferPanles.size() && i < 3; ++i)
    if (AllOfferPanles[i]) DOLocalMove(AllOfferPanles[i]->transform(), {-1000, 0, 0}, 0.5f);
  Burst(offerParticle.get());
}

// Settles the sale to buyer car_sale: the result is worked out and recorded, the price is paid,
// then every panel is filled in and the way on is scheduled.
void Cars_controler_scritp::Sale_car(int car_sale) {
  // One sale per visit: a second tap, or a tap on another buyer, changes nothing.
  if (!CanSell() || car_sale < 0 || car_sale >= garage::kOffers || carNo_ >= static_cast<int>(CarControl.size())) return;
  sold_ = true;
  const int k = carNo_;
  const Cars_control& c = CarControl[k];
  const int P = c.sales_price[car_sale], B = c.buy_price;
  const trade::Sale sale = trade::SaleOf(P, B);
  // The vehicle is no longer held, so LeaveOffer will not treat this visit as an unsold one and
  // bank its stars again.
  isPerchesed_ = 0;
  nosalecar = car_sale;
  traded_[k] = true;
  Ravenu = sale.revenue;
  doubleRevenu = trade::DoublingBonus(sale);
  loss_ = sale.loss;
  saleWord_[k] = sale.word;
  saleAmount_[k] = sale.amount;
  revenu_[k] = sale.mark;
  progress::RecordSale(k, revenu_[k], saleWord_[k], saleAmount_[k]);
  // The full selling price is added, not just the profit, because the buying price was already
  // spent at the purchase.
  AddMoney(P);
  Log::Info("sold vehicle " + std::to_string(k) + " for " + std::to_string(P) + ": " + saleWord_[k] + " " +
            saleAmount_[k] + ", money " + std::to_string(money_));
  StopCoroutine("coinsAnim");
  StartCoroutine("coinsAnim");
  visit::Wash().ShowCoins(money_);
  // Each buyer's chosen face gets its happy look, which is the face's first child and is built
  // switched off. The range check covers a buyer with fewer faces than caracter expects.
  for (int i = 0; i < garage::kOffers; ++i) {
    auto& faces = expresions[i];
    if (caracter[i] < static_cast<int>(faces.size()) && faces[caracter[i]])
      if (GameObject* react = faces[caracter[i]]->GetChild(0))
        if (auto* img = react->GetComponent<Image>()) img->SetEnabled(true);
  }
  for (size_t i = 0; i < buy.size(); ++i) {
    if (loss_ && i < pofit_loss_text_forpanle.size() && pofit_loss_text_forpanle[i]) {
      pofit_loss_text_forpanle[i]->text = " LOSS:  $ " + sale.amount;
      pofit_loss_text_forpanle[i]->color = redIcon;
    }
    Say(buy[i].get(), "BUY: " + std::to_string(B));
    if (i < sell.size()) Say(sell[i].get(), "SELL: " + std::to_string(P));
  }
  for (auto& t : pofit_loss_text_forpanle)
    if (t) t->gameObject()->SetActive(true);
  // After a loss the result lines already hold their final text, and a profit count-up would write
  // over it.
  if (!loss_) StartCoroutine("profitAnim");
  Burst(coinsParticle.get());
  PlayOne(CashSound.get());
  for (int j = 0; j < kVehicles; ++j)
    if (traded_[j]) Log::Info("in player prefLoop");
  dirty_ = true;
  setValues();
  // The wash's stars are banked with the sale.
  BankVisit();
  // No doubling after a loss: that would take the loss a second time.
  if (!loss_ && Ravenu > 0 && VideoOn()) Invoke("Show_DoubleCoins", 2);
  else Invoke("Show_NoThanks", 2);
}

void Cars_controler_scritp::BankVisit() {
  // A traded vehicle goes back to the garage instead of driving out, so the drive-out's
  // automatic unlock of the next carousel vehicle happens here, once the stars are in.
  visit::Wash().Bank();
}

// Called two seconds after a profitable sale, so the plain way on appears five seconds after it.
// When no doubling is offered, Show_NoThanks comes after two.
void Cars_controler_scritp::Show_DoubleCoins() {
  if (!doubled_) Show(DoubleCoinsBtn.get(), true);
  Invoke("Show_NoThanks", 3);
}

void Cars_controler_scritp::Show_NoThanks() {
  if (!doubled_ && !leaving_) Show(NoThanksBtn.get(), true);
}

// Pays the doubling bonus on top of the price already received. It needs a sale with no loss, and
// doubled_ is set before the money moves, so a second call pays nothing.
void Cars_controler_scritp::NoThanks_reward() {
  if (!sold_ || doubled_ || loss_ || leaving_) return;
  doubled_ = true;
  Log::Info("yeah");
  AddMoney(doubleRevenu);
  Show(DoubleCoinsBtn.get(), false);
  Show(NoThanksBtn.get(), false);
  CancelInvoke("Show_NoThanks");
  // The profit count-up writes the same lines as DoubledCountUp, so it must stop or the two would
  // overwrite each other.
  StopCoroutine("profitAnim");
  StartCoroutine(DoubledCountUp());
  StopCoroutine("coinsAnim");
  StartCoroutine("coinsAnim");
  Unlock_Garage();
  StartCoroutine(ContinueStep());
}

// Each step adds a sixtieth of the profit, but at least 1 so that small profits still move. For
// 250 the step is 4: 62 steps reach 248 and the last is capped at 250.
Routine Cars_controler_scritp::ProfitCountUp() {
  co_await WaitForSeconds(0.6f);
  const int target = Ravenu;
  while (count_revenu < target) {
    // A big profit still counts up in about a second.
    count_revenu = std::min(target, count_revenu + std::max(1, target / 60));
    for (size_t i = 0; i < buy.size() && i < pofit_loss_text_forpanle.size(); ++i)
      Say(pofit_loss_text_forpanle[i].get(), "PROFIT: $ " + std::to_string(count_revenu));
    co_await WaitForSeconds(0.01f);
  }
  for (size_t i = 0; i < buy.size() && i < pofit_loss_text_forpanle.size(); ++i)
    Say(pofit_loss_text_forpanle[i].get(), "PROFIT: $ " + std::to_string(target));
}

// Counts from the single profit to twice it in steps of 5, capped at the target: 12 goes 17, 22,
// 24. Ravenu takes the doubled value only at the end.
Routine Cars_controler_scritp::DoubledCountUp() {
  int shown = std::abs(Ravenu);
  const int target = 2 * shown;
  Burst(offerParticle.get());
  while (shown < target) {
    shown = std::min(target, shown + 5);
    for (size_t i = 0; i < buy.size() && i < pofit_loss_text_forpanle.size(); ++i)
      Say(pofit_loss_text_forpanle[i].get(), "PROFIT: $ " + std::to_string(shown));
    co_await WaitForSeconds(0.001f);
  }
  Ravenu = target;
  for (size_t i = 0; i < buy.size() && i < pofit_loss_text_forpanle.size(); ++i)
    Say(pofit_loss_text_forpanle[i].get(), "PROFIT: $ " + std::to_string(target));
  Burst(coinsParticleForOffers.get());
}

Routine Cars_controler_scritp::ContinueStep() {
  Log::Info("addCoins");
  Show(NoThanksBtn.get(), false);
  co_await WaitForSeconds(2);
  // The offer may have been left during the two-second wait, and the button must not come back
  // then.
  if (!leaving_) Show(Continue.get(), true);
}

Routine Cars_controler_scritp::MoneyCountUp() {
  counting_money_ = true;
  // From 500 to 512 the counter shows 505, 510 and 512. If the balance has dropped, the start is
  // already the balance and the loop does not run.
  GameManager::_TotalEarnCoin = std::min(lastSaved_, money_);
  int steps = 0;
  while (GameManager::_TotalEarnCoin < money_) {
    GameManager::_TotalEarnCoin = std::min(money_, GameManager::_TotalEarnCoin + 5);
    // The coin sounds on steps 1, 5, 9 and so on, as one per step would run together.
    if (++steps % 4 == 1) PlayOne(CoinSound.get());
    Say(TotalCoins.get(), std::to_string(GameManager::_TotalEarnCoin));
    co_await WaitForSeconds(0.001f);
  }
  GameManager::_TotalEarnCoin = money_;
  Say(TotalCoins.get(), std::to_string(money_));
  // The saved amount moves only when the count is finished, so a count stopped halfway starts over
  // from the old amount.
  SetLastSaved(money_);
  counting_money_ = false;
}

int Cars_controler_scritp::Shown() const { return GameManager::_TotalEarnCoin; }

void Cars_controler_scritp::CoinSound_func() { PlayOne(CoinSound.get()); }

// Leaves by the Continue button. leaving_ is set first, so a second tap, or NoThanks after it,
// does nothing.
void Cars_controler_scritp::ContiueFunction() {
  if (leaving_) return;
  leaving_ = true;
  LeaveOffer();
  Invoke("ShowStarPanle", 1);
}

void Cars_controler_scritp::NoThanks() {
  if (leaving_) return;
  leaving_ = true;
  LeaveOffer();
  visit::Wash().EndAd();
  // OpenCarSelectionPanle leads to ShowStarPanle, so this way out also passes the stars before the
  // garage choice.
  Invoke("OpenCarSelectionPanle", 0.8);
}

void Cars_controler_scritp::LeaveOffer() {
  // The pending calls go before the buttons are hidden. Show_DoubleCoins does not look at
  // leaving_, so left pending it would bring its button back.
  CancelInvoke("Show_DoubleCoins");
  CancelInvoke("Show_NoThanks");
  Show(DoubleCoinsBtn.get(), false);
  Show(NoThanksBtn.get(), false);
  Show(Continue.get(), false);
  visit::Wash().CloseOffer();
  // A free wash ends here: the vehicle goes back to the garage's yard.
  if (!sold_ && isPerchesed_ == 1) {
    // Its stars were earned all the same.
    BankVisit();
    isPerchesed_ = 0;
    progress::EndVisitUnsold();
  }
  visit::Wash().SendVehicleBack();
}

void Cars_controler_scritp::ShowStarPanle() {
  // Without a star panel the visit goes straight to the vehicle choice instead of getting stuck. A
  // panel that is already open is left as it is.
  auto* stars = starPanle ? starPanle->GetComponent<Star_Controller>() : nullptr;
  if (!stars || starPanle->activeSelf()) {
    if (!stars) OpenNewCarSelecion();
    return;
  }
  // The panel's callbacks hold a Ref and test it before use, as they may be called when this
  // controller is gone.
  Ref<Cars_controler_scritp> self = this;
  // Play on: the garage's choice of the next vehicle. Again: the carousel, to pick any vehicle.
  stars->onNext = [self] {
    if (!self) return;
    Show(self->starPanle.get(), false);
    self->OpenNewCarSelecion();
  };
  stars->onRetry = [self] {
    if (!self) return;
    Show(self->starPanle.get(), false);
    if (LevelTransition* lt = LevelTransition::Instance()) lt->HideScene("SelectCar");
    else SceneManager::LoadScene("SelectCar");
  };
  // Shown last, when both callbacks are in place for its buttons.
  Show(starPanle.get(), true);
}

void Cars_controler_scritp::OpenNewCarSelecion() {
  visit::Wash().CloseOffer();
  visit::Wash().OpenChoice();
  Unlock_Garage();
}

void Cars_controler_scritp::Hide_Panle() { Show(watchVedioPanle.get(), false); }

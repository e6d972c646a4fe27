/*
 * Runs the garage screen: which vehicles can be bought, which are marked as sold, which buyers
 * come, and when the next garage can be opened. Start copies the progress model into members, and
 * a watch on the model repeats that copy after coins or garage data change, so the rest of the
 * code decides from memory. Changes go the other way through progress calls. Anything that alters
 * money or trades raises dirty_, and setValues, called from Update, redraws the vehicle marks
 * once. Opening a garage, paid or by video, ends in the same ShowNextGarage and Unlock_Garage
 * steps, which rely on garage2_ having already moved on.
 */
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
#include "game/garage/CarsControlerKit.h"
#include "game/garage/GarageVisit.h"
#include "game/garage/GiftClock.h"
#include "game/garage/showingBoxCoins.h"
#include "game/garage/Star_Controller.h"
#include "game/garage/VideoRewards.h"
#include "game/progress/Progress.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/shell/LevelTransition.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Visit.h"

using namespace engine;
using garage::kVehicles;
using garage::kPerGarage;
using namespace carskit;

// Points to the first controller that started. Start fills it only when empty and OnDestroy clears
// it only for its own object, so a second controller cannot take it over or wipe it.
Cars_controler_scritp* Cars_controler_scritp::ins = nullptr;
int Cars_controler_scritp::Ravenu = 0;
int Cars_controler_scritp::temp_carNo = 0;

// Puts back the starting value of every static defined above. A static added there needs a line
// here too, or its value outlives the reset.
BW_STATIC_RESET(Cars_controler_scritp) {
  Cars_controler_scritp::ins = nullptr;
  Cars_controler_scritp::Ravenu = 0;
  Cars_controler_scritp::temp_carNo = 0;
}

Cars_controler_scritp::Cars_controler_scritp() {
  garage::TakeVideoRewards();  // the garage's video buttons are paid through the ad layer
  RegisterMethod("Show_DoubleCoins", &Cars_controler_scritp::Show_DoubleCoins);
  RegisterMethod("Show_NoThanks", &Cars_controler_scritp::Show_NoThanks);
  RegisterMethod("OpenNewCarSelecion", &Cars_controler_scritp::OpenNewCarSelecion);
  RegisterMethod("OpenCarSelectionPanle", &Cars_controler_scritp::OpenCarSelectionPanle);
  RegisterMethod("ShowStarPanle", &Cars_controler_scritp::ShowStarPanle);
  // These names are the strings that StartCoroutine and StopCoroutine look up; PayReward uses
  // "coinsAnim", so a rename has to be made in both places.
  RegisterCoroutine("coinsAnim", &Cars_controler_scritp::MoneyCountUp);
  RegisterCoroutine("profitAnim", &Cars_controler_scritp::ProfitCountUp);
  garage::ServeVisit();
}

// ---------------------------------------------------------------- stored state

void Cars_controler_scritp::LoadState() {
  // Everything read here is kept in memory; a value of the wrong type reads as absent,
  // one out of range is clamped, and nothing read can mint coins.
  int m = Keys::TotalEarnCoins.Get();
  money_ = progress::GarageCoins();
  // m is the raw stored number and money_ the balance the model accepts. When they differ, the
  // accepted one is written back so the store does not keep the bad value.
  if (money_ != m) progress::SetGarageCoins(money_);
  // Without a stored start the money simply shows; it never counts up from nothing.
  lastSaved_ = progress::GarageCoinsShown(money_);
  progress::LoadGarage();
  firstVisit_ = progress::FirstGarageVisit();
  // Only a stored 1 means that the gift is ready; any other number reads as 0 and lets the
  // countdown run.
  timerRun_ = Keys::TimerRun.Get() == 1 ? 1 : 0;
  ReadStore();
  GameManager::_TotalEarnCoin = money_;
}

// The trade's view of the model; taken again after every change the model tells of.
void Cars_controler_scritp::ReadStore() {
  money_ = progress::GarageCoins();
  garage2_ = progress::Garage();
  // Outside the garage the salon stages the first vehicle; the trade follows it.
  carNo_ = progress::StagedVehicle();
  // 1 while a vehicle that has been paid for is staged. CanSell needs it, and the free wash and
  // the check at the end of Start need it to be 0.
  isPerchesed_ = progress::StagedPaidFor() ? 1 : 0;
  for (int k = 0; k < kVehicles; ++k) {
    traded_[k] = progress::Traded(k);
    progress::SaleRecord r = progress::SaleRecordOf(k);
    revenu_[k] = r.mark;
    saleWord_[k] = std::move(r.word);
    saleAmount_[k] = std::move(r.amount);
  }
  dirty_ = true;
}

// Keeps the balance within 0..kMaxCoins and skips the store when nothing changes.
// GameManager::_TotalEarnCoin, the number Update prints, is not touched here; callers such as
// Next_Garage copy it themselves.
void Cars_controler_scritp::SetMoney(int v) {
  v = std::clamp(v, 0, kMaxCoins);
  if (v == money_) return;
  money_ = v;
  progress::SetGarageCoins(v);
  dirty_ = true;
}

// The sum stops at the limits of int instead of wrapping, and SetMoney then clamps it: 30 coins
// with a delta of -50 give -20, which is stored as 0.
void Cars_controler_scritp::AddMoney(int delta) { SetMoney(Keys::SaturatingAdd(money_, delta)); }

void Cars_controler_scritp::SetLastSaved(int v) {
  v = std::clamp(v, 0, kMaxCoins);
  lastSaved_ = v;
  progress::SetGarageCoinsShown(v);
}

void Cars_controler_scritp::FollowStore() {
  // A non-zero storeWatch_ means the watch is already running; a second one would run ReadStore
  // twice for each change.
  if (storeWatch_) return;
  Ref<Cars_controler_scritp> self = this;
  storeWatch_ = progress::Watch([self](progress::Part p) {
    if (self && (p == progress::Part::GarageCoins || p == progress::Part::Garage)) self->ReadStore();
  });
}

void Cars_controler_scritp::SetTimerRun(int v) {
  timerRun_ = v;
  progress::SetGiftReady(v == 1);
  // Ending a running countdown leaves counting_ off, which makes the next TimeControlFunction
  // begin a new one. With v at 1 the countdown is left for the caller to end.
  if (v == 0 && counting_) {
    counting_ = false;
    progress::StopGiftCountdown();
  }
}

bool Cars_controler_scritp::CanSell() const {
  // sold_ blocks a second sale of the same vehicle, and without a paid vehicle on stage there is
  // nothing to sell.
  if (isPerchesed_ != 1 || sold_) return false;
  // Vehicle 0 is the free vehicle of the very first visit: it is marked as the garage's
  // own from the start, and sold once on that first visit.
  return !traded_[carNo_] || (carNo_ == 0 && firstVisit_);
}

int Cars_controler_scritp::WaitingPurchase() { return progress::WaitingPurchase(); }

// ---------------------------------------------------------------- start

void Cars_controler_scritp::Start() {
  if (!ins) ins = this;
  // State is loaded before anything else, since the countdown, the choice of buyers and the prices
  // below all read it. The watch follows, so later changes reach the loaded copy.
  LoadState();
  FollowStore();
  const double now = WallClock::Now();
  // The gift countdown runs on the wall clock across visits.
  if (Keys::oldtimeset.Get() == 1 && timerRun_ == 0) {
    auto stored = giftclock::Decode(Keys::StartTime.Get());
    double start = giftclock::StartFrom(stored, now);
    // The old countdown goes on only if its start decodes and StartFrom returns it unchanged.
    // Otherwise a fresh one begins now.
    if (!stored || start != *stored) {
      StartCountdown(now);
    } else {
      countdownStart_ = start;
      counting_ = true;
      storedMarks_ = 0;
      // Counts marks without a gap from 1 up to 4. With 1, 2 and 4 set but 3 missing it stops at
      // 2, and TimeControlFunction writes the later ones again when they are due.
      for (int k = 1; k <= 4 && Keys::TimeMark(k).Get() == 1; ++k) storedMarks_ = k;
      // Never below 0, so a start that lies ahead of the clock counts as nothing elapsed instead
      // of as negative time.
      lastElapsed_ = std::max(0.0, now - start);
    }
  } else {
    // Reached when the gift is ready or no countdown is stored. counting_ is not set here, so in
    // the second case the first Update starts one.
    progress::KeepGiftStart(giftclock::Encode(now));
  }
  count_revenu = 0;
  progress::KeepGarageDefaults();

  // Three of the five buyers come; the grumpy one only from the fifth garage on.
  std::vector<Ref<GameObject>> panels = AllOfferPanles;
  // who holds the original position of each panel and is cut in step with panels, so
  // offerPanelBuyer still tells which buyer stands behind a panel after the list has shrunk.
  std::vector<int> who;
  for (int i = 0; i < static_cast<int>(panels.size()); ++i) who.push_back(i);
  auto drop = [&](int at) {
    if (at < 0 || at >= static_cast<int>(panels.size())) return;
    Show(panels[at].get(), false);
    panels.erase(panels.begin() + at);
    who.erase(who.begin() + at);
  };
  if (panels.size() >= 3) {
    // garage2_ counts from 0, so below 4 means the first four garages. With five panels, drop(0)
    // leaves buyers 1, 2, 3, 4; a draw of 2 then removes buyer 3, and 1, 2 and 4 come. The draw
    // starts at 1, so buyer 1 stays in these garages.
    if (garage2_ < 4) {
      drop(0);
      drop(Random::Range(1, static_cast<int>(panels.size())));
    } else {
      // Here the first panel can come too. The size is read again for the second draw because the
      // first drop has shortened the list.
      drop(Random::Range(0, static_cast<int>(panels.size())));
      drop(Random::Range(0, static_cast<int>(panels.size())));
    }
  }
  AllOfferPanles = panels;
  offerPanelBuyer = who;
  // The buyers who came, in the order they step up.
  for (size_t i = 0; i < AllOfferPanles.size(); ++i)
    if (AllOfferPanles[i]) AllOfferPanles[i]->name = "OfferPanel" + std::to_string(i + 1);

  // One face is drawn for each offer and its other faces are hidden; caracter keeps the choice.
  for (int i = 0; i < garage::kOffers; ++i) {
    caracter[i] = Random::Range(0, garage::kFaces);
    for (int f = 0; f < static_cast<int>(expresions[i].size()); ++f) Show(expresions[i][f].get(), f == caracter[i]);
  }
  for (Cars_control& c : CarControl) {
    // All buy buttons start locked. ActiveCars, further down, frees those of the open garages and
    // MarkVehicle locks the traded ones again.
    if (Button* b = BuyButton(c)) b->interactable = false;
    Say(c.buy_text.get(), "$" + std::to_string(c.buy_price));
  }
  if (carNo_ < static_cast<int>(CarControl.size())) {
    const Cars_control& c = CarControl[carNo_];
    // Entry 5 of sales_price is the special offer's price, so the list has to reach that far; the
    // ordinary offers take entries from 0 up.
    Say(SpacailOfferText.get(), "$" + std::to_string(c.sales_price[5]) + " ?");
    Say(SpecialOffer_bought_text.get(), "(Bought:" + std::to_string(c.buy_price) + ")");
    for (size_t j = 0; j < price_value.size() && j < c.sales_price.size(); ++j)
      Say(price_value[j].get(), "$" + std::to_string(c.sales_price[j]) + "?");
    for (auto& t : bought_test_panle) Say(t.get(), "(BOUGHT:" + std::to_string(c.buy_price) + ")");
  }
  for (size_t i = 0; i < offerNo.size(); ++i) Say(offerNo[i].get(), "OFFER 1/3");
  dirty_ = true;
  setValues();
  // Vehicle 0 belongs to the player from the start, so it is marked as traded and can't be bought.
  // CanSell makes the exception that still lets it be sold on the first visit.
  if (!traded_[0]) {
    traded_[0] = true;
    progress::MarkTraded(0);
  }

  // Garage steps.
  if (Previous_Garage)
    if (Button* b = Previous_Garage->GetComponent<Button>())
      b->interactable = visit::Wash().ShownGarage().value_or(0) > 0 || garage2_ > 0;
  NextGragePrice = garage::NextGaragePrice(garage2_);
  Say(NextGragePrice_textOff.get(), "$" + std::to_string(NextGragePrice));
  Say(NextGragePrice_textOOn.get(), "$" + std::to_string(NextGragePrice));
  visit::Wash().ShowGarage(garage2_);
  SlideGaragesTo(garage2_, 0);
  // This redraws the marks as well, so vehicle 0, marked as traded just above, gets its stamp now.
  ActiveCars();
  SetwatchVedioIcon();
  // Unlock_Garage can open the "completed" panel, which has to wait while a paid vehicle is still
  // on stage. The unlock buttons are refreshed in both cases.
  if (isPerchesed_ == 0) Unlock_Garage();
  RefreshUnlockButtons();
  SetGrage();
}

void Cars_controler_scritp::OnDestroy() {
  if (ins == this) ins = nullptr;
  // The watch has to end with the controller. A zero storeWatch_ lets FollowStore subscribe again.
  progress::Unwatch(storeWatch_);
  storeWatch_ = 0;
}

void Cars_controler_scritp::Update() {
  TimeControlFunction();
  setValues();
  // Texts are rebuilt only when the number differs from the one last shown, not on every frame.
  if (GameManager::_TotalEarnCoin != shownMoney_) {
    shownMoney_ = GameManager::_TotalEarnCoin;
    Say(offerValueShow.get(), std::to_string(shownMoney_));
    // While counting_money_ is set this text is left alone. shownMoney_ has already moved on, so
    // it is not caught up here later: whatever sets the flag must leave the final number in place
    // itself.
    if (!counting_money_) Say(TotalCoins.get(), std::to_string(shownMoney_));
  }
  if (NextGragePrice != shownPrice_) {
    shownPrice_ = NextGragePrice;
    Say(totalVedioIconCOins.get(), "$" + std::to_string(NextGragePrice));
  }
}

// ---------------------------------------------------------------- marks

void Cars_controler_scritp::MarkVehicle(int k) {
  // k must lie below both kVehicles and the size of CarControl; setValues keeps to that. Mark 2
  // turns the sale's dollar sign red, mark 1 turns it green, and any other mark leaves it alone.
  Cars_control& c = CarControl[k];
  if (revenu_[k] == 2) {
    if (c.Profit_loss_text) c.Profit_loss_text->color = redIcon;
    if (c.DollerStatus) {
      c.DollerStatus->color = redIcon;
      c.DollerStatus->gameObject()->SetActive(true);
    }
  } else if (revenu_[k] == 1 && c.DollerStatus) {
    c.DollerStatus->color = Grean_icon;
    c.DollerStatus->gameObject()->SetActive(true);
  }
  // Red when the price is out of reach: at a price of 500, 499 coins show red and 500 show green.
  if (c.DollerIcon) c.DollerIcon->color = money_ < c.buy_price ? redIcon : Grean_icon;
  // A traded vehicle shows its sale word and amount here. Vehicle 0 with mark 0 was handed over
  // and not yet sold, so it has no result to show and takes the branch below; once sold, its mark
  // brings it here.
  if (traded_[k] && (k != 0 || revenu_[k] != 0)) {
    if (auto* img = c.carImage ? c.carImage->GetComponent<Image>() : nullptr) img->color = c.perchesed_image;
    if (Button* b = BuyButton(c)) b->interactable = false;
    Say(c.Profit_loss_text.get(), saleWord_[k]);
    Say(c.reuslt.get(), saleAmount_[k]);
    if (c.Profit_loss_text) c.Profit_loss_text->gameObject()->SetActive(true);
    if (c.reuslt) c.reuslt->gameObject()->SetActive(true);
    if (c.buy_text) c.buy_text->gameObject()->SetActive(false);
    if (c.DollerIcon) c.DollerIcon->gameObject()->SetActive(false);
    Show(c.soldStamp.get(), true);
  } else if (traded_[k]) {
    // The first visit's vehicle: the garage's own, never for sale.
    if (Button* b = BuyButton(c)) b->interactable = false;
    if (c.buy_text) c.buy_text->gameObject()->SetActive(false);
    if (c.DollerIcon) c.DollerIcon->gameObject()->SetActive(false);
    Show(c.soldStamp.get(), true);
  }
}

void Cars_controler_scritp::setValues() {
  // Nothing changes between trades: the marks are redrawn only after money or a trade moved.
  if (!dirty_) return;
  dirty_ = false;
  for (int k = 0; k < kVehicles && k < static_cast<int>(CarControl.size()); ++k) MarkVehicle(k);
}

void Cars_controler_scritp::ActiveCars() {
  // With garage2_ at 2, three garages are open and the first 3 * kPerGarage vehicles can be
  // bought, capped at kVehicles.
  const int open = std::min(kVehicles, kPerGarage * (garage2_ + 1));
  for (int k = 0; k < static_cast<int>(CarControl.size()); ++k) {
    Cars_control& c = CarControl[k];
    auto* img = c.carImage ? c.carImage->GetComponent<Image>() : nullptr;
    if (k < open) {
      if (Button* b = BuyButton(c)) b->interactable = true;
      if (img) img->color = c.ActiveSprites;
    }
    if (traded_[k] && img) img->color = c.perchesed_image;
  }
  // The loop has also freed the buttons of traded vehicles in open garages. Raising dirty_ forces
  // a redraw that locks them again, even if no money has moved.
  dirty_ = true;
  setValues();
}

void Cars_controler_scritp::SetGrage() {
  // Clamped before the division, so a stored -3 counts as vehicle 0 and gives garage 0.
  garageNo = std::clamp(Keys::car_no.Get(), 0, kVehicles - 1) / kPerGarage;
  if (garage_bg && garageNo < static_cast<int>(garage_bg_sprites.size())) garage_bg->color = garage_bg_sprites[garageNo];
}

void Cars_controler_scritp::SetwatchVedioIcon() {
  const int first = kPerGarage * garage2_;
  // Only the first vehicle of the highest open garage is handled here. Once it is traded its icon
  // is left as it stands.
  if (first >= static_cast<int>(CarControl.size()) || traded_[first]) return;
  Show(CarControl[first].vedioIcon.get(), money_ < CarControl[first].buy_price && VideoOn());
}

// Tells whether the player has no way on: no untraded vehicle in an open garage is affordable, the
// next garage can't be opened and no video is available. Having every vehicle traded counts as
// stuck too, whatever the balance.
bool Cars_controler_scritp::IsStuck() const {
  const int open = std::min(kVehicles, kPerGarage * (garage2_ + 1));
  bool affordable = false, allTraded = true;
  for (int k = 0; k < kVehicles; ++k) {
    if (traded_[k]) continue;
    allTraded = false;
    // Vehicles in closed garages still clear allTraded, but they never count as affordable.
    if (k < open && k < static_cast<int>(CarControl.size()) && CarControl[k].buy_price <= money_) affordable = true;
  }
  if (allTraded) return true;
  const bool canUnlock = trade::CanOpenNextGarage(garage2_, money_);
  return !affordable && !canUnlock && !VideoOn();
}

void Cars_controler_scritp::Unlock_Garage() {
  const int g = garage2_;
  bool untraded = false;
  for (int k = kPerGarage * g; k < kPerGarage * (g + 1) && k < static_cast<int>(CarControl.size()); ++k) {
    Cars_control& c = CarControl[k];
    if (!traded_[k]) {
      garage_value[g] = true;
      untraded = true;
    }
    // Whole numbers: short by less than 40 coins.
    if (trade::NearlyAffordable(money_, c.buy_price)) {
      // At a price of 500, 465 coins are 35 short and bring up the video icon, while 460 are 40
      // short and do not.
      if (traded_[k]) Show(c.vedioIcon.get(), false);
      else if (money_ < c.buy_price) Show(c.vedioIcon.get(), VideoOn());
    }
  }
  const bool last = g >= kLastGarage;
  // One untraded vehicle is enough to keep the garage unfinished. Example for the video button: if
  // the next garage costs 1000, it appears from 800 coins on.
  if (untraded) {
    // The video unlock once 80 % of the next garage's price is there, in whole numbers.
    Show(WatchVedioBtn.get(), !last && VideoOn() && trade::NearNextGarage(g, money_));
  } else {
    Nextpanle();
  }
  // Has to follow the block above: once the full price is there, the paid button replaces the
  // video button that may just have been shown.
  if (trade::CanOpenNextGarage(g, money_)) {
    Show(NextGarageUnlock_Unactive.get(), false);
    Show(WatchVedioBtn.get(), false);
    Show(NextGrageUnlock_btn.get(), true);
  }
  SetwatchVedioIcon();
  RefreshUnlockButtons();
  // The free wash is the way out for a player who is stuck and has no paid vehicle waiting.
  Show(btnFreeWash.get(), isPerchesed_ == 0 && IsStuck());
}

void Cars_controler_scritp::RefreshUnlockButtons() {
  // The unlock buttons belong to the panel of the highest open garage, and there is
  // nothing to buy past the last one.
  const std::optional<int> shown = visit::Wash().ShownGarage();
  // Without a shown garage, the highest open one is taken to be in view.
  const bool here = !shown || *shown == garage2_;
  if (garage2_ >= kLastGarage || !here) {
    Show(NextGrageUnlock_btn.get(), false);
    Show(NextGarageUnlock_Unactive.get(), false);
    if (garage2_ >= kLastGarage || !here) Show(WatchVedioBtn.get(), false);
    return;
  }
  const bool can = trade::CanOpenNextGarage(garage2_, money_);
  // Exactly one of the two is shown. The video button keeps the state that Unlock_Garage gave it.
  Show(NextGrageUnlock_btn.get(), can);
  Show(NextGarageUnlock_Unactive.get(), !can);
}

void Cars_controler_scritp::GaragePaged(int shown, bool forward) {
  auto interactable = [](GameObject* g, bool on) {
    if (g)
      if (auto* b = g->GetComponent<Button>()) b->interactable = on;
  };
  // The strip's panels run from 0 to 9: the garages, then the two "more soon" ones.
  if (forward && shown == 9) interactable(next_Garage.get(), false);
  if (!forward && shown == 0) interactable(Previous_Garage.get(), false);
  const bool here = shown == Garage() && Garage() < kLastGarage;
  Show(NextGarageUnlock_Unactive.get(), here && Money() < NextGragePrice);
  Show(NextGrageUnlock_btn.get(), here && Money() >= NextGragePrice);
  if (!here) Show(WatchVedioBtn.get(), false);
  // A step in one direction means there is a panel to go back to: paging forward from 0 to 1 frees
  // the previous button again.
  interactable(forward ? Previous_Garage.get() : next_Garage.get(), true);
}

void Cars_controler_scritp::Nextpanle() {
  Show(NewGragepanle.get(), true);
  // garage2_ counts from 0, so the first garage reads as 1.
  Say(_GarageNumber.get(), "You have completed Garage  " + std::to_string(garage2_ + 1));
  const bool last = garage2_ >= kLastGarage;
  Show(WatchVedioBtn.get(), !last && !trade::CanOpenNextGarage(garage2_, money_) && VideoOn());
  Show(NextGrageUnlock_btn.get(), trade::CanOpenNextGarage(garage2_, money_));
}

void Cars_controler_scritp::SetPriceZero() { Nextpanle(); }

void Cars_controler_scritp::SlideGaragesTo(int g, float seconds) {
  // The panels are the salon's to page; without a salon they stay where they are.
  if (!visit::Wash().ShownGarage()) return;
  for (int i = 0; i < static_cast<int>(garagePanels.size()); ++i)
    if (GameObject* p = garagePanels[i].get()) {
      // With g at 2, panels 0 and 1 go to -1000, panel 2 to 0 and the later ones to 1000.
      const Vec3 at{i < g ? -1000.f : (i == g ? 0.f : 1000.f), 0, 0};
      // When the scene opens the panels are simply put in place.
      if (seconds <= 0) p->transform()->SetLocalPosition(at);
      else DOLocalMove(p->transform(), at, seconds);
    }
}

void Cars_controler_scritp::Next_Garage() {
  setValues();
  Unlock_Garage();
  if (!trade::CanOpenNextGarage(garage2_, money_)) {
    PlayOne(ErrorSound.get());
    return;
  }
  Show(NextGrageUnlock_btn.get(), false);
  Show(NextGarageUnlock_Unactive.get(), true);
  // money_ and garage2_ are not set here. They change through the FollowStore watch, and the lines
  // below depend on ReadStore having run by the time this call returns.
  progress::BuyNextGarage(NextGragePrice);
  // The shown amount follows at once, so the price paid is not left over as a difference to count.
  SetLastSaved(money_);
  GameManager::_TotalEarnCoin = money_;
  Say(TotalCoins.get(), std::to_string(money_));
  ShowNextGarage();
  PlayOne(CashSound.get());
  Burst(Coins.get());
  Log::Info("garage " + std::to_string(garage2_ + 1) + " opened, money " + std::to_string(money_));
  // Runs again because the buttons now depend on the new garage and on the price of the one after
  // it.
  Unlock_Garage();
}

// The next garage is open (paid or by a video): its panel slides in with its vehicles and
// the price of the one after it.
void Cars_controler_scritp::ShowNextGarage() {
  visit::Wash().ShowGarage(garage2_);
  SlideGaragesTo(garage2_, 0.5f);
  ActiveCars();
  // Worked out only after garage2_ has moved on; GaragePaged and the next purchase use this value.
  NextGragePrice = garage::NextGaragePrice(garage2_);
  Say(NextGragePrice_textOff.get(), "$" + std::to_string(NextGragePrice));
  Say(NextGragePrice_textOOn.get(), "$" + std::to_string(NextGragePrice));
  if (Previous_Garage) {
    Previous_Garage->SetActive(true);
    if (Button* b = Previous_Garage->GetComponent<Button>()) b->interactable = true;
  }
  Show(next_Garage.get(), true);
  Show(NewGragepanle.get(), false);
}

// The same steps as Next_Garage without taking coins. Past the last garage it does nothing.
void Cars_controler_scritp::OpenGarageOnReward() {
  if (garage2_ >= kLastGarage) return;
  Show(NextGrageUnlock_btn.get(), false);
  Show(WatchVedioBtn.get(), false);
  Show(NextGarageUnlock_Unactive.get(), true);
  progress::OpenNextGarage();
  ShowNextGarage();
  Unlock_Garage();
  SetwatchVedioIcon();
}

// ---------------------------------------------------------------- small helpers

void Cars_controler_scritp::PlayOne(AudioSource* s) {
  // Silent without a source or with sound switched off, so callers need not check either.
  if (s && SoundManager::soundOn == 1) s->Play();
}

void Cars_controler_scritp::Burst(ParticleSystem* p) {
  if (p) p->Play();
}

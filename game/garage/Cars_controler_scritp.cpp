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
#include "game/shell/GameManager.h"
#include "game/shell/Keys.h"
#include "game/shell/LevelTransition.h"
#include "game/shell/SoundManager.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"

using namespace engine;
using garage::kVehicles;
using garage::kPerGarage;

Cars_controler_scritp* Cars_controler_scritp::ins = nullptr;
int Cars_controler_scritp::Ravenu = 0;
int Cars_controler_scritp::temp_carNo = 0;

BW_STATIC_RESET(Cars_controler_scritp) {
  Cars_controler_scritp::ins = nullptr;
  Cars_controler_scritp::Ravenu = 0;
  Cars_controler_scritp::temp_carNo = 0;
}

namespace {
// A stored balance past this is a damaged file, not savings.
constexpr int kMaxCoins = progress::kMostGarageCoins;
constexpr int kLastGarage = garage::kGarages - 1;
constexpr int kNearlyAffordable = 40;

void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
void Say(Text* t, const std::string& s) {
  if (t && t->text != s) t->text = s;
}
Button* BuyButton(const Cars_control& c) {
  if (!c.carImage || !c.carImage->parent()) return nullptr;
  return c.carImage->parent()->GetComponent<Button>();
}
bool VideoOn() { return WatchRewardedVideoAd_Ume::VideoAvailable(); }
}  // namespace

Cars_controler_scritp::Cars_controler_scritp() {
  RegisterMethod("Show_DoubleCoins", &Cars_controler_scritp::Show_DoubleCoins);
  RegisterMethod("Show_NoThanks", &Cars_controler_scritp::Show_NoThanks);
  RegisterMethod("OpenNewCarSelecion", &Cars_controler_scritp::OpenNewCarSelecion);
  RegisterMethod("OpenCarSelectionPanle", &Cars_controler_scritp::OpenCarSelectionPanle);
  RegisterMethod("ShowStarPanle", &Cars_controler_scritp::ShowStarPanle);
  RegisterCoroutine("coinsAnim", &Cars_controler_scritp::MoneyCountUp);
  RegisterCoroutine("profitAnim", &Cars_controler_scritp::ProfitCountUp);
}

// ---------------------------------------------------------------- stored state

void Cars_controler_scritp::LoadState() {
  // Everything read here is kept in memory; a value of the wrong type reads as absent,
  // one out of range is clamped, and nothing read can mint coins.
  int m = Keys::TotalEarnCoins.Get();
  money_ = progress::GarageCoins();
  if (money_ != m) progress::SetGarageCoins(money_);
  // Without a stored start the money simply shows; it never counts up from nothing.
  lastSaved_ = Keys::lastSavedValue.Has() ? std::clamp(Keys::lastSavedValue.Get(), 0, money_) : money_;
  int g = Keys::garage2.Get();
  garage2_ = std::clamp(g, 0, kLastGarage);
  if (g != garage2_) Keys::garage2.Set(garage2_);
  // Outside the garage the salon stages the first vehicle; the trade follows it.
  carNo_ = Keys::car_no.Get();
  if (carNo_ < 0 || carNo_ >= kVehicles) carNo_ = 0;
  isPerchesed_ = Keys::isPerchesed.Get() == 1 ? 1 : 0;
  firstVisit_ = Keys::firstTimeEnter.Get() == 0;
  timerRun_ = Keys::TimerRun.Get() == 1 ? 1 : 0;
  for (int k = 0; k < kVehicles; ++k) {
    traded_[k] = Keys::Car(k).Get() == 1;
    int r = Keys::Revenu(k).Get();
    revenu_[k] = (r == 1 || r == 2) ? r : 0;
    saleWord_[k] = Keys::carnosale(k).Get();
    saleAmount_[k] = Keys::carnosale_result(k).Get();
    if (saleWord_[k] != "PROFIT:" && saleWord_[k] != "LOSS:") saleWord_[k].clear();
    if (saleAmount_[k].size() > 12) saleAmount_[k].clear();
  }
  GameManager::_TotalEarnCoin = money_;
}

void Cars_controler_scritp::SetMoney(int v) {
  v = std::clamp(v, 0, kMaxCoins);
  if (v == money_) return;
  money_ = v;
  progress::SetGarageCoins(v);
  dirty_ = true;
}

void Cars_controler_scritp::AddMoney(int delta) { SetMoney(Keys::SaturatingAdd(money_, delta)); }

void Cars_controler_scritp::SetLastSaved(int v) {
  v = std::clamp(v, 0, kMaxCoins);
  if (v == lastSaved_ && Keys::lastSavedValue.Has()) return;
  lastSaved_ = v;
  Keys::lastSavedValue.Set(v);
}

void Cars_controler_scritp::SetGarage(int g) {
  g = std::clamp(g, 0, kLastGarage);
  if (g == garage2_) return;
  garage2_ = g;
  Keys::garage2.Set(g);
  dirty_ = true;
}

void Cars_controler_scritp::SetTimerRun(int v) {
  timerRun_ = v;
  Keys::TimerRun.Set(v);
  if (v == 0 && counting_) {
    counting_ = false;
    Keys::oldtimeset.Set(0);
  }
}

bool Cars_controler_scritp::CanSell() const {
  if (isPerchesed_ != 1 || sold_) return false;
  // Vehicle 0 is the free vehicle of the very first visit: it is marked as the garage's
  // own from the start, and sold once on that first visit.
  return !traded_[carNo_] || (carNo_ == 0 && firstVisit_);
}

int Cars_controler_scritp::WaitingPurchase() {
  const int k = Keys::boughtWaiting.Get();
  if (k < 0 || k >= kVehicles || Keys::isPerchesed.Get() != 1 || Keys::Car(k).Get() == 1) return -1;
  return k;
}

// ---------------------------------------------------------------- start

void Cars_controler_scritp::Start() {
  if (!ins) ins = this;
  LoadState();
  const double now = WallClock::Now();
  // The gift countdown runs on the wall clock across visits.
  if (Keys::oldtimeset.Get() == 1 && timerRun_ == 0) {
    auto stored = giftclock::Decode(Keys::StartTime.Get());
    double start = giftclock::StartFrom(stored, now);
    if (!stored || start != *stored) {
      StartCountdown(now);
    } else {
      countdownStart_ = start;
      counting_ = true;
      storedMarks_ = 0;
      for (int k = 1; k <= 4 && Keys::TimeMark(k).Get() == 1; ++k) storedMarks_ = k;
      lastElapsed_ = std::max(0.0, now - start);
    }
  } else if (!Keys::StartTime.Has()) {
    Keys::StartTime.Set(giftclock::Encode(now));
  }
  count_revenu = 0;
  Keys::isPerchesed.SetIfAbsent(1);
  Keys::garageBtn.SetIfAbsent(0);

  // Three of the five buyers come; the grumpy one only from the fifth garage on.
  std::vector<Ref<GameObject>> panels = AllOfferPanles;
  std::vector<int> who;
  for (int i = 0; i < static_cast<int>(panels.size()); ++i) who.push_back(i);
  auto drop = [&](int at) {
    if (at < 0 || at >= static_cast<int>(panels.size())) return;
    Show(panels[at].get(), false);
    panels.erase(panels.begin() + at);
    who.erase(who.begin() + at);
  };
  if (panels.size() >= 3) {
    if (garage2_ < 4) {
      drop(0);
      drop(Random::Range(1, static_cast<int>(panels.size())));
    } else {
      drop(Random::Range(0, static_cast<int>(panels.size())));
      drop(Random::Range(0, static_cast<int>(panels.size())));
    }
  }
  AllOfferPanles = panels;
  offerPanelBuyer = who;
  // The buyers who came, in the order they step up.
  for (size_t i = 0; i < AllOfferPanles.size(); ++i)
    if (AllOfferPanles[i]) AllOfferPanles[i]->name = "OfferPanel" + std::to_string(i + 1);

  for (int i = 0; i < garage::kOffers; ++i) {
    caracter[i] = Random::Range(0, garage::kFaces);
    for (int f = 0; f < static_cast<int>(expresions[i].size()); ++f) Show(expresions[i][f].get(), f == caracter[i]);
  }
  for (Cars_control& c : CarControl) {
    if (Button* b = BuyButton(c)) b->interactable = false;
    Say(c.buy_text.get(), "$" + std::to_string(c.buy_price));
  }
  if (carNo_ < static_cast<int>(CarControl.size())) {
    const Cars_control& c = CarControl[carNo_];
    Say(SpacailOfferText.get(), "$" + std::to_string(c.sales_price[5]) + " ?");
    Say(SpecialOffer_bought_text.get(), "(Bought:" + std::to_string(c.buy_price) + ")");
    for (size_t j = 0; j < price_value.size() && j < c.sales_price.size(); ++j)
      Say(price_value[j].get(), "$" + std::to_string(c.sales_price[j]) + "?");
    for (auto& t : bought_test_panle) Say(t.get(), "(BOUGHT:" + std::to_string(c.buy_price) + ")");
  }
  for (size_t i = 0; i < offerNo.size(); ++i) Say(offerNo[i].get(), "OFFER 1/3");
  dirty_ = true;
  setValues();
  if (!traded_[0]) {
    traded_[0] = true;
    Keys::Car(0).Set(1);
  }

  // Garage steps.
  if (Previous_Garage)
    if (Button* b = Previous_Garage->GetComponent<Button>())
      b->interactable = (Gameplay::Instance && Gameplay::Instance->count > 0) || garage2_ > 0;
  NextGragePrice = garage::NextGaragePrice(garage2_);
  Say(NextGragePrice_textOff.get(), "$" + std::to_string(NextGragePrice));
  Say(NextGragePrice_textOOn.get(), "$" + std::to_string(NextGragePrice));
  if (Gameplay::Instance) Gameplay::Instance->count = garage2_;
  SlideGaragesTo(garage2_, 0);
  ActiveCars();
  SetwatchVedioIcon();
  if (isPerchesed_ == 0) Unlock_Garage();
  RefreshUnlockButtons();
  SetGrage();
}

void Cars_controler_scritp::OnDestroy() {
  if (ins == this) ins = nullptr;
}

void Cars_controler_scritp::Update() {
  TimeControlFunction();
  setValues();
  if (GameManager::_TotalEarnCoin != shownMoney_) {
    shownMoney_ = GameManager::_TotalEarnCoin;
    Say(offerValueShow.get(), std::to_string(shownMoney_));
    if (!counting_money_) Say(TotalCoins.get(), std::to_string(shownMoney_));
  }
  if (NextGragePrice != shownPrice_) {
    shownPrice_ = NextGragePrice;
    Say(totalVedioIconCOins.get(), "$" + std::to_string(NextGragePrice));
  }
}

// ---------------------------------------------------------------- marks

void Cars_controler_scritp::MarkVehicle(int k) {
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
  if (c.DollerIcon) c.DollerIcon->color = money_ < c.buy_price ? redIcon : Grean_icon;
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
  dirty_ = true;
  setValues();
}

void Cars_controler_scritp::SetGrage() {
  garageNo = std::clamp(Keys::car_no.Get(), 0, kVehicles - 1) / kPerGarage;
  if (garage_bg && garageNo < static_cast<int>(garage_bg_sprites.size())) garage_bg->color = garage_bg_sprites[garageNo];
}

void Cars_controler_scritp::SetwatchVedioIcon() {
  const int first = kPerGarage * garage2_;
  if (first >= static_cast<int>(CarControl.size()) || traded_[first]) return;
  Show(CarControl[first].vedioIcon.get(), money_ < CarControl[first].buy_price && VideoOn());
}

bool Cars_controler_scritp::IsStuck() const {
  const int open = std::min(kVehicles, kPerGarage * (garage2_ + 1));
  bool affordable = false, allTraded = true;
  for (int k = 0; k < kVehicles; ++k) {
    if (traded_[k]) continue;
    allTraded = false;
    if (k < open && k < static_cast<int>(CarControl.size()) && CarControl[k].buy_price <= money_) affordable = true;
  }
  if (allTraded) return true;
  const bool canUnlock = garage2_ < kLastGarage && money_ >= NextGragePrice;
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
    if (c.buy_price - money_ < kNearlyAffordable) {
      if (traded_[k]) Show(c.vedioIcon.get(), false);
      else if (money_ < c.buy_price) Show(c.vedioIcon.get(), VideoOn());
    }
  }
  const bool last = g >= kLastGarage;
  if (untraded) {
    // The video unlock once 80 % of the next garage's price is there, in whole numbers.
    Show(WatchVedioBtn.get(), !last && VideoOn() &&
                                  static_cast<long long>(money_) * 100 >= 80LL * NextGragePrice);
  } else {
    Nextpanle();
  }
  if (!last && money_ >= NextGragePrice) {
    Show(NextGarageUnlock_Unactive.get(), false);
    Show(WatchVedioBtn.get(), false);
    Show(NextGrageUnlock_btn.get(), true);
  }
  SetwatchVedioIcon();
  RefreshUnlockButtons();
  Show(btnFreeWash.get(), isPerchesed_ == 0 && IsStuck());
}

void Cars_controler_scritp::RefreshUnlockButtons() {
  // The unlock buttons belong to the panel of the highest open garage, and there is
  // nothing to buy past the last one.
  const bool here = !Gameplay::Instance || Gameplay::Instance->count == garage2_;
  if (garage2_ >= kLastGarage || !here) {
    Show(NextGrageUnlock_btn.get(), false);
    Show(NextGarageUnlock_Unactive.get(), false);
    if (garage2_ >= kLastGarage || !here) Show(WatchVedioBtn.get(), false);
    return;
  }
  const bool can = money_ >= NextGragePrice;
  Show(NextGrageUnlock_btn.get(), can);
  Show(NextGarageUnlock_Unactive.get(), !can);
}

void Cars_controler_scritp::Nextpanle() {
  Show(NewGragepanle.get(), true);
  Say(_GarageNumber.get(), "You have completed Garage  " + std::to_string(garage2_ + 1));
  const bool last = garage2_ >= kLastGarage;
  Show(WatchVedioBtn.get(), !last && money_ < NextGragePrice && VideoOn());
  Show(NextGrageUnlock_btn.get(), !last && money_ >= NextGragePrice);
}

void Cars_controler_scritp::SetPriceZero() { Nextpanle(); }

void Cars_controler_scritp::SlideGaragesTo(int g, float seconds) {
  Gameplay* gp = Gameplay::Instance;
  if (!gp) return;
  for (int i = 0; i < static_cast<int>(gp->garage_panles.size()); ++i)
    if (GameObject* p = gp->garage_panles[i].get()) {
      const Vec3 at{i < g ? -1000.f : (i == g ? 0.f : 1000.f), 0, 0};
      // When the scene opens the panels are simply put in place.
      if (seconds <= 0) p->transform()->SetLocalPosition(at);
      else DOLocalMove(p->transform(), at, seconds);
    }
}

void Cars_controler_scritp::Next_Garage() {
  setValues();
  Unlock_Garage();
  if (garage2_ >= kLastGarage || money_ < NextGragePrice) {
    PlayOne(ErrorSound.get());
    return;
  }
  Show(NextGrageUnlock_btn.get(), false);
  Show(NextGarageUnlock_Unactive.get(), true);
  AddMoney(-NextGragePrice);
  SetLastSaved(money_);
  GameManager::_TotalEarnCoin = money_;
  Say(TotalCoins.get(), std::to_string(money_));
  OpenNextGarage();
  PlayOne(CashSound.get());
  Burst(Coins.get());
  Log::Info("garage " + std::to_string(garage2_ + 1) + " opened, money " + std::to_string(money_));
  Unlock_Garage();
}

// The next garage opens (paid or by a video): its panel slides in with its vehicles and
// the price of the one after it.
void Cars_controler_scritp::OpenNextGarage() {
  SetGarage(garage2_ + 1);
  if (Gameplay::Instance) Gameplay::Instance->count = garage2_;
  SlideGaragesTo(garage2_, 0.5f);
  ActiveCars();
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

void Cars_controler_scritp::OpenGarageOnReward() {
  if (garage2_ >= kLastGarage) return;
  Show(NextGrageUnlock_btn.get(), false);
  Show(WatchVedioBtn.get(), false);
  Show(NextGarageUnlock_Unactive.get(), true);
  OpenNextGarage();
  Unlock_Garage();
  SetwatchVedioIcon();
}

// ---------------------------------------------------------------- buying

void Cars_controler_scritp::Select_car(int car_no) {
  temp_carNo = car_no;
  if (car_no < 0 || car_no >= static_cast<int>(CarControl.size())) return;
  Cars_control& c = CarControl[car_no];
  // A traded vehicle, a closed garage, a second purchase while one waits: refused, and
  // nothing is paid.
  if (traded_[car_no] || car_no / kPerGarage > garage2_ || isPerchesed_ == 1 || purchased_) {
    PlayOne(ErrorSound.get());
    return;
  }
  if (money_ < c.buy_price) {
    if (prince_hint) {
      DOKill(prince_hint->transform());
      prince_hint->transform()->SetLocalScale({1, 1, 1});
      DOPunchScale(prince_hint->transform(), {0.3f, 0.3f, 0}, 0.5f);
    }
    if (c.buy_text) DOPunchScale(c.buy_text->transform(), {0.35f, 0.35f, 0}, 0.5f);
    PlayOne(ErrorSound.get());
    if (VideoOn()) {
      rewardBtnNo = car_no;
      Show(watchVedioPanle.get(), true);
    }
    return;
  }
  purchased_ = true;
  AddMoney(-c.buy_price);
  carNo_ = car_no;
  Keys::car_no.Set(car_no);
  Keys::boughtWaiting.Set(car_no);
  SetLastSaved(money_);
  MoveVehicle::SelectedCar = car_no;
  isPerchesed_ = 1;
  Keys::isPerchesed.Set(1);
  PlayOne(CashSound.get());
  Log::Info("bought vehicle " + std::to_string(car_no) + " for " + std::to_string(c.buy_price) + ", money " +
            std::to_string(money_));
  StopCoroutine("coinsAnim");
  StartCoroutine("coinsAnim");
  Show(GifloadingPanle.get(), true);
  StartCoroutine(ReloadAfterPurchase());
}

void Cars_controler_scritp::BuyCar_OnReward(int carno) { rewardBtnNo = carno; }

Routine Cars_controler_scritp::ReloadAfterPurchase() {
  // The loading card shows while the curtain closes; the scene opens again and the new
  // vehicle rolls in.
  co_await WaitForSeconds(1.2f);
  if (LevelTransition* lt = LevelTransition::Instance()) lt->HideScene("Gameplay");
  else SceneManager::LoadScene("Gameplay");
}

void Cars_controler_scritp::FreeWash() {
  if (isPerchesed_ == 1 || purchased_ || !IsStuck()) return;
  purchased_ = true;
  isPerchesed_ = 1;
  Keys::isPerchesed.Set(1);
  MoveVehicle::SelectedCar = carNo_;
  Log::Info("free wash of vehicle " + std::to_string(carNo_));
  Show(GifloadingPanle.get(), true);
  StartCoroutine(ReloadAfterPurchase());
}

// ---------------------------------------------------------------- offers

void Cars_controler_scritp::OfferOpened() {
  if (CanSell()) return;
  // Nothing to sell (a free wash): the buyers stay away and the way on shows at once.
  for (auto& p : AllOfferPanles) Show(p.get(), false);
  Show(Continue.get(), true);
}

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
  for (size_t i = 0; i < AllOfferPanles.size() && i < 3; ++i)
    if (AllOfferPanles[i]) DOLocalMove(AllOfferPanles[i]->transform(), {-1000, 0, 0}, 0.5f);
  Burst(offerParticle.get());
}

void Cars_controler_scritp::Sale_car(int car_sale) {
  // One sale per visit: a second tap, or a tap on another buyer, changes nothing.
  if (!CanSell() || car_sale < 0 || car_sale >= garage::kOffers || carNo_ >= static_cast<int>(CarControl.size())) return;
  sold_ = true;
  const int k = carNo_;
  const Cars_control& c = CarControl[k];
  const int P = c.sales_price[car_sale], B = c.buy_price;
  isPerchesed_ = 0;
  Keys::isPerchesed.Set(0);
  Keys::boughtWaiting.Delete();
  Keys::firstTimeEnter.Set(1);
  nosalecar = car_sale;
  traded_[k] = true;
  Keys::Car(k).Set(1);
  Ravenu = P - B;
  doubleRevenu = Ravenu;
  loss_ = P < B;
  if (loss_) {
    saleWord_[k] = "LOSS:";
    saleAmount_[k] = std::to_string(B - P);
    revenu_[k] = 2;
  } else {
    saleWord_[k] = "PROFIT:";
    saleAmount_[k] = std::to_string(P - B);
    revenu_[k] = 1;
  }
  Keys::Revenu(k).Set(revenu_[k]);
  Keys::carnosale(k).Set(saleWord_[k]);
  Keys::carnosale_result(k).Set(saleAmount_[k]);
  AddMoney(P);
  Log::Info("sold vehicle " + std::to_string(k) + " for " + std::to_string(P) + ": " + saleWord_[k] + " " +
            saleAmount_[k] + ", money " + std::to_string(money_));
  StopCoroutine("coinsAnim");
  StartCoroutine("coinsAnim");
  if (Gameplay::Instance && Gameplay::Instance->total_coins)
    Gameplay::Instance->total_coins->text = std::to_string(money_);
  for (int i = 0; i < garage::kOffers; ++i) {
    auto& faces = expresions[i];
    if (caracter[i] < static_cast<int>(faces.size()) && faces[caracter[i]])
      if (GameObject* react = faces[caracter[i]]->GetChild(0))
        if (auto* img = react->GetComponent<Image>()) img->SetEnabled(true);
  }
  for (size_t i = 0; i < buy.size(); ++i) {
    if (loss_ && i < pofit_loss_text_forpanle.size() && pofit_loss_text_forpanle[i]) {
      pofit_loss_text_forpanle[i]->text = " LOSS:  $ " + std::to_string(B - P);
      pofit_loss_text_forpanle[i]->color = redIcon;
    }
    Say(buy[i].get(), "BUY: " + std::to_string(B));
    if (i < sell.size()) Say(sell[i].get(), "SELL: " + std::to_string(P));
  }
  for (auto& t : pofit_loss_text_forpanle)
    if (t) t->gameObject()->SetActive(true);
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
  if (Gameplay::Instance) Gameplay::Instance->StartCoroutine("GoToTestCar");
  if (MoveVehicle::instance) MoveVehicle::instance->CheckedLastLock();
}

void Cars_controler_scritp::Show_DoubleCoins() {
  if (!doubled_) Show(DoubleCoinsBtn.get(), true);
  Invoke("Show_NoThanks", 3);
}

void Cars_controler_scritp::Show_NoThanks() {
  if (!doubled_ && !leaving_) Show(NoThanksBtn.get(), true);
}

void Cars_controler_scritp::NoThanks_reward() {
  if (!sold_ || doubled_ || loss_ || leaving_) return;
  doubled_ = true;
  Log::Info("yeah");
  AddMoney(doubleRevenu);
  Show(DoubleCoinsBtn.get(), false);
  Show(NoThanksBtn.get(), false);
  CancelInvoke("Show_NoThanks");
  StopCoroutine("profitAnim");
  StartCoroutine(DoubledCountUp());
  StopCoroutine("coinsAnim");
  StartCoroutine("coinsAnim");
  Unlock_Garage();
  StartCoroutine(ContinueStep());
}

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
  if (!leaving_) Show(Continue.get(), true);
}

Routine Cars_controler_scritp::MoneyCountUp() {
  counting_money_ = true;
  GameManager::_TotalEarnCoin = std::min(lastSaved_, money_);
  int steps = 0;
  while (GameManager::_TotalEarnCoin < money_) {
    GameManager::_TotalEarnCoin = std::min(money_, GameManager::_TotalEarnCoin + 5);
    if (++steps % 4 == 1) PlayOne(CoinSound.get());
    Say(TotalCoins.get(), std::to_string(GameManager::_TotalEarnCoin));
    co_await WaitForSeconds(0.001f);
  }
  GameManager::_TotalEarnCoin = money_;
  Say(TotalCoins.get(), std::to_string(money_));
  SetLastSaved(money_);
  counting_money_ = false;
}

int Cars_controler_scritp::Shown() const { return GameManager::_TotalEarnCoin; }

void Cars_controler_scritp::CoinSound_func() { PlayOne(CoinSound.get()); }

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
  if (Gameplay* gp = Gameplay::Instance)
    if (gp->vedioAd && !gp->vedioAd->activeSelf()) {
      gp->vedioAd->SetActive(true);
      gp->vedioAd->SetActive(false);
    }
  Invoke("OpenCarSelectionPanle", 0.8);
}

void Cars_controler_scritp::LeaveOffer() {
  CancelInvoke("Show_DoubleCoins");
  CancelInvoke("Show_NoThanks");
  Show(DoubleCoinsBtn.get(), false);
  Show(NoThanksBtn.get(), false);
  Show(Continue.get(), false);
  if (Gameplay::Instance) Show(Gameplay::Instance->OfferPanleCanvce.get(), false);
  // A free wash ends here: the vehicle goes back to the garage's yard.
  if (!sold_ && isPerchesed_ == 1) {
    // Its stars were earned all the same.
    BankVisit();
    isPerchesed_ = 0;
    Keys::isPerchesed.Set(0);
    Keys::boughtWaiting.Delete();
    Keys::firstTimeEnter.Set(1);
  }
  if (MoveVehicle::instance) MoveVehicle::instance->MoveVehicleBack();
}

void Cars_controler_scritp::ShowStarPanle() {
  auto* stars = starPanle ? starPanle->GetComponent<Star_Controller>() : nullptr;
  if (!stars || starPanle->activeSelf()) {
    if (!stars) OpenNewCarSelecion();
    return;
  }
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
  Show(starPanle.get(), true);
}

void Cars_controler_scritp::OpenNewCarSelecion() {
  if (Gameplay* gp = Gameplay::Instance) {
    Show(gp->OfferPanleCanvce.get(), false);
    Show(gp->carSelectionpanle.get(), true);
  }
  Unlock_Garage();
}

void Cars_controler_scritp::Hide_Panle() { Show(watchVedioPanle.get(), false); }

// ---------------------------------------------------------------- gift countdown

void Cars_controler_scritp::StartCountdown(double now) {
  Keys::StartTime.Set(giftclock::Encode(now));
  Keys::mint.Set(giftclock::kMinutes);
  for (int k = 1; k <= 4; ++k) Keys::TimeMark(k).Set(0);
  Keys::remain_second.Set(60);
  remaing_second = 60;
  storedSecond_ = 60;
  storedMarks_ = 0;
  countdownStart_ = now;
  lastElapsed_ = 0;
  Keys::oldtimeset.Set(1);
  counting_ = true;
}

void Cars_controler_scritp::TimeControlFunction() {
  if (timerRun_ == 1) return;
  const double now = WallClock::Now();
  if (!counting_) StartCountdown(now);
  double elapsed = now - countdownStart_;
  if (elapsed < lastElapsed_) {
    // The clock was set back: count on from where the countdown was.
    countdownStart_ = now - lastElapsed_;
    Keys::StartTime.Set(giftclock::Encode(countdownStart_));
    elapsed = lastElapsed_;
  }
  lastElapsed_ = elapsed;
  const giftclock::Face f = giftclock::FaceAt(elapsed);
  if (f.done) {
    Show(timerPanle.get(), false);
    Say(timerText.get(), giftclock::Text(f));
    SetTimerRun(1);
    counting_ = false;
    Keys::oldtimeset.Set(0);
    Show(giftButtonGlow_.get(), true);
    if (giftButton) DOPunchScale(giftButton->transform(), {0.3f, 0.3f, 0}, 0.6f);
    return;
  }
  remaing_second = f.seconds;
  if (f.seconds != storedSecond_) {
    storedSecond_ = f.seconds;
    Keys::remain_second.Set(f.seconds);
  }
  while (storedMarks_ < f.marks) {
    ++storedMarks_;
    Keys::TimeMark(storedMarks_).Set(1);
    Keys::mint.Set(giftclock::kMinutes - storedMarks_);
    Keys::remain_second.Set(60);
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
      const int k = rewardBtnNo;
      Hide_Panle();
      if (k < 0 || k >= kVehicles || traded_[k] || k / kPerGarage > garage2_ || isPerchesed_ == 1 || purchased_) break;
      purchased_ = true;
      carNo_ = k;
      Keys::car_no.Set(k);
      Keys::boughtWaiting.Set(k);
      MoveVehicle::SelectedCar = k;
      isPerchesed_ = 1;
      Keys::isPerchesed.Set(1);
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
        boxes->doubleCoins();
        ReloadMoney();
        Unlock_Garage();
      }
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- small helpers

void Cars_controler_scritp::PlayOne(AudioSource* s) {
  if (s && SoundManager::soundOn == 1) s->Play();
}

void Cars_controler_scritp::Burst(ParticleSystem* p) {
  if (p) p->Play();
}

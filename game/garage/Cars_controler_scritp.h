#pragma once
// The garage trade of the wash scene: 48 vehicles in 8 garages of 6, bought with garage
// coins, washed, and sold to one of the buyers; the garages open one after another, and
// every four minutes a gift waits. The scene builds the panels (GaragePanels) and fills
// the fields; this behaviour keeps the state, the money and the marks.
//
// Stored state is read once when the controller starts and kept in memory; a key is
// written only when its value changes, so a frame where nothing happens touches no key.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/GarageTable.h"

// One vehicle of the garage.
struct Cars_control {
  engine::Ref<engine::Text> Profit_loss_text, reuslt, buy_text;
  int buy_price = 0;
  engine::Ref<engine::Image> DollerIcon, DollerStatus;
  std::array<int, garage::kOffers> sales_price{};
  engine::Ref<engine::GameObject> carImage;  // its parent carries the buy button
  engine::Color perchesed_image = engine::Color::white();  // tint of a traded vehicle
  engine::Color ActiveSprites = engine::Color::white();    // tint in an open garage
  engine::Ref<engine::GameObject> vedioIcon, soldStamp;
};

class Cars_controler_scritp : public engine::Behaviour {
  BW_COMPONENT(Cars_controler_scritp)
 public:
  Cars_controler_scritp();

  static Cars_controler_scritp* ins;
  static int Ravenu;      // result of the last sale
  static int temp_carNo;  // vehicle of the last buy attempt
  // The garage vehicle bought and still waiting for its wash (a visit cut short by a
  // quit or the home button), or -1. Whichever way the child comes back, it is washed next.
  static int WaitingPurchase();

  std::vector<Cars_control> CarControl;

  // ---- the offer canvas ----
  std::vector<engine::Ref<engine::GameObject>> AllOfferPanles;  // the five buyers, then three
  std::vector<int> offerPanelBuyer;  // buyer index of each entry of AllOfferPanles
  std::vector<engine::Ref<engine::Text>> price_value, buy, sell, pofit_loss_text_forpanle, offerNo,
      bought_test_panle;
  std::vector<engine::Ref<engine::GameObject>> nextOffer_btns, BestOffer_Btns;
  engine::Ref<engine::GameObject> SpecialOfferPanle;
  engine::Ref<engine::Text> SpacailOfferText, SpecialOffer_bought_text;
  std::array<std::vector<engine::Ref<engine::GameObject>>, garage::kOffers> expresions;  // faces per buyer
  std::array<int, garage::kOffers> caracter{};
  engine::Ref<engine::GameObject> DoubleCoinsBtn, NoThanksBtn, Continue;
  engine::Ref<engine::Text> TotalCoins, offerValueShow;
  engine::Ref<engine::GameObject> prince_hint, watchVedioPanle, GifloadingPanle;
  engine::Ref<engine::ParticleSystem> Coins, coinsParticle, coinsParticleForOffers, offerParticle;
  engine::Ref<engine::AudioSource> CoinSound, ErrorSound, CashSound, GiftSound;
  engine::Color Grean_icon = engine::Color::Hex(0x3fbf4a), redIcon = engine::Color::Hex(0xe8453c);
  int offer_index = 0, count_revenu = 0, doubleRevenu = 0, nosalecar = -1, rewardBtnNo = -1;

  // ---- garage progression and the gift ----
  int NextGragePrice = 1000;
  engine::Ref<engine::GameObject> next_Garage, Previous_Garage, NextGrageUnlock_btn, NextGarageUnlock_Unactive,
      WatchVedioBtn, NewGragepanle, timerPanle, btnFreeWash, giftButton;
  // The gift: three boxes to choose from (showingBoxCoins) that the finished countdown opens.
  engine::Ref<engine::GameObject> giftpanle;
  engine::Ref<engine::Text> _GarageNumber, NextGragePrice_textOff, NextGragePrice_textOOn, totalVedioIconCOins,
      timerText;
  engine::Ref<engine::Image> garage_bg;
  // The vehicle choice's panels, one per garage and the "more soon" ones after them.
  std::vector<engine::Ref<engine::GameObject>> garagePanels;
  std::vector<engine::Color> garage_bg_sprites;
  int garageNo = 0;
  std::array<bool, garage::kGarages> garage_value{};
  int remaning_mint = 3, remaing_second = 60;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Trade.
  void Select_car(int car_no);
  void BuyCar_OnReward(int carno);
  void Sale_car(int car_sale);
  void GetNextOffer();
  void NoThanks();
  void ContiueFunction();
  void CoinSound_func();
  void Best_Offer_Func();
  void NoThanks_reward();
  void setValues();
  void Hide_Panle();
  void OpenNewCarSelecion();
  void OpenCarSelectionPanle() { ShowStarPanle(); }
  // After the offer: the visit's stars (the star panel), then the garage's choice.
  void ShowStarPanle();
  // Banks the visit's stars (the wash's GoToTestCar) and runs the carousel's automatic unlock.
  void BankVisit();
  engine::Ref<engine::GameObject> starPanle;
  void Show_DoubleCoins();
  void Show_NoThanks();
  // Progression.
  void NextGarage_func() { Next_Garage(); }
  void Next_Garage();
  void OpenGarageOnReward();
  void Unlock_Garage();
  void ActiveCars();
  void SetwatchVedioIcon();
  void SetGrage();
  void SetPriceZero();
  void Nextpanle();
  // Gift.
  void TimeControlFunction();
  void OpenGiftPanle();
  void NothanksFun();
  // Opens the gift boxes once the countdown has run out; closing them restarts it.
  void OpenGiftBoxes();
  // The coins as the store holds them now (the gift boxes pay into it themselves).
  void ReloadMoney();
  // Shows the garage that has just opened (paid or by a video).
  void ShowNextGarage();
  void CloseGift();
  // The video buttons: reward n of the rewarded-video table, paid through the ad layer.
  void WatchVideo(int rewardNo);
  void PayReward(int rewardNo);
  // A free wash of the last vehicle when nothing else is open (see IsStuck).
  void FreeWash();
  // After the sale offer opened: a vehicle washed for free shows only Continue.
  void OfferOpened();
  // The salon opened the sale offer: the first buyer comes in, then OfferOpened.
  void OpenOffer();
  // The salon paged its vehicle choice to garage panel `shown`: the paging buttons and the
  // unlock row follow (the unlocks show only on the panel of the highest open garage).
  void GaragePaged(int shown, bool forward);
  // True while the vehicle on the lift can still be sold in this visit.
  bool Sellable() const { return CanSell(); }

  // ---- what the panels show, for the scene and the tests ----
  int Money() const { return money_; }
  int Garage() const { return garage2_; }
  bool Traded(int k) const { return k >= 0 && k < garage::kVehicles && traded_[k]; }
  bool Sold() const { return sold_; }
  // No vehicle of the open garages can be had (none affordable and no video, or all
  // traded): the free wash is offered.
  bool IsStuck() const;
  // The money a count-up is showing.
  int Shown() const;

 private:
  engine::Routine MoneyCountUp();
  engine::Routine ProfitCountUp();
  engine::Routine DoubledCountUp();
  engine::Routine ContinueStep();
  engine::Routine ReloadAfterPurchase();
  void LoadState();
  void SetMoney(int v);
  void AddMoney(int delta);
  void SetLastSaved(int v);
  // The coins, the open garage and the vehicles follow the progress model whenever it
  // changes them.
  void ReadStore();
  void FollowStore();
  int storeWatch_ = 0;
  void SetTimerRun(int v);
  void ShowPanel(int index);
  void SlideGaragesTo(int g, float seconds);
  void RefreshUnlockButtons();
  void MarkVehicle(int k);
  void PlayOne(engine::AudioSource* s);
  void Burst(engine::ParticleSystem* p);
  void StartCountdown(double now);
  void LeaveOffer();
  bool CanSell() const;

  int money_ = 0, lastSaved_ = 0, garage2_ = 0, carNo_ = 0, isPerchesed_ = 1, timerRun_ = 0;
  std::array<bool, garage::kVehicles> traded_{};
  std::array<int, garage::kVehicles> revenu_{};
  std::array<std::string, garage::kVehicles> saleWord_, saleAmount_;
  bool sold_ = false, doubled_ = false, purchased_ = false, loss_ = false;
  bool counting_ = false, counting_money_ = false, dirty_ = true, firstVisit_ = false, leaving_ = false,
       bestShown_ = false;
  int shownPrice_ = -1;
 public:
  engine::Ref<engine::GameObject> giftButtonGlow_;
 private:
  double countdownStart_ = 0, lastElapsed_ = 0;
  int storedMint_ = -1, storedSecond_ = -1, storedMarks_ = -1;
  unsigned marksVersion_ = 0, shownVersion_ = ~0u;
  int shownMoney_ = -1, shownGarage_ = -1;
};

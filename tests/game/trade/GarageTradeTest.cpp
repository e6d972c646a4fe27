// The garage trade in the wash scene: the price list, the gift clock, buying, selling,
// the garage unlocks, the gift countdown, stored junk and the way on when nothing is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/ads/IAdNetwork.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/garage/showingBoxCoins.h"
#include "game/garage/Star_Controller.h"
#include "game/garage/GarageTable.h"
#include "game/garage/GiftClock.h"
#include "game/progress/GameManager.h"
#include "game/progress/Progress.h"
#include "game/progress/Keys.h"
#include "game/wash/Gameplay.h"
#include "support/SalonFixture.h"

namespace {

using namespace engine;
using garage::kPrices;

// ---------------------------------------------------------------- the price list

TEST(GarageTable, FirstGarageIsAffordableAndOnlyTheGrumpyBuyerPaysLess) {
  for (int k = 0; k < garage::kPerGarage; ++k) EXPECT_LE(kPrices[k].buy, garage::kStartCoins) << k;
  for (int k = 0; k < garage::kVehicles; ++k) {
    EXPECT_LT(kPrices[k].offers[0], kPrices[k].buy) << k;
    for (int b = 1; b < garage::kOffers; ++b) EXPECT_GT(kPrices[k].offers[b], kPrices[k].buy) << k << "/" << b;
  }
}

// Washing alone, selling every vehicle to the meanest friendly buyer, opens every garage.
TEST(GarageTable, WashingAloneOpensEveryGarage) {
  int money = garage::kStartCoins;
  for (int g = 0; g < garage::kGarages; ++g) {
    for (int j = 0; j < garage::kPerGarage; ++j) {
      const garage::PriceRow& r = kPrices[g * garage::kPerGarage + j];
      ASSERT_GE(money, r.buy) << "garage " << g << " vehicle " << j;
      int meanest = r.offers[1];
      for (int b = 2; b < garage::kBuyers; ++b) meanest = std::min(meanest, r.offers[b]);
      money += meanest - r.buy;
    }
    if (g + 1 < garage::kGarages) {
      ASSERT_GE(money, garage::NextGaragePrice(g)) << "garage " << g + 1;
      money -= garage::NextGaragePrice(g);
    }
  }
}

// ---------------------------------------------------------------- the gift clock

TEST(GiftClock, StoredTicksRoundTripAndJunkIsRefused) {
  const double t = 1'798'106'400;  // 2026-12-24T10:00:00Z
  auto back = giftclock::Decode(giftclock::Encode(t));
  ASSERT_TRUE(back.has_value());
  EXPECT_DOUBLE_EQ(*back, t);
  // 0001-01-01 has no ticks: only the kind bits.
  EXPECT_EQ(giftclock::Encode(-62'135'596'800.0), std::to_string(1ULL << 62));
  for (const char* bad : {"", "abc", "-5", "12 ", "9862402036854775808",  // "local" kind
                          "639030000000000000",                            // no kind at all
                          "18446744073709551615", "99999999999999999999999"})
    EXPECT_FALSE(giftclock::Decode(bad).has_value()) << bad;
  // A start further ahead than a whole countdown starts over; a nearer one is kept.
  EXPECT_EQ(giftclock::StartFrom(t + 241, t), t);
  EXPECT_EQ(giftclock::StartFrom(t + 100, t), t + 100);
  EXPECT_EQ(giftclock::StartFrom(std::nullopt, t), t);
}

TEST(GiftClock, FaceCountsDownFromThreeMinutesSixtySeconds) {
  struct Row {
    double elapsed;
    const char* text;
  } rows[] = {{0, "03 m : 60 s"}, {1, "03 m : 59 s"}, {59.5, "03 m : 1 s"}, {60, "02 m : 60 s"},
              {239, "00 m : 1 s"}, {240, "00 m : 00 s"}, {10'000, "00 m : 00 s"}, {-5, "03 m : 60 s"}};
  for (const Row& r : rows) EXPECT_EQ(giftclock::Text(giftclock::FaceAt(r.elapsed)), r.text) << r.elapsed;
}

// ---------------------------------------------------------------- the scene

constexpr double kNoon = 1'798'106'400;

class Trade : public testsupport::SalonTest {
 protected:
  void SetUp() override {
    video = testsupport::StartGarageDay();
    firstFrames = 2;
  }
  // Opens the salon with the vehicle choice (no vehicle waiting) unless `waiting`.
  void Open(int money, bool waiting = false, int carNo = 1) {
    testsupport::StoreGarage(money, waiting, carNo);
    Load();
  }
  // The washed vehicle's sale offer opens.
  // After the offer the visit's stars show first; their play button opens the garage's choice.
  void PlayOnFromStars() {
    ASSERT_TRUE(Active(c->starPanle));
    EXPECT_FALSE(Gameplay::Instance->carSelectionpanle->activeSelf());
    Engine::Advance(6);
    auto* stars = c->starPanle->GetComponent<Star_Controller>();
    ASSERT_TRUE(Active(stars->next));
    stars->Next();
    EXPECT_FALSE(Active(c->starPanle));
  }

  void Offer() {
    Gameplay::Instance->Active_carSelectionpanle();
    Engine::Advance(0.6f);
  }
  static bool Active(GameObject* g) { return g && g->activeSelf(); }

  InstantAdNetwork* video = nullptr;
};

TEST_F(Trade, BuyingPaysOnceAndTheSalonReloadsWithTheVehicle) {
  Open(100);
  ASSERT_TRUE(Gameplay::Instance->carSelectionpanle->activeSelf());
  c->Select_car(1);  // $60
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 40);
  EXPECT_EQ(Keys::car_no.Get(), 1);
  EXPECT_EQ(Keys::isPerchesed.Get(), 1);
  EXPECT_EQ(Keys::lastSavedValue.Get(), 40);
  EXPECT_TRUE(Active(c->GifloadingPanle));
  c->Select_car(2);  // a second purchase while the first waits: refused
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 40);
  EXPECT_EQ(Keys::car_no.Get(), 1);
  Engine::Advance(5);
  // A new salon: the bought vehicle rolls in, the choice stays shut.
  ASSERT_NE(Cars_controler_scritp::ins, nullptr);
  EXPECT_NE(Cars_controler_scritp::ins, c);
  EXPECT_FALSE(Gameplay::Instance->carSelectionpanle->activeSelf());
  EXPECT_FALSE(Active(Cars_controler_scritp::ins->GifloadingPanle));
}

// A change the model makes from elsewhere (a reward, say) is what the trade goes by at once.
TEST_F(Trade, FollowsTheProgressModel) {
  Open(200);
  progress::EarnGarageCoins(2000);
  EXPECT_EQ(c->Money(), 2200);
  progress::MarkTraded(3);
  EXPECT_TRUE(c->Traded(3));
  ASSERT_TRUE(progress::BuyNextGarage(1000));
  EXPECT_EQ(c->Garage(), 1);
  EXPECT_EQ(c->Money(), 1200);
  // Once the scene is gone, a change tells nobody.
  SceneManager::Register("Empty", 9, [](Scene&) {});
  SceneManager::LoadSceneNow("Empty");
  Engine::RunFrames(1);
  progress::EarnGarageCoins(5);
  EXPECT_EQ(progress::GarageCoins(), 1205);
}

TEST_F(Trade, RefusedPurchasesChangeNothing) {
  Keys::Car(3).Set(1);
  Open(100);
  struct Row {
    int car;
    const char* why;
  } rows[] = {{3, "traded"}, {6, "garage closed"}, {0, "the garage's own"}, {-1, "no such vehicle"}, {48, "past the end"}};
  for (const Row& r : rows) {
    c->Select_car(r.car);
    EXPECT_EQ(Keys::TotalEarnCoins.Get(), 100) << r.why;
    EXPECT_EQ(Keys::isPerchesed.Get(), 0) << r.why;
    EXPECT_FALSE(Active(c->GifloadingPanle)) << r.why;
  }
}

TEST_F(Trade, TooFewCoinsOffersTheVideoAndTheVideoGivesTheVehicle) {
  Open(50);
  c->Select_car(4);  // $90
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 50);
  EXPECT_TRUE(Active(c->watchVedioPanle));
  c->WatchVideo(5);
  EXPECT_EQ(video->videos, 1);
  EXPECT_EQ(Keys::car_no.Get(), 4);
  EXPECT_EQ(Keys::isPerchesed.Get(), 1);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 50);  // free
  c->PayReward(5);                             // a stray second grant buys nothing more
  EXPECT_EQ(Keys::car_no.Get(), 4);
}

TEST_F(Trade, ASaleSellsOncePaysAndStoresTheResult) {
  Open(40, true, 1);
  Offer();
  const int B = kPrices[1].buy;
  const int buyer = c->offerPanelBuyer[0];
  const int P = kPrices[1].offers[buyer];
  c->Sale_car(buyer);
  c->Sale_car(buyer);
  c->Sale_car(c->offerPanelBuyer[1]);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 40 + P);
  EXPECT_EQ(Keys::Car(1).Get(), 1);
  EXPECT_EQ(Keys::Revenu(1).Get(), 1);
  EXPECT_EQ(Keys::carnosale(1).Get(), "PROFIT:");
  EXPECT_EQ(Keys::carnosale_result(1).Get(), std::to_string(P - B));
  EXPECT_EQ(Keys::isPerchesed.Get(), 0);
  EXPECT_EQ(Keys::firstTimeEnter.Get(), 1);
  EXPECT_EQ(c->buy[0]->text, "BUY: " + std::to_string(B));
  EXPECT_EQ(c->sell[0]->text, "SELL: " + std::to_string(P));
  // The money counts up in fives and lands on the exact amount.
  Engine::RunFrames(3);
  EXPECT_GT(GameManager::_TotalEarnCoin, 40);
  EXPECT_LT(GameManager::_TotalEarnCoin, 40 + P);
  EXPECT_EQ((GameManager::_TotalEarnCoin - 40) % 5, 0);
  Engine::Advance(2.2f);
  EXPECT_EQ(GameManager::_TotalEarnCoin, 40 + P);
  EXPECT_EQ(c->pofit_loss_text_forpanle[0]->text, "PROFIT: $ " + std::to_string(P - B));
  // Double coins once, then no thanks.
  EXPECT_TRUE(Active(c->DoubleCoinsBtn));
  c->WatchVideo(1);
  c->WatchVideo(1);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 40 + P + (P - B));
  EXPECT_FALSE(Active(c->DoubleCoinsBtn));
  Engine::Advance(2.1f);
  ASSERT_TRUE(Active(c->Continue));
  c->ContiueFunction();
  Engine::Advance(1.1f);
  EXPECT_FALSE(Gameplay::Instance->OfferPanleCanvce->activeSelf());
  PlayOnFromStars();
  EXPECT_TRUE(Gameplay::Instance->carSelectionpanle->activeSelf());
  // The vehicle's card shows its result and takes no more presses.
  EXPECT_EQ(c->CarControl[1].Profit_loss_text->text, "PROFIT:");
  EXPECT_TRUE(c->CarControl[1].soldStamp->activeSelf());
}

TEST_F(Trade, ALossShowsRedAndOffersNoDoubling) {
  Open(40, true, 1);
  Offer();
  c->Sale_car(0);  // the grumpy buyer
  const int B = kPrices[1].buy, P = kPrices[1].offers[0];
  EXPECT_EQ(Keys::Revenu(1).Get(), 2);
  EXPECT_EQ(Keys::carnosale(1).Get(), "LOSS:");
  EXPECT_EQ(Keys::carnosale_result(1).Get(), std::to_string(B - P));
  EXPECT_EQ(c->pofit_loss_text_forpanle[0]->text, " LOSS:  $ " + std::to_string(B - P));
  EXPECT_EQ(c->pofit_loss_text_forpanle[0]->color, c->redIcon);
  Engine::Advance(5.1f);
  EXPECT_FALSE(Active(c->DoubleCoinsBtn));
  EXPECT_TRUE(Active(c->NoThanksBtn));
  c->NoThanks_reward();
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 40 + P);
  c->NoThanks();
  Engine::Advance(1);
  PlayOnFromStars();
  EXPECT_TRUE(Gameplay::Instance->carSelectionpanle->activeSelf());
}

TEST_F(Trade, SaleAtThePriceIsAProfitOfZero) {
  Open(40, true, 1);
  c->CarControl[1].sales_price[2] = c->CarControl[1].buy_price;
  Offer();
  c->Sale_car(2);
  EXPECT_EQ(Keys::Revenu(1).Get(), 1);
  EXPECT_EQ(Keys::carnosale_result(1).Get(), "0");
  Engine::Advance(0.7f);
  EXPECT_EQ(c->pofit_loss_text_forpanle[0]->text, "PROFIT: $ 0");
  Engine::Advance(2);
  EXPECT_FALSE(Active(c->DoubleCoinsBtn));  // nothing to double
}

TEST_F(Trade, OffersPageToTheThirdThenTheBestOffer) {
  Open(40, true, 1);
  Offer();
  c->GetNextOffer();
  EXPECT_EQ(c->offerNo[0]->text, "OFFER 2/3");
  c->GetNextOffer();
  c->GetNextOffer();  // there is no fourth
  EXPECT_EQ(c->offer_index, 2);
  Engine::Advance(0.6f);
  EXPECT_NEAR(c->AllOfferPanles[2]->transform()->localPosition().x, 0, 0.01f);
  EXPECT_NEAR(c->AllOfferPanles[1]->transform()->localPosition().x, -1000, 0.01f);
  for (auto& b : c->nextOffer_btns) EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(c->BestOffer_Btns[0]->activeSelf());
  c->WatchVideo(0);
  EXPECT_TRUE(Log::Contains("Best offer Function is running"));
  Engine::Advance(0.6f);
  EXPECT_NEAR(c->SpecialOfferPanle->transform()->localPosition().x, 0, 0.01f);
  EXPECT_EQ(c->SpacailOfferText->text, "$" + std::to_string(kPrices[1].offers[5]) + " ?");
  c->Sale_car(5);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 40 + kPrices[1].offers[5]);
}

TEST_F(Trade, FirstVisitSellsTheGaragesOwnVehicleOnce) {
  Keys::firstTimeEnter.Set(0);
  Load();
  Offer();
  c->Sale_car(1);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 100 + kPrices[0].offers[1]);
  // The same vehicle staged again (a restart) has nothing more to sell.
  Keys::isPerchesed.Set(1);
  Load();
  Offer();
  c->Sale_car(1);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 100 + kPrices[0].offers[1]);
  EXPECT_TRUE(Active(c->Continue));
}

TEST_F(Trade, GarageOpensAtExactlyItsPriceNotOneCoinShort) {
  Open(999);
  c->Next_Garage();
  EXPECT_EQ(Keys::garage2.Get(), 0);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 999);
  EXPECT_FALSE(Active(c->NextGrageUnlock_btn));
  Open(1000);
  EXPECT_TRUE(Active(c->NextGrageUnlock_btn));
  c->Next_Garage();
  EXPECT_EQ(Keys::garage2.Get(), 1);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 0);
  EXPECT_EQ(Gameplay::Instance->count, 1);
  EXPECT_EQ(c->NextGragePrice, 2000);
  EXPECT_EQ(c->NextGragePrice_textOOn->text, "$2000");
  EXPECT_TRUE(Active(c->NextGarageUnlock_Unactive));
  EXPECT_FALSE(Active(c->NextGrageUnlock_btn));
  Engine::RunFrames(1);
  EXPECT_TRUE(Active(c->NextGarageUnlock_Unactive));
  Engine::Advance(0.6f);
  EXPECT_NEAR(Gameplay::Instance->garage_panles[1]->transform()->localPosition().x, 0, 0.01f);
  Engine::RunFrames(1);
  EXPECT_TRUE(c->CarControl[6].carImage->parent()->GetComponent<Button>()->interactable);
}

TEST_F(Trade, NoUnlockPastTheLastGarageAndStoredGaragesAreClamped) {
  Keys::garage2.Set(7);
  Open(1'000'000);
  c->Next_Garage();
  c->OpenGarageOnReward();
  EXPECT_EQ(Keys::garage2.Get(), 7);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 1'000'000);
  EXPECT_FALSE(Active(c->NextGrageUnlock_btn));
  for (int stored : {12, -3}) {
    Keys::garage2.Set(stored);
    Open(100);
    EXPECT_EQ(c->Garage(), stored < 0 ? 0 : 7) << stored;
    EXPECT_EQ(Gameplay::Instance->count, c->Garage());
  }
}

TEST_F(Trade, VideoMarksFollowTheCoinsInWholeNumbers) {
  Open(800);
  EXPECT_TRUE(Active(c->WatchVedioBtn));  // 80 % of 1000
  Open(799);
  EXPECT_FALSE(Active(c->WatchVedioBtn));
  // A vehicle of 150: short by 30 shows its video mark; short by 50 leaves it.
  Open(120);
  c->CarControl[2].buy_price = 150;
  c->CarControl[2].vedioIcon->SetActive(false);
  c->Unlock_Garage();
  EXPECT_TRUE(Active(c->CarControl[2].vedioIcon));
  Open(100);
  c->CarControl[2].buy_price = 150;
  c->CarControl[2].vedioIcon->SetActive(false);
  c->Unlock_Garage();
  EXPECT_FALSE(Active(c->CarControl[2].vedioIcon));
}

TEST_F(Trade, GiftCountdownRunsOnTheWallClockAndTheGiftPaysOnce) {
  Open(100);
  EXPECT_EQ(c->timerText->text, "03 m : 60 s");
  Engine::Advance(1.0);
  EXPECT_EQ(c->timerText->text, "03 m : 59 s");
  // The clock set back an hour: the countdown goes on, it does not wait the hour.
  WallClock::SetFixed(WallClock::Now() - 3600);
  Engine::Advance(1.05);
  EXPECT_EQ(c->timerText->text, "03 m : 58 s");
  // A restart mid-countdown picks up where it was, minutes included.
  Engine::Advance(70);
  Load();
  EXPECT_EQ(c->timerText->text, "02 m : 48 s");
  EXPECT_EQ(Keys::mint.Get(), 2);
  Engine::Advance(170);
  EXPECT_EQ(c->timerText->text, "00 m : 00 s");
  EXPECT_EQ(Keys::TimerRun.Get(), 1);
  // The three gift boxes open: the full one pays once, its video doubles it once.
  c->OpenGiftPanle();
  ASSERT_TRUE(Active(c->giftpanle));
  auto* boxes = c->giftpanle->GetComponent<showingBoxCoins>();
  Engine::Advance(3.7);  // the shuffle
  boxes->getCoins();
  boxes->getCoins();
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 200);
  Engine::Advance(2.2);
  boxes->WatchDoubleVideo();
  boxes->WatchDoubleVideo();
  c->PayReward(7);  // the reward table's path to the same doubling
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 300);
  boxes->NoThaksl();
  EXPECT_FALSE(Active(c->giftpanle));
  EXPECT_EQ(Keys::TimerRun.Get(), 0);
  EXPECT_EQ(GameManager::_TotalEarnCoin, 300) << "the garage counts the gift's coins";
  Engine::RunFrames(1);
  EXPECT_EQ(c->timerText->text, "03 m : 60 s");
  c->OpenGiftPanle();
  EXPECT_FALSE(Active(c->giftpanle));
  EXPECT_TRUE(Active(c->timerPanle));
}

TEST_F(Trade, UnreadableOrFarFutureStartTimeRestartsTheCountdown) {
  for (const std::string& stored : {std::string("banana"), std::string("-1"), giftclock::Encode(kNoon + 1000)}) {
    Keys::oldtimeset.Set(1);
    Keys::TimerRun.Set(0);
    Keys::StartTime.Set(stored);
    Open(100);
    EXPECT_EQ(c->timerText->text, "03 m : 60 s") << stored;
    EXPECT_NEAR(giftclock::Decode(Keys::StartTime.Get()).value_or(0), WallClock::Now(), 1.0) << stored;
  }
}

TEST_F(Trade, StoredJunkMintsNoCoins) {
  PlayerPrefs::SetString("TotalEarnCoins", "lots");
  Keys::lastSavedValue.Set(2'000'000'000);
  Keys::Revenu(2).Set(7);
  Keys::carnosale(2).Set("FREE MONEY");
  Keys::firstTimeEnter.Set(1);
  Keys::isPerchesed.Set(3);
  Load();
  EXPECT_EQ(c->Money(), 0);
  EXPECT_EQ(GameManager::_TotalEarnCoin, 0);
  EXPECT_FALSE(Active(c->CarControl[2].DollerStatus->gameObject()));
  EXPECT_FALSE(Active(c->CarControl[2].Profit_loss_text->gameObject()));
  Keys::TotalEarnCoins.Set(-50);
  Load();
  EXPECT_EQ(c->Money(), 0);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 0);
}

// Every stored key of the trade, the gift and the garages with junk in it: the salon opens,
// the garage plays on, and no coins appear from nothing.
TEST_F(Trade, JunkInAnyStoredKeyOpensTheSalonAndMintsNothing) {
  const std::vector<std::string> keys = {"garage2", "TimerRun", "mint", "remain_second", "oldtimeset",
                                         "TimeMark1", "TimeMark4", "car_no", "isPerchesed", "firstTimeEnter",
                                         "car5", "Revenu5", "carnosale5", "carnosale_result5", "lastSavedValue",
                                         "StartTime"};
  enum Kind { kText, kNegative, kHuge, kLowest, kFloat };
  for (const std::string& key : keys)
    for (Kind kind : {kText, kNegative, kHuge, kLowest, kFloat}) {
      SCOPED_TRACE(key + " kind " + std::to_string(kind));
      PlayerPrefs::DeleteAll();
      Keys::TotalEarnCoins.Set(100);
      Keys::lastSavedValue.Set(100);
      Keys::firstTimeEnter.Set(1);
      Keys::isPerchesed.Set(0);
      switch (kind) {
        case kText: PlayerPrefs::SetString(key, "\xff\xfe not a number"); break;
        case kNegative: PlayerPrefs::SetInt(key, -7); break;
        case kHuge: PlayerPrefs::SetInt(key, 2'147'483'647); break;
        case kLowest: PlayerPrefs::SetInt(key, -2'147'483'647 - 1); break;
        case kFloat: PlayerPrefs::SetFloat(key, 3.5f); break;
      }
      Load();
      ASSERT_NE(c, nullptr);
      Engine::Advance(3);
      c = Cars_controler_scritp::ins;
      ASSERT_NE(c, nullptr);
      EXPECT_GE(c->Garage(), 0);
      EXPECT_LE(c->Garage(), 7);
      EXPECT_GE(Keys::TotalEarnCoins.Get(), 0);
      EXPECT_LE(Keys::TotalEarnCoins.Get(), 100);
      EXPECT_LE(GameManager::_TotalEarnCoin, 100);
      // A way on is always there: the choice, or the vehicle it let in.
      EXPECT_TRUE(Gameplay::Instance->carSelectionpanle->activeInHierarchy() ||
                  GameObject::Find("VehicleHolder/CAR", true) != nullptr);
    }
}

// With no coins, no video to watch and nothing affordable, the child can still wash: the
// last vehicle again, for nothing, and no buyer pays for it.
TEST_F(Trade, NothingOpenOffersAFreeWashThatPaysNothing) {
  AdNetworks::SetAll(std::make_shared<InstantAdNetwork>(false));
  Keys::Car(1).Set(1);
  Open(0, false, 1);
  ASSERT_TRUE(c->IsStuck());
  EXPECT_TRUE(Active(c->btnFreeWash));
  c->FreeWash();
  EXPECT_EQ(Keys::isPerchesed.Get(), 1);
  Engine::Advance(5);
  c = Cars_controler_scritp::ins;
  EXPECT_FALSE(Gameplay::Instance->carSelectionpanle->activeSelf());  // the vehicle rolls in
  Offer();
  EXPECT_TRUE(Active(c->Continue));
  c->Sale_car(1);
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 0);
  c->ContiueFunction();
  Engine::Advance(1.1f);
  EXPECT_TRUE(Keys::coins.Has());  // the wash's stars are banked all the same
  EXPECT_EQ(Keys::isPerchesed.Get(), 0);
  PlayOnFromStars();
  EXPECT_TRUE(Gameplay::Instance->carSelectionpanle->activeSelf());
}

TEST_F(Trade, QuietFramesTouchNoStoredKey) {
  Keys::TimerRun.Set(1);  // the gift is waiting: the countdown is still
  Open(100);
  Engine::Advance(1);
  const long long r = PlayerPrefs::ReadCount(), w = PlayerPrefs::WriteCount();
  Engine::RunFrames(120);
  EXPECT_EQ(PlayerPrefs::WriteCount() - w, 0);
  EXPECT_EQ(PlayerPrefs::ReadCount() - r, 0);
  // While the countdown runs, only its seconds are stored, once each.
  Keys::TimerRun.Set(0);
  Open(100);
  Engine::Advance(1.5);
  const long long r2 = PlayerPrefs::ReadCount(), w2 = PlayerPrefs::WriteCount();
  Engine::RunFrames(120);
  EXPECT_EQ(PlayerPrefs::WriteCount() - w2, 2);
  EXPECT_EQ(PlayerPrefs::ReadCount() - r2, 0);
}

}  // namespace

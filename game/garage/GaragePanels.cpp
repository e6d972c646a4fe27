#include "game/garage/GaragePanels.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "game/effects/ScaleTweenOnEnable.h"
#include "game/effects/hearteffect.h"
#include "game/effects/ParticlePresets.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/garage/GarageTable.h"
#include "game/garage/HideWhileOpen.h"
#include "game/garage/TextMirror.h"
#include "game/garage/RewardPanels.h"
#include "game/kit/SceneKit.h"
#include "game/shell/BackKeyButton.h"
#include "game/shell/HomeKit.h"
#include "game/shell/SoundManager.h"
#include "game/vehicles/VehicleArt.h"

using namespace engine;
using namespace scenekit;

namespace {
constexpr int kGaragePanels = 10;  // eight garages and two "more soon" panels after them
const Color kGreen = Color::Hex(0x3fbf4a);
const Color kGold = Color::Hex(0xb37400);

std::string Num(int v) { return std::to_string(v); }

// The money counter: a gold coin and the amount.
Text* MoneyBadge(const std::string& name, GameObject* parent, Vec2 pos) {
  GameObject* g = UiObject(name, parent, pos, {330, 110});
  UiImage(g, "wash/ui_tool_counter.svg");
  GameObject* coin = UiObject("Coin", g, {-115, 0}, {90, 90});
  UiImage(coin, "garage/gold_coin.svg");
  return BoldText("Text", g, {35, 0}, {230, 100}, "0", 56, kGold);
}

// "x2" under a video button, on a light pill so it reads over the dark tray.
void DoubleBadge(GameObject* button) {
  GameObject* back = UiObject("x2Back", button, {0, -95}, {130, 64});
  UiImage(back, "wash/ui_tool_counter.svg")->raycastTarget = false;
  BoldText("x2", back, {0, 0}, {130, 60}, "x2", 48, kInk);
}

// One buyer: the face (eleven to choose from, each with its happy look), the offer, the
// sell button, the next-offer and best-offer buttons, and the result lines.
GameObject* BuyerPanel(Cars_controler_scritp& c, GameObject* parent, const std::string& name, int buyer,
                       Color tint) {
  Ref<Cars_controler_scritp> ref = &c;
  GameObject* p = UiObject(name, parent, {1000, 0}, {900, 560}, false);
  UiImage(p, "wash/ui_tool_panel.svg", tint);
  GameObject* faces = UiObject("Faces", p, {-250, 60}, {260, 260});
  for (int f = 0; f < garage::kFaces; ++f) {
    char art[40];
    std::snprintf(art, sizeof art, "garage/buyer_%02d.svg", f);
    GameObject* face = UiObject("Face" + Num(f), faces, {0, 0}, {260, 260}, false);
    UiImage(face, art);
    GameObject* happy = UiObject("Happy", face, {0, 0}, {260, 260});
    UiImage(happy, "garage/face_happy.svg")->SetEnabled(false);
    c.expresions[buyer].push_back(face);
  }
  // The price is the panel's title: dark on its orange banner, where it reads.
  c.price_value.push_back(BoldText("Price", p, {170, 192}, {480, 100}, "", 80));
  c.bought_test_panle.push_back(BoldText("Bought", p, {170, 70}, {480, 60}, "", 38));
  if (buyer < garage::kBuyers) c.offerNo.push_back(BoldText("OfferNo", p, {-250, -105}, {300, 60}, "OFFER 1/3", 36));
  c.buy.push_back(BoldText("Buy", p, {170, 10}, {480, 50}, "", 34));
  c.sell.push_back(BoldText("Sell", p, {170, -40}, {480, 50}, "", 34));
  c.pofit_loss_text_forpanle.push_back(BoldText("ProfitLoss", p, {170, -100}, {520, 70}, "", 48, kGreen, false));
  PressPicture("btnSell", p, {170, -200}, {200, 160}, "wash/ui_tool_ok.svg", [ref, buyer] {
    if (ref) ref->Sale_car(buyer);
  });
  if (buyer < garage::kBuyers) {
    c.nextOffer_btns.push_back(PressPicture("btnNextOffer", p, {-250, -210}, {170, 150}, "wash/ui_tool_next.svg", [ref] {
      if (ref) ref->GetNextOffer();
    }));
    c.BestOffer_Btns.push_back(PressPicture("btnBestOffer", p, {-250, -210}, {180, 150}, "garage/video.svg", [ref] {
      if (ref) ref->WatchVideo(0);
    }, false));
  }
  return p;
}

// One vehicle of the garage: its picture on a card (the card is the buy button), the price
// with its coin, and after a sale the result with its arrow.
Cars_control VehicleSlot(Cars_controler_scritp& c, GameObject* panel, int k) {
  Ref<Cars_controler_scritp> ref = &c;
  const int j = k % garage::kPerGarage;
  Vec2 at{-330.f + 330.f * (j % 3), 140.f - 300.f * (j / 3)};
  GameObject* card = UiObject("Car" + Num(k), panel, at, {300, 280});
  UiImage(card, "garage/card.svg")->raycastTarget = true;
  Ref<GameObject> cardRef = card;
  OnClick(card, [ref, k, cardRef] {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    if (cardRef) homekit::Wiggle(cardRef.get());
    if (ref) ref->Select_car(k);
  });
  Cars_control v;
  const garage::PriceRow& row = garage::kPrices[k];
  v.buy_price = row.buy;
  v.sales_price = row.offers;
  GameObject* pic = UiObject("carImage", card, {0, 50}, {250, 125});
  const VehicleArt& art = GetVehicleArt(k);
  UiImage(pic, art.body, Color{0.2f, 0.2f, 0.3f, 0.6f});
  const float s = 250.0f / kVehicleBodySize.x;
  for (int w = 0; w < art.wheelCount; ++w) {
    const float d = 2 * (art.wheelRadii[w] > 0 ? art.wheelRadii[w] : art.wheelRadius) * s;
    GameObject* wheel = UiObject("Wheel" + Num(w + 1), pic, {art.wheels[w].x * s, (art.wheels[w].y - 300) * s}, {d, d});
    UiImage(wheel, art.wheel);
  }
  v.carImage = pic;
  v.ActiveSprites = Color::white();
  v.perchesed_image = Color{1, 1, 1, 0.55f};
  GameObject* coin = UiObject("DollerIcon", card, {-95, -70}, {70, 70});
  v.DollerIcon = UiImage(coin, "garage/coin.svg");
  v.buy_text = BoldText("buy_text", card, {30, -70}, {180, 70}, "", 48);
  GameObject* status = UiObject("DollerStatus", card, {-105, -75}, {60, 60}, false);
  v.DollerStatus = UiImage(status, "garage/arrow.svg");
  v.Profit_loss_text = BoldText("Profit_loss_text", card, {10, -55}, {200, 40}, "", 30, kGreen, false);
  v.reuslt = BoldText("reuslt", card, {10, -100}, {200, 50}, "", 40, kGreen, false);
  GameObject* stamp = UiObject("Sold", card, {80, 90}, {120, 72}, false);
  UiImage(stamp, "garage/sold.svg");
  auto* land = stamp->AddComponent<ScaleTweenOnEnable>();
  land->toTransform = ScaleTweenOnEnable::ScaleFrom;
  land->EaseType = Ease::OutElastic;
  land->time = 0.6f;
  v.soldStamp = stamp;
  GameObject* video = PressPicture("vedioIcon", card, {100, -100}, {140, 105}, "garage/video.svg", [ref, k] {
    if (!ref) return;
    ref->BuyCar_OnReward(k);
    ref->WatchVideo(5);
  }, false);
  v.vedioIcon = video;
  return v;
}

}  // namespace

GaragePanels BuildGaragePanels(const SalonHooks& salon) {
  GaragePanels out;

  GameObject* root = GameObject::Create("Garage");
  auto* c = root->AddComponent<Cars_controler_scritp>();
  Ref<Cars_controler_scritp> ref = c;
  out.trade = c;
  c->CoinSound = ClipSource(root, "coin", 0.35f);
  c->ErrorSound = ClipSource(root, "error", 0.4f);
  c->CashSound = ClipSource(root, "cash_register", 0.5f);
  c->GiftSound = ClipSource(root, "gift_open", 0.5f);

  // ---------------- the sale offer ----------------
  GameObject* offer = HudCanvas("OfferPanleCanvce", 40);
  offer->SetActive(false);
  Shade(offer);
  GameObject* buyers = UiObject("Buyers", offer, {0, 40}, {1000, 600});
  buyers->AddComponent<RectMask2D>();
  const Color tints[garage::kBuyers] = {Color::Hex(0xd7ccc8), Color::Hex(0xbbdefb), Color::Hex(0xc8e6c9),
                                        Color::Hex(0xfff9c4), Color::Hex(0xf8bbd0)};
  for (int b = 0; b < garage::kBuyers; ++b)
    c->AllOfferPanles.push_back(BuyerPanel(*c, buyers, "BuyerPanel" + Num(b), b, tints[b]));
  c->SpecialOfferPanle = BuyerPanel(*c, buyers, "SpecialOfferPanle", garage::kBuyers, Color::Hex(0xffe082));
  c->SpacailOfferText = c->price_value.back();
  c->price_value.pop_back();
  c->SpecialOffer_bought_text = c->bought_test_panle.back();
  c->bought_test_panle.pop_back();
  c->offerValueShow = MoneyBadge("offerValueShow", offer, {760, 440});
  c->DoubleCoinsBtn = PressPicture("DoubleCoinsBtn", offer, {-160, -390}, {200, 150}, "garage/video.svg", [ref] {
    if (ref) ref->WatchVideo(1);
  }, false);
  DoubleBadge(c->DoubleCoinsBtn.get());
  c->NoThanksBtn = PressPicture("NoThanksBtn", offer, {160, -390}, {170, 150}, "wash/ui_tool_next.svg", [ref] {
    if (ref) ref->NoThanks();
  }, false);
  c->Continue = PressPicture("Continue", offer, {0, -390}, {180, 160}, "wash/ui_tool_ok.svg", [ref] {
    if (ref) ref->ContiueFunction();
  }, false);
  // Once the sale is done (or there is nothing to sell) the back key takes the way on.
  BackKeyButton::Mark(c->NoThanksBtn.get());
  BackKeyButton::Mark(c->Continue.get());
  c->coinsParticle = Burst("coinsParticle", {0, 0, 0}, ParticlePresets::Coins, false);
  c->coinsParticleForOffers = Burst("coinsParticleForOffers", {3, 1, 0}, ParticlePresets::Coins, false);
  c->offerParticle = Burst("offerParticle", {0, 1, 0}, ParticlePresets::Stars, false);
  c->Coins = Burst("Coins", {0, 2, 0}, ParticlePresets::Confetti, false);
  out.offer = offer;
  // The offer and the choice lie over the wash's home button: back goes home as it would.
  auto home = [h = salon.home] {
    if (h) h();
  };
  BackKeyButton::Mark(offer, home);

  // ---------------- the garage choice ----------------
  GameObject* choice = HudCanvas("carSelectionpanle", 45);
  choice->SetActive(false);
  Shade(choice);
  GameObject* strip = UiObject("Garages", choice, {0, 20}, {1060, 680});
  strip->AddComponent<RectMask2D>();
  const Color garageTints[garage::kGarages] = {
      Color::Hex(0xe3f2fd), Color::Hex(0xe8f5e9), Color::Hex(0xfff3e0), Color::Hex(0xf3e5f5),
      Color::Hex(0xe0f7fa), Color::Hex(0xfffde7), Color::Hex(0xfce4ec), Color::Hex(0xede7f6)};
  for (int i = 0; i < kGaragePanels; ++i) {
    GameObject* panel = UiObject("GaragePanel" + Num(i + 1), strip, {i == 0 ? 0.f : 1000.f, 0}, {1000, 660});
    UiImage(panel, "wash/ui_tool_panel.svg", i < garage::kGarages ? garageTints[i] : Color::Hex(0xeeeeee));
    if (i < garage::kGarages) {
      for (int j = 0; j < garage::kPerGarage; ++j)
        c->CarControl.push_back(VehicleSlot(*c, panel, i * garage::kPerGarage + j));
      // The garage's number on a badge across the top edge, clear of the cards.
      GameObject* badge = UiObject("NumberBadge", panel, {0, 318}, {130, 70});
      UiImage(badge, "wash/ui_tool_counter.svg")->raycastTarget = false;
      BoldText("Number", badge, {0, 0}, {120, 60}, Num(i + 1), 48);
    } else {
      WashPic(panel, "Door", "garage_door_closed.svg", {0, -20}, {300, 460});
    }
    out.garages.push_back(panel);
    c->garagePanels.push_back(panel);
  }
  for (const Color& t : garageTints) c->garage_bg_sprites.push_back(t);

  GameObject* prev = PressPicture("btnPreviousGarage", choice, {-660, 20}, {150, 150}, "wash/ui_tool_next.svg", [h = salon.previous] {
    if (h) h();
  });
  prev->transform()->SetLocalScale({-1, 1, 1});
  GameObject* fwd = PressPicture("btnNextGarage", choice, {660, 20}, {150, 150}, "wash/ui_tool_next.svg", [h = salon.next] {
    if (h) h();
  });
  c->Previous_Garage = prev;
  c->next_Garage = fwd;
  c->TotalCoins = MoneyBadge("TotalCoins", choice, {760, 440});
  // The badge stands where the wash's own coin counter is: that one steps aside meanwhile.
  if (salon.coinCounter) choice->AddComponent<HideWhileOpen>()->hidden.push_back(salon.coinCounter);

  // The unlock row under the garage: the price to open the next one.
  GameObject* unlock = PressPicture("NextGrageUnlock_btn", choice, {0, -420}, {300, 150}, "wash/ui_tool_counter.svg", [ref] {
    if (ref) ref->NextGarage_func();
  }, false);
  UiImage(UiObject("Lock", unlock, {-100, 0}, {100, 100}), "garage/lock.svg");
  c->NextGragePrice_textOOn = BoldText("Price", unlock, {40, 0}, {200, 90}, "", 50, kGreen);
  DOScale(unlock->transform(), 1.08f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  c->NextGrageUnlock_btn = unlock;
  GameObject* locked = UiObject("NextGarageUnlock_Unactive", choice, {0, -420}, {300, 150}, false);
  UiImage(locked, "wash/ui_tool_counter.svg", Color{0.8f, 0.8f, 0.8f, 1});
  UiImage(UiObject("Lock", locked, {-100, 0}, {100, 100}), "garage/lock.svg");
  c->NextGarageUnlock_Unactive = locked;
  c->NextGragePrice_textOff = BoldText("Price", locked, {40, 0}, {200, 90}, "", 50, Color::Hex(0x9e9e9e));
  c->WatchVedioBtn = PressPicture("WatchVedioBtn", choice, {260, -420}, {200, 150}, "garage/video.svg", [ref] {
    if (ref) ref->WatchVideo(6);
  }, false);
  c->totalVedioIconCOins = BoldText("totalVedioIconCOins", c->WatchVedioBtn.get(), {0, -95}, {200, 50}, "", 34, kGold);

  // A garage whose six vehicles are all traded.
  GameObject* done = UiObject("NewGragepanle", choice, {0, 300}, {900, 90}, false);
  UiImage(done, "wash/ui_tool_counter.svg");
  c->_GarageNumber = BoldText("_GarageNumber", done, {0, 0}, {860, 80}, "", 40);
  c->NewGragepanle = done;

  // The gift: its button shows the countdown; when it has run out the gift opens.
  GameObject* gift = PressPicture("btnGift", choice, {-770, -250}, {170, 170}, "garage/gift.svg", [ref] {
    if (ref) ref->OpenGiftPanle();
  });
  c->giftButton = gift;
  // The countdown on a light pill, readable over the dark tray.
  UiImage(UiObject("timerBack", choice, {-770, -365}, {300, 64}), "wash/ui_tool_counter.svg")->raycastTarget = false;
  c->timerText = BoldText("timerText", choice, {-770, -365}, {330, 50}, "", 34);
  GameObject* glow = UiObject("Glow", gift, {0, 0}, {220, 220}, false);
  UiImage(glow, "wash/ui_tool_glow.svg");
  glow->AddComponent<hearteffect>();
  c->giftButtonGlow_ = glow;
  GameObject* timer = UiObject("timerPanle", choice, {0, 0}, {1920, 1080}, false);
  Shade(timer);
  UiImage(UiObject("Card", timer, {0, 0}, {700, 500}), "wash/ui_tool_panel.svg");
  // The title on the card's banner, the gift under it and how long it still takes.
  BoldText("Title", timer, {0, 172}, {620, 80}, "Gift soon!", 56);
  UiImage(UiObject("Gift", timer, {0, 45}, {160, 160}), "garage/gift.svg");
  Text* wait = BoldText("Countdown", timer, {0, -70}, {500, 50}, "", 44);
  wait->gameObject()->AddComponent<TextMirror>()->source = c->timerText;
  BackKeyButton::Mark(PressPicture("btnCloseTimer", timer, {0, -170}, {170, 150}, "wash/ui_tool_ok.svg", [ref] {
    if (ref) ref->NothanksFun();
  }));
  c->timerPanle = timer;
  // The three gift boxes: the finished countdown opens these.
  c->giftpanle = BuildGiftBoxes(choice, "giftpanle");

  // Offers of a video for a vehicle the coins do not reach yet.
  GameObject* video = UiObject("watchVedioPanle", choice, {0, 0}, {1920, 1080}, false);
  Shade(video);
  UiImage(UiObject("Card", video, {0, 0}, {700, 420}), "wash/ui_tool_panel.svg");
  PressPicture("btnWatch", video, {-130, 0}, {220, 165}, "garage/video.svg", [ref] {
    if (ref) ref->WatchVideo(5);
  });
  BackKeyButton::Mark(PressPicture("btnClose", video, {150, 0}, {170, 150}, "wash/ui_tool_next.svg", [ref] {
    if (ref) ref->Hide_Panle();
  }));
  c->watchVedioPanle = video;
  c->prince_hint = c->TotalCoins->gameObject();

  // When nothing else can be had: wash the last vehicle again, for the fun of it.
  c->btnFreeWash = PressPicture("btnFreeWash", choice, {-300, -420}, {180, 160}, "wash/ui_tool_06.svg", [ref] {
    if (ref) ref->FreeWash();
  }, false);

  // After a purchase: a card with the vehicle rolling while the salon reloads.
  GameObject* loading = UiObject("GifloadingPanle", choice, {0, 0}, {1920, 1080}, false);
  Shade(loading);
  GameObject* wheel = UiObject("Wheel", loading, {0, 0}, {260, 260});
  UiImage(wheel, "ui/loading_wheel.svg");
  DOLocalRotate(wheel->transform(), {0, 0, -360}, 1.0f).SetLoops(-1, LoopType::Restart);
  c->GifloadingPanle = loading;
  BackKeyButton::Mark(loading, [] {});  // the purchase is on its way in: back waits for it

  // The visit's stars, between the sale and the next choice.
  c->starPanle = BuildStarPanel(HudCanvas("StarPanelCanvas", 50));

  out.choice = choice;
  BackKeyButton::Mark(choice, home);
  return out;
}

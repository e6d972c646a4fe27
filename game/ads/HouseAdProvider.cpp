/*
 * Shows drawn cards and a banner strip in place of network ads, and keeps the three network slots
 * the game asks through. BuildCard draws a card and makes it the current one; Start then runs the
 * countdown in Run, and both Close and OnDestroy end in Finish, which frees the current card and
 * reports back once. The Show methods set the callbacks right after BuildCard returns, before the
 * countdown can reach them. The card and the banner are shared static references, and an empty
 * slot falls back to one common house provider.
 */
#include "game/ads/HouseAdProvider.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/kit/SceneKit.h"
#include "game/shell/HomeKit.h"
#include "game/shell/SoundManager.h"
#include "game/vehicles/VehiclePortrait.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr const char* kAds = "ui/ads/";
// BuildCard sets this reference, Finish clears it, and both Show methods refuse a new card while
// it is set.
Ref<HouseAdCard>& CurrentCard() {
  static Ref<HouseAdCard> c;
  return c;
}
Ref<GameObject>& BannerObject() {
  static Ref<GameObject> b;
  return b;
}

void Sound(GameObject* g, const char* clip, float volume = 0.8f) {
  if (SoundManager::soundOn != 1 || !g) return;
  auto* src = g->GetComponent<AudioSource>();
  if (!src) return;
  src->PlayOneShot(SynthLibrary::Get(clip), volume);
}

// Loops that keep a card alive: they ignore the time scale, so a paused game still moves.
void Bob(GameObject* g, float dy, float seconds) {
  // The target is relative to where the object stands now, so place it first. With dy 14 from y
  // -120 it swings between -120 and -106.
  DOLocalMoveY(g->transform(), g->transform()->localPosition().y + dy, seconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetUpdate(true);
}

}  // namespace

// ---------------------------------------------------------------- the card

HouseAdCard::HouseAdCard() { RegisterMethod("Close", &HouseAdCard::Close); }

HouseAdCard* HouseAdCard::Current() { return CurrentCard().get(); }

void HouseAdCard::Start() { StartCoroutine(Run()); }

Routine HouseAdCard::Run() {
  Sound(gameObject(), rewarded ? "fanfare" : "pop");
  if (!rewarded) {
    // The invitation stays a moment, counting down, before a child may close it.
    for (int s = static_cast<int>(kInterstitialWait); s > 0; --s) {
      // With a wait of 3 the badge shows 3, 2, 1, each for a second of real time, so a paused game
      // counts down too.
      if (number) number->text = std::to_string(s);
      co_await WaitForSecondsRealtime(1.0);
    }
    // The number's parent is the whole countdown badge, so the picture goes together with the
    // digits.
    if (number && number->gameObject()->parent()) number->gameObject()->parent()->SetActive(false);
    if (closeButton) {
      closeButton->SetActive(true);
      closeButton->transform()->SetLocalScale({0.2f, 0.2f, 1});
      DOScale(closeButton->transform(), 1.0f, 0.35f).SetEase(Ease::OutBack).SetUpdate(true);
      Sound(gameObject(), "chime");
    }
    co_return;
  }
  for (int s = kVideoSeconds; s > 0; --s) {
    if (number) {
      number->text = std::to_string(s);
      DOPunchScale(number->transform(), {0.35f, 0.35f, 0}, 0.4f).SetUpdate(true);
    }
    Sound(gameObject(), "click", 0.6f);
    co_await WaitForSecondsRealtime(1.0);
  }
  // The whole video was watched: the reward is earned, the card cheers and goes.
  earned_ = true;
  if (number) number->text = "";
  if (cheer) {
    cheer->SetActive(true);
    cheer->transform()->SetLocalScale({0.2f, 0.2f, 1});
    DOScale(cheer->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack).SetUpdate(true);
  }
  Sound(gameObject(), "star");
  Log::Info("House video earned");
  // Moved out and emptied before the call, so the reward runs at most once even if the callback
  // closes this card. earned_ is already true, so a close during the cheer still reports an earned
  // video.
  if (onEarned) {
    auto f = std::move(onEarned);
    onEarned = nullptr;
    f();
  }
  co_await WaitForSecondsRealtime(1.5);
  Close();
}

void HouseAdCard::Close() {
  if (finished_) return;
  // Finish comes before Destroy, so the caller hears at once; the OnDestroy that follows finds
  // finished_ set and does nothing.
  Finish();
  Destroy(gameObject());
}

// Covers a card that goes without Close, as when its scene is unloaded: onClosed still runs, with
// earned_ as it stands.
void HouseAdCard::OnDestroy() { Finish(); }

void HouseAdCard::Finish() {
  if (finished_) return;
  finished_ = true;
  // Cleared before onClosed runs, so that callback may show the next card at once. The comparison
  // keeps a card from clearing a reference to another one.
  if (CurrentCard().get() == this) CurrentCard() = nullptr;
  Log::Info(rewarded ? (earned_ ? "House video closed, earned" : "House video closed early") : "House card closed");
  // A video left early drops its reward callback here, unpaid.
  onEarned = nullptr;
  if (onClosed) {
    auto f = std::move(onClosed);
    onClosed = nullptr;
    f(earned_);
  }
}

HouseAdCard* HouseAdProvider::BuildCard(bool rewarded) {
  GameObject* root = ScreenCanvas("HouseAdCard", 900);
  root->AddComponent<AudioSource>()->volume = 0.8f;
  auto* card = root->AddComponent<HouseAdCard>();
  card->rewarded = rewarded;
  // The veil takes every tap that misses the card: nothing behind it reacts.
  GameObject* veil = UiObject("Veil", root, {0, 0}, {1920, 1080});
  auto* v = veil->AddComponent<Image>();
  v->color = Color(0.17f, 0.13f, 0.25f, 0.7f);
  v->raycastTarget = true;

  GameObject* body = UiObject("Card", root, {0, 0}, {1400, 860});
  UiImage(body, std::string(kAds) + "card_stage.svg");
  body->transform()->SetLocalScale({0.3f, 0.3f, 1});
  DOScale(body->transform(), 1.0f, 0.4f).SetEase(Ease::OutBack).SetUpdate(true);

  for (int i = 0; i < 7; ++i) {
    // Bubble 5 lands at x 365 (five steps of 185 from -560). Since 5 % 3 = 2, it sits two steps of
    // 150 up, at y 60, and is 130 wide.
    GameObject* b = UiPicture("Bubble" + std::to_string(i), body, {-560.0f + i * 185.0f, -240.0f + (i % 3) * 150.0f},
                        {70.0f + (i % 3) * 30.0f, 70.0f + (i % 3) * 30.0f}, std::string(kAds) + "bubble.svg");
    Bob(b, 60.0f + 15 * (i % 2), 1.1f + 0.23f * (i % 4));
  }

  if (rewarded) {
    // A vehicle rolls through the bubbles while the mascot cheers it on.
    // Not from the game's random numbers: a card must not change what the game rolls next.
    static int next = 0;
    // Vehicles come in turn, 0 to 7 and then 0 again; the counter lives on from card to card.
    const int k = next++ % 8;
    GameObject* car = VehiclePortrait("Vehicle", body, {-330, -120}, 560, k);
    DOLocalMoveX(car->transform(), 330, 2.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
    Bob(car, 14, 0.3f);
    GameObject* mascot = UiPicture("Mascot", body, {-470, 0}, {250, 270}, "ui/home/doded_happy.svg");
    Bob(mascot, 30, 0.45f);
    card->cheer = UiObject("Cheer", body, {0, 60}, {700, 400}, false);
    for (int i = 0; i < 5; ++i)
      UiPicture("Star" + std::to_string(i), card->cheer.get(), {-280.0f + i * 140.0f, (i % 2) * 70.0f}, {150, 150},
          "ui/home/star_lit.svg");
    UiPicture("Coin", card->cheer.get(), {0, -150}, {170, 170}, "ui/home/coin.svg");
  } else {
    // An invitation to the claw machines: the machine sways, a bunny hops beside it.
    GameObject* machine = UiPicture("ClawMachine", body, {-180, 10}, {420, 565}, std::string(kAds) + "claw_machine.svg");
    DOLocalRotate(machine->transform(), {0, 0, 4}, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
    GameObject* gift = UiPicture("Gift", body, {300, -140}, {220, 220}, "ui/home/gift.svg");
    Bob(gift, 70, 0.5f);
    GameObject* mascot = UiPicture("Mascot", body, {330, 170}, {230, 250}, "ui/home/doded_wow.svg");
    Bob(mascot, 20, 0.8f);
  }

  GameObject* badge = UiPicture("Countdown", body, {560, 310}, {190, 190}, std::string(kAds) + "countdown.svg");
  card->number = UiText(UiObject("Number", badge, {0, -4}, {150, 150}), "", 96, homekit::kInk);
  card->number->fontStyle = FontStyle::Bold;

  // The close button: a video can be left at any time (and then pays nothing); the
  // invitation lets go after its wait.
  Ref<HouseAdCard> ref = card;
  // The button holds a Ref and tests it, so a press after the card has gone does nothing.
  card->closeButton = homekit::PushButton("Close", body, {-560, 310}, {170, 170}, "btn_close", [ref] {
    if (ref) ref->Close();
  });
  card->closeButton->SetActive(rewarded);
  CurrentCard() = card;
  return card;
}

// ---------------------------------------------------------------- the provider

void HouseAdProvider::ShowInterstitial(std::function<void()> onClosed) {
  if (HouseAdCard::Current()) {  // one card at a time: the second simply closes
    if (onClosed) onClosed();
    return;
  }
  HouseAdCard* card = BuildCard(false);
  card->onClosed = [onClosed = std::move(onClosed)](bool) {
    if (onClosed) onClosed();
  };
}

void HouseAdProvider::ShowRewarded(std::function<void()> onEarned, std::function<void(bool)> onClosed) {
  if (HouseAdCard::Current()) {
    // Refused because a card is already up: nothing is earned, and onClosed(false) runs inside
    // this call, not later.
    if (onClosed) onClosed(false);
    return;
  }
  HouseAdCard* card = BuildCard(true);
  card->onEarned = std::move(onEarned);
  card->onClosed = std::move(onClosed);
}

bool HouseAdProvider::HasBanner() { return static_cast<bool>(BannerObject()); }

GameObject* HouseAdProvider::BannerRoot() { return BannerObject().get(); }

void HouseAdProvider::RequestBanner() {
  if (BannerObject()) return;
  GameObject* root = ScreenCanvas("HouseBanner", 800);
  DontDestroyOnLoad(root);
  // Low at the foot of the screen: the scenes keep their buttons above it.
  GameObject* strip = UiPicture("Strip", root, {0, -488}, {600, 100}, std::string(kAds) + "banner.svg");
  Bob(strip, 6, 1.2f);
  // Made hidden: HasBanner is true from here on, but nothing is seen until ShowBanner.
  root->SetActive(false);
  BannerObject() = root;
}

void HouseAdProvider::ShowBanner() {
  if (BannerObject()) BannerObject()->SetActive(true);
}
void HouseAdProvider::HideBanner() {
  if (BannerObject()) BannerObject()->SetActive(false);
}
void HouseAdProvider::DestroyBanner() {
  if (BannerObject()) Destroy(BannerObject().get());
  // Cleared at once, so HasBanner turns false and the next RequestBanner builds a fresh strip.
  BannerObject() = nullptr;
}

// ---------------------------------------------------------------- the slots

namespace {
struct Slots {
  std::shared_ptr<IAdNetwork> primary, secondary, house;
};
Slots& N() {
  static Slots s;
  return s;
}
std::shared_ptr<IAdNetwork> HouseDefault() {
  static std::shared_ptr<IAdNetwork> h;
  if (!h) h = std::make_shared<HouseAdProvider>();
  return h;
}
// Fills an empty slot on use, which is how setting a slot to nullptr brings the house provider
// back. The returned reference is good only while something still owns that network: replacing the
// slot may free it.
IAdNetwork& Or(std::shared_ptr<IAdNetwork>& p) {
  if (!p) p = HouseDefault();
  return *p;
}
}  // namespace

namespace AdNetworks {
IAdNetwork& Primary() { return Or(N().primary); }
IAdNetwork& Secondary() { return Or(N().secondary); }
IAdNetwork& House() { return Or(N().house); }
void SetPrimary(std::unique_ptr<IAdNetwork> n) { N().primary = std::move(n); }
void SetSecondary(std::unique_ptr<IAdNetwork> n) { N().secondary = std::move(n); }
void SetHouse(std::unique_ptr<IAdNetwork> n) { N().house = std::move(n); }
// Assignment runs from right to left: n moves into house and is then copied to the other two, so
// all three share one object.
void SetAll(std::shared_ptr<IAdNetwork> n) { N().primary = N().secondary = N().house = std::move(n); }
}  // namespace AdNetworks

BW_STATIC_RESET(HouseAds) {
  CurrentCard() = nullptr;
  BannerObject() = nullptr;
  // Empties the slots; the next call to each one fills it with the house provider again.
  N() = {};
}

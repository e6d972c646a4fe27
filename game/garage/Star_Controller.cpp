/*
 * Runs the star panel shown after a wash. Each time the panel is enabled it takes the collected
 * amount, resets texts, stars and buttons, and starts a timed sequence that reveals up to three
 * stars and then grows the next and retry buttons in. The star count comes from comparing the
 * amount with the best the visit could give. DoubleCoin, reached through a rewarded video, works
 * on the same amount_ and pays once per appearance, guarded by doubled_.
 */
#include "game/garage/Star_Controller.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "game/effects/PlayEffect.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/ads/RewardVideoAdCaller_Ume.h"
#include "game/ads/WatchRewardedVideoAd_Ume.h"
#include "game/progress/Progress.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/shell/SoundManager.h"

using namespace engine;

bool Star_Controller::isactive = false;

BW_STATIC_RESET(Star_Controller) { Star_Controller::isactive = false; }

namespace {
constexpr int kThreeStars = 25, kTwoStars = 15;

void SetText(const Ref<Text>& t, long long v) {
  if (t) t->text = std::to_string(v);
}
}  // namespace

// Invoke and StartCoroutine find their targets by these strings, so a renamed entry must also
// change in ShowStar and OnEnable.
Star_Controller::Star_Controller() {
  RegisterMethod("DoubleCoin", &Star_Controller::DoubleCoin);
  RegisterMethod("Star1", &Star_Controller::Star1);
  RegisterMethod("Star2", &Star_Controller::Star2);
  RegisterMethod("Star3", &Star_Controller::Star3);
  RegisterMethod("Close", &Star_Controller::Close);
  RegisterCoroutine("StarSequence", &Star_Controller::StarSequence);
}

void Star_Controller::RemapRefs(const CloneMap& m) {
  for (Ref<GameObject>& s : Star) m.Remap(s);
  for (Ref<GameObject>* r : {&StarParticle, &next, &retray, &doubleCoinBtn}) m.Remap(*r);
  m.Remap(CointText);
  m.Remap(Total_Coins);
}

// A reachable amount of 20 puts the third star at 20, 40 leaves it at 25, and 0 (not known) also
// gives 25.
int Star_Controller::ThreeStarsFrom(int reachable) {
  return reachable > 0 ? std::min(kThreeStars, reachable) : kThreeStars;
}

int Star_Controller::TwoStarsFrom(int reachable) {
  const int three = ThreeStarsFrom(reachable);
  // Adding half the divisor rounds to the nearest whole number: with a best of 15 this is (225 +
  // 12) / 25 = 9. A best of 20 never gets here, since 15 is below it.
  if (kTwoStars < three) return kTwoStars;
  // A short visit (three tools): the same share of its best as 15 is of 25.
  return std::max(1, (three * kTwoStars + kThreeStars / 2) / kThreeStars);
}

// Tested from the top down, so the highest threshold met decides. With 15 reachable, 15 earns
// three stars, 9 earns two, 8 earns one, and a negative amount none.
int Star_Controller::StarsFor(int collected, int reachable) {
  if (collected >= ThreeStarsFrom(reachable)) return 3;
  if (collected >= TwoStarsFrom(reachable)) return 2;
  if (collected >= 0) return 1;
  return 0;
}

void Star_Controller::Awake() { isactive = true; }

void Star_Controller::OnEnable() {
  // Every appearance counts the last wash afresh.
  amount_ = GameData::CollectedStars;
  doubled_ = false;
  SetText(CointText, amount_);
  // An amount of 20 reads 20 here while firstTime is 1 and 40 otherwise; 2LL does the doubling in
  // 64 bits, so a large amount cannot overflow.
  SetText(Total_Coins, Keys::firstTime.Get() == 1 ? amount_ : 2LL * amount_);
  for (Ref<GameObject>& s : Star)
    if (s) s->SetActive(false);
  // Hidden as well as shrunk: a button at scale 0 still takes taps.
  for (Ref<GameObject>* b : {&next, &retray})
    if (*b) {
      (*b)->transform()->SetLocalScale({0, 0, 0});
      (*b)->SetActive(false);
    }
  if (doubleCoinBtn) doubleCoinBtn->SetActive(WatchRewardedVideoAd_Ume::VideoAvailable());
  StartCoroutine("StarSequence");
}

void Star_Controller::ShowStar(int i) {
  GameObject* s = Star[i].get();
  // An empty slot gives no star and no sound, but StarSequence still waits its turn.
  if (!s) return;
  s->SetActive(true);
  s->transform()->SetLocalScale({0.2f, 0.2f, 1});
  DOScale(s->transform(), Vec3{1, 1, 1}, 0.4f).SetEase(Ease::OutBack);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Star);
  if (StarParticle) {
    StarParticle->transform()->SetPosition(s->transform()->position());
    PlayEffect(StarParticle);
  }
  static constexpr const char* kCalls[] = {"Star1", "Star2", "Star3"};
  Invoke(kCalls[i], 0.4);
}

Routine Star_Controller::StarSequence() {
  // The count is fixed before the first wait, so doubling the coins during the show adds no stars.
  // Three stars come at 1.2, 1.7 and 2.2 s and the buttons at 4.2 s; with none, the buttons come
  // at 2 s.
  const int stars = StarsFor(amount_, GameData::ReachableStars);
  co_await WaitForSeconds(stars == 0 ? 2.0 : 1.2);
  for (int i = 0; i < stars; ++i) {
    ShowStar(i);
    if (i + 1 < stars) co_await WaitForSeconds(0.5);
  }
  if (stars > 0) co_await WaitForSeconds(2.0);
  for (Ref<GameObject>* b : {&next, &retray})
    if (*b) {
      (*b)->SetActive(true);
      DOScale((*b)->transform(), Vec3{1, 1, 1}, 1.0f).SetEase(Ease::OutBack);
    }
}

void Star_Controller::DoubleCoin() {
  if (doubled_) return;
  // Set before anything is paid, so a second call returns without paying.
  doubled_ = true;
  // A negative amount would take stars away: doubling only ever adds.
  const long long doubledAmount = std::min<long long>(2LL * std::max(0, amount_), INT_MAX);
  // From here amount_ is the doubled figure, and all of it goes to AddStars: 20 collected adds 40.
  // The cap at INT_MAX above keeps this cast in range.
  amount_ = static_cast<int>(doubledAmount);
  SetText(CointText, amount_);
  GameData::Init();
  GameData::AddStars(amount_);
  // The star balance is copied into the claw wallet so the stars can be spent there too;
  // a wallet that already holds more keeps what it holds.
  progress::RaiseClawCoinsTo(progress::Stars());
  // Comes after both the star balance and the claw wallet have changed, so one save covers the
  // two.
  PlayerPrefs::Save();
  if (doubleCoinBtn) doubleCoinBtn->SetActive(false);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Coins);
}

void Star_Controller::WatchDoubleVideo() {
  if (doubled_) return;
  // The reward arrives later, when the panel may be gone, so the callback holds a Ref and tests
  // it. DoubleCoin checks doubled_ again for the same reason.
  Ref<Star_Controller> self = this;
  RewardVideoAdCaller_Ume::Ask(gameObject(), kDoubleReward, [self] {
    if (self) self->DoubleCoin();
  });
}

// When onNext is set the panel is not closed here; closing it is then up to the callback. Retry
// follows the same rule.
void Star_Controller::Next() {
  if (onNext) onNext();
  else Close();
}

void Star_Controller::Retry() {
  if (onRetry) onRetry();
  else Close();
}

// Only deactivates the object, so showing it again runs OnEnable and starts a fresh count.
void Star_Controller::Close() { gameObject()->SetActive(false); }

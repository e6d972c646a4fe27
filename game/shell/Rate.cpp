/*
 * Runs the star-rating popup: a press on a star is stored as a rating, lights the stars and
 * schedules the close. Four or five stars also ask the grown-ups' check before the store address
 * opens. RateClicked and CloseRate work together through rateClicked, which a failed check clears
 * again so that the popup stays open for another press.
 */
#include "game/shell/Rate.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/progress/Keys.h"
#include "game/shell/MenuManager.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/SoundManager.h"
#include "game/progress/Progress.h"

using namespace engine;

int Rate::alreadyRated = 0;
int Rate::appStartedNumber = 0;

BW_STATIC_RESET(Rate) {
  Rate::alreadyRated = 0;
  Rate::appStartedNumber = 0;
}

namespace {

constexpr int kStars = 5;

GameObject* StarImage(int i) {
  return GameObject::Find("PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + std::to_string(i) + "/Star",
                          true);
}

void StoreRated() {
  Rate::alreadyRated = 1;
  progress::MarkRated();
}

}  // namespace

Rate::Rate() {
  RegisterMethod("RateClicked", &Rate::RateClicked);
  RegisterMethod("NoThanks", &Rate::NoThanks);
  RegisterMethod("ShowRateMenu", &Rate::ShowRateMenu);
  RegisterMethod("CloseRate", &Rate::CloseRate);
}

// Any positive stored value counts as rated, so the result is 0 or 1.
int Rate::StoredAlreadyRated() { return Keys::alreadyRated.Get() > 0 ? 1 : 0; }

void Rate::Start() { rateURL = Keys::rateUrlAndroid.Get(); }

void Rate::OnEnable() {
  // Every showing starts with dark stars and takes one rating.
  rateClicked = false;
  LightStars(0);
}

void Rate::LightStars(int number) {
  // Stars are numbered from 1: with number 3, stars 1 to 3 light and 4 and 5 go dark; 0 darkens
  // all five.
  for (int i = 1; i <= kStars; ++i)
    if (GameObject* s = StarImage(i)) s->SetActive(i <= number);
}

void Rate::RateClicked(int number) {
  // Further presses are ignored while a rating is being handled, so one showing cannot open two
  // checks or queue two closes.
  if (rateClicked) return;
  rateClicked = true;
  if (number < 1) number = 1;
  if (number > kStars) number = kStars;
  StoreRated();
  LightStars(number);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Star);
  if (number >= 4 && ParentalGate::IsOffered(rateURL)) {
    Ref<Rate> self = this;
    // Not a grown-up: back to the stars, which take a new press.
    ParentalGate::OpenLinkAfterGate(
        rateURL,
        [self] {
          // The check can be answered much later, when the popup may already be gone.
          if (!self) return;
          self->rateClicked = false;
          self->LightStars(0);
        },
        [] {
          progress::MarkRatePageOpened();  // on the way to the store page
        });
  }
  Invoke("CloseRate", 0.5);
}

void Rate::CloseRate() {
  // While the grown-ups' check is open the popup waits behind it.
  if (ParentalGate* g = ParentalGate::Find(); g && g->isAsking()) {
    // Looks again every quarter second until the check has closed, since its answer decides
    // whether rateClicked is still set.
    Invoke("CloseRate", 0.25);
    return;
  }
  if (!rateClicked) return;  // the check said no: the popup stays for another try
  if (MenuManager* mm = MenuManager::instance.get()) mm->ClosePopUpMenu(gameObject());
  else gameObject()->SetActive(false);
}

void Rate::NoThanks() {
  StoreRated();
  // A star press may have left a delayed close waiting, which must not run after this one.
  CancelInvoke("CloseRate");
  GameObject* canvas = GameObject::Find("Canvas");
  MenuManager* mm = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
  if (mm) mm->ClosePopUpMenu(gameObject());
  else gameObject()->SetActive(false);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpHide(0);
}

void Rate::ShowRateMenu() {
  if (auto* a = gameObject()->GetComponent<Animator>()) a->Play("Open");
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpShow(0);
}

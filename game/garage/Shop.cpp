#include "game/garage/Shop.h"

#include <cmath>
#include <cstdlib>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "game/garage/SelectCar.h"
#include "game/kit/MascotBuilder.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SoundManager.h"

using namespace engine;

Ref<Shop> Shop::Instance;

BW_STATIC_RESET(Shop) { Shop::Instance = nullptr; }

namespace {

constexpr double kStepSeconds = 0.05;
constexpr int kMoodPoses = 5;  // the moods switch among the first five poses

void ShowMood(int pose) {
  GameObject* doded = GameObject::Find("DodedCharacter", true);
  if (!doded) return;
  for (int i = 0; i < kMoodPoses && i < doded->childCount(); ++i) doded->GetChild(i)->SetActive(false);
  if (pose < doded->childCount()) doded->GetChild(pose)->SetActive(true);
}

}  // namespace

Shop::Shop() {
  RegisterMethod("DailyRewardParticlePlay", &Shop::DailyRewardParticlePlay);
  RegisterMethod("ShowPopUpRate", &Shop::ShowPopUpRate);
  RegisterCoroutine("Happy", &Shop::Happy);
  RegisterCoroutine("Normal", &Shop::Normal);
}

void Shop::RemapRefs(const CloneMap& m) {
  for (auto& t : txtFields) m.Remap(t);
}

GameObject* Shop::CreateInScene() {
  if (Shop* live = Instance.get()) return live->gameObject();
  GameObject* g = GameObject::Create("Shop");
  g->AddComponent<Shop>();
  return g;
}

void Shop::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
  } else {
    Instance = this;
    DontDestroyOnLoad(gameObject());
  }
  GameData::Init();
}

void Shop::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void Shop::AnimiranjeDodavanjaVrednosti(int _Start, int _Add, std::string message) {
  if (SoundManager* sm = SoundManager::Instance()) {
    sm->Stop_Sound(sm->Coins);
    sm->Play_Sound(sm->Coins);
  }
  Invoke("DailyRewardParticlePlay", 1);
  StartVal = _Start;
  ValToAdd = _Add;
  if (!txtFields.empty()) {
    // A new reward replaces a count still running: one count at a time in the texts.
    StopCoroutine(countUp_);
    countUp_ = StartCoroutine(CountUp(std::move(message)));
  }
}

void Shop::StepBounds(int amount, int& upper, int& lower) {
  upper = static_cast<int>(std::floor(0.175 * amount));
  lower = static_cast<int>(std::floor(0.22 * amount));
  if (upper == 0) upper = 1;
  if (lower == 0) lower = 1;
}

void Shop::WriteAll(const std::string& message, long long value) {
  const std::string text = message + std::to_string(value);
  for (auto& t : txtFields)
    if (t) t->text = text;
}

Routine Shop::CountUp(std::string message) {
  if (txtFields.empty()) co_return;
  const long long start = StartVal;
  const long long total = ValToAdd;
  int upper = 0, lower = 0;
  StepBounds(ValToAdd, upper, lower);
  const int lo = std::min(upper, lower), hi = std::max(upper, lower);
  long long progress = 0;
  long long step = 0;
  // Every step after the first moves at least one unit toward the total, so the loop
  // ends; the last write below always lands on the total itself.
  while (std::llabs(progress) + std::llabs(step) < std::llabs(total)) {
    progress += step;
    WriteAll(message, start + progress);
    co_await WaitForSeconds(kStepSeconds);
    step = lo == hi ? upper : Random::Range(lo, hi + 1);
  }
  WriteAll(message, start + total);
}

void Shop::DailyRewardParticlePlay() {
  if (GameObject* g = GameObject::Find("DailyRewardParticles", true)) {
    g->SetActive(true);
    if (auto* ps = g->GetComponent<ParticleSystem>()) ps->Play();
  }
  Invoke("ShowPopUpRate", 4);
  StopCoroutine("Happy");
  StartCoroutine("Happy");
}

void Shop::ShowPopUpRate() {
  // The rate popup's own state lives in the store: rated (or declined for good) once,
  // and the start counter the splash keeps.
  const bool rated = Keys::alreadyRated.Get() != 0;
  const int starts = Keys::appStartedNumber.Get();
  // (A start counter that never ran, or a damaged one, is no third start.)
  if (rated || starts <= 0 || starts % 3 != 0) return;
  SelectCar* sc = SelectCar::instance.get();
  if (!sc || !sc->PopUpRate || sc->leaving()) return;
  if (sc->menuManager) sc->menuManager->ShowPopUpMenu(sc->PopUpRate.get());
  else sc->PopUpRate->SetActive(true);
}

Routine Shop::Happy() {
  co_await WaitForSeconds(0.1);
  Log::Info(" Inn Enable_Normal_Doded  ");
  ShowMood(mascot::kHappy);
  StopCoroutine("Normal");
  StartCoroutine("Normal");
}

Routine Shop::Normal() {
  co_await WaitForSeconds(2.25);
  Log::Info(" Inn Enable_Normal_Doded  ");
  ShowMood(mascot::kNormal);
}

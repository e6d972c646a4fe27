#include "game/home/RestTime.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/kit/MascotBuilder.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/ParentalGate.h"
#include "game/home/PlayTime.h"
#include "game/shell/SoundManager.h"

using namespace engine;

RestTime::RestTime() {
  RegisterMethod("AskGrownUp", &RestTime::AskGrownUp);
  // The back key's entry stays on the stack (the only one named so), so every press asks.
  RegisterMethod("btnPauseClick", &RestTime::btnBackClick);
}

void RestTime::Start() {
  EscapeButtonManager::AddEscapeButonFunction("btnPauseClick");
  Log::Info("RestTime: the mascot sleeps");
}

void RestTime::Update() {
  if (leaving_) return;
  resting_ += Time::unscaledDeltaTime;
  if (lullaby && lullaby->isPlaying() && resting_ > kLullabySeconds) {
    // The tune fades away for good: a sleeping screen makes no sound a parent must bear.
    const float left = 1.0f - (resting_ - kLullabySeconds) / kLullabyFade;
    if (left <= 0) lullaby->Stop();
    else lullaby->volume = std::min(lullaby->volume, kLullabyVolume * left);
  }
  sinceCheck_ += Time::unscaledDeltaTime;
  if (sinceCheck_ < kCheckEvery) return;
  sinceCheck_ = 0;
  if (!PlayTime::TimeUp()) {
    Log::Info("RestTime: the rest is over");
    WakeAndGo();
  }
}

void RestTime::AskGrownUp() {
  if (leaving_) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  ParentalGate* gate = ParentalGate::Find();
  if (!gate || gate->isAsking()) return;
  Ref<RestTime> self = this;
  gate->Ask([self] {
    if (!self) return;
    PlayTime::LetPlayGoOn();
    self->WakeAndGo();
  });
}

void RestTime::btnBackClick() {
  // An open check takes the back key itself (its own entry sits above this one).
  AskGrownUp();
}

void RestTime::WakeAndGo() {
  if (leaving_) return;
  leaving_ = true;
  if (mascot) {
    mascot::ShowPose(mascot.get(), mascot::kHappy);
    DOPunchScale(mascot->transform(), {0.15f, 0.15f, 0}, 0.6f);
  }
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_TaskCompleted();
  StartCoroutine(GoHome());
}

Routine RestTime::GoHome() {
  co_await WaitForSecondsRealtime(1.2);
  SceneManager::LoadScene("MainScene");
}

/*
 * Ends the splash on whichever comes first: the finished logo, a tap or key, or the timeout armed
 * in Start. All of them go through HandOver, where the handedOver_ flag lets the first one load
 * the next scene and turns later ones away.
 */
#include "game/shell/SplashScene.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Keys.h"
#include "game/shell/SoundManager.h"
#include "game/progress/Progress.h"

using namespace engine;

SplashScene* SplashScene::instance = nullptr;

BW_STATIC_RESET(SplashScene) { SplashScene::instance = nullptr; }

SplashScene::SplashScene() { RegisterMethod("HandOver", &SplashScene::HandOver); }

void SplashScene::Awake() {
  if (SoundManager* sm = SoundManager::Instance())
    if (sm->gameplayMusic) sm->gameplayMusic->mute = true;
  progress::SetShellSounds(true);
}

void SplashScene::Start() {
  instance = this;
  SoundManager::LoadingHandler = 0;
  // Counted once per start, and saved, so it holds even if the run ends badly.
  appStartedNumber = progress::CountAppStart();
  Invoke("HandOver", kLongestSplash);
}

void SplashScene::Update() {
  // A tap anywhere: the child wants to play, not to watch the logo.
  if (!handedOver_ && (Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Space) ||
                       Input::GetKeyDown(KeyCode::Return))) {
    Log::Info("Splash skipped by a tap");
    HandOver();
  }
}

void SplashScene::LogoPlayed() {
  // A name finished at 6 s hands over at 6.6 s. The timeout from Start is not cancelled here;
  // HandOver does that.
  if (!handedOver_) Invoke("HandOver", kAfterLogo);
}

void SplashScene::HandOver() {
  if (handedOver_) return;
  handedOver_ = true;
  CancelInvoke("HandOver");
  progress::SetShellSounds(true);
  SceneManager::LoadScene(1);
}

void SplashScene::OnDestroy() {
  // Another splash may have taken the slot by now, so only its current holder clears it.
  if (instance == this) instance = nullptr;
}

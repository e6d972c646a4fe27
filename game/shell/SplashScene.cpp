#include "game/shell/SplashScene.h"

#include "engine/core/Statics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/Keys.h"
#include "game/shell/SoundManager.h"

using namespace engine;

SplashScene* SplashScene::instance = nullptr;

BW_STATIC_RESET(SplashScene) { SplashScene::instance = nullptr; }

void SplashScene::Awake() {
  if (SoundManager* sm = SoundManager::Instance())
    if (sm->gameplayMusic) sm->gameplayMusic->mute = true;
  PlayerPrefs::SetInt("sounds", 1);
}

void SplashScene::Start() {
  instance = this;
  SoundManager::LoadingHandler = 0;
  appStartedNumber = Keys::appStartedNumber.Add(1);  // absent counts from 0
  // Counted once per start, so keep it even if the run ends badly.
  PlayerPrefs::Save();
}

void SplashScene::OnDestroy() {
  if (instance == this) instance = nullptr;
}

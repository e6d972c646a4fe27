#include "game/shell/BgSoundController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"

using namespace engine;

Ref<BgSoundController> BgSoundController::instance;

BW_STATIC_RESET(BgSoundController) { BgSoundController::instance = nullptr; }

void BgSoundController::Awake() {
  if (instance && instance.get() != this) {
    // The scene was loaded again: the music that already plays stays, this copy goes.
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

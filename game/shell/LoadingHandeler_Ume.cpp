#include "game/shell/LoadingHandeler_Ume.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/shell/LoadingHooks.h"

using namespace engine;

LoadingHandeler_Ume::LoadingHandeler_Ume() {
  RegisterCoroutine("Preload", &LoadingHandeler_Ume::Preload);
  RegisterMethod("LoadNextScene", &LoadingHandeler_Ume::LoadNextScene);
  RegisterMethod("CallToNextScene", &LoadingHandeler_Ume::CallToNextScene);
}

void LoadingHandeler_Ume::OnEnable() {
  AdsHooks::CallHideBanner();
  if (!IsForCrossPromotion) {
    if (slider) slider->fillAmount = 0;
    progress = 0;
    loadingButton = gameObject()->GetComponent<Button>();
    if (loadingButton) {
      loadingButton->interactable = false;
      // Bind the press once, however often the handler is switched on.
      if (boundButton_.get() != loadingButton.get()) {
        Ref<LoadingHandeler_Ume> self(this);
        boundButtonListener_ = loadingButton->onClick.AddListener([self] {
          if (self) self->LoadNextScene();
        });
        boundButton_ = loadingButton;
      }
    }
  }
  StartCoroutine("Preload");
}

Routine LoadingHandeler_Ume::Preload() {
  if (IsForCrossPromotion) co_return;
  finished_ = false;
  // Switched off and on again mid-load: keep the load already held back, since a second
  // one would queue behind it and never activate.
  if (!sceneToLoad || sceneToLoad->isDone)
    sceneToLoad = sceneUnloking == SceneUnlocking::FromSceneIndex ? SceneManager::LoadSceneAsync(sceneIndex)
                                                                   : SceneManager::LoadSceneAsync(sceneName);
  sceneToLoad->allowSceneActivation = false;
  while (!slider || slider->fillAmount < 1) {
    // A target that cannot load never fills the bar: stop rather than spin for ever.
    if (sceneToLoad->isDone) {
      Log::Warning("LoadingHandeler_Ume: the scene to preload is not available");
      co_return;
    }
    progress = sceneToLoad->progress / 90.0f;
    if (slider) {
      slider->fillAmount = slider->fillAmount + progress;
      if (sliderText) sliderText->text = std::to_string(static_cast<int>(std::floor(slider->fillAmount * 100.0f))) + "%";
    } else if (sceneToLoad->progress >= 0.9f - 1e-6f) {
      break;  // no bar to watch: the load itself says when it is ready
    }
    co_await WaitForSecondsRealtime(0.022);
  }
  co_await WaitForSecondsRealtime(3.0);
  if (loadingButton) loadingButton->interactable = true;
  if (loadingObject) loadingObject->SetActive(false);
  if (TapToContinueObject) TapToContinueObject->SetActive(true);
  co_await WaitForSecondsRealtime(10.0);
  if (!finished_) CallToNextScene();
}

void LoadingHandeler_Ume::LoadNextScene() {
  if (finished_) return;
  if (!sceneToLoad) {
    Log::Warning("LoadingHandeler_Ume: nothing is preloaded");
    return;
  }
  finished_ = true;
  AdsHooks::CallShowBannerIfWanted();
  // Memory is freed as objects go away, so there is nothing to collect or release here.
  sceneToLoad->allowSceneActivation = true;
}

void LoadingHandeler_Ume::CallToNextScene() { LoadNextScene(); }

void LoadingHandeler_Ume::RemapRefs(const CloneMap& map) {
  map.Remap(slider);
  map.Remap(sliderText);
  map.Remap(loadingObject);
  map.Remap(TapToContinueObject);
  map.Remap(loadingButton);
  // A clone binds its own button when it is switched on.
  boundButton_.reset();
  boundButtonListener_ = 0;
  sceneToLoad.reset();
}

#pragma once
// Preloads a scene in the background behind a progress bar, then offers "tap to
// continue"; a player who never taps is taken on 13 s after the bar is full.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

enum class SceneUnlocking { FromSceneString = 0, FromSceneIndex = 1 };

class LoadingHandeler_Ume : public engine::Behaviour {
  BW_COMPONENT(LoadingHandeler_Ume)
 public:
  LoadingHandeler_Ume();

  bool IsForCrossPromotion = false;
  SceneUnlocking sceneUnloking = SceneUnlocking::FromSceneIndex;
  int sceneIndex = 0;
  std::string sceneName;
  engine::Ref<engine::Image> slider;
  engine::Ref<engine::Text> sliderText;
  engine::Ref<engine::GameObject> loadingObject;
  engine::Ref<engine::GameObject> TapToContinueObject;
  engine::Ref<engine::Button> loadingButton;
  std::shared_ptr<engine::AsyncOperation> sceneToLoad;
  float progress = 0;

  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // Both finish the load (the button calls the first, the timer the second).
  void LoadNextScene();
  void CallToNextScene();

 private:
  engine::Routine Preload();
  bool finished_ = false;
  int boundButtonListener_ = 0;
  engine::Ref<engine::Button> boundButton_;
};

#pragma once
// The splash scene's controller: silences the music under the logo and counts app starts.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class SplashScene : public engine::Behaviour {
  BW_COMPONENT(SplashScene)
 public:
  static SplashScene* instance;
  int appStartedNumber = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

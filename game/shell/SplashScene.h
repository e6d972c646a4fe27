#pragma once
// The splash scene's controller: silences the music under the logo, counts app starts and
// hands over to the home once the logo has played (SplashAnimation calls LogoPlayed), or
// at once when the child taps. A slow or broken logo still hands over after
// kLongestSplash seconds.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class SplashScene : public engine::Behaviour {
  BW_COMPONENT(SplashScene)
 public:
  static SplashScene* instance;
  static constexpr float kLongestSplash = 8.5f;
  // After the name has grown in: half a breath, so the logo is seen whole.
  static constexpr float kAfterLogo = 0.6f;
  int appStartedNumber = 0;

  SplashScene();
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LogoPlayed();
  void HandOver();
  bool handedOver() const { return handedOver_; }

 private:
  bool handedOver_ = false;
};

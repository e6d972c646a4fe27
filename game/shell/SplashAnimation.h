#pragma once
// The logo animation of the splash scene: two arrows bounce together, the angular lines
// flash out and fill, the centre bars stretch, the face drops in, the name grows and
// then breathes. Each step is a tween whose completion message names the next step.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class SplashAnimation : public engine::Behaviour {
  BW_COMPONENT(SplashAnimation)
 public:
  SplashAnimation();

  engine::Ref<engine::GameObject> FacialParent;

  void Start() override;

  // The steps, in order (also reachable by name as completion messages).
  void ArrowCollid();
  void AngularBarMove();
  void AngularBarOnOrignal();
  void FillAmount();
  void CenterBarOn();
  void CenterBarOrignal();
  void FaceActive();
  void NameActive();
  void NameEffect();

 private:
  // A logo piece by its object name, inactive ones too; null (logged) when missing.
  static engine::GameObject* Piece(const char* name);
};

#pragma once
// Every time its object shows, it scales to 0.7 (or, with ScaleFrom, grows from 0.7 to
// its own size); when the object hides, its scale drops to nothing so the next showing
// starts fresh. The object's own size is remembered when it first wakes and given back
// before every tween, so a tween never starts from the zero the last hiding left.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/iTween.h"

class ScaleTweenOnEnable : public engine::Behaviour {
  BW_COMPONENT(ScaleTweenOnEnable)
 public:
  enum TransformType { ScaleTo = 0, ScaleFrom = 1 };
  engine::Ease EaseType = engine::Ease::Linear;
  engine::iTween::LoopType loopType = engine::iTween::LoopType::none;
  TransformType toTransform = ScaleTo;
  float time = 1;
  float delay = 0;

  ScaleTweenOnEnable();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void PlayTween();

 private:
  engine::Vec3 ownScale_{1, 1, 1};
};

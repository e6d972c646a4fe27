/*
 * Runs one scale tween per showing, built from the public settings, always after restoring the
 * size captured in Awake.
 */
#include "game/effects/ScaleTweenOnEnable.h"

using namespace engine;

ScaleTweenOnEnable::ScaleTweenOnEnable() { RegisterMethod("PlayTween", &ScaleTweenOnEnable::PlayTween); }

void ScaleTweenOnEnable::Awake() { ownScale_ = transform()->localScale(); }

void ScaleTweenOnEnable::OnEnable() { PlayTween(); }

void ScaleTweenOnEnable::PlayTween() {
  transform()->SetLocalScale(ownScale_);
  auto args = iTween::Hash("x", 0.7f, "y", 0.7f, "time", time, "easetype", EaseType, "delay", delay, "looptype",
                           loopType);
  if (toTransform == ScaleFrom) iTween::ScaleFrom(gameObject(), args);
  else iTween::ScaleTo(gameObject(), args);
}

void ScaleTweenOnEnable::OnDisable() {
  // The tween is stopped before the scale is zeroed, as one still running could write its own
  // scale over it.
  iTween::Stop(gameObject(), "scale");
  transform()->SetLocalScale({0, 0, 0});
}

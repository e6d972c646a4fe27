/*
 * Two colour tweens hand over to each other: the end of FadeIn starts FadeOut, and the end of
 * FadeOut starts FadeIn. Their callbacks hold a Ref and test it, since the component may be gone
 * by then.
 */
#include "game/effects/DodedStars.h"

#include "engine/tween/Tween.h"
#include "game/kit/MotionKit.h"

using namespace engine;

void DodedStars::OnEnable() {
  if (Renderable* r = motion::Shown(gameObject())) DOKill(r);
  FadeIn();
}

// Chained tweens run on while the object is hidden: end the twinkle with it.
void DodedStars::OnDisable() {
  if (Renderable* r = motion::Shown(gameObject())) DOKill(r);
}

void DodedStars::FadeIn() {
  Renderable* r = motion::Shown(gameObject());
  // With nothing to colour the chain ends here, until OnEnable starts it again.
  if (!r) return;
  Ref<DodedStars> self = this;
  DOColor(r, motion::OpaqueWhite(), 2).OnComplete([self] {
    if (self) self->FadeOut();
  });
}

void DodedStars::FadeOut() {
  Renderable* r = motion::Shown(gameObject());
  if (!r) return;
  Ref<DodedStars> self = this;
  DOColor(r, motion::ClearWhite(), 2).OnComplete([self] {
    if (self) self->FadeIn();
  });
}

/*
 * OnEnable makes the picture opaque and sets fg; Update then takes 0.005 off its alpha per frame,
 * about 200 frames in all, and clears fg at the end.
 */
#include "game/effects/fadindscript.h"

#include "game/kit/MotionKit.h"

using namespace engine;

void fadindscript::OnEnable() {
  fg = true;
  motion::SetColour(gameObject(), motion::OpaqueWhite());
}

void fadindscript::Update() {
  if (!fg) return;
  Renderable* r = motion::Shown(gameObject());
  if (!r) return;
  r->color.a -= 0.005f;
  if (r->color.a <= 0) {
    r->color.a = 0;
    fg = false;
    gameObject()->SetActive(false);
  }
}

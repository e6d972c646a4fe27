/*
 * Slides a bush left each frame and wraps it round.
 */
#include "game/effects/Bush.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

void Bush::Start() {
  speed = 7;
  move = {7, 0, 0};
}

void Bush::Update() {
  Vec3 p = transform()->position() - move * Time::deltaTime;
  // Adding 36 keeps the overshoot: -15.1 becomes 20.9.
  if (p.x < -15) p.x += 36;
  transform()->SetPosition(p);
}

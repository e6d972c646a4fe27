/*
 * Stays idle until bCut is set; then each physics step adds gravity before moving, and the object
 * is destroyed once it passes below -500.
 */
#include "game/wash/tools/Branch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

using namespace engine;

void Branch::Start() {
  rect = transform();
  speedx = static_cast<float>(Random::Range(-2, 2));
  speedy = static_cast<float>(Random::Range(3, 4));
}

void Branch::FixedUpdate() {
  if (!bCut || !rect) return;
  speedy += gravity;
  const Vec3 p = rect->localPosition();
  rect->SetAnchoredPosition({p.x + speedx, p.y + speedy});
  if (p.y + speedy < -500) Destroy(gameObject());
}

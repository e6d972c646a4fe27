#include "game/effects/UvScroll.h"

#include <cmath>

#include "engine/core/Time.h"

using namespace engine;

void UvScroll::Start() { rend = gameObject()->GetComponent<SpriteRenderer>(); }

void UvScroll::Update() {
  if (!rend) return;
  // Only the fraction matters (the offset wraps); keeping it small keeps it precise
  // after hours of play.
  double t = Time::time;
  rend->textureOffset = {static_cast<float>(-std::fmod(t * scrollSpeed_u, 1.0)),
                         static_cast<float>(-std::fmod(t * scrollSpeed_v, 1.0))};
}

#include "game/effects/Cloud.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/kit/DecorDice.h"

using namespace engine;

void Cloud::Start() {
  // Tenths as a decimal: a whole-number division here would send every cloud at 1.
  speed = 1 + static_cast<float>(DecorDice::Range(0, 10)) / 10.0f;
  move = {speed, 0, 0};
}

void Cloud::Update() {
  Vec3 p = transform()->position() - move * Time::deltaTime;
  if (p.x < -13) p.x += 36;
  transform()->SetPosition(p);
}

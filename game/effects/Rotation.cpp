/*
 * Tips the object five degrees, then starts one long linear turn.
 */
#include "game/effects/Rotation.h"

#include "engine/tween/iTween.h"

using namespace engine;

void Rotation::Start() {
  transform()->Rotate({0, 0, 5});
  iTween::RotateTo(gameObject(), iTween::Hash("z", -15000, "speed", 20, "easetype", "linear"));
}

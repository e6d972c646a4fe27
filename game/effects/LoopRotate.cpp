/*
 * Starts one looping tween: 1080 degrees at 45 a second take 24 seconds a pass.
 */
#include "game/effects/LoopRotate.h"

#include "engine/tween/iTween.h"

using namespace engine;

void LoopRotate::Start() {
  transform()->Rotate({0, 0, 0});
  iTween::RotateTo(gameObject(), iTween::Hash("z", -1080, "speed", 45, "easetype", "linear", "looptype", "loop"));
}

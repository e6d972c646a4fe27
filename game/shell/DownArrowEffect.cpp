/*
 * Starts one endless tween in Start, half a second each way, to a point 0.2 units lower with z at
 * -1.
 */
#include "game/shell/DownArrowEffect.h"

#include "engine/tween/iTween.h"

using namespace engine;

void DownArrowEffect::Start() {
  Vec3 p = transform()->position();
  iTween::MoveTo(gameObject(), iTween::Hash("position", Vec3{p.x, p.y - 0.2f, -1}, "time", 0.5f, "easetype",
                                            "easeOutSine", "looptype", "pingPong"));
}

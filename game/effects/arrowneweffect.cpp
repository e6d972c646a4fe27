/*
 * Ping-pongs between the starting position and a point 0.2 lower on both axes, half a second each
 * way.
 */
#include "game/effects/arrowneweffect.h"

#include "engine/tween/iTween.h"

using namespace engine;

void arrowneweffect::Start() {
  Vec3 p = transform()->position();
  iTween::MoveTo(gameObject(), iTween::Hash("position", Vec3{p.x - 0.2f, p.y - 0.2f, 0}, "time", 0.5f, "easetype",
                                            "easeOutSine", "looptype", "pingPong"));
}

/*
 * Starts one ping-pong scale tween on x and y, half a second each way.
 */
#include "game/effects/hearteffect.h"

#include "engine/tween/iTween.h"

using namespace engine;

void hearteffect::Start() {
  iTween::ScaleTo(gameObject(), iTween::Hash("x", 0.8f, "y", 0.8f, "time", 0.5f, "easetype", "easeOutElastic",
                                             "looptype", "pingPong"));
}

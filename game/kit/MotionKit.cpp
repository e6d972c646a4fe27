/*
 * Starts the swing from one extreme: the object is turned at once, then a ping-pong tween takes
 * over.
 */
#include "game/kit/MotionKit.h"

#include "engine/tween/iTween.h"

using namespace engine;

namespace motion {

void Wobble(GameObject* g, float degrees, float time) {
  if (!g) return;
  g->transform()->Rotate({0, 0, -degrees});
  iTween::RotateTo(g, iTween::Hash("z", degrees, "time", time, "easetype", "linear", "looptype", "pingPong"));
}

}  // namespace motion

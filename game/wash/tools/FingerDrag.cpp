/*
 * Moves a held tool with the finger: Take stores the grab offset, Follow adds it to each new
 * finger point, and LetGo ends the hold.
 */
#include "game/wash/tools/FingerDrag.h"

#include "game/wash/tools/WashToolKit.h"

using namespace engine;

namespace washtool {

bool FingerDrag::Take(Transform* tool, Vec2 screen) {
  if (!enabled) return false;
  held = true;
  finger = screen;
  grab = GrabOffset(tool, screen);
  return true;
}

bool FingerDrag::Follow(Transform* tool, Vec2 screen) {
  if (!enabled || !held) return false;
  finger = screen;
  if (keepInView) {
    FollowFinger(tool, screen, grab, yLo, yHi);
  } else {
    Vec3 p = ScreenToWorld(screen, tool->position().z) + grab;
    p.y = mathf::Clamp(p.y, yLo, yHi);
    tool->SetPosition(p);
  }
  return true;
}

bool FingerDrag::LetGo(Transform* tool, Vec2 screen, float restLo, float restHi) {
  // Follow has to run before held is cleared, because it refuses a tool that is not held.
  const bool moved = Follow(tool, screen);
  if (moved) {
    Vec3 p = tool->position();
    p.y = mathf::Clamp(p.y, restLo, restHi);
    tool->SetPosition(p);
  }
  held = false;
  return moved;
}

}  // namespace washtool

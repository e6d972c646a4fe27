#pragma once
// How a dragged wash tool follows a finger. The tool owns one and hands it the events'
// screen points: it keeps whether the tool may be taken and is held, where the finger last
// was, the grab offset (the tool does not jump under the fingertip), the height the tool
// stays within and keeping it on screen. What scrubbing at a place does stays the tool's.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace washtool {

struct FingerDrag {
  bool enabled = true;  // the tool may be taken (off while it is put away or busy)
  bool held = false;
  engine::Vec2 finger{0, 0};  // the finger's last screen point (reference pixels)
  engine::Vec3 grab{0, 0, 0};
  float yLo = -6.f, yHi = 6.f;
  bool keepInView = true;  // off: only the height bounds hold it

  // A press on the tool: it is held where the finger took it. False when it may not be taken.
  bool Take(engine::Transform* tool, engine::Vec2 screen);
  // The held tool follows the finger; false when it is not held (nothing moves).
  bool Follow(engine::Transform* tool, engine::Vec2 screen);
  // The finger lets go: the tool follows it one last time, then settles with its y within
  // [restLo, restHi]. False when it was not held (nothing moves); either way it is let go.
  bool LetGo(engine::Transform* tool, engine::Vec2 screen, float restLo, float restHi);
};

}  // namespace washtool

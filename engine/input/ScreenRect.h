#pragma once
// Where an object is on screen, for the script driver's "tap PATH": UI rects, sprite
// renderers and 2D/3D colliders (their world bounds), in reference pixels.
#include "engine/ui/RectUtility.h"

namespace engine {

class GameObject;

// False when the object has nothing with a size on screen.
bool ScreenRectOf(const GameObject* obj, Rect& out);

}  // namespace engine

// The colliders under a point, for pointer events and mouse events on colliders.
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"

namespace engine {

void QueryPhysicsColliders(Vec2 worldPoint, std::vector<Component*>& out) {
  for (Collider2D* c : Physics2D::OverlapPointAll(worldPoint)) out.push_back(c);
  for (Collider3D* c : Physics3D::OverlapPointAll(worldPoint)) out.push_back(c);
}

}  // namespace engine

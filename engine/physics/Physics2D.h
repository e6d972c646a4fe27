#pragma once
// Queries and settings of the 2D world. Queries see the scene as it is now: moved
// transforms and changed colliders are brought into the world first.
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class Physics2D {
 public:
  static Vec2 gravity;  // (0, -9.81) at program start

  static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
  static Collider2D* OverlapPoint(Vec2 point);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius);
  static Collider2D* OverlapCircle(Vec2 center, float radius);
  // Closest hit along the ray (triggers included); empty hit when nothing is there.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e6f);
  // Solid contacts and trigger contacts between the two are skipped while ignored.
  static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
  static bool GetIgnoreCollision(Collider2D* a, Collider2D* b);
};

}  // namespace engine

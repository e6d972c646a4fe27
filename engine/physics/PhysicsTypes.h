/*
 * Passes constraints, materials, bounds and query results around as plain values that own no Box2D
 * object. The two constraint enums are bit masks: operator| joins flags, and HasFlag asks whether
 * a set holds every bit of a flag, which is how Rigidbody derives its freeze settings. The same
 * flag has different numbers in the two enums, so a value of one must not be cast to the other. A
 * ray hit refers to its collider by plain pointer, and null there means that nothing was hit.
 */
#pragma once
// Small value types of the physics bridge: body kinds, constraint flags, materials,
// bounds and ray hits.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class RigidbodyConstraints2D : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = 3,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D f) {
  // Every bit of f must be set: FreezePositionX (1) tested for FreezePosition (3) gives 1 & 3 = 1,
  // so false.
  return (static_cast<int>(set) & static_cast<int>(f)) == static_cast<int>(f);
}

// The "3D" bodies live in the x-y plane, so only x/y position and z rotation matter.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  // The sum of the three position bits, 2 + 4 + 8; FreezeRotation is 16 + 32 + 64.
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints f) {
  return (static_cast<int>(set) & static_cast<int>(f)) == static_cast<int>(f);
}

enum class ForceMode2D { Force, Impulse };
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;
  bool operator==(const PhysicsMaterial2D&) const = default;
};

struct PhysicMaterial {
  float bounciness = 0;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  bool operator==(const PhysicMaterial&) const = default;
};

// World-space axis-aligned box of a collider.
struct Bounds2D {
  Vec2 center;
  Vec2 size;
  Vec2 extents() const { return size * 0.5f; }
  Vec2 min() const { return center - extents(); }
  Vec2 max() const { return center + extents(); }
  // Points on the border count as inside.
  bool Contains(Vec2 p) const {
    Vec2 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  }
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine

#pragma once
// Colliders of the 2D world. A collider attaches to the nearest Rigidbody2D on its object
// or a parent; without one it is a static collider that follows its transform.
// Shapes follow the transform's world scale and rotation. Changing any field (isTrigger,
// offset, size, radius, material) or the enabled switch takes effect at the next step.
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public PhysicsShape {
 public:
  bool isTrigger = false;
  Vec2 offset{0, 0};
  PhysicsMaterial2D sharedMaterial;

  Rigidbody2D* attachedRigidbody() const;
  // World-space box around the shape (a point at the transform when the shape is not built).
  Bounds2D bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // Builds the fixtures at once from the current fields (they are rebuilt at the next
  // step anyway); useful right after moving or resizing before a query.
  void Refresh() { RebuildNow(); }

 protected:
  physics_detail::Dim dim() const override { return physics_detail::Dim::Plane2D; }
  physics_detail::FixtureParams Params() const override;
};

class BoxCollider2D : public Collider2D {
  BW_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};

 protected:
  void Geometry(std::vector<physics_detail::LocalShape>& out) const override;
  void GeometryKey(physics_detail::KeyFloats& out) const override;
};

class CircleCollider2D : public Collider2D {
  BW_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;

 protected:
  void Geometry(std::vector<physics_detail::LocalShape>& out) const override;
  void GeometryKey(physics_detail::KeyFloats& out) const override;
};

// An outline of any shape (convex or not); fewer than three distinct points builds nothing.
class PolygonCollider2D : public Collider2D {
  BW_COMPONENT(PolygonCollider2D)
 public:
  PolygonCollider2D();
  const std::vector<Vec2>& points() const { return points_; }
  void SetPath(std::vector<Vec2> pts);
  void SetPoints(std::vector<Vec2> pts) { SetPath(std::move(pts)); }
  int pathCount() const { return 1; }

 protected:
  void Geometry(std::vector<physics_detail::LocalShape>& out) const override;
  void GeometryKey(physics_detail::KeyFloats& out) const override;

 private:
  std::vector<Vec2> points_;
  unsigned pathVersion_ = 0;
};

// An open chain of line segments (no area, so no mass).
class EdgeCollider2D : public Collider2D {
  BW_COMPONENT(EdgeCollider2D)
 public:
  EdgeCollider2D();
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> pts);

 protected:
  void Geometry(std::vector<physics_detail::LocalShape>& out) const override;
  void GeometryKey(physics_detail::KeyFloats& out) const override;

 private:
  std::vector<Vec2> points_;
  unsigned pathVersion_ = 0;
};

}  // namespace engine

#pragma once
// Placement of a GameObject: local position, Euler rotation (degrees, applied z, x, y),
// scale, and for UI objects the rect data. Every GameObject owns exactly one.
//
// UI rect convention: anchors sit at the parent's centre, so anchoredPosition is the
// local x/y position (in the parent's units: reference pixels under a canvas) and
// sizeDelta is the rect's size around its pivot.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  GameObject* gameObject() const { return owner_; }

  // Hierarchy (forwards to the GameObject).
  Transform* parent() const;
  void SetParent(Transform* p, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int i) const;
  // Relative path "A/B/C" below this transform; inactive children count; nullptr if none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;  // true for itself too

  // Local values.
  Vec3 localPosition() const { return localPos_; }
  void SetLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  // World values.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  // World rotation as the sum of the chain's Euler angles (exact for the z rotations of
  // a 2D scene, which is all the game asks of it).
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 e);
  Vec3 lossyScale() const;

  void Translate(Vec3 d, Space space = Space::Self);
  void Rotate(Vec3 eulerDeg);  // adds to the local angles
  Vec3 right() const;          // world x axis of this transform, normalised
  Vec3 up() const;

  const Mat4& localToWorldMatrix() const;
  const Mat4& worldToLocalMatrix() const;  // kept until this transform or an ancestor moves
  Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

  // UI rect data.
  bool isRect = false;
  Vec2 anchoredPosition() const { return localPos_.xy(); }
  void SetAnchoredPosition(Vec2 p) { SetLocalPosition({p.x, p.y, localPos_.z}); }
  Vec2 sizeDelta() const { return size_; }
  void SetSizeDelta(Vec2 s) { size_ = s; isRect = true; }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { pivot_ = p; }

  // Bumped whenever this transform or an ancestor moves; renderers and bodies compare it.
  unsigned version() const { return version_; }

  void CopyLocalFrom(const Transform& o);  // placement and rect data, not the hierarchy
  void MarkDirty();  // internal: this and all descendants need new world matrices

 private:
  GameObject* owner_;
  Vec3 localPos_{0, 0, 0};
  Vec3 localEuler_{0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Vec2 size_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  mutable Mat4 world_;
  mutable Mat4 inverse_;
  mutable Vec3 worldEuler_{0, 0, 0};
  mutable Vec3 worldScale_{1, 1, 1};
  mutable std::uint64_t eulerSeen_ = 0;  // the parents' count worldEuler_ was walked at
  mutable std::uint64_t scaleSeen_ = 0;
  mutable bool dirty_ = true;
  mutable bool inverseStale_ = true;
  unsigned version_ = 0;
};

}  // namespace engine

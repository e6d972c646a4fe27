/*
 * Keeps an object's local placement and works out its world placement only when asked. Each local
 * setter stores its value and calls MarkDirty, which drops the cached matrices, angles and scale
 * of the whole subtree; the const getters refill their mutable caches on the next read, going up
 * through the parents. Hierarchy calls are passed on to the owning GameObject, which holds the
 * tree.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Shared by all transforms, so two different moves get different version numbers until the counter
// wraps.
unsigned g_versionCounter = 0;
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  owner_->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(int i) const {
  GameObject* c = owner_->GetChild(i);
  return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* g = owner_->FindChild(path);
  return g ? g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return owner_->siblingIndex(); }
void Transform::SetSiblingIndex(int i) { owner_->SetSiblingIndex(i); }
void Transform::SetAsFirstSibling() { owner_->SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform, hence true for itself; a null other never matches and gives false.
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPos_ = p;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::position() const {
  const Mat4& m = localToWorldMatrix();
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::SetPosition(Vec3 p) {
  Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

// The world angles and scale are kept until this transform or an ancestor moves (MarkDirty)
// or any object changes parent (the parents' count), and then walked again.
Vec3 Transform::eulerAngles() const {
  if (eulerSeen_ == GameObject::parentMoves_) return worldEuler_;
  Vec3 e = localEuler_;
  for (Transform* p = parent(); p; p = p->parent()) e += p->localEuler_;
  worldEuler_ = {mathf::Repeat360(e.x), mathf::Repeat360(e.y), mathf::Repeat360(e.z)};
  eulerSeen_ = GameObject::parentMoves_;
  return worldEuler_;
}

void Transform::SetEulerAngles(Vec3 e) {
  Vec3 pe{0, 0, 0};
  for (Transform* p = parent(); p; p = p->parent()) pe += p->localEuler_;
  // The local angles make up the difference and are not wrapped: asking for 10 under parents that
  // sum to 30 stores -20.
  SetLocalEulerAngles(e - pe);
}

Vec3 Transform::lossyScale() const {
  if (scaleSeen_ == GameObject::parentMoves_) return worldScale_;
  Vec3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s = Vec3::Scale(s, p->localScale_);
  worldScale_ = s;
  scaleSeen_ = GameObject::parentMoves_;
  return s;
}

void Transform::Translate(Vec3 d, Space space) {
  if (space == Space::World) {
    SetPosition(position() + d);
  } else {
    // Along this transform's own axes, unscaled.
    Mat4 r = Mat4::TRS({0, 0, 0}, eulerAngles(), {1, 1, 1});
    SetPosition(position() + r.MultiplyVector(d));
  }
}

void Transform::Rotate(Vec3 e) { SetLocalEulerAngles(localEuler_ + e); }

Vec3 Transform::right() const { return localToWorldMatrix().MultiplyVector({1, 0, 0}).Normalized(); }
Vec3 Transform::up() const { return localToWorldMatrix().MultiplyVector({0, 1, 0}).Normalized(); }

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Mat4 local = Mat4::TRS(localPos_, localEuler_, localScale_);
    Transform* p = parent();
    // The recursion brings stale ancestors up to date first; the parent's matrix stands on the
    // left because the local one applies to a point before it.
    world_ = p ? p->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

const Mat4& Transform::worldToLocalMatrix() const {
  const Mat4& m = localToWorldMatrix();
  // Has its own flag because reading the world matrix clears dirty_ without computing the inverse.
  if (inverseStale_) {
    inverse_ = m.Inverse();
    inverseStale_ = false;
  }
  return inverse_;
}

void Transform::CopyLocalFrom(const Transform& o) {
  localPos_ = o.localPos_;
  localEuler_ = o.localEuler_;
  localScale_ = o.localScale_;
  size_ = o.size_;
  pivot_ = o.pivot_;
  isRect = o.isRect;
  MarkDirty();
}

void Transform::MarkDirty() {
  dirty_ = true;
  inverseStale_ = true;
  eulerSeen_ = scaleSeen_ = 0;  // the parents' count is never 0
  version_ = ++g_versionCounter;
  // No early stop at a transform that is already dirty: its version, and those below it, must
  // still change for whoever compares them.
  for (auto& c : owner_->children()) c->transform()->MarkDirty();
}

}  // namespace engine

#pragma once
// The tool builders' drawing kit: world sprites and UI pictures laid out in reference
// pixels, grips, and the small animator set-ups the tools share.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"

namespace toolart {

constexpr const char* kLayer = "Tools";

// A world sprite child drawn at `px` reference pixels.
inline engine::GameObject* Art(engine::GameObject* parent, const std::string& name, const std::string& path, engine::Vec2 px, engine::Vec3 at = {0, 0, 0},
                int order = 0) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  auto* sr = g->AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::MakeSprite(path, px);
  sr->sortingLayerName = kLayer;
  sr->sortingOrder = order;
  g->transform()->SetLocalPosition(at);
  return g;
}

// A UI image child laid out in the parent's pixels.
inline engine::Image* UiArt(engine::GameObject* parent, const std::string& name, const std::string& path, engine::Vec2 size, engine::Vec2 at,
             bool raycast = false) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  g->transform()->SetSizeDelta(size);
  g->transform()->SetAnchoredPosition(at);
  auto* img = g->AddComponent<engine::Image>();
  img->sprite = engine::MakeSprite(path, size);
  img->raycastTarget = raycast;
  return img;
}

// Presses are picked on a tool's art, so they sort with what the child sees on top.
inline void Grip(engine::GameObject* g, engine::Vec2 size, bool trigger = false) {
  auto* c = g->AddComponent<engine::BoxCollider2D>();
  c->size = size;
  c->isTrigger = trigger;
}

inline std::shared_ptr<engine::AnimationClip> Loop(const std::string& name, float length) {
  return std::make_shared<engine::AnimationClip>(name, length, true);
}

// Idle <-> a looping "busy" clip, switched by one bool.
inline std::shared_ptr<engine::AnimatorController> BoolController(const std::string& param, std::shared_ptr<engine::AnimationClip> busy) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddBool(param);
  auto idle = std::make_shared<engine::AnimationClip>("Idle", 0.1f, true);
  c->AddState("Idle", idle);
  c->AddState("Busy", std::move(busy));
  c->AddTransition("Idle", "Busy").If(param);
  c->AddTransition("Busy", "Idle").IfNot(param);
  return c;
}

inline engine::Animator* Animate(engine::GameObject* g, std::shared_ptr<engine::AnimatorController> c) {
  auto* a = g->AddComponent<engine::Animator>();
  a->runtimeAnimatorController = std::move(c);
  return a;
}

}  // namespace toolart

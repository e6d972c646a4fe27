/*
 * Builds a live object holding a positioned sprite renderer in one call and returns the component,
 * so a test can go on changing its sprite, colour, sorting or transform.
 */
#pragma once
// Small helpers shared by the render tests.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"

namespace engine::rendertest {

inline SpriteRenderer* MakeSpriteObject(const std::string& name, const std::string& path, Vec2 sizePx,
                                        GameObject* parent = nullptr, Vec3 pos = {0, 0, 0}) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(pos);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite(path, sizePx);
  return sr;
}

}  // namespace engine::rendertest

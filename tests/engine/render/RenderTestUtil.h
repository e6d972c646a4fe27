#pragma once
// Small helpers shared by the render tests.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine::rendertest {

inline SpriteRenderer* MakeSpriteObject(const std::string& name, const std::string& path, Vec2 sizePx,
                                        GameObject* parent = nullptr, Vec3 pos = {0, 0, 0}) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(pos);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite(path, sizePx);
  return sr;
}

// The objects of the last frame's draw list, in drawing order.
inline std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (const DrawCall& c : Renderer::DrawList()) out.push_back(c.object);
  return out;
}

// The last frame's draw of one object, or null when it was not drawn.
inline const DrawCall* Call(const std::string& name) {
  for (const DrawCall& c : Renderer::DrawList())
    if (c.object == name) return &c;
  return nullptr;
}

}  // namespace engine::rendertest

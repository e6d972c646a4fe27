/*
 * Recomputes the row after each frame's updates from the children that are active and carry a
 * ButtonSelectTool, so a removed or hidden button needs no extra call.
 */
#include "game/wash/ToolButtonsRow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "game/wash/ButtonSelectTool.h"

using namespace engine;

void ToolButtonsRow::Arrange() {
  std::vector<GameObject*> shown;
  for (auto& c : gameObject()->children())
    if (c->activeSelf() && c->GetComponent<ButtonSelectTool>()) shown.push_back(c.get());
  // Three buttons at spacing 210 start at -210 and end at 210; a single one stands at 0.
  float x = -spacing * (static_cast<float>(shown.size()) - 1) * 0.5f;
  for (GameObject* b : shown) {
    Vec2 at{x, b->transform()->anchoredPosition().y};
    if (b->transform()->anchoredPosition().x != at.x) b->transform()->SetAnchoredPosition(at);
    x += spacing;
  }
}

#pragma once
// Slides the picture inside its sprite for ever (water, a sky), half a picture a second
// along each axis unless told otherwise; the position follows the game's clock, so
// every scroller of a scene moves in step.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"

class UvScroll : public engine::Behaviour {
  BW_COMPONENT(UvScroll)
 public:
  float scrollSpeed_u = 0.5f;
  float scrollSpeed_v = 0.5f;
  engine::Ref<engine::SpriteRenderer> rend;

  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& m) override { m.Remap(rend); }
};

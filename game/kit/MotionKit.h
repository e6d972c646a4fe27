#pragma once
// Small helpers the decorative behaviours share: the renderable that shows an object
// (a world sprite or a UI image), its colour, and the wobble tween of the needles and heads.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"

namespace motion {

// The sprite renderer of the object, or else its image; null when it has neither.
inline engine::Renderable* Shown(engine::GameObject* g) {
  if (!g) return nullptr;
  if (auto* sr = g->GetComponent<engine::SpriteRenderer>()) return sr;
  return g->GetComponent<engine::Image>();
}

inline void SetColour(engine::GameObject* g, engine::Color c) {
  if (engine::Renderable* r = Shown(g)) r->color = c;
}
inline engine::Color OpaqueWhite() { return {1, 1, 1, 1}; }
inline engine::Color ClearWhite() { return {1, 1, 1, 0}; }

// One frame of a fill that creeps by `step`. Float steps never add up to exactly 1
// (0.005 * 200 is 0.99999...), so a value within a hair of the end is the end: the
// bar is full on the frame the arithmetic says it should be.
inline float FillStep(float v, float step) {
  float n = v + step;
  if (n > 1 - 1e-4f) return 1;
  if (n < 1e-4f) return 0;
  return n;
}

// Tilts the object by -degrees, then swings it to +degrees and back for ever.
void Wobble(engine::GameObject* g, float degrees, float time);

}  // namespace motion

#include "game/effects/Drag.h"

#include "engine/core/GameObject.h"

using namespace engine;

void Drag::Awake() { FingerDrag::Of(gameObject(), {.events = FingerDrag::Events::Collider, .hold = {}, .rest = {}}); }

bool Drag::OnTake(FingerDrag&) {
  currentPos = transform()->position();
  if (ActionDownEvent) ActionDownEvent();
  return true;
}

void Drag::OnScrub(FingerDrag&, Vec3) {
  if (ActionMoveEvent) ActionMoveEvent();
}

void Drag::OnLetGo(FingerDrag&, std::optional<Vec3>) {
  // (The desktop pointer is never hidden, so there is no cursor to bring back.)
  transform()->SetPosition(currentPos);
  if (ActionUpEvent) ActionUpEvent();
}

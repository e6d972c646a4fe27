/*
 * Keeps the gap between object and pointer from the press onward, so the object does not jump to
 * the pointer.
 */
#include "game/effects/Drag.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

using namespace engine;

bool Drag::PointerWorld(Vec3& out) const {
  Camera* cam = Camera::main();
  if (!cam) {
    Log::Warning("Drag: no main camera; " + gameObject()->name + " stays put");
    return false;
  }
  Vec3 m = Input::mousePosition();
  out = cam->ScreenToWorldPoint({m.x, m.y, screenPoint.z});
  return true;
}

void Drag::OnMouseDown() {
  Vec3 w;
  // Saved even without a camera, because OnMouseUp puts the object back here.
  currentPos = transform()->position();
  // With the object at x 5 and the pointer at 4.8, the offset is 0.2.
  if (PointerWorld(w)) offset = currentPos - w;
  if (ActionDownEvent) ActionDownEvent();
}

void Drag::OnMouseDrag() {
  Vec3 w;
  if (PointerWorld(w)) transform()->SetPosition(w + offset);
  if (ActionMoveEvent) ActionMoveEvent();
}

void Drag::OnMouseUp() {
  // (The desktop pointer is never hidden, so there is no cursor to bring back.)
  transform()->SetPosition(currentPos);
  // Runs after the jump home, so the callback no longer finds the drop point in the transform.
  if (ActionUpEvent) ActionUpEvent();
}

/*
 * Turns pointer events and interactability into a button's tint, scale and click calls. The down,
 * up, enter and exit handlers set two flags and call ApplyLook, which derives the look from them;
 * Update calls it too, so a change in interactable or in a canvas group above shows without an
 * event.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && gameObject() && CanvasGroup::InteractableFor(gameObject());
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  ApplyLook();
}

void Button::Update() { ApplyLook(); }

void Button::OnDisable() {
  // Cleared before ApplyLook, so that the call also takes back a shrink still in force.
  pressed_ = inside_ = false;
  ApplyLook();
}

void Button::RemapRefs(const CloneMap& map) { map.Remap(targetGraphic); }

void Button::ApplyLook() {
  bool usable = IsInteractable();
  bool down = usable && isPressed() && isActiveAndEnabled();
  if (Graphic* g = targetGraphic.get()) {
    if (!isActiveAndEnabled()) g->tint = Color::white();
    else g->tint = !usable ? disabledColor : (down ? pressedColor : normalColor);
  }
  // shrunk_ tells whether the factor is in the scale, so each change applies it once: 1 becomes
  // 0.92, then 0.92 / 0.92 = 1. This needs pressedScale to stay the same in between.
  if (down != shrunk_ && pressedScale > 0 && std::fabs(pressedScale - 1) > 1e-6f) {
    // Relative, so a scale the game animates on the button is kept.
    float k = down ? pressedScale : 1.0f / pressedScale;
    transform()->SetLocalScale(transform()->localScale() * k);
    shrunk_ = down;
  }
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  inside_ = true;
  ApplyLook();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyLook();
}

void Button::OnPointerEnter(PointerEventData&) {
  inside_ = true;
  ApplyLook();
}

void Button::OnPointerExit(PointerEventData&) {
  inside_ = false;
  ApplyLook();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace engine

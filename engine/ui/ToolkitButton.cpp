/*
 * Turns presses, releases and clicks into the button's events, with two flags as memory. pressed_
 * ties a release to an accepted press; armed_ outlasts the release, so a Click arriving after Up
 * still counts.
 */
#include "engine/ui/ToolkitButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

SpriteRenderer* ToolkitButton::spriteRenderer() const {
  return gameObject() ? gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

SpriteRef ToolkitButton::sprite() const {
  SpriteRenderer* r = spriteRenderer();
  return r ? r->sprite : nullptr;
}

void ToolkitButton::SetSprite(SpriteRef s) {
  if (SpriteRenderer* r = spriteRenderer()) {
    r->sprite = std::move(s);
    return;
  }
  Log::Warning("ToolkitButton " + name() + ": no sprite renderer to show the sprite");
}

void ToolkitButton::Down() {
  if (!isActiveAndEnabled()) return;
  pressed_ = armed_ = true;
  OnDown.Invoke();
}

void ToolkitButton::Up() {
  if (!pressed_) return;  // a press it ignored (switched off at the time) has no release
  pressed_ = false;
  if (isActiveAndEnabled()) OnUp.Invoke();
}

void ToolkitButton::Click() {
  if (!armed_) return;
  // Cleared before the listeners run, so one press gives at most one click even if a listener
  // calls back in.
  armed_ = false;
  if (isActiveAndEnabled()) OnClick.Invoke();
}

}  // namespace engine

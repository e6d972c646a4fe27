#pragma once
// A sprite-based button for world objects: it sits on an object with a sprite
// and reacts either to its collider (mouse down / up from the event system) or, under a
// canvas, to pointer events on its graphic. Switching the component off makes it deaf.
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Sprite.h"
#include "engine/ui/MouseHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToolkitButton : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IMouseUpAsButtonHandler {
  BW_COMPONENT(ToolkitButton)
 public:
  UIEvent<> OnClick;
  UIEvent<> OnDown;
  UIEvent<> OnUp;

  // The sprite renderer on the button's object (nullptr when there is none).
  SpriteRenderer* spriteRenderer() const;
  SpriteRef sprite() const;
  void SetSprite(SpriteRef s);  // logs a warning and does nothing without a renderer
  bool isPressed() const { return pressed_; }

  void OnDisable() override { pressed_ = armed_ = false; }

  // Collider route.
  void OnMouseDown() override { Down(); }
  void OnMouseUp() override { Up(); }
  void OnMouseUpAsButton() override { Click(); }
  // Graphic route.
  void OnPointerDown(PointerEventData&) override { Down(); }
  void OnPointerUp(PointerEventData&) override { Up(); }
  void OnPointerClick(PointerEventData&) override { Click(); }

 private:
  void Down();
  void Up();
  void Click();
  bool pressed_ = false;
  bool armed_ = false;  // pressed here; a click may follow the release
};

}  // namespace engine

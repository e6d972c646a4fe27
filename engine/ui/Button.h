#pragma once
// A pressable UI button: clicks call onClick's listeners. While pressed its target
// graphic is tinted darker and the button shrinks a little; when not interactable the
// graphic takes the disabled tint and presses are ignored. A press that turns into a
// drag (e.g. inside a scroll view) is no click.
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
  BW_COMPONENT(Button)
 public:
  bool interactable = true;
  UIEvent<> onClick;
  Ref<Graphic> targetGraphic;  // the graphic on the same object when not set
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.92f;  // 1 turns the shrink off

  // interactable, and no canvas group above switches interaction off.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_ && inside_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 private:
  void ApplyLook();
  bool pressed_ = false;
  bool inside_ = false;
  bool shrunk_ = false;
};

}  // namespace engine

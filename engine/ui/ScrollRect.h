#pragma once
// A scroll view: dragging inside its rect (the viewport) moves the content with the
// pointer; after release the content coasts and slows down (inertia), and is held or
// pulled back inside the viewport by the movement type.
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  BW_COMPONENT(ScrollRect)
 public:
  Ref<GameObject> content;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after one second of coasting
  Vec2 velocity;                    // in the content parent's units per second
  UIEvent<Vec2> onValueChanged;     // normalised position after every move

  bool isDragging() const { return dragging_; }
  void StopMovement() { velocity = {}; }

  // 0 = content at its left/bottom edge in view, 1 = at its right/top edge.
  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return NormalizedAxis(0); }
  float verticalNormalizedPosition() const { return NormalizedAxis(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

  void LateUpdate() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override { map.Remap(content); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  struct Bounds {
    Vec2 viewMin, viewMax, contentMin, contentMax;
  };
  // Viewport and content boxes in the space of the content's parent.
  bool GetBounds(Bounds& b) const;
  Vec2 CalculateOffset(const Bounds& b, Vec2 delta) const;
  bool PointerLocal(Vec2 screen, Vec2& out) const;
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 p);
  float NormalizedAxis(int axis) const;
  void SetNormalizedAxis(int axis, float v);

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 prevPosition_;
  bool havePrev_ = false;
};

}  // namespace engine

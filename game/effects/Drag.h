#pragma once
// Makes an object follow the pointer while it is held, and jump back where it was picked
// up when it is let go (a coin dropped anywhere but in the slot goes home). Optional
// callbacks tell the owner when the press starts, moves and ends.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Drag : public engine::Behaviour {
  BW_COMPONENT(Drag)
 public:
  // Only z is used: the depth at which the pointer becomes a world point.
  engine::Vec3 screenPoint{0, 0, 0};
  engine::Vec3 offset{0, 0, 0};
  engine::Vec3 currentPos{0, 0, 0};
  std::function<void()> ActionDownEvent;
  std::function<void()> ActionMoveEvent;
  std::function<void()> ActionUpEvent;

  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

 private:
  // False without a main camera (nothing to convert the pointer with).
  bool PointerWorld(engine::Vec3& out) const;
};

#pragma once
// Makes an object follow the pointer while it is held, and jump back where it was picked
// up when it is let go (a coin dropped anywhere but in the slot goes home). Optional
// callbacks tell the owner when the press starts, moves and ends. The following itself is
// the object's FingerDrag (taken by its collider's press, no bounds); removing the Drag
// leaves nothing to drag.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/kit/FingerDrag.h"

class Drag : public engine::Behaviour, public FingerDrag::Tool {
  BW_COMPONENT(Drag)
 public:
  // Where it was picked up: it goes back there when let go.
  engine::Vec3 currentPos{0, 0, 0};
  std::function<void()> ActionDownEvent;
  std::function<void()> ActionMoveEvent;
  std::function<void()> ActionUpEvent;

  void Awake() override;
  bool OnTake(FingerDrag&) override;
  void OnScrub(FingerDrag&, engine::Vec3 at) override;
  void OnLetGo(FingerDrag&, std::optional<engine::Vec3> settle) override;
};

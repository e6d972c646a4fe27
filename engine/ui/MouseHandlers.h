#pragma once
// Collider clicks: sent by the event system to the behaviours of a collider's object
// when the pointer is released over the same collider it went down on.
namespace engine {

struct IMouseUpAsButtonHandler {
  virtual ~IMouseUpAsButtonHandler() = default;
  virtual void OnMouseUpAsButton() = 0;
};

}  // namespace engine

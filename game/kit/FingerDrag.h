#pragma once
// How a dragged thing follows a finger: one component for every tool the child drags (and
// the claw visit's coins). It takes the finger's world point from the pointer events, keeps
// whether the thing may be taken and is held, the grab offset (it does not jump under the
// fingertip), the bounds it stays within while held and once let go, and keeping it on
// screen. What taking it, scrubbing with it and letting it go mean stays the tool's: the
// tool is a FingerDrag::Tool on the same object, and the component calls it.
//
// Three ways a finger can take a thing, as the tools have always been taken:
//   Drag      a drag on it (once the finger moved past the drag threshold): taken when the
//             drag begins, followed on every move, let go when the drag ends;
//   Press     a press on it: taken at once, followed on every drag move, let go on release;
//   Collider  its own collider's mouse events: taken at the press, followed every frame
//             while held, let go on release.
#include <limits>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class FingerDrag : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
  BW_COMPONENT(FingerDrag)
 public:
  enum class Events { Drag, Press, Collider };
  // ToFinger: the component puts the thing where the finger is. ByTool: the tool moves it
  // itself (it trails or glides) toward the point it is told, or reads Aim().
  enum class Moves { ToFinger, ByTool };
  // Let go, it settles from the finger's last point (AtFinger) or from where it is now.
  enum class Settles { AtFinger, WhereItIs };

  static constexpr float kNone = std::numeric_limits<float>::infinity();
  struct Box {
    float xLo = -kNone, xHi = kNone, yLo = -kNone, yHi = kNone;
  };

  struct Rules {
    Events events = Events::Drag;
    Moves moves = Moves::ToFinger;
    // Off: no grab offset, the thing goes to the fingertip itself.
    bool keepGrab = true;
    Box hold;  // while held
    bool keepInView = false;  // while held, also kept kInViewMargin inside what the camera shows
    Box rest;  // once let go
    Settles settles = Settles::AtFinger;
  };
  static constexpr float kInViewMargin = 0.6f;

  // What a dragged thing does with the finger. Every enabled Tool on the object is told.
  class Tool {
   public:
    virtual ~Tool() = default;
    // The finger takes it (it may be taken). False leaves it not held: the tool is busy
    // (it may take it itself later with Take()).
    virtual bool OnTake(FingerDrag&) { return true; }
    // Held, the finger moved: the thing is at `at` now (ToFinger) or should go there.
    virtual void OnScrub(FingerDrag&, engine::Vec3 /*at*/) {}
    // The finger let go, over the thing or not. `settle` is where the held thing comes to
    // rest (ToFinger: it is there already); empty when it was not held.
    virtual void OnLetGo(FingerDrag&, std::optional<engine::Vec3> /*settle*/) {}
  };

  // The object's FingerDrag; added with `rules` when it has none yet.
  static FingerDrag* Of(engine::GameObject* g, const Rules& rules);

  Rules rules;
  bool enabled = true;  // may be taken (off while put away or busy)
  bool held = false;
  engine::Vec2 finger{0, 0};  // the finger's last screen point (reference pixels)
  engine::Vec3 grab{0, 0, 0};

  // The finger's world point at the thing's depth, plus the grab offset; no bounds.
  engine::Vec3 Aim() const;
  // A point held within the bounds while held (and on screen when asked).
  engine::Vec3 Bound(engine::Vec3 p) const;
  // Where the held thing comes to rest when let go now.
  engine::Vec3 Settled() const;
  // Holds the thing where the finger is now, keeping the grab offset; false while it may
  // not be taken. For a tool that takes it after refusing the finger's first touch.
  bool Take();
  // The finger that took it is still on the screen.
  static bool FingerDown();
  // The point moved inside what the main camera shows, `margin` units from its edges (the
  // default view, centred at the origin and 5.4 units half-high, without a camera).
  static engine::Vec3 KeepInView(engine::Vec3 p, float margin = kInViewMargin);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

 private:
  void Press(const engine::PointerEventData& e);
  void Move(const engine::PointerEventData& e);
  void Release(const engine::PointerEventData& e);
  void See(const engine::PointerEventData& e);
  Tool* ToolAt(size_t i) const;
  bool HasTool() const;
  template <class F>
  bool EachTool(F&& f);

  engine::Vec2 world_{0, 0};  // the finger's world point (x, y) from its last event
};

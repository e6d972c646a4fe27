/*
 * Turns pointer and collider events into one sequence of take, move and let go, and passes it to
 * the Tool components on the same object. rules.events picks the callbacks that count. Press, Move
 * and Release first record the finger through See; Press sets held only when the tools agree, and
 * the other two depend on it. Aim gives the wanted place, Bound limits it, and Settled adds the
 * rest box.
 */
#include "game/kit/FingerDrag.h"

#include "engine/core/Camera.h"
#include "engine/input/EventSystem.h"

using namespace engine;

namespace {

// Half the width and height the main camera shows, and its centre (the default view
// without one).
Vec2 HalfView() {
  Camera* cam = Camera::main();
  float h = cam ? cam->orthographicSize : 5.4f;
  // The height test avoids a division by zero. With neither camera nor screen height the half view
  // is 9.6 by 5.4.
  float aspect = Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 16.0f / 9.0f;
  return {h * aspect, h};
}
Vec3 ViewCentre() {
  Camera* cam = Camera::main();
  return cam ? cam->transform()->position() : Vec3{0, 0, 0};
}

Vec3 Within(Vec3 p, const FingerDrag::Box& b) {
  p.y = mathf::Clamp(p.y, b.yLo, b.yHi);
  p.x = mathf::Clamp(p.x, b.xLo, b.xHi);
  return p;
}

}  // namespace

Vec3 FingerDrag::KeepInView(Vec3 p, float margin) {
  const Vec2 half = HalfView();
  const Vec3 c = ViewCentre();
  // With a half width of 9.6, centre 0 and margin 1, x stays within -8.6 and 8.6.
  p.x = mathf::Clamp(p.x, c.x - half.x + margin, c.x + half.x - margin);
  p.y = mathf::Clamp(p.y, c.y - half.y + margin, c.y + half.y - margin);
  return p;
}

FingerDrag* FingerDrag::Of(GameObject* g, const Rules& rules) {
  if (!g) return nullptr;
  // An existing component keeps its own rules; those passed in count only when a new one is added.
  if (auto* d = g->GetComponent<FingerDrag>()) return d;
  auto* d = g->AddComponent<FingerDrag>();
  d->rules = rules;
  return d;
}

bool FingerDrag::FingerDown() { return EventSystem::current()->pointerHeld(); }

Vec3 FingerDrag::Aim() const {
  return {world_.x + grab.x, world_.y + grab.y, transform()->position().z + grab.z};
}

Vec3 FingerDrag::Bound(Vec3 p) const {
  // The hold box comes first and the view second, so the view wins where the two disagree.
  p = Within(p, rules.hold);
  return rules.keepInView ? KeepInView(p) : p;
}

Vec3 FingerDrag::Settled() const {
  return Within(rules.settles == Settles::AtFinger ? Bound(Aim()) : transform()->position(), rules.rest);
}

bool FingerDrag::Take() {
  if (!enabled) return false;
  held = true;
  const Vec3 p = transform()->position();
  // An object at x = 3 taken by a finger at 2.5 keeps grab.x = 0.5, so a finger at 4 aims it at
  // 4.5 and it does not jump.
  grab = rules.keepGrab ? Vec3{p.x - world_.x, p.y - world_.y, 0} : Vec3{0, 0, 0};
  return true;
}

FingerDrag::Tool* FingerDrag::ToolAt(size_t i) const {
  Component* c = gameObject()->components()[i].get();
  if (c == this || !c->enabled() || c->IsDestroyPending()) return nullptr;
  return ComponentCast<Tool>(c);
}

bool FingerDrag::HasTool() const {
  for (size_t i = 0; i < gameObject()->components().size(); ++i)
    if (ToolAt(i)) return true;
  return false;
}

template <class F>
bool FingerDrag::EachTool(F&& f) {
  bool any = false;
  // By index: a tool may add or remove components while it is told.
  for (size_t i = 0; i < gameObject()->components().size(); ++i)
    if (Tool* t = ToolAt(i)) {
      any = true;
      f(*t);
    }
  return any;
}

void FingerDrag::See(const PointerEventData& e) {
  finger = e.position;
  world_ = {e.worldPosition.x, e.worldPosition.y};
}

void FingerDrag::Press(const PointerEventData& e) {
  See(e);
  if (!enabled) return;
  // OnTake stands left of the && below, so one tool's refusal cannot short-circuit the call to the
  // next.
  bool takes = true;
  // Every tool is asked; with none left (a coin dropped into the slot keeps the component)
  // there is nothing to take.
  if (EachTool([&](Tool& t) { takes = t.OnTake(*this) && takes; }) && takes) Take();
}

void FingerDrag::Move(const PointerEventData& e) {
  See(e);
  if (!enabled || !held) return;
  // The tools may have gone since the press; the hold then ends without moving the object.
  if (!HasTool()) {
    held = false;
    return;
  }
  const Vec3 at = Bound(Aim());
  if (rules.moves == Moves::ToFinger) transform()->SetPosition(at);
  EachTool([&](Tool& t) { t.OnScrub(*this, at); });
}

void FingerDrag::Release(const PointerEventData& e) {
  See(e);
  // The old state is kept in was, and held is cleared before the tools are told, so they already
  // see the object as free.
  const bool was = enabled && held;
  held = false;
  std::optional<Vec3> settle;
  if (was) settle = Settled();
  if (!HasTool()) return;
  if (settle && rules.moves == Moves::ToFinger) transform()->SetPosition(*settle);
  // Tools hear of a release even when nothing was held; settle is then empty.
  EachTool([&](Tool& t) { t.OnLetGo(*this, settle); });
}

void FingerDrag::OnPointerDown(PointerEventData& e) {
  if (rules.events == Events::Press) Press(e);
}
void FingerDrag::OnPointerUp(PointerEventData& e) {
  if (rules.events == Events::Press) Release(e);
}
void FingerDrag::OnBeginDrag(PointerEventData& e) {
  if (rules.events == Events::Drag) Press(e);
}
void FingerDrag::OnDrag(PointerEventData& e) {
  // Serves both Press and Drag: a hold begun by pointer down also moves through drag events.
  if (rules.events != Events::Collider) Move(e);
}
void FingerDrag::OnEndDrag(PointerEventData& e) {
  if (rules.events == Events::Drag) Release(e);
}
void FingerDrag::OnMouseDown() {
  if (rules.events == Events::Collider) Press(EventSystem::current()->pointerData());
}
void FingerDrag::OnMouseDrag() {
  if (rules.events == Events::Collider) Move(EventSystem::current()->pointerData());
}
void FingerDrag::OnMouseUp() {
  if (rules.events == Events::Collider) Release(EventSystem::current()->pointerData());
}

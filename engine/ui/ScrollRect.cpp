/*
 * Moves a content object behind a viewport by dragging, coasting and springing back. Viewport and
 * content are compared as boxes in the space of the content's parent, and CalculateOffset turns
 * them into the shift that would bring the content back in range. OnDrag places the content
 * directly from the pointer; LateUpdate measures the drag's speed meanwhile and, once dragging_ is
 * off, uses that velocity to coast or spring. Both move it through SetContentPosition, which
 * notifies listeners, whereas the normalised setters write the position themselves.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectUtility.h"

namespace engine {

namespace {

float& Ax(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// Resistance past the edge: the result grows ever more slowly and stays below viewSize. With a
// view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign follows the
// overshoot.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target (the classic smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // The step went past the target, or there was no distance left to go: land exactly on it and
  // stop, so the spring does not swing back and forth.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

}  // namespace

// Returns false without content or an owning object, and callers then leave everything as it is.
// The content box comes from position, pivot, size and scale only; a rotation of the content is
// not taken into account.
bool ScrollRect::GetBounds(Bounds& b) const {
  GameObject* c = content.get();
  if (!c || !gameObject()) return false;
  Transform* ct = c->transform();
  Transform* parent = ct->parent();
  // Viewport corners into the content parent's space.
  Vec3 corners[4];
  RectUtility::WorldCorners(transform(), corners);
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (auto& w : corners) {
    Vec2 p = parent ? parent->InverseTransformPoint(w).xy() : w.xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  b.viewMin = lo;
  b.viewMax = hi;
  Vec2 pos = ct->localPosition().xy();
  Vec2 size = ct->sizeDelta();
  Vec2 pivot = ct->pivot();
  Vec3 s = ct->localScale();
  Vec2 a{pos.x - pivot.x * size.x * s.x, pos.y - pivot.y * size.y * s.y};
  Vec2 z{pos.x + (1 - pivot.x) * size.x * s.x, pos.y + (1 - pivot.y) * size.y * s.y};
  // A negative scale swaps the two corners, so they are sorted again here.
  b.contentMin = {std::min(a.x, z.x), std::min(a.y, z.y)};
  b.contentMax = {std::max(a.x, z.x), std::max(a.y, z.y)};
  return true;
}

// Shift needed, after moving the content by delta, to cover the view again; zero on axes that are
// switched off. With view 0..100 and content 0..300, a delta of +20 opens a gap at the low edge
// and yields -20.
Vec2 ScrollRect::CalculateOffset(const Bounds& b, Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  for (int a = 0; a < 2; ++a) {
    if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
    float cmin = Axis(b.contentMin, a) + Axis(delta, a), cmax = Axis(b.contentMax, a) + Axis(delta, a);
    float vmin = Axis(b.viewMin, a), vmax = Axis(b.viewMax, a);
    if (cmax - cmin < vmax - vmin) {
      // Content smaller than the view: it stays at its near edge.
      Ax(offset, a) = vmin - cmin;
    } else if (cmin > vmin) {
      Ax(offset, a) = vmin - cmin;
    } else if (cmax < vmax) {
      Ax(offset, a) = vmax - cmax;
    }
  }
  return offset;
}

bool ScrollRect::PointerLocal(Vec2 screen, Vec2& out) const {
  GameObject* c = content.get();
  if (!c) return false;
  if (Transform* parent = c->transform()->parent()) return RectUtility::ScreenToLocalPoint(parent, screen, out);
  // Content without a parent has its local position in world space, so the world point is used as
  // it is.
  out = RectUtility::ScreenToWorld(screen).xy();
  return true;
}

Vec2 ScrollRect::ContentPosition() const {
  GameObject* c = content.get();
  return c ? c->transform()->localPosition().xy() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 p) {
  GameObject* c = content.get();
  if (!c) return;
  Vec3 cur = c->transform()->localPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  // Listeners hear only of real moves, not of every frame in which the content rests.
  if (p.x == cur.x && p.y == cur.y) return;
  c->transform()->SetLocalPosition({p.x, p.y, cur.z});
  onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::NormalizedAxis(int a) const {
  Bounds b;
  if (!GetBounds(b)) return 0;
  float hidden = (Axis(b.contentMax, a) - Axis(b.contentMin, a)) - (Axis(b.viewMax, a) - Axis(b.viewMin, a));
  // Nothing is hidden, so there is no range to divide by; the answer is just one end or the other.
  if (hidden <= 0) return Axis(b.viewMin, a) > Axis(b.contentMin, a) ? 1.0f : 0.0f;
  // Content -50..250 in view 0..100 hides 200 units, 50 of them before the view: 50 / 200 = 0.25.
  return (Axis(b.viewMin, a) - Axis(b.contentMin, a)) / hidden;
}

// Inverse of NormalizedAxis. It bypasses SetContentPosition, so it also moves an axis closed to
// dragging and invokes onValueChanged even if nothing changed. v is not clamped.
void ScrollRect::SetNormalizedAxis(int a, float v) {
  Bounds b;
  if (!GetBounds(b)) return;
  float hidden = (Axis(b.contentMax, a) - Axis(b.contentMin, a)) - (Axis(b.viewMax, a) - Axis(b.viewMin, a));
  float wantMin = Axis(b.viewMin, a) - v * std::max(0.0f, hidden);
  Vec2 p = ContentPosition();
  Ax(p, a) += wantMin - Axis(b.contentMin, a);
  GameObject* c = content.get();
  Vec3 cur = c->transform()->localPosition();
  c->transform()->SetLocalPosition({p.x, p.y, cur.z});
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(0, p.x);
  SetNormalizedAxis(1, p.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  e.useDragThreshold = true;
  velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  // From where the finger went down, so the content stays under it past the threshold.
  if (!PointerLocal(e.pressPosition, pointerStart_)) return;
  contentStart_ = ContentPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled()) return;
  Vec2 local;
  Bounds b;
  if (!PointerLocal(e.position, local) || !GetBounds(b)) return;
  // Measured from the start of the drag rather than from the last event, so rubber-band resistance
  // does not build up from one event to the next.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  Vec2 offset = CalculateOffset(b, pos - ContentPosition());
  pos += offset;
  if (movementType == MovementType::Elastic) {
    // pos now sits exactly at the edge; this lets it out again by the damped amount. Pulled 100
    // too far in a view of 100, offset is -100 and the content ends about 35.5 past the edge.
    for (int a = 0; a < 2; ++a)
      if (Axis(offset, a) != 0)
        Ax(pos, a) -= RubberDelta(Axis(offset, a), Axis(b.viewMax, a) - Axis(b.viewMin, a));
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  havePrev_ = false;
  velocity = {};
}

void ScrollRect::LateUpdate() {
  Bounds b;
  if (!GetBounds(b)) return;
  float dt = Time::unscaledDeltaTime;
  Vec2 current = ContentPosition();
  // The first frame after enabling has no earlier position; using the current one keeps a jump
  // from being read as speed.
  if (!havePrev_) {
    prevPosition_ = current;
    havePrev_ = true;
  }
  // The drag speed below divides by dt.
  if (dt <= 0) return;
  Vec2 offset = CalculateOffset(b, {});
  if (!dragging_ && (offset.SqrLength() > 0 || velocity.SqrLength() > 0)) {
    Vec2 pos = current;
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
        float speed = Axis(velocity, a);
        Ax(pos, a) = SmoothDamp(Axis(pos, a), Axis(pos, a) + Axis(offset, a), speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        Ax(velocity, a) = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 is 135 after one second, however many frames that took.
        float v = Axis(velocity, a) * std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        Ax(velocity, a) = v;
        Ax(pos, a) += v * dt;
      } else {
        Ax(velocity, a) = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      Vec2 off = CalculateOffset(b, pos - current);
      pos += off;
      // Drops the speed on an axis that hit its limit, so it does not keep pushing against the
      // edge.
      for (int a = 0; a < 2; ++a)
        if (Axis(off, a) != 0) Ax(velocity, a) = 0;
    }
    SetContentPosition(pos);
  }
  if (dragging_ && inertia) {
    Vec2 fresh = (ContentPosition() - prevPosition_) / dt;
    // Blends over several frames, about a sixth of the new speed at 60 fps, so one uneven pointer
    // step does not decide the coasting speed.
    velocity = Vec2::Lerp(velocity, fresh, std::min(1.0f, dt * 10));
  }
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  prevPosition_ = ContentPosition();
}

}  // namespace engine

/*
 * Keeps the list of enabled graphics and works out what an object's ancestors do to it: which
 * canvas it belongs to, how canvas groups fade or block it, and which masks cut it. None of this
 * is cached; each call walks up the parent chain anew, so a changed group or mask counts from the
 * next call. Raycast and drawColor combine the results.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {
std::vector<Graphic*> g_graphics;
}  // namespace

BW_STATIC_RESET(UIGraphics) { g_graphics.clear(); }

const std::vector<Graphic*>& Graphic::Enabled() { return g_graphics; }

void Graphic::OnEnable() {
  if (std::find(g_graphics.begin(), g_graphics.end(), this) == g_graphics.end()) g_graphics.push_back(this);
}

void Graphic::OnDisable() { std::erase(g_graphics, this); }

// The nearest enabled canvas wins, beginning with the object itself; a disabled one is passed over
// and the search goes on upwards.
Canvas* Graphic::canvas() const {
  for (const GameObject* g = gameObject(); g; g = g->parent())
    for (Canvas* c : g->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

Rect Graphic::localRect() const { return RectUtility::LocalRect(transform()); }

void Graphic::GetWorldCorners(Vec3 out[4]) const { RectUtility::WorldCorners(transform(), out); }

bool Graphic::Raycast(Vec2 screen) const {
  if (!gameObject()) return false;
  if (!RectUtility::ContainsScreenPoint(transform(), screen)) return false;
  if (!MaskUtility::PassesMasks(gameObject(), screen)) return false;
  return CanvasGroup::BlocksRaycastsFor(gameObject());
}

Color Graphic::drawColor() const {
  float a = gameObject() ? CanvasGroup::AlphaFor(gameObject()) : 1.0f;
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * a};
}

// ---- canvas groups ----

float CanvasGroup::AlphaFor(const GameObject* obj) {
  float a = 1;
  for (const GameObject* g = obj; g; g = g->parent()) {
    bool stop = false;
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      a *= cg->alpha;
      // Acted on only after the inner loop, so the other enabled groups on this object still count
      // and just the parents are cut off. Without it, 0.5 under a parent of 0.5 gives 0.25.
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) break;
  }
  return a;
}

bool CanvasGroup::InteractableFor(const GameObject* obj) {
  for (const GameObject* g = obj; g; g = g->parent()) {
    bool stop = false;
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      // A single group that is off settles the answer, unless ignoreParentGroups on a nearer
      // object ended the walk first.
      if (!cg->interactable) return false;
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* obj) {
  for (const GameObject* g = obj; g; g = g->parent()) {
    bool stop = false;
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      if (!cg->blocksRaycasts) return false;
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

// ---- masks ----

bool MaskUtility::IsMask(const GameObject* obj) {
  for (auto& c : obj->components()) {
    if (!c->enabled() || c->IsDestroyPending()) continue;
    if (ComponentCast<const RectMask2D>(c.get()) || ComponentCast<const Mask>(c.get())) return true;
  }
  return false;
}

// The walk starts at the parent, so a mask does not restrict its own object. obj must not be null.
bool MaskUtility::PassesMasks(const GameObject* obj, Vec2 screen) {
  for (const GameObject* g = obj->parent(); g; g = g->parent())
    if (IsMask(g) && !RectUtility::ContainsScreenPoint(g->transform(), screen)) return false;
  return true;
}

// Intersects the bounding boxes of the masks above obj. min and max are written only when the
// result is true. The boxes are axis-aligned, so a rotated mask yields one larger than its own
// area.
bool MaskUtility::WorldClip(const GameObject* obj, Vec2& min, Vec2& max) {
  bool clipped = false;
  for (const GameObject* g = obj->parent(); g; g = g->parent()) {
    if (!IsMask(g)) continue;
    Vec3 c[4];
    RectUtility::WorldCorners(g->transform(), c);
    Vec2 lo = c[0].xy(), hi = c[0].xy();
    for (auto& p : c) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (!clipped) {
      min = lo;
      max = hi;
      clipped = true;
    } else {
      min = {std::max(min.x, lo.x), std::max(min.y, lo.y)};
      max = {std::min(max.x, hi.x), std::min(max.y, hi.y)};
    }
  }
  // Masks spanning x 0 to 2 and 3 to 5 leave min 3 and max 2; raising max to 3 gives zero width.
  if (clipped) max = {std::max(max.x, min.x), std::max(max.y, min.y)};  // empty, not inverted
  return clipped;
}

}  // namespace engine

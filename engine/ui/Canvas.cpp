/*
 * Lists the enabled canvases, fits the screen-space ones to the camera view, and measures the
 * screen rectangles of objects. UISystem, created and registered on the first Get call, places the
 * listed canvases from its PreUpdate and LateUpdate hooks; Awake and OnEnable also place a canvas
 * at once, so it need not wait for the next pass.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/core/Statics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::vector<Canvas*> g_canvases;

// The tolerance is 1e-6 up to size 1 and grows with a beyond that, so rounding in large
// coordinates is not taken for a change: for a = 1000 it is 0.001.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(a)); }
bool Near(Vec3 a, Vec3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
}  // namespace

BW_STATIC_RESET(UICanvases) { g_canvases.clear(); }

UISystem& UISystem::Get() {
  static UISystem* sys = [] {
    static UISystem s;
    Engine::RegisterSystem(&s);
    return &s;
  }();
  return *sys;
}

void UISystem::PreUpdate() { Canvas::UpdateAll(); }
void UISystem::LateUpdate() { Canvas::UpdateAll(); }

const std::vector<Canvas*>& Canvas::Enabled() { return g_canvases; }

void Canvas::UpdateAll() {
  // Iterating over a copy keeps the loop valid if a canvas is enabled or disabled meanwhile.
  auto copy = g_canvases;
  for (Canvas* c : copy) c->UpdatePlacement();
}

int Canvas::sortingLayerOrder() const { return SortingLayers::Order(sortingLayerName); }

float Canvas::scaleFactor() const {
  if (!isScreenSpace()) return transform()->lossyScale().x;
  Camera* cam = worldCamera ? worldCamera.get() : Camera::main();
  float size = cam ? cam->orthographicSize : 5.4f;
  // The orthographic size is half the view height, so 5.4 over 1080 pixels gives 10.8 / 1080 =
  // 0.01 units per pixel.
  return size * 2.0f / static_cast<float>(Screen::height);
}

void Canvas::UpdatePlacement() {
  if (!isScreenSpace() || !gameObject()) return;
  Transform* t = transform();
  Camera* cam = worldCamera ? worldCamera.get() : Camera::main();
  Vec3 camPos = cam ? cam->transform()->position() : Vec3{0, 0, -10};
  float s = scaleFactor();

  Vec2 size{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  if (!t->isRect || !(t->sizeDelta() == size)) t->SetSizeDelta(size);
  if (!(t->pivot() == Vec2{0.5f, 0.5f})) t->SetPivot({0.5f, 0.5f});

  Vec3 wantPos{camPos.x, camPos.y, camPos.z + planeDistance};
  if (!Near(t->position(), wantPos)) t->SetPosition(wantPos);
  Vec3 parentScale = t->parent() ? t->parent()->lossyScale() : Vec3::one();
  auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1.0f : v; };
  // The local scale has to cancel the parent's: for s = 0.01 under a parent scaled by 2 it is
  // 0.005. A parent axis of almost zero counts as 1, which avoids dividing by zero.
  Vec3 wantScale{s / safe(parentScale.x), s / safe(parentScale.y), s / safe(parentScale.z)};
  if (!Near(t->localScale(), wantScale)) t->SetLocalScale(wantScale);
  if (!Near(t->eulerAngles(), Vec3::zero()) && !t->parent()) t->SetLocalEulerAngles(Vec3::zero());
}

void Canvas::Awake() {
  UISystem::Get();
  UpdatePlacement();
}

void Canvas::OnEnable() {
  if (std::find(g_canvases.begin(), g_canvases.end(), this) == g_canvases.end()) g_canvases.push_back(this);
  UpdatePlacement();
}

void Canvas::OnDisable() { std::erase(g_canvases, this); }

bool Canvas::ScreenRectOf(const GameObject* obj, Rect& out) {
  if (!obj) return false;
  const Transform* t = obj->transform();
  if (t->isRect || obj->GetComponent<Graphic>()) {
    out = RectUtility::ScreenRect(t);
    return true;
  }
  if (auto* sr = obj->GetComponent<SpriteRenderer>(); sr && sr->sprite) {
    Vec2 size = sr->worldSize();
    Vec2 pivot = sr->sprite->pivot;
    const Mat4& m = t->localToWorldMatrix();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 k : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}) {
      // Corners are offsets from the pivot: width 2 with pivot x 0.5 runs from -1 to 1. All four
      // are transformed because rotation can make any of them the outermost.
      Vec3 local{(k.x - pivot.x) * size.x, (k.y - pivot.y) * size.y, 0};
      Vec2 s = RectUtility::WorldToScreen(m.MultiplyPoint(local));
      lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
      hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    out = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    return true;
  }
  return false;
}

}  // namespace engine

#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Screen placement of a picture: a rectangle of `size` (world units) around a pivot,
// under an affine matrix, seen through an orthographic camera.
struct Placement {
  RectF dest;
  Vec2 center;
  float angle = 0;  // degrees clockwise on screen
  bool flipX = false, flipY = false;
  float w = 0, h = 0;
};
}  // namespace

FrameBuilder::FrameBuilder(RenderBackend& b) : b_(b) {
  b_.OutputSize(outW_, outH_);
  lb_ = Letterbox::Compute(outW_, outH_);
  frameClip_ = {static_cast<int>(std::floor(lb_.offsetX)), static_cast<int>(std::floor(lb_.offsetY)),
                static_cast<int>(std::ceil(lb_.width)), static_cast<int>(std::ceil(lb_.height))};
  float ortho = 5.4f;
  if (Camera* c = Camera::main()) {
    cam_ = c->transform()->position();
    ortho = c->orthographicSize;
  }
  if (!(ortho > 1e-6f)) ortho = 1e-6f;
  pxPerUnit_ = Letterbox::kRefHeight / (2 * ortho) * lb_.scale;
}

Vec2 FrameBuilder::WorldToOutput(Vec3 w) const {
  float refX = (w.x - cam_.x) * pxPerUnit_ + lb_.width * 0.5f;
  float refY = (w.y - cam_.y) * pxPerUnit_ + lb_.height * 0.5f;
  return {lb_.offsetX + refX, lb_.offsetY + lb_.height - refY};
}

void FrameBuilder::Collect() {
  counter_ = 0;
  for (Scene* s : SceneManager::LoadedScenes()) {
    if (!s) continue;
    for (GameObject* root : s->GetRootGameObjects()) Visit(root, Walk{});
  }
  auto key = [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  };
  std::stable_sort(world_.begin(), world_.end(), key);
  // Canvases by sorting order, then hierarchy; inside one, hierarchy order.
  std::stable_sort(ui_.begin(), ui_.end(), [&](const Item& a, const Item& b) {
    const CanvasInfo& ca = canvases_[a.canvas];
    const CanvasInfo& cb = canvases_[b.canvas];
    if (ca.sortingOrder != cb.sortingOrder) return ca.sortingOrder < cb.sortingOrder;
    if (ca.index != cb.index) return ca.index < cb.index;
    return a.index < b.index;
  });
}

void FrameBuilder::Visit(const GameObject* g, Walk w) {
  if (!g || !g->activeSelf()) return;
  const int index = counter_++;
  for (const auto& c : g->components()) {
    const Component* comp = c.get();
    if (!comp->enabled()) continue;
    if (auto* sr = dynamic_cast<const SpriteRenderer*>(comp)) {
      if (!sr->sprite || sr->color.a <= 0) continue;
      Item it;
      it.kind = ItemKind::Sprite;
      it.comp = sr;
      it.layer = sr->sortingLayerOrder();
      it.order = sr->sortingOrder;
      it.index = index;
      it.clip = w.clip;
      world_.push_back(it);
    }
  }
  for (const auto& child : g->children()) Visit(child.get(), w);
}

void FrameBuilder::ApplyClip(int clip) {
  if (clip == currentClip_) return;
  currentClip_ = clip;
  if (clip < 0) b_.SetClip(&frameClip_);
  else b_.SetClip(&clips_[clip]);
}

void FrameBuilder::Draw() {
  b_.BeginFrame(Renderer::barColor);
  Color bg = Color::Hex(0x9fd8f0);
  if (Camera* c = Camera::main()) bg = c->backgroundColor;
  bg.a = 1;
  SpriteDraw back;
  back.dest = {lb_.offsetX, lb_.offsetY, lb_.width, lb_.height};
  back.color = bg;
  b_.DrawSprite(back, DrawMeta{"", DrawKind::Background, 0, 0});
  for (const Item& it : world_) DrawItem(it);
  for (const Item& it : ui_) DrawItem(it);
  b_.SetClip(nullptr);
  b_.EndFrame();
}

void FrameBuilder::DrawItem(const Item& it) {
  switch (it.kind) {
    case ItemKind::Sprite:
      DrawSprite(it, *static_cast<const SpriteRenderer*>(it.comp));
      break;
    default:
      break;
  }
}

namespace {
// Where a rectangle of size (w, h) in local units, around pivot p, lands on screen under
// matrix m; toOut maps world points to output pixels, k is output pixels per world unit.
template <class ToOut>
bool Place(const Mat4& m, Vec2 size, Vec2 p, bool flipX, bool flipY, float k, ToOut toOut, Placement& out) {
  Vec3 ax = m.MultiplyVector({size.x, 0, 0});
  Vec3 ay = m.MultiplyVector({0, size.y, 0});
  float w = std::sqrt(ax.x * ax.x + ax.y * ax.y) * k;
  float h = std::sqrt(ay.x * ay.x + ay.y * ay.y) * k;
  if (!(w > 0.01f) || !(h > 0.01f) || !std::isfinite(w) || !std::isfinite(h)) return false;
  // Rotation from the x axis (the y axis when x collapsed); a mirrored basis is a flip.
  float deg = std::atan2(ax.y, ax.x) * kRad2Deg;
  float det = ax.x * ay.y - ax.y * ay.x;
  bool fx = flipX, fy = flipY != (det < 0);
  float px = fx ? 1 - p.x : p.x;
  float py = fy ? 1 - p.y : p.y;
  Vec2 o = toOut(m.MultiplyPoint({0, 0, 0}));
  out.w = w;
  out.h = h;
  out.dest = {o.x - px * w, o.y - (1 - py) * h, w, h};
  out.center = {px * w, (1 - py) * h};
  out.angle = std::fabs(deg) < 1e-3f ? 0.0f : -deg;
  out.flipX = fx;
  out.flipY = fy;
  return true;
}

bool OffScreen(const Placement& pl, int outW, int outH) {
  // Rotated pictures: test a square around the pivot that holds every rotation.
  float x0 = pl.dest.x, y0 = pl.dest.y, x1 = x0 + pl.dest.w, y1 = y0 + pl.dest.h;
  if (pl.angle != 0) {
    float r = std::sqrt(pl.w * pl.w + pl.h * pl.h);
    float cx = pl.dest.x + pl.center.x, cy = pl.dest.y + pl.center.y;
    x0 = cx - r; x1 = cx + r; y0 = cy - r; y1 = cy + r;
  }
  return x1 < 0 || y1 < 0 || x0 > outW || y0 > outH;
}
}  // namespace

void FrameBuilder::DrawSprite(const Item& it, const SpriteRenderer& sr) {
  const Sprite& s = *sr.sprite;
  const Mat4& m = sr.transform()->localToWorldMatrix();
  Placement pl;
  auto toOut = [this](Vec3 w) { return WorldToOutput(w); };
  if (!Place(m, s.size / 100.0f, s.pivot, sr.flipX, sr.flipY, pxPerUnit_, toOut, pl)) return;
  if (OffScreen(pl, outW_, outH_)) {
    ++culled_;
    return;
  }
  SpriteDraw d;
  d.path = s.path;
  d.pixelW = static_cast<int>(std::lround(pl.w));
  d.pixelH = static_cast<int>(std::lround(pl.h));
  d.dest = pl.dest;
  d.center = pl.center;
  d.angle = pl.angle;
  d.flipX = pl.flipX;
  d.flipY = pl.flipY;
  d.color = sr.color;
  d.color.a *= it.alpha;
  ApplyClip(it.clip);
  b_.DrawSprite(d, DrawMeta{sr.gameObject()->name.c_str(), s.path.empty() ? DrawKind::Rect : DrawKind::Sprite,
                            it.layer, it.order});
  ++drawn_;
}

}  // namespace engine

/*
 * Turns the loaded scenes into one frame of backend draw calls. The constructor fixes the
 * letterbox, camera position and scale; Collect then walks the hierarchy, filling the world and
 * overlay lists plus the canvases and clips their items refer to by index; Draw plays the sorted
 * lists back, world first. Collect must come before Draw, and the scene must not change in
 * between, because items hold plain pointers to components. Collect appends without clearing the
 * lists, so a builder serves a single frame. Most draws go through Place, which turns a matrix and
 * a local rectangle into a box, an angle and flips.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Screen placement of a rectangle: where SDL should put it and how to turn it.
struct Placement {
  RectF dest;
  Vec2 center;      // rotation centre relative to dest
  float angle = 0;  // degrees clockwise on screen
  bool flipX = false, flipY = false;
  float w = 0, h = 0;
};

// A rectangle of `size` (local units) around pivot p, under matrix m. toOut maps world
// points to output pixels and k is output pixels per world unit.
template <class ToOut>
bool Place(const Mat4& m, Vec2 size, Vec2 p, bool flipX, bool flipY, float k, ToOut toOut, Placement& out) {
  // The transformed edge vectors carry scale and rotation but no translation, so their lengths
  // times k are the size in pixels.
  Vec3 ax = m.MultiplyVector({size.x, 0, 0});
  Vec3 ay = m.MultiplyVector({0, size.y, 0});
  float w = std::sqrt(ax.x * ax.x + ax.y * ax.y) * k;
  float h = std::sqrt(ay.x * ay.x + ay.y * ay.y) * k;
  // Written as negated comparisons so that NaN fails too, along with boxes too thin to show.
  if (!(w > 0.01f) || !(h > 0.01f) || !std::isfinite(w) || !std::isfinite(h)) return false;
  // Rotation of the x axis; a mirrored basis (negative scale) becomes a vertical flip.
  float deg = std::atan2(ax.y, ax.x) * kRad2Deg;
  float det = ax.x * ay.y - ax.y * ay.x;
  // A scale of (-1, 1) turns the x axis by half a turn and makes det negative. Half a turn plus a
  // vertical flip is the horizontal mirror that was asked for.
  bool fx = flipX, fy = flipY != (det < 0);
  // A flip mirrors the picture inside its box, so the pivot moves to the other side: 0.25 becomes
  // 0.75.
  float px = fx ? 1 - p.x : p.x;
  float py = fy ? 1 - p.y : p.y;
  Vec2 o = toOut(m.MultiplyPoint({0, 0, 0}));
  out.w = w;
  out.h = h;
  // Pivots count up from the bottom while output y runs down, hence 1 - py. A 200 by 100 box with
  // pivot (0.5, 0) and its origin at (300, 400) gets its top left corner at (200, 300).
  out.dest = {o.x - px * w, o.y - (1 - py) * h, w, h};
  out.center = {px * w, (1 - py) * h};
  // Tiny angles snap to exactly zero because later code tests for angle 0 to choose its simpler
  // paths. The sign changes because output y points down.
  out.angle = std::fabs(deg) < 1e-3f ? 0.0f : -deg;
  out.flipX = fx;
  out.flipY = fy;
  return true;
}

// Tests against the whole output, letterbox bars included; the clip takes care of what falls on
// the bars. A box that just touches an edge is kept.
bool OffScreen(const Placement& pl, int outW, int outH) {
  float x0 = pl.dest.x, y0 = pl.dest.y, x1 = x0 + pl.dest.w, y1 = y0 + pl.dest.h;
  if (pl.angle != 0) {
    // A square around the pivot that holds every rotation.
    float r = std::sqrt(pl.w * pl.w + pl.h * pl.h);
    float cx = pl.dest.x + pl.center.x, cy = pl.dest.y + pl.center.y;
    x0 = cx - r; x1 = cx + r; y0 = cy - r; y1 = cy + r;
  }
  return x1 < 0 || y1 < 0 || x0 > outW || y0 > outH;
}

// Local rect of a UI transform as size and the pivot's place in it.
void RectSizePivot(const Transform* t, Vec2& size, Vec2& pivot) {
  Rect r = RectUtility::LocalRect(t);
  size = {r.width, r.height};
  // The rect's x and y are the lower left corner seen from the pivot: x = -25 with width 100 gives
  // 0.25. A zero side gets 0.5 to avoid dividing by zero.
  pivot = {r.width != 0 ? -r.x / r.width : 0.5f, r.height != 0 ? -r.y / r.height : 0.5f};
}

// Relies on the anchors being numbered row by row, three to a row, from the top left. Value 5
// gives column 5 % 3 = 2, right, and in VOf row 5 / 3 = 1, middle.
HAlign HOf(TextAnchor a) {
  int i = static_cast<int>(a) % 3;
  return i == 0 ? HAlign::Left : i == 2 ? HAlign::Right : HAlign::Center;
}
VAlign VOf(TextAnchor a) {
  int i = static_cast<int>(a) / 3;
  return i == 0 ? VAlign::Top : i == 2 ? VAlign::Bottom : VAlign::Middle;
}

}  // namespace

FrameBuilder::FrameBuilder(RenderBackend& b, std::string overlay, bool everything)
    : b_(b), overlay_(std::move(overlay)), everything_(everything) {
  b_.OutputSize(outW_, outH_);
  lb_ = Letterbox::Compute(outW_, outH_);
  // Used for items without a mask, and as the outermost limit of every mask clip, so scene content
  // stays off the bars.
  frameClip_ = {static_cast<int>(std::floor(lb_.offsetX)), static_cast<int>(std::floor(lb_.offsetY)),
                static_cast<int>(std::ceil(lb_.width)), static_cast<int>(std::ceil(lb_.height))};
  float ortho = 5.4f;
  if (Camera* c = Camera::main()) {
    cam_ = c->transform()->position();
    ortho = c->orthographicSize;
  }
  // Replaces a zero, negative or NaN size, which would break the division below. The reference
  // height spans twice this size in world units: 10.8 units at 5.4.
  if (!(ortho > 1e-6f)) ortho = 1e-6f;
  pxPerUnit_ = Letterbox::kRefHeight / (2 * ortho) * lb_.scale;
}

// The camera position lands in the middle of the letterbox, and y is turned over at the end. With
// a 1000 by 500 letterbox at offset (0, 50) and 100 pixels per unit, a point 1 right of and 2
// above the camera maps to (600, 100).
Vec2 FrameBuilder::WorldToOutput(Vec3 w) const {
  float x = (w.x - cam_.x) * pxPerUnit_ + lb_.width * 0.5f;
  float y = (w.y - cam_.y) * pxPerUnit_ + lb_.height * 0.5f;
  return {lb_.offsetX + x, lb_.offsetY + lb_.height - y};
}

void FrameBuilder::Collect() {
  // Screen-space canvases follow the camera; place them for this exact frame.
  Canvas::UpdateAll();
  counter_ = 0;
  for (Scene* s : SceneManager::LoadedScenes()) {
    if (!s) continue;
    for (GameObject* root : s->GetRootGameObjects()) Visit(root, Walk{});
  }
  // For a graphic on a camera or world canvas, index is the canvas's and sub is its own place in
  // the walk. Stable sorting keeps several graphics on one object in component order.
  std::stable_sort(world_.begin(), world_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.index != b.index) return a.index < b.index;
    return a.sub < b.sub;
  });
  // Overlay canvases by sorting order, then hierarchy; inside one, hierarchy order.
  std::stable_sort(ui_.begin(), ui_.end(), [&](const Item& a, const Item& b) {
    // Items name their canvas by index, so canvases_ must keep its order while this sort runs. The
    // canvas's sorting layer plays no part among overlays.
    const CanvasInfo& ca = canvases_[a.canvas];
    const CanvasInfo& cb = canvases_[b.canvas];
    if (ca.order != cb.order) return ca.order < cb.order;
    if (ca.index != cb.index) return ca.index < cb.index;
    return a.sub < b.sub;
  });
}

// Adds the clip for a mask's children and returns its index. The clip is the upright box around
// the mask's four corners, so a turned mask clips to its bounding box.
int FrameBuilder::MaskClip(const GameObject* g, int parentClip) {
  Vec3 c[4];
  const Transform* t = g->transform();
  auto* sr = g->GetComponent<SpriteRenderer>();
  if (!t->isRect && sr && sr->sprite) {
    // A world mask clips to its sprite.
    Vec2 size = sr->worldSize(), p = sr->sprite->pivot;
    const Mat4& m = t->localToWorldMatrix();
    int i = 0;
    for (Vec2 k : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}})
      c[i++] = m.MultiplyPoint({(k.x - p.x) * size.x, (k.y - p.y) * size.y, 0});
  } else {
    RectUtility::WorldCorners(t, c);
  }
  float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Vec3& w : c) {
    Vec2 o = WorldToOutput(w);
    x0 = std::min(x0, o.x); y0 = std::min(y0, o.y);
    x1 = std::max(x1, o.x); y1 = std::max(y1, o.y);
  }
  // Corners that are not finite collapse to a rectangle of zero size instead of reaching the int
  // conversion.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) x0 = y0 = x1 = y1 = 0;
  // Clamp before converting: a huge rect must not overflow an int.
  auto cl = [](float v) { return std::clamp(v, -1e6f, 1e6f); };
  // Rounds outward so that partly covered pixels stay in: x from 10.4 to 20.2 gives r.x = 10 and a
  // width of 21 - 10 = 11.
  ClipRect r{static_cast<int>(std::floor(cl(x0))), static_cast<int>(std::floor(cl(y0))), 0, 0};
  r.w = static_cast<int>(std::ceil(cl(x1))) - r.x;
  r.h = static_cast<int>(std::ceil(cl(y1))) - r.y;
  const ClipRect& outer = parentClip >= 0 ? clips_[parentClip] : frameClip_;
  // Cutting by the parent's clip here means nested masks need only one clip at draw time. Callers
  // get an index because push_back may move the elements.
  clips_.push_back(r.Intersect(outer));
  return static_cast<int>(clips_.size()) - 1;
}

// The walk state is passed by value, so a canvas or clip set here reaches the children but not the
// siblings. The everything_ mode also takes in inactive objects and disabled components.
void FrameBuilder::Visit(const GameObject* g, Walk w) {
  if (!g || (!g->activeSelf() && !everything_)) return;
  // Numbers objects parent first, so on equal layer and order a parent is drawn beneath its
  // children.
  const int index = counter_++;
  // Only the outermost enabled canvas counts. A canvas nested under it adds no entry, and its
  // graphics sort with the outer one.
  if (w.canvas < 0)
    if (auto* cv = g->GetComponent<Canvas>(); cv && (cv->enabled() || everything_)) {
      canvases_.push_back({cv->sortingLayerOrder(), cv->sortingOrder, index, cv->isOverlay()});
      w.canvas = static_cast<int>(canvases_.size()) - 1;
    }
  const bool isMask = MaskUtility::IsMask(g);
  int sub = 0;
  for (const auto& c : g->components()) {
    const Component* comp = c.get();
    if (!comp->enabled() && !everything_) continue;
    Item it;
    it.clip = w.clip;
    it.comp = comp;
    it.index = index;
    it.sub = sub++;
    if (auto* sr = ComponentCast<const SpriteRenderer>(comp)) {
      if (!sr->sprite || (sr->color.a <= 0 && !everything_)) continue;
      if (isMask && !g->transform()->isRect) continue;  // a world mask's sprite only clips
      it.kind = ItemKind::Sprite;
      it.layer = sr->sortingLayerOrder();
      it.order = sr->sortingOrder;
      world_.push_back(it);
    } else if (auto* ps = ComponentCast<const ParticleSystem>(comp)) {
      if (ps->particleCount() == 0) continue;
      it.kind = ItemKind::Particles;
      it.layer = ps->sortingLayerOrder();
      it.order = ps->sortingOrder;
      world_.push_back(it);
    } else if (auto* tm = ComponentCast<const TextMesh>(comp)) {
      if (tm->text.empty() || (tm->color.a <= 0 && !everything_)) continue;
      it.kind = ItemKind::TextMesh;
      it.layer = tm->sortingLayerOrder();
      it.order = tm->sortingOrder;
      world_.push_back(it);
    } else if (auto* gr = ComponentCast<const Graphic>(comp)) {
      if (w.canvas < 0) continue;  // UI draws only under a canvas
      // The hidden graphic is skipped, but the mask still clips the children further down.
      if (auto* m = g->GetComponent<Mask>(); m && m->enabled() && !m->showMaskGraphic) continue;
      if (ComponentCast<const Image>(gr)) it.kind = ItemKind::UiImage;
      else if (ComponentCast<const Text>(gr)) it.kind = ItemKind::UiText;
      else continue;
      const CanvasInfo& cv = canvases_[w.canvas];
      it.canvas = w.canvas;
      it.sub = index;
      if (cv.overlay) {
        it.layer = 1 << 20;  // reported in the draw list; overlays always come last
        it.order = cv.order;
        ui_.push_back(it);
      } else {
        // A camera or world canvas sorts among the world as one block.
        it.layer = cv.layer;
        it.order = cv.order;
        // Keeps the block together. If the canvas has index 2 and its graphics are visited as 3
        // and 4, their keys are (2, 3) and (2, 4), so a sprite at index 5 with the same layer and
        // order follows both.
        it.index = cv.index;
        world_.push_back(it);
      }
    }
  }
  // Done after the components, so a mask's own graphic is drawn under the outer clip and only the
  // children get the new one.
  if (isMask) w.clip = MaskClip(g, w.clip);
  for (const auto& child : g->children()) Visit(child.get(), w);
}

// Skips the backend call when the clip is unchanged. A negative index stands for the frame clip.
// Clips are only added in Collect, so these pointers stay valid throughout Draw.
void FrameBuilder::ApplyClip(int clip) {
  if (clip == currentClip_) return;
  currentClip_ = clip;
  b_.SetClip(clip < 0 ? &frameClip_ : &clips_[clip]);
}

// The name points into the object's own string, so the meta must not outlive the object or a
// rename.
DrawMeta FrameBuilder::Meta(const Item& it, DrawKind kind) const {
  return DrawMeta{it.comp->gameObject()->name.c_str(), kind, it.layer, it.order};
}

void FrameBuilder::Draw() {
  b_.BeginFrame(Renderer::barColor);
  Color bg = Color::Hex(0x9fd8f0);
  if (Camera* c = Camera::main()) bg = c->backgroundColor;
  // Forces the background opaque, whatever alpha the camera colour has.
  bg.a = 1;
  b_.FillRect({lb_.offsetX, lb_.offsetY, lb_.width, lb_.height}, bg, DrawMeta{"", DrawKind::Background, 0, 0});
  for (const Item& it : world_) DrawItem(it);
  for (const Item& it : ui_) DrawItem(it);
  // Drops the last item's mask, which would otherwise cut the banner as well.
  ApplyClip(-1);
  DrawOverlay();
  // Goes past ApplyClip, so currentClip_ no longer matches the backend. That is fine only because
  // no item is drawn after this.
  b_.SetClip(nullptr);
  b_.EndFrame();
}

// The casts are unchecked: Visit sets each kind only after the matching ComponentCast succeeded,
// and the two must stay in step.
void FrameBuilder::DrawItem(const Item& it) {
  switch (it.kind) {
    case ItemKind::Sprite: DrawSprite(it, *static_cast<const SpriteRenderer*>(it.comp)); break;
    case ItemKind::UiImage: DrawImage(it, *static_cast<const Image*>(it.comp)); break;
    case ItemKind::UiText: DrawUiText(it, *static_cast<const Text*>(it.comp)); break;
    case ItemKind::TextMesh: DrawTextMesh(it, *static_cast<const TextMesh*>(it.comp)); break;
    case ItemKind::Particles: DrawParticles(it, *static_cast<const ParticleSystem*>(it.comp)); break;
  }
}

void FrameBuilder::DrawSprite(const Item& it, const SpriteRenderer& sr) {
  const Sprite& s = *sr.sprite;
  Placement pl;
  auto toOut = [this](Vec3 w) { return WorldToOutput(w); };
  // Sprite sizes count 100 to a local unit, so a size of 200 spans 2 units before the transform's
  // scale.
  if (!Place(sr.transform()->localToWorldMatrix(), s.size / 100.0f, s.pivot, sr.flipX, sr.flipY, pxPerUnit_,
             toOut, pl))
    return;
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
  ApplyClip(it.clip);
  const DrawMeta meta = Meta(it, s.path.empty() ? DrawKind::Rect : DrawKind::Sprite);
  // Taking the floor away wraps negative offsets as well: -0.25 becomes 0.75 and 1.25 becomes
  // 0.25.
  const float u = sr.textureOffset.x - std::floor(sr.textureOffset.x);
  const float v = sr.textureOffset.y - std::floor(sr.textureOffset.y);
  // Offsets are applied only to upright, unflipped pictures. A turned or flipped sprite is drawn
  // whole with its offset ignored.
  if ((u == 0 && v == 0) || pl.angle != 0 || pl.flipX || pl.flipY || s.path.empty()) {
    b_.DrawSprite(d, meta);
    ++drawn_;
    return;
  }
  // A wrapped offset: up to four crops of the picture tile the quad. From the left the
  // quad shows the picture from u to 1, then from 0 to u; from the top (texture rows run
  // top-down) rows v to 1, then 0 to v.
  struct Span { float at, len, src; };
  // Returns how many spans it filled. An offset of 0.25 gives one at 0, 0.75 long, reading from
  // 0.25, and one at 0.75, 0.25 long, reading from 0.
  auto spans = [](float off, Span out[2]) {
    if (off == 0) { out[0] = {0, 1, 0}; return 1; }
    out[0] = {0, 1 - off, off};
    out[1] = {1 - off, off, 0};
    return 2;
  };
  Span xs[2], ys[2];
  const int nx = spans(u, xs), ny = spans(v, ys);
  const RectF full = d.dest;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      // The copy keeps the full pixelW and pixelH, so every crop refers to the picture at the same
      // raster size. Each piece adds to drawn_, so one sprite can count as four.
      SpriteDraw piece = d;
      piece.dest = {full.x + xs[i].at * full.w, full.y + ys[j].at * full.h, xs[i].len * full.w, ys[j].len * full.h};
      piece.src = {xs[i].src, ys[j].src, xs[i].len, ys[j].len};
      piece.center = {0, 0};
      b_.DrawSprite(piece, meta);
      ++drawn_;
    }
}

void FrameBuilder::DrawImage(const Item& it, const Image& img) {
  Color color = img.drawColor();
  if (color.a <= 0 && !everything_) return;
  const Transform* t = img.transform();
  const Mat4& m = t->localToWorldMatrix();
  Vec2 size, pivot;
  RectSizePivot(t, size, pivot);
  // Keep the picture's proportions inside the rect, centred.
  if (img.preserveAspect && img.sprite && img.sprite->size.x > 0 && img.sprite->size.y > 0 && size.x > 0 &&
      size.y > 0) {
    float want = img.sprite->size.x / img.sprite->size.y;
    Vec2 fit = size.x / size.y > want ? Vec2{size.y * want, size.y} : Vec2{size.x, size.x / want};
    // The fitted box moves inside the rect while the transform's origin stays put, so the pivot is
    // worked out again and may leave 0 to 1. A 2:1 picture in a 100 by 100 rect with pivot y 0
    // becomes 100 by 50, its lower edge at 25 and its pivot y at -25 / 50 = -0.5.
    Vec2 lowerLeft{-pivot.x * size.x + (size.x - fit.x) / 2, -pivot.y * size.y + (size.y - fit.y) / 2};
    pivot = {-lowerLeft.x / fit.x, -lowerLeft.y / fit.y};
    size = fit;
  }
  auto toOut = [this](Vec3 w) { return WorldToOutput(w); };
  Placement full;
  if (!Place(m, size, pivot, false, false, pxPerUnit_, toOut, full)) return;
  if (OffScreen(full, outW_, outH_)) {
    ++culled_;
    return;
  }
  std::string_view path = img.sprite ? std::string_view(img.sprite->path) : std::string_view();
  const DrawKind kind = img.sprite ? DrawKind::Image : DrawKind::Rect;
  const int pw = static_cast<int>(std::lround(full.w)), ph = static_cast<int>(std::lround(full.h));
  ApplyClip(it.clip);

  // A fill amount of 1 or more shows the whole picture and takes the ordinary paths below.
  const bool filled = img.type == ImageType::Filled && img.fillAmount < 1;
  // Flips can be ignored here because a flat colour looks the same either way.
  if (!filled && !img.sprite && full.angle == 0) {
    b_.FillRect(full.dest, color, Meta(it, kind));
    ++drawn_;
    return;
  }
  if (!filled) {
    SpriteDraw d;
    d.path = path;
    d.pixelW = pw;
    d.pixelH = ph;
    d.dest = full.dest;
    d.center = full.center;
    d.angle = full.angle;
    d.flipX = full.flipX;
    d.flipY = full.flipY;
    d.color = color;
    b_.DrawSprite(d, Meta(it, kind));
    ++drawn_;
    return;
  }
  img.FillPolygon(poly_);
  // Fewer than three points enclose no area, so there is nothing to show.
  if (poly_.size() < 3) return;
  const Vec2 lowerLeft{-pivot.x * size.x, -pivot.y * size.y};
  if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
    // The visible strip is a rectangle: a cropped copy, rasterised at the full size so
    // the cache keeps one texture while the bar fills.
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (Vec2 q : poly_) {
      u0 = std::min(u0, q.x); v0 = std::min(v0, q.y);
      u1 = std::max(u1, q.x); v1 = std::max(v1, q.y);
    }
    // The strip gets a pivot that keeps the transform's origin in place, so it stays aligned under
    // rotation. With a 200 by 20 bar, pivot 0.5 and the left 40% showing, the strip is 80 wide,
    // starts at -100 and has pivot x 100 / 80 = 1.25.
    Vec2 subSize{(u1 - u0) * size.x, (v1 - v0) * size.y};
    Vec2 subLL{lowerLeft.x + u0 * size.x, lowerLeft.y + v0 * size.y};
    Placement pl;
    if (subSize.x <= 0 || subSize.y <= 0 ||
        !Place(m, subSize, {-subLL.x / subSize.x, -subLL.y / subSize.y}, false, false, pxPerUnit_, toOut, pl))
      return;
    SpriteDraw d;
    d.path = path;
    d.pixelW = pw;
    d.pixelH = ph;
    d.dest = pl.dest;
    d.center = pl.center;
    d.angle = pl.angle;
    d.flipX = pl.flipX;
    d.flipY = pl.flipY;
    // Texture rows run top-down. A mirrored placement flips the whole quad, so flip the
    // crop with it.
    d.src = {u0, 1 - v1, u1 - u0, v1 - v0};
    if (pl.flipY) d.src.y = v0;
    d.color = color;
    b_.DrawSprite(d, Meta(it, kind));
    ++drawn_;
    return;
  }
  // Radial fills: a fan around the polygon's first point (its hub).
  GeometryDraw g;
  g.path = path;
  g.pixelW = pw;
  g.pixelH = ph;
  g.color = color;
  // Sends each point through the matrix, so rotation, scale and mirroring are already in the
  // positions and the draw needs no angle or flip. Polygon y runs up and texture v runs down,
  // hence 1 - q.y.
  auto vert = [&](Vec2 q) {
    Vec3 local{lowerLeft.x + q.x * size.x, lowerLeft.y + q.y * size.y, 0};
    return Vertex{WorldToOutput(m.MultiplyPoint(local)), {q.x, 1 - q.y}};
  };
  Vertex hub = vert(poly_[0]);
  // Each pair of neighbouring points forms a triangle with the hub, so five points give three
  // triangles and nine vertices.
  for (size_t i = 1; i + 1 < poly_.size(); ++i) {
    g.vertices.push_back(hub);
    g.vertices.push_back(vert(poly_[i]));
    g.vertices.push_back(vert(poly_[i + 1]));
  }
  b_.DrawGeometry(g, Meta(it, kind));
  ++drawn_;
}

void FrameBuilder::DrawUiText(const Item& it, const Text& t) {
  if (t.text.empty()) return;
  Color color = t.drawColor();
  if (color.a <= 0 && !everything_) return;
  Vec2 size, pivot;
  RectSizePivot(t.transform(), size, pivot);
  Placement pl;
  auto toOut = [this](Vec3 w) { return WorldToOutput(w); };
  if (!Place(t.transform()->localToWorldMatrix(), size, pivot, false, false, pxPerUnit_, toOut, pl)) return;
  if (OffScreen(pl, outW_, outH_)) {
    ++culled_;
    return;
  }
  TextDraw d;
  d.text = t.text;
  // Scales the font as the box was scaled: a rect 50 high drawn 75 pixels high turns size 20 into
  // 30. Place has already refused a zero height, so the division holds.
  d.fontPx = static_cast<float>(t.fontSize) * (pl.h / size.y);
  d.box = pl.dest;
  d.h = HOf(t.alignment);
  d.v = VOf(t.alignment);
  d.color = color;
  ApplyClip(it.clip);
  b_.DrawText(d, Meta(it, DrawKind::Text));
  ++drawn_;
}

void FrameBuilder::DrawTextMesh(const Item& it, const TextMesh& t) {
  const Transform* tr = t.transform();
  // Uses the same 100 to a unit as sprites. The absolute value keeps a mirrored scale from giving
  // a negative font size.
  float k = t.characterSize / 100.0f * std::fabs(tr->lossyScale().y) * pxPerUnit_;
  float px = static_cast<float>(t.fontSize) * k;
  // Drops text under one pixel, and NaN. No off-screen test follows, since the text's extent is
  // not measured here.
  if (!(px >= 1)) return;
  Vec2 at = WorldToOutput(tr->position());
  // A zero-sized box at the anchor: the alignment hangs the text off that point.
  TextDraw d;
  d.text = t.text;
  d.fontPx = px;
  d.box = {at.x, at.y, 0, 0};
  d.h = HOf(t.anchor);
  d.v = VOf(t.anchor);
  d.wrap = false;
  d.color = t.color;
  ApplyClip(it.clip);
  b_.DrawText(d, Meta(it, DrawKind::Text));
  ++drawn_;
}

void FrameBuilder::DrawParticles(const Item& it, const ParticleSystem& ps) {
  // The list is a member so that its storage is reused from one particle system to the next.
  views_.clear();
  ps.GetParticleViews(views_);
  ParticleBatch batch;
  if (ps.sprite) {
    batch.path = ps.sprite->path;
    // Height over width. A sprite without width leaves the batch's default aspect.
    if (ps.sprite->size.x > 0) batch.aspect = ps.sprite->size.y / ps.sprite->size.x;
  }
  batch.quads.reserve(views_.size());
  for (const ParticleView& v : views_) {
    float size = v.size * pxPerUnit_;
    if (!(size > 0.25f) || v.color.a <= 0) continue;
    Vec2 o = WorldToOutput(v.position);
    // Generous enough for any turn: at aspect 1 and size 10, half the diagonal is about 7.1, well
    // within 10.
    float r = size * std::max(1.0f, batch.aspect);
    if (o.x + r < 0 || o.y + r < 0 || o.x - r > outW_ || o.y - r > outH_) continue;
    batch.quads.push_back({o.x, o.y, size, -v.rotation, v.color});
  }
  // When every particle was dropped, neither the clip nor drawn_ changes. Otherwise the whole
  // batch counts as one draw.
  if (batch.quads.empty()) return;
  ApplyClip(it.clip);
  b_.DrawParticles(batch, Meta(it, DrawKind::Particles));
  ++drawn_;
}

void FrameBuilder::DrawOverlay() {
  if (overlay_.empty()) return;
  // A dark rounded banner low in the frame, sized to its line.
  const float fontRef = 44, heightRef = 96, bottomRef = 70;
  float tw = 0, th = 0;
  // Measured at the final pixel size, then brought back to reference units with 57.6 of padding at
  // each end. At scale 0.5, a 200 pixel line gives 400 + 115.2 = 515.2. If measuring fails, 900 is
  // used.
  float widthRef = b_.MeasureText(overlay_, fontRef * lb_.scale, tw, th) ? tw / lb_.scale + 2 * heightRef * 0.6f
                                                                          : 900;
  widthRef = std::clamp(widthRef, 300.0f, 1800.0f);
  // The y passed is the banner's top edge, 70 + 96 = 166 reference units up from the bottom.
  Vec2 topLeft = lb_.ReferenceToWindow((Letterbox::kRefWidth - widthRef) / 2, bottomRef + heightRef);
  BannerDraw d;
  d.text = overlay_;
  d.fontPx = fontRef * lb_.scale;
  d.box = {topLeft.x, topLeft.y, widthRef * lb_.scale, heightRef * lb_.scale};
  d.fill = Color::Hex(0x1b2440, 0.88f);
  d.textColor = Color::white();
  b_.DrawBanner(d, DrawMeta{"Toast", DrawKind::Overlay, 0, 0});
}

}  // namespace engine

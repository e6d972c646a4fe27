// The recorded frame drawn again only where it changed, on a grid of cells.
#include "engine/render/SdlRenderBackend.h"

#include "engine/render/SdlPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
using namespace sdlpixels;

void SdlRenderBackend::ApplyClip(const DrawCommand& c) {
  const int on = c.clipped ? 1 : 0;
  if (on == appliedClipOn_ && (!on || c.clip == appliedClip_)) return;
  appliedClipOn_ = on;
  appliedClip_ = c.clip;
  if (!on) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::Execute(DrawCommand& c) {
  // The views point into the command's own string, which moves with the command.
  c.sprite.path = c.geometry.path = c.particles.path = c.str;
  c.text.text = c.banner.text = c.str;
  ApplyClip(c);
  switch (c.kind) {
    case DrawCommand::Kind::Fill: DoFill(c.rect, c.color); break;
    case DrawCommand::Kind::Sprite: DoSprite(c.sprite); break;
    case DrawCommand::Kind::Geometry: DoGeometry(c.geometry); break;
    case DrawCommand::Kind::Text: DoText(c.text); break;
    case DrawCommand::Kind::Particles: DoParticles(c.particles); break;
    case DrawCommand::Kind::Banner: DoBanner(c.banner); break;
  }
}

namespace {
// Dirty regions are kept on a grid of 64-pixel cells and redrawn as a few rectangles.
constexpr int kCell = 64;

// The pixels one particle can touch, turned any way, within `limit`.
PixelBox QuadBox(const ParticleQuad& q, float aspect, const PixelBox& limit) {
  const float r = 0.5f * q.size * std::sqrt(1 + aspect * aspect);
  return BoxOf(q.x - r, q.y - r, q.x + r, q.y + r, limit);
}

// Runs of dirty cells in each row, joined downwards while the next row has the same run.
std::vector<PixelBox> CellRects(std::vector<uint8_t>& grid, int cols, int rows, int w, int h) {
  std::vector<PixelBox> out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols;) {
      if (!grid[static_cast<size_t>(r) * cols + c]) {
        ++c;
        continue;
      }
      int c1 = c;
      while (c1 + 1 < cols && grid[static_cast<size_t>(r) * cols + c1 + 1]) ++c1;
      int r1 = r;
      auto fullRun = [&](int rr) {
        for (int k = c; k <= c1; ++k)
          if (!grid[static_cast<size_t>(rr) * cols + k]) return false;
        return true;
      };
      while (r1 + 1 < rows && fullRun(r1 + 1)) ++r1;
      for (int rr = r; rr <= r1; ++rr)
        for (int k = c; k <= c1; ++k) grid[static_cast<size_t>(rr) * cols + k] = 0;
      out.push_back({c * kCell, r * kCell, std::min(w, (c1 + 1) * kCell), std::min(h, (r1 + 1) * kCell)});
      c = c1 + 1;
    }
  return out;
}
}  // namespace

void SdlRenderBackend::DrawRecorded() {
  const PixelBox out = OutputBox();
  auto clearWhole = [&] {
    SDL_RenderSetClipRect(renderer_, nullptr);
    appliedClipOn_ = 0;
    SDL_SetRenderDrawColor(renderer_, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b), 255);
    SDL_RenderClear(renderer_);
  };
  presentRects_.clear();
  if (!layerOn_) {
    clearWhole();
    for (size_t i = 0; i < count_; ++i) Execute(cmds_[i]);
    presentAll_ = true;
    return;
  }
  // Software drawing keeps last frame's picture: in a window in a texture, off-screen in
  // the surface itself.
  if (window_ && !surface_) {
    if (!layerTex_ || layerW_ != out.x1 || layerH_ != out.y1) {
      DropLayer();
      layerTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, out.x1, out.y1);
      if (!layerTex_) {
        layerOn_ = false;  // this renderer cannot draw into textures: draw every call
        Log::Warning(std::string("Render: no kept frame: ") + SDL_GetError());
        clearWhole();
        for (size_t i = 0; i < count_; ++i) Execute(cmds_[i]);
        return;
      }
      SDL_SetTextureBlendMode(layerTex_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, layerTex_);
    appliedClipOn_ = -1;  // the clip belongs to the target
  }
  const bool whole = !frameKept_ || layerW_ != out.x1 || layerH_ != out.y1 || !(layerClear_ == clear_);
  std::vector<PixelBox> rects;
  long long dirtyArea = 0;
  if (!whole) {
    const int cols = (out.x1 + kCell - 1) / kCell, rows = (out.y1 + kCell - 1) / kCell;
    grid_.assign(static_cast<size_t>(cols) * rows, 0);
    used_.assign(prevCount_, 0);
    matchOf_.assign(count_, -1);
    long lastMatch = -1;
    for (size_t i = 0; i < count_; ++i) {
      const DrawCommand& c = cmds_[i];
      long match = -1;
      auto [a, b] = prevByHash_.equal_range(c.hash);
      for (auto it = a; it != b; ++it)
        if (!used_[it->second] && static_cast<long>(it->second) > lastMatch && c.SameAs(prev_[it->second])) {
          if (match < 0 || static_cast<long>(it->second) < match) match = static_cast<long>(it->second);
        }
      if (match >= 0) {
        used_[match] = 1;
        lastMatch = match;
        matchOf_[i] = match;
      }
    }
    // A cell wholly under the opaque face of a draw that is the same in both frames shows
    // only that draw and what comes after it: changes before it, in either frame, are
    // hidden there. (Matches keep their order, so "before" holds in both frames.)
    coverNew_.assign(static_cast<size_t>(cols) * rows, -1);
    coverOld_.assign(static_cast<size_t>(cols) * rows, -1);
    for (size_t j = 0; j < count_; ++j) {
      const PixelBox& k = cmds_[j].cover;
      if (matchOf_[j] < 0 || k.empty()) continue;
      const int c0 = (k.x0 + kCell - 1) / kCell, r0 = (k.y0 + kCell - 1) / kCell;
      for (int r = r0; r < rows && std::min((r + 1) * kCell, out.y1) <= k.y1; ++r)
        for (int c = c0; c < cols && std::min((c + 1) * kCell, out.x1) <= k.x1; ++c) {
          coverNew_[static_cast<size_t>(r) * cols + c] = static_cast<long>(j);
          coverOld_[static_cast<size_t>(r) * cols + c] = matchOf_[j];
        }
    }
    auto mark = [&](const PixelBox& b, long index, const std::vector<long>& cover) {
      if (b.empty()) return;
      const int c0 = std::max(0, b.x0 / kCell), c1 = std::min(cols - 1, (b.x1 - 1) / kCell);
      const int r0 = std::max(0, b.y0 / kCell), r1 = std::min(rows - 1, (b.y1 - 1) / kCell);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          const size_t cell = static_cast<size_t>(r) * cols + c;
          if (cover[cell] <= index) grid_[cell] = 1;
        }
    };
    auto markCommand = [&](const DrawCommand& c, long index, const std::vector<long>& cover) {
      if (c.kind != DrawCommand::Kind::Particles) return mark(c.bounds, index, cover);
      for (const ParticleQuad& q : c.particles.quads) mark(QuadBox(q, c.particles.aspect, c.bounds), index, cover);
    };
    // What changed: draws of this frame with no equal draw in the last one (or out of
    // their old order), and draws of the last frame that are gone. Their pixels, old and
    // new, are drawn again; every other pixel is the same as last frame's.
    for (size_t i = 0; i < count_; ++i)
      if (matchOf_[i] < 0) markCommand(cmds_[i], static_cast<long>(i), coverNew_);
    for (size_t i = 0; i < prevCount_; ++i)
      if (!used_[i]) markCommand(prev_[i], static_cast<long>(i), coverOld_);
    rects = CellRects(grid_, cols, rows, out.x1, out.y1);
    // A stretched draw cut by a region's edge would resample differently at the cut: each
    // one a region touches is redrawn whole, in a box that holds every such draw it meets.
    // A particle batch is many small blits, each its own piece.
    pieces_.clear();
    for (size_t i = 0; i < count_; ++i) {
      const DrawCommand& c = cmds_[i];
      if (!c.resampled || c.bounds.empty()) continue;
      if (c.kind != DrawCommand::Kind::Particles) {
        pieces_.push_back(c.bounds);
        continue;
      }
      for (const ParticleQuad& q : c.particles.quads)
        if (PixelBox p = QuadBox(q, c.particles.aspect, c.bounds); !p.empty()) pieces_.push_back(p);
    }
    std::vector<PixelBox> whole;
    for (const PixelBox& p : pieces_)
      for (const PixelBox& r : rects)
        if (r.Overlaps(p)) {
          whole.push_back(p);
          break;
        }
    auto join = [](PixelBox& a, const PixelBox& b) {
      a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    auto holds = [](const PixelBox& a, const PixelBox& b) {
      return a.x0 <= b.x0 && a.y0 <= b.y0 && a.x1 >= b.x1 && a.y1 >= b.y1;
    };
    for (bool grew = !whole.empty(); grew && whole.size() <= 256;) {
      grew = false;
      for (size_t i = 0; i < whole.size(); ++i)
        for (size_t j = i + 1; j < whole.size();)
          if (whole[i].Overlaps(whole[j])) {
            join(whole[i], whole[j]);
            whole.erase(whole.begin() + static_cast<long>(j));
            grew = true;
          } else {
            ++j;
          }
      for (const PixelBox& p : pieces_)
        for (PixelBox& w : whole)
          if (w.Overlaps(p) && !holds(w, p)) {
            join(w, p);
            grew = true;
          }
    }
    if (whole.size() > 256) rects.assign(1, out);  // too scattered: draw it all
    // Drawn last, so what an earlier region cut is drawn whole over it.
    rects.insert(rects.end(), whole.begin(), whole.end());
    for (const PixelBox& r : rects) dirtyArea += r.area();
  }
  // A draw wholly under a later opaque face is not drawn at all.
  hidden_.assign(count_, 0);
  coverIdx_.clear();
  for (size_t j = 0; j < count_; ++j)
    if (!cmds_[j].cover.empty()) coverIdx_.push_back(j);
  auto holds = [](const PixelBox& a, const PixelBox& b) {
    return !a.empty() && a.x0 <= b.x0 && a.y0 <= b.y0 && a.x1 >= b.x1 && a.y1 >= b.y1;
  };
  for (size_t i = 0; i < count_; ++i)
    for (auto it = coverIdx_.rbegin(); it != coverIdx_.rend() && *it > i; ++it)
      if (holds(cmds_[*it].cover, cmds_[i].bounds)) {
        hidden_[i] = 1;
        break;
      }
  // Each region starts at the last draw whose opaque face holds all of it.
  firsts_.assign(rects.size(), 0);
  for (size_t n = 0; n < rects.size(); ++n)
    for (auto it = coverIdx_.rbegin(); it != coverIdx_.rend(); ++it)
      if (holds(cmds_[*it].cover, rects[n])) {
        firsts_[n] = *it;
        break;
      }
  // What each way costs, in pixels painted (a turned picture costs about three plain
  // ones): regions that overlap, or that each cut the same big draws, can paint more than
  // one whole redraw does.
  auto paint = [&](const DrawCommand& c, const PixelBox& in) -> long long {
    const PixelBox b{std::max(c.bounds.x0, in.x0), std::max(c.bounds.y0, in.y0), std::min(c.bounds.x1, in.x1),
                     std::min(c.bounds.y1, in.y1)};
    long long a = b.area();
    if (c.kind == DrawCommand::Kind::Particles) {
      long long quads = 0;
      for (const ParticleQuad& q : c.particles.quads)
        quads += static_cast<long long>(q.size * q.size * std::max(c.particles.aspect, 0.01f));
      a = std::min(a, quads);
    } else if (c.kind == DrawCommand::Kind::Sprite && (c.sprite.angle != 0 || c.sprite.flipX || c.sprite.flipY)) {
      a *= 3;
    }
    return a;
  };
  bool redrawWhole = whole || dirtyArea * 10 > out.area() * 9 || rects.size() > 96;
  if (!redrawWhole) {
    long long wholeCost = out.area(), partCost = 0;
    for (size_t i = 0; i < count_; ++i)
      if (!hidden_[i]) wholeCost += paint(cmds_[i], out);
    for (size_t n = 0; n < rects.size() && partCost < wholeCost; ++n) {
      if (firsts_[n] == 0) partCost += rects[n].area();
      for (size_t i = firsts_[n]; i < count_; ++i)
        if (!hidden_[i] && cmds_[i].bounds.Overlaps(rects[n])) partCost += paint(cmds_[i], rects[n]);
    }
    redrawWhole = partCost >= wholeCost;
  }
  if (redrawWhole) {
    clearWhole();
    for (size_t i = 0; i < count_; ++i)
      if (!hidden_[i] && !cmds_[i].bounds.empty()) Execute(cmds_[i]);
    presentAll_ = true;
    ++layerStats_.whole;
    layerStats_.dirtyRects = 1;
    layerStats_.dirtyPixels = out.area();
  } else {
    for (size_t n = 0; n < rects.size(); ++n) {
      const PixelBox& r = rects[n];
      SDL_Rect sr{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
      SDL_RenderSetClipRect(renderer_, &sr);
      appliedClipOn_ = 1;
      appliedClip_ = {sr.x, sr.y, sr.w, sr.h};
      const size_t first = firsts_[n];
      if (first == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b), 255);
        SDL_RenderFillRect(renderer_, &sr);
      }
      for (size_t i = first; i < count_; ++i) {
        DrawCommand& c = cmds_[i];
        if (hidden_[i] || !c.bounds.Overlaps(r)) continue;
        // Drawn under its own clip and the region's.
        const bool wasClipped = c.clipped;
        const ClipRect own = c.clip;
        ClipRect region{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        c.clip = wasClipped ? own.Intersect(region) : region;
        c.clipped = true;
        if (!c.clip.empty()) Execute(c);
        c.clip = own;
        c.clipped = wasClipped;
      }
    }
    for (const PixelBox& r : rects) presentRects_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    if (rects.empty()) ++layerStats_.still;
    else ++layerStats_.partial;
    layerStats_.dirtyRects = static_cast<int>(rects.size());
    layerStats_.dirtyPixels = dirtyArea;
  }
  frameKept_ = true;
  layerW_ = out.x1;
  layerH_ = out.y1;
  layerClear_ = clear_;
  if (window_ && !surface_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    appliedClipOn_ = 0;
    SDL_RenderCopy(renderer_, layerTex_, nullptr, nullptr);
  }
}

}  // namespace engine

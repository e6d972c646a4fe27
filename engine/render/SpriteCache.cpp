#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Assets.h"

namespace engine {

size_t SpriteCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.path);
  return h ^ (std::hash<int>()(k.w * 8192 + k.h) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

SpriteCache::SpriteCache(SDL_Renderer* r, size_t budgetBytes)
    : r_(r), budget_(budgetBytes), software_(DrawsInSoftware(r)) {}

SpriteCache::~SpriteCache() {
  StopWorker();
  Clear();
  for (SDL_Texture* t : {placeholder_, white_, dot_})
    if (t) SDL_DestroyTexture(t);
}

// Kept per 8-pixel step, but rasterised at the size first asked for within the step: a
// picture that holds still (most do) is then drawn at exactly its own size.
int SpriteCache::ExactSide(float px, int step) {
  int v = std::isfinite(px) ? static_cast<int>(std::lround(px)) : step;
  return std::clamp(v, std::max(1, step - kStep + 1), step);
}

int SpriteCache::Quantise(float px) {
  if (!(px > 0)) return kStep;  // also catches NaN
  float capped = std::min(px, static_cast<float>(kMaxSide));
  int steps = static_cast<int>(std::ceil(capped / kStep - 1e-4f));
  return std::clamp(steps * kStep, kStep, kMaxSide);
}

void SpriteCache::DropPixels(SDL_Texture* t) {
  if (auto it = pixels_.find(t); it != pixels_.end()) {
    SDL_FreeSurface(it->second);
    pixels_.erase(it);
  }
}

SDL_Surface* SpriteCache::PixelsOf(SDL_Texture* t) const {
  auto it = pixels_.find(t);
  return it == pixels_.end() ? nullptr : it->second;
}

void SpriteCache::SetBudget(size_t bytes) {
  budget_ = bytes;
  Evict(0);
}

void SpriteCache::Clear() {
  seen_.clear();
  {
    std::lock_guard<std::mutex> lock(mu_);
    ++generation_;  // what the worker is making now is dropped when it comes back
    jobs_.clear();
    for (Made& m : made_) SDL_FreeSurface(m.surface);
    made_.clear();
    queued_.clear();
  }
  for (auto& [k, e] : entries_) SDL_DestroyTexture(e.tex);
  entries_.clear();
  solid_.clear();
  for (auto& [t, s] : pixels_) SDL_FreeSurface(s);
  pixels_.clear();
  lru_.clear();
  sources_.clear();
  failed_.clear();
  stats_.bytes = 0;
  stats_.contentBytes = 0;
  stats_.entries = 0;
}

const std::string* SpriteCache::Source(const std::string& path) {
  if (auto it = sources_.find(path); it != sources_.end()) return &it->second;
  if (failed_.count(path)) return nullptr;
  std::string full = AssetPath(path);
  std::ifstream in(full, std::ios::binary);
  std::string why;
  std::string text;
  if (!in) {
    why = "file not found";
  } else {
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    // The SVG parser accepts anything and yields a zero-sized picture for junk, so
    // check for an svg element ourselves.
    if (text.find("<svg") == std::string::npos) why = "not an SVG file";
  }
  if (!why.empty()) {
    failed_.insert(path);
    ++stats_.failures;
    Log::Error("Render: cannot load sprite '" + path + "' (" + full + "): " + why);
    return nullptr;
  }
  return &sources_.emplace(path, std::move(text)).first->second;
}

namespace {

// The value of attribute `name` inside an element's opening tag, or npos.
size_t AttrValue(const std::string& tag, const char* name, size_t& len) {
  const std::string key = std::string(" ") + name + "=\"";
  size_t at = tag.find(key);
  if (at == std::string::npos) {
    // Attributes may also follow a line break or a tab.
    for (char sep : {'\n', '\t', '\r'}) {
      at = tag.find(std::string(1, sep) + name + "=\"");
      if (at != std::string::npos) break;
    }
    if (at == std::string::npos) return std::string::npos;
  }
  size_t start = at + key.size();
  size_t end = tag.find('"', start);
  if (end == std::string::npos) return std::string::npos;
  len = end - start;
  return start;
}

void EraseAttr(std::string& tag, const char* name) {
  size_t len = 0;
  size_t v = AttrValue(tag, name, len);
  if (v == std::string::npos) return;
  size_t begin = v - std::string(name).size() - 3;  // the space, the name, '=' and '"'
  tag.erase(begin, v + len + 1 - begin);
}

}  // namespace

// The rasteriser keeps a picture's own proportions, and a picture drawn stretched (a
// floor strip, a fan turning on its axis) would then be scaled on every draw. Rewriting
// the root element to the asked size with "preserveAspectRatio=none" makes the raster the
// stretched picture itself, so it is drawn 1:1. Empty when the source needs no change or
// is not plain enough to rewrite.
std::string SpriteCache::StretchedSource(const std::string& src, int w, int h) {
  size_t open = src.find("<svg");
  if (open == std::string::npos) return {};
  size_t close = src.find('>', open);
  if (close == std::string::npos) return {};
  std::string tag = src.substr(open, close - open);
  size_t len = 0;
  float iw = 0, ih = 0;
  size_t vb = AttrValue(tag, "viewBox", len);
  std::string viewBox = vb != std::string::npos ? tag.substr(vb, len) : std::string();
  auto number = [&](const char* name) {
    size_t n = 0;
    size_t at = AttrValue(tag, name, n);
    return at == std::string::npos ? 0.0f : std::strtof(tag.substr(at, n).c_str(), nullptr);
  };
  iw = number("width");
  ih = number("height");
  if (!(iw > 0) || !(ih > 0)) {
    float x = 0, y = 0;
    if (viewBox.empty() || std::sscanf(viewBox.c_str(), "%f %f %f %f", &x, &y, &iw, &ih) != 4) return {};
  }
  if (!(iw > 0) || !(ih > 0) || w <= 0 || h <= 0) return {};
  // Close enough to its own shape: the rasteriser's fit is already the asked size.
  const float want = static_cast<float>(w) / h, own = iw / ih;
  if (std::fabs(want - own) <= own * 0.01f) return {};
  // Stretched far, a picture's outlines would come out visibly thinner one way than the
  // other (strokes scale by the mean of the two scales); those keep the stretched draw.
  if (want > own * kMaxStretch || own > want * kMaxStretch) return {};
  if (tag.find("%") != std::string::npos) return {};  // relative sizes: leave it to the rasteriser
  if (viewBox.empty()) viewBox = "0 0 " + std::to_string(iw) + " " + std::to_string(ih);
  EraseAttr(tag, "width");
  EraseAttr(tag, "height");
  EraseAttr(tag, "viewBox");
  EraseAttr(tag, "preserveAspectRatio");
  tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"" + viewBox +
         "\" preserveAspectRatio=\"none\"";
  if (!tag.empty() && tag.back() == '/') return {};  // an empty picture
  return src.substr(0, open) + tag + src.substr(close);
}

// Rows y0 .. y0 + rows of the picture made at exactly w x h: the root element rewritten to
// that band of its view box, so a large picture can be made a band at a time. Empty when
// the source is not plain enough, or would be stretched too far to be made stretched.
std::string SpriteCache::BandSource(const std::string& src, int w, int h, int y0, int rows) {
  size_t open = src.find("<svg");
  if (open == std::string::npos || w <= 0 || h <= 0 || rows <= 0 || y0 < 0 || y0 + rows > h) return {};
  size_t close = src.find('>', open);
  if (close == std::string::npos) return {};
  std::string tag = src.substr(open, close - open);
  if (tag.find("%") != std::string::npos || (!tag.empty() && tag.back() == '/')) return {};
  size_t len = 0;
  float vx = 0, vy = 0, vw = 0, vh = 0;
  size_t vb = AttrValue(tag, "viewBox", len);
  if (vb != std::string::npos) {
    if (std::sscanf(tag.substr(vb, len).c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh) != 4) return {};
  } else {
    auto number = [&](const char* name) {
      size_t n = 0;
      size_t at = AttrValue(tag, name, n);
      return at == std::string::npos ? 0.0f : std::strtof(tag.substr(at, n).c_str(), nullptr);
    };
    vw = number("width");
    vh = number("height");
  }
  if (!(vw > 0) || !(vh > 0)) return {};
  const float want = static_cast<float>(w) / h, own = vw / vh;
  if (want > own * kMaxStretch || own > want * kMaxStretch) return {};
  EraseAttr(tag, "width");
  EraseAttr(tag, "height");
  EraseAttr(tag, "viewBox");
  EraseAttr(tag, "preserveAspectRatio");
  char box[160];
  std::snprintf(box, sizeof box, "%.9g %.9g %.9g %.9g", vx, vy + vh * y0 / h, vw, vh * rows / h);
  tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(rows) + "\" viewBox=\"" + box +
         "\" preserveAspectRatio=\"none\"";
  return src.substr(0, open) + tag + src.substr(close);
}

SDL_Surface* SpriteCache::RasterSurface(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s || s->w <= 0 || s->h <= 0) {
    if (s) SDL_FreeSurface(s);
    return nullptr;
  }
  // ARGB8888 matches the output surfaces, so software blits take their fast path.
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
    if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
      SDL_FreeSurface(s);
      s = c;
    }
  return s;
}

SDL_Texture* SpriteCache::Rasterise(const std::string& path, int w, int h, size_t& bytes, size_t& content) {
  const std::string* src = Source(path);
  if (!src) return nullptr;
  std::string stretched = stretchRasters_ ? StretchedSource(*src, w, h) : std::string();
  if (!stretched.empty()) src = &stretched;
  SDL_Surface* s = RasterSurface(*src, w, h);
  if (!s) {
    failed_.insert(path);
    sources_.erase(path);
    ++stats_.failures;
    Log::Error("Render: cannot rasterise sprite '" + path + "': " + SDL_GetError());
    return nullptr;
  }
  return MakeTexture(s, bytes, content);
}

bool SpriteCache::DrawsInSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return r && SDL_GetRendererInfo(r, &info) == 0 && info.name && std::string(info.name) == "software";
}

// SDL's software renderer keeps a texture as a surface of its own, and a streaming
// texture hands out that surface's pixels: the picture is then held once, not twice.
SDL_Texture* SpriteCache::TextureSharingPixels(SDL_Renderer* r, SDL_Surface* s, SDL_Surface** view) {
  *view = nullptr;
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
  if (!t) return nullptr;
  void* px = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t, nullptr, &px, &pitch) != 0 || !px || pitch < s->w * 4) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  for (int y = 0; y < s->h; ++y)
    std::memcpy(static_cast<Uint8*>(px) + static_cast<size_t>(y) * pitch,
                static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch, static_cast<size_t>(s->w) * 4);
  SDL_UnlockTexture(t);  // the software renderer's pixels stay where they are
  *view = SDL_CreateRGBSurfaceWithFormatFrom(px, s->w, s->h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  if (!*view) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetSurfaceBlendMode(*view, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* SpriteCache::MakeTexture(SDL_Surface* s, size_t& bytes, size_t& content, const TexelBox* found,
                                      bool foundSolid, const TexelBox* foundContent) {
  // A picture with no see-through pixel (a backdrop) can be copied rather than blended;
  // a card's opaque face hides what lies under it.
  TexelBox solid, box;
  const bool hasSolid = found ? foundSolid : LargestSolidRect(s, solid, &box);
  if (found) solid = *found;
  if (foundContent) box = *foundContent;
  bytes = static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
  content = static_cast<size_t>(box.x1 - box.x0) * static_cast<size_t>(box.y1 - box.y0) * 4;
  const bool small = s->w <= kMaxKeptSide && s->h <= kMaxKeptSide;
  const bool keep = keepPixels_ && (small || !solid.whole) && s->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                    !SDL_MUSTLOCK(s);
  SDL_Surface* view = nullptr;
  SDL_Texture* t = keep && software_ ? TextureSharingPixels(r_, s, &view) : nullptr;
  if (t) {
    pixels_[t] = view;
    SDL_FreeSurface(s);
  } else {
    t = SDL_CreateTextureFromSurface(r_, s);
    if (t && keep) {
      pixels_[t] = s;  // counted twice: the texture and its pixels
      bytes *= 2;
      content *= 2;
    } else {
      SDL_FreeSurface(s);
    }
  }
  if (t && hasSolid) solid_[t] = solid;
  if (!t) {
    Log::Error(std::string("Render: cannot create texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  ++stats_.rasterisations;
  return t;
}

bool SpriteCache::LargestSolidRect(const SDL_Surface* s, TexelBox& box, TexelBox* content) {
  box = {};
  if (content) *content = {};
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s) || s->w <= 0 || s->h <= 0) return false;
  const int w = s->w;
  // Per column, how many opaque pixels run up from this row; each row then finds its
  // largest rectangle under that skyline with a stack of rising heights.
  std::vector<int> height(static_cast<size_t>(w) + 1, 0), stack;
  stack.reserve(static_cast<size_t>(w) + 1);
  long long best = 0;
  bool whole = true;
  int cx0 = w, cx1 = 0, cy0 = s->h, cy1 = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const bool on = (row[x] >> 24) == 255;
      whole = whole && on;
      height[x] = on ? height[x] + 1 : 0;
    }
    if (content) {
      int x0 = 0, x1 = w;
      while (x0 < w && (row[x0] >> 24) == 0) ++x0;
      if (x0 < w) {
        while ((row[x1 - 1] >> 24) == 0) --x1;
        cx0 = std::min(cx0, x0);
        cx1 = std::max(cx1, x1);
        cy0 = std::min(cy0, y);
        cy1 = y + 1;
      }
    }
    stack.clear();
    for (int x = 0; x <= w; ++x) {  // height[w] stays 0 and empties the stack
      while (!stack.empty() && height[stack.back()] >= height[x]) {
        const int h = height[stack.back()];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long long area = static_cast<long long>(h) * (x - left);
        if (area > best && h >= kMinSolid && x - left >= kMinSolid) {
          best = area;
          box = {left, y + 1 - h, x, y + 1, false};
        }
      }
      stack.push_back(x);
    }
  }
  if (whole) box = {0, 0, w, s->h, true};
  if (content && cx0 < cx1) *content = {cx0, cy0, cx1, cy1, cx0 == 0 && cy0 == 0 && cx1 == w && cy1 == s->h};
  return whole || best > 0;
}

void SpriteCache::Prewarm(std::string_view path, float w, float h) {
  const bool steady = steady_;
  steady_ = false;
  prewarming_ = true;
  Get(path, w, h);
  prewarming_ = false;
  steady_ = steady;
}

// What one frame draws from must fit in the bound, or the frame makes its own pictures
// again and again: the most it came to is kept for the log.
void SpriteCache::Drawn(Entry& e) {
  if (prewarming_ || e.frame == frameNo_) return;
  e.frame = frameNo_;
  drawnBytes_ += e.bytes;
  drawnContent_ += e.content;
  stats_.frameBytes = std::max(stats_.frameBytes, drawnBytes_);
  stats_.frameContentBytes = std::max(stats_.frameContentBytes, drawnContent_);
  stats_.markFrameBytes = std::max(stats_.markFrameBytes, drawnBytes_);
  stats_.markFrameContentBytes = std::max(stats_.markFrameContentBytes, drawnContent_);
}

void SpriteCache::BeginFrame() {
  ++frameNo_;
  drawnBytes_ = drawnContent_ = 0;
  std::swap(askedBefore_, askedNow_);
  askedNow_.clear();
  if (background_) {
    TakeMade();
    {
      std::lock_guard<std::mutex> lock(mu_);
      bands_ = kBandsPerFrame;
      // A size no longer asked for (a picture growing past it) is not made: it is asked
      // again, and queued again, if it comes back.
      for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (askedBefore_.count(it->key)) {
          ++it;
          continue;
        }
        queued_.erase(it->key);
        it = jobs_.erase(it);
      }
    }
    wake_.notify_one();
  }
}

// The raster of the same picture nearest in size to the one asked, if it is at least half
// as wide and as high (a smaller one would show its pixels, stretched); `near` when it is
// within a sixth of the size asked both ways.
SDL_Texture* SpriteCache::StandIn(const Key& key, bool& near) {
  Entry* best = nullptr;
  const Key* bestKey = nullptr;
  double bestOff = 0;
  for (auto& [k, e] : entries_) {
    if (k.path != key.path || k.w * 2 < key.w || k.h * 2 < key.h) continue;
    const double off = std::fabs(std::log(static_cast<double>(k.w) * k.h / (static_cast<double>(key.w) * key.h)));
    if (!best || off < bestOff) {
      best = &e;
      bestKey = &k;
      bestOff = off;
    }
  }
  if (!best) return nullptr;
  Drawn(*best);
  auto within = [](int have, int want) { return have * 6 >= want * 5 && have * 5 <= want * 6; };
  near = within(bestKey->w, key.w) && within(bestKey->h, key.h);
  lru_.splice(lru_.begin(), lru_, best->lru);
  return best->tex;
}

void SpriteCache::Evict(size_t incoming) {
  while (!lru_.empty() && stats_.bytes + incoming > budget_) {
    auto it = entries_.find(lru_.back());
    if (it != entries_.end()) {
      solid_.erase(it->second.tex);
      DropPixels(it->second.tex);
      SDL_DestroyTexture(it->second.tex);
      stats_.bytes -= it->second.bytes;
      stats_.contentBytes -= it->second.content;
      entries_.erase(it);
      ++stats_.evictions;
    }
    lru_.pop_back();
  }
  stats_.entries = entries_.size();
}

SDL_Texture* SpriteCache::Get(std::string_view path, float w, float h, bool* placeholder) {
  if (placeholder) *placeholder = false;
  Key key{std::string(path), Quantise(w), Quantise(h)};
  if (auto it = entries_.find(key); it != entries_.end()) {
    ++stats_.hits;
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    Drawn(it->second);
    return it->second.tex;
  }
  if (failed_.count(key.path)) {
    if (placeholder) *placeholder = true;
    return Placeholder();
  }
  if (steady_) {
    int& held = askedNow_[key];
    if (held == 0) {
      auto before = askedBefore_.find(key);
      held = before == askedBefore_.end() ? 1 : before->second + 1;
      if (seen_.size() > 8192) seen_.clear();
      ++seen_[key];
    }
    bool near = false;
    if (SDL_Texture* t = StandIn(key, near)) {
      // The size is made once it comes back (animations repeat their sizes) or holds.
      const bool settled = seen_[key] >= 2 || held >= kSettleFrames;
      if (!settled || (background_ && near)) {
        if (settled) Queue(key, ExactSide(w, key.w), ExactSide(h, key.h));
        ++stats_.standIns;
        return t;
      }
    }
  }
  size_t bytes = 0, content = 0;
  SDL_Texture* t = Rasterise(key.path, ExactSide(w, key.w), ExactSide(h, key.h), bytes, content);
  if (!t) {
    if (placeholder) *placeholder = true;
    return Placeholder();
  }
  Insert(Key(key), t, bytes, content);
  Drawn(entries_.find(key)->second);
  return t;
}

void SpriteCache::Insert(Key key, SDL_Texture* t, size_t bytes, size_t content) {
  Evict(bytes);
  lru_.push_front(key);
  entries_.emplace(std::move(key), Entry{t, bytes, content, lru_.begin()});
  stats_.bytes += bytes;
  stats_.contentBytes += content;
  stats_.peakBytes = std::max(stats_.peakBytes, stats_.bytes);
  stats_.entries = entries_.size();
}

void SpriteCache::Queue(const Key& key, int w, int h) {
  const std::string* src = Source(key.path);
  if (!src) return;
  std::lock_guard<std::mutex> lock(mu_);
  if (!queued_.insert(key).second) return;
  std::string stretched = stretchRasters_ ? StretchedSource(*src, w, h) : std::string();
  jobs_.push_back({key, stretched.empty() ? *src : std::move(stretched), w, h, generation_});
  if (!worker_.joinable()) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    background_ = false;  // no threads in this build: the size is made when next asked
    jobs_.clear();
    queued_.clear();
    return;
#else
    try {
      worker_ = std::thread([this] { Work(); });
    } catch (const std::system_error& e) {
      Log::Warning(std::string("Render: no worker for pictures (") + e.what() + "); making them in the frame");
      background_ = false;
      jobs_.clear();
      queued_.clear();
      return;
    }
#endif
  }
  wake_.notify_one();
}

// The worker: a band of rows a frame (each frame's BeginFrame grants it), so a large
// picture is made over several frames and no frame carries all of it.
void SpriteCache::Work() {
  std::unique_lock<std::mutex> lock(mu_);
  SDL_Surface* whole = nullptr;  // the picture being made, band by band
  double perPixel = 15e-9;       // seconds a pixel took in the last band
  Job job;
  int row = 0;
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || (bands_ > 0 && (whole || !jobs_.empty())); });
    if (stopping_) break;
    --bands_;
    if (!whole) {
      // The newest first: the size asked now matters more than one asked a while ago.
      job = std::move(jobs_.back());
      jobs_.pop_back();
      row = 0;
    }
    lock.unlock();
    SDL_Surface* done = nullptr;
    // As many rows as fit the band's time, by what the last bands cost a pixel.
    const double wide = std::max(job.w, 1);
    const int rows = static_cast<int>(std::clamp(kBandSeconds / (perPixel * wide), 8.0, 4096.0));
    const auto began = std::chrono::steady_clock::now();
    int madeRows = 0;
    if (!whole && job.h <= rows) {
      done = RasterSurface(job.svg, job.w, job.h);
      madeRows = job.h;
    } else {
      if (!whole) whole = SDL_CreateRGBSurfaceWithFormat(0, job.w, job.h, 32, SDL_PIXELFORMAT_ARGB8888);
      const int n = std::min(rows, job.h - row);
      const std::string band = whole ? BandSource(job.svg, job.w, job.h, row, n) : std::string();
      SDL_Surface* part = band.empty() ? nullptr : RasterSurface(band, job.w, n);
      if (part && part->w == job.w && part->h == n) {
        madeRows = n;
        for (int y = 0; y < n; ++y)
          std::memcpy(static_cast<Uint8*>(whole->pixels) + (row + y) * whole->pitch,
                      static_cast<const Uint8*>(part->pixels) + y * part->pitch, static_cast<size_t>(job.w) * 4);
        row += n;
        if (row >= job.h) {
          done = whole;
          whole = nullptr;
        }
      } else {
        // Not to be made in bands: made whole after all.
        if (whole) SDL_FreeSurface(whole);
        whole = nullptr;
        done = RasterSurface(job.svg, job.w, job.h);
      }
      if (part) SDL_FreeSurface(part);
    }
    TexelBox solid, content;
    const bool hasSolid = done && LargestSolidRect(done, solid, &content);
    if (madeRows > 0) {
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      perPixel = std::clamp(spent / (wide * madeRows), 1e-10, 1e-6);
    }
    lock.lock();
    if (whole && job.generation != generation_) {
      SDL_FreeSurface(whole);  // the cache was cleared meanwhile
      whole = nullptr;
    }
    if (done && job.generation == generation_) made_.push_back({std::move(job.key), done, solid, hasSolid, content});
    else if (done) SDL_FreeSurface(done);
  }
  if (whole) SDL_FreeSurface(whole);
}

// Rasters the worker finished become textures here, on the drawing thread.
void SpriteCache::TakeMade() {
  std::vector<Made> made;
  {
    std::lock_guard<std::mutex> lock(mu_);
    made.swap(made_);
    for (const Made& m : made) queued_.erase(m.key);
  }
  for (Made& m : made) {
    if (entries_.count(m.key)) {
      SDL_FreeSurface(m.surface);
      continue;
    }
    size_t bytes = 0, content = 0;
    if (SDL_Texture* t = MakeTexture(m.surface, bytes, content, &m.solid, m.hasSolid, &m.content))
      Insert(std::move(m.key), t, bytes, content);
  }
}

void SpriteCache::StopWorker() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

namespace {
SDL_Texture* TextureFromPixels(SDL_Renderer* r, int w, int h, const Uint32* px, SDL_ScaleMode mode) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(px), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, mode);
  }
  return t;
}
}  // namespace

SDL_Texture* SpriteCache::Placeholder() {
  if (!placeholder_) {
    // 4x4 squares of magenta and white: impossible to mistake for art.
    constexpr int n = 16;
    Uint32 px[n * n];
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) px[y * n + x] = ((x / 4 + y / 4) % 2) ? 0xffffffffu : 0xffff00ffu;
    placeholder_ = TextureFromPixels(r_, n, n, px, SDL_ScaleModeNearest);
  }
  return placeholder_;
}

SDL_Texture* SpriteCache::White() {
  if (!white_) {
    Uint32 px = 0xffffffffu;
    white_ = TextureFromPixels(r_, 1, 1, &px, SDL_ScaleModeNearest);
  }
  return white_;
}

SDL_Texture* SpriteCache::Dot() {
  if (!dot_) {
    constexpr int n = 32;
    Uint32 px[n * n];
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // Solid middle, soft rim.
        float a = std::clamp((1.0f - d) / 0.35f, 0.0f, 1.0f);
        px[y * n + x] = (static_cast<Uint32>(a * 255.0f + 0.5f) << 24) | 0x00ffffffu;
      }
    dot_ = TextureFromPixels(r_, n, n, px, SDL_ScaleModeLinear);
  }
  return dot_;
}

}  // namespace engine

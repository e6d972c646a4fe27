/*
 * Renders strings through SDL_ttf and keeps each result as a texture under a key of text, size,
 * wrap and alignment. Get answers from entries_ when it can; otherwise it opens a font,
 * rasterises, optionally cuts the raster to its content and keeps its pixels, then drops the least
 * recently drawn entries to fit the budget. entries_ and lru_ must stay in step, each entry
 * holding its node in the list, while parts_ and pixels_ are side tables keyed by texture. The
 * cache owns the textures and pixels it hands out, so they last until an eviction or Clear.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Assets.h"
#include "engine/render/SpriteCache.h"

namespace engine {

TextCache::TextCache(SDL_Renderer* r, size_t budgetBytes)
    : r_(r), budget_(budgetBytes), software_(SpriteCache::DrawsInSoftware(r)) {
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("Render: TTF_Init failed: ") + TTF_GetError());
}

TextCache::~TextCache() {
  Clear();
  for (auto& [px, f] : fonts_) TTF_CloseFont(f);
}

// Fonts stay open and the running counts and peaks are kept; only what is held now drops to zero.
// Pointers got earlier from Get or PixelsOf are dead after this.
void TextCache::Clear() {
  for (auto& [k, e] : entries_) {
    SDL_DestroyTexture(e.tex);
    if (e.px) SDL_FreeSurface(e.px);
  }
  entries_.clear();
  pixels_.clear();
  parts_.clear();
  lru_.clear();
  stats_.bytes = 0;
  stats_.contentBytes = 0;
}

// One failed open, at whatever size, sets fontMissing_, and from then on every size returns null
// without another try or log line. The pointer is good only until a later call that has to close
// the set.
TTF_Font* TextCache::Font(int px) {
  if (fontMissing_) return nullptr;
  if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
  // The 49th size closes all 48 open fonts and starts afresh. Finished textures do not depend on
  // their font, so the entries survive.
  if (fonts_.size() >= 48) {  // sizes of a tween come and go; keep the set small
    for (auto& [p, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
  }
  std::string file = FontFile();
  if (file.empty()) {
    fontMissing_ = true;
    Log::Error("Render: no font file is configured");
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont(file.c_str(), px);
  if (!f) {
    fontMissing_ = true;
    Log::Error("Render: cannot open font '" + file + "': " + TTF_GetError());
    return nullptr;
  }
  fonts_[px] = f;
  return f;
}

bool TextCache::Measure(std::string_view text, int px, int* w, int* h) {
  *w = *h = 0;
  TTF_Font* font = px > 0 ? Font(std::min(px, kMaxPx)) : nullptr;
  if (!font) return false;
  std::string s(text);
  return TTF_SizeUTF8(font, s.c_str(), w, h) == 0;
}

bool TextCache::Part(SDL_Texture* t, int& x, int& y, int& w, int& h) const {
  auto it = parts_.find(t);
  if (it == parts_.end()) return false;
  x = it->second.x;
  y = it->second.y;
  w = it->second.w;
  h = it->second.h;
  return true;
}

SDL_Surface* TextCache::PixelsOf(SDL_Texture* t) const {
  auto it = pixels_.find(t);
  return it == pixels_.end() ? nullptr : it->second;
}

SDL_Texture* TextCache::Get(std::string_view text, int px, int wrapWidth, int align, int* w, int* h) {
  *w = *h = 0;
  if (text.empty() || px <= 0) return nullptr;
  px = std::min(px, kMaxPx);
  std::string key(text);
  // The zero byte parts the text from the numbers, so text ending in digits or commas cannot run
  // into them: "Go" at 24, wrap 0, align 1 gives "Go", the zero byte, then "24,0,1".
  key += '\0';
  key += std::to_string(px) + ',' + std::to_string(wrapWidth) + ',' + std::to_string(align);
  if (auto it = entries_.find(key); it != entries_.end()) {
    ++stats_.hits;
    // Splicing moves the node without invalidating the iterator the entry stores.
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    *w = it->second.w;
    *h = it->second.h;
    Drawn(it->second);
    return it->second.tex;
  }
  TTF_Font* font = Font(px);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                             : TTF_WRAPPED_ALIGN_CENTER);
  std::string s(text);
  // Wrapped rendering also honours '\n'; width 0 means "only at newlines".
  SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                     static_cast<Uint32>(std::max(wrapWidth, 0)));
  if (!surf) {
    Log::Warning("Render: cannot render text '" + s + "': " + TTF_GetError());
    return nullptr;
  }
  // Width and height are taken before trimming, since callers lay out by the whole text. A 200 x
  // 40 raster counts 32000 bytes.
  Entry e{nullptr, nullptr, surf->w, surf->h, static_cast<size_t>(surf->w) * surf->h * 4, {}};
  SpriteCache::TexelBox box;
  {
    SpriteCache::TexelBox solid;
    SDL_Surface* argb = surf->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surf
                            : SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) SpriteCache::LargestSolidRect(argb, solid, &box);
    if (argb && argb != surf) SDL_FreeSurface(argb);
    e.content = static_cast<size_t>(box.x1 - box.x0) * static_cast<size_t>(box.y1 - box.y0) * 4;
  }
  // Trimmed, the raster is only its content; what was cut away is wholly see-through and
  // drawing it texel for pixel changed no pixel.
  const bool trimmed = trim_ && keepPixels_ && box.x1 > box.x0 && !box.whole &&
                       surf->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surf);
  // The copy below reads four-byte pixels directly, hence the format and lock conditions. Text
  // with no visible pixel has an empty box and stays whole.
  if (trimmed) {
    const int cw = box.x1 - box.x0, ch = box.y1 - box.y0;
    if (SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_ARGB8888)) {
      // Row by row, because the two surfaces may have different pitches.
      for (int y = 0; y < ch; ++y)
        std::memcpy(static_cast<Uint8*>(part->pixels) + static_cast<size_t>(y) * part->pitch,
                    static_cast<const Uint8*>(surf->pixels) + static_cast<size_t>(box.y0 + y) * surf->pitch +
                        static_cast<size_t>(box.x0) * 4,
                    static_cast<size_t>(cw) * 4);
      SDL_FreeSurface(surf);
      surf = part;
      // A 180 x 22 content box in that 200 x 40 raster brings 32000 bytes down to 15840.
      e.bytes = e.content;
    }
  }
  const bool isPart = surf->w != e.w || surf->h != e.h;
  // Kept pixels in software are the texture's own (one copy); otherwise a copy beside it.
  SDL_Texture* t = keepPixels_ && software_ ? SpriteCache::TextureSharingPixels(r_, surf, &e.px) : nullptr;
  bool shared = t != nullptr;
  if (shared) {
    SDL_FreeSurface(surf);
    // Pointing surf at the view makes the ownership test further down leave it alone.
    surf = e.px;
  } else {
    t = SDL_CreateTextureFromSurface(r_, surf);
  }
  e.tex = t;
  if (t && keepPixels_ && !shared) {
    e.px = surf->format->format == SDL_PIXELFORMAT_ARGB8888 ? surf
                                                             : SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    if (e.px && SDL_MUSTLOCK(e.px)) {
      if (e.px != surf) SDL_FreeSurface(e.px);
      e.px = nullptr;
    }
  }
  // The raster is freed here unless the entry kept it as its pixels; a converted copy or dropped
  // pixels leave it unowned.
  if (e.px != surf) SDL_FreeSurface(surf);
  // A failure is not cached, so the next call renders again; the reported size stays 0 x 0.
  if (!t) return nullptr;
  if (e.px) {
    pixels_[t] = e.px;
    if (!shared) {  // counted twice: the texture and its pixels
      e.bytes *= 2;
      e.content *= 2;
    }
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  if (isPart) parts_[t] = {box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
  ++stats_.renders;
  // Room is made before the new entry goes in: with a budget of 1000, 900 held and 300 coming,
  // entries go until at most 700 are held. A text larger than the whole budget empties the cache
  // and is still stored.
  while (!lru_.empty() && stats_.bytes + e.bytes > budget_) {
    auto it = entries_.find(lru_.back());
    stats_.bytes -= it->second.bytes;
    stats_.contentBytes -= it->second.content;
    // The side tables are keyed by address, which a later texture may reuse, so their records must
    // go with the texture.
    parts_.erase(it->second.tex);
    if (it->second.px) {
      pixels_.erase(it->second.tex);
      SDL_FreeSurface(it->second.px);
    }
    SDL_DestroyTexture(it->second.tex);
    entries_.erase(it);
    lru_.pop_back();
    ++stats_.evictions;
  }
  lru_.push_front(key);
  e.lru = lru_.begin();
  stats_.bytes += e.bytes;
  stats_.contentBytes += e.content;
  stats_.peakBytes = std::max(stats_.peakBytes, stats_.bytes);
  *w = e.w;
  *h = e.h;
  Drawn(entries_.emplace(std::move(key), e).first->second);
  return t;
}

// Counts an entry once a frame however often it is drawn. Prewarming returns before marking the
// frame, so a real draw later in that frame still counts.
void TextCache::Drawn(Entry& e) {
  if (prewarming_ || e.frame == frameNo_) return;
  e.frame = frameNo_;
  drawnBytes_ += e.bytes;
  drawnContent_ += e.content;
  stats_.frameBytes = std::max(stats_.frameBytes, drawnBytes_);
  stats_.frameContentBytes = std::max(stats_.frameContentBytes, drawnContent_);
  stats_.markFrameBytes = std::max(stats_.markFrameBytes, drawnBytes_);
  stats_.markFrameContentBytes = std::max(stats_.markFrameContentBytes, drawnContent_);
}

}  // namespace engine

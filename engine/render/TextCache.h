#pragma once
// Text rendered with SDL_ttf into white textures (tinted when drawn), cached per
// (text, pixel size, wrap width, alignment) with a memory bound like the sprite cache.
#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextCacheStats {
  long renders = 0;
  long hits = 0;
  long evictions = 0;
  size_t bytes = 0;      // textures and kept pixels held
  size_t peakBytes = 0;  // the most it ever held
  size_t frameBytes = 0;         // the most one frame drew from (the bound must hold it)
  size_t frameContentBytes = 0;  // the same inside the texts' content boxes
  size_t contentBytes = 0;       // of bytes, inside the content boxes
  // The most one frame drew from since the last MarkFrames (per scene, for the log).
  size_t markFrameBytes = 0;
  size_t markFrameContentBytes = 0;
};

class TextCache {
 public:
  static constexpr size_t kDefaultBudget = size_t(32) << 20;
  static constexpr int kMaxPx = 512;

  explicit TextCache(SDL_Renderer* r, size_t budgetBytes = kDefaultBudget);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // A texture of the text in white, its size in *w, *h. wrapWidth 0: one line per '\n'.
  // align: 0 left, 1 centre, 2 right (for wrapped lines). Null when the font is missing
  // (logged once) or the text is empty.
  SDL_Texture* Get(std::string_view text, int px, int wrapWidth, int align, int* w, int* h);
  // Size of one line of text (false without a font).
  bool Measure(std::string_view text, int px, int* w, int* h);
  bool fontMissing() const { return fontMissing_; }
  // Software drawing blends texts itself: each keeps its pixels too (off by default; the
  // memory counts against the budget). The pixels of a texture from Get, null when not kept.
  void SetKeepPixels(bool on) { keepPixels_ = on; }
  SDL_Surface* PixelsOf(SDL_Texture* t) const;
  // Texts kept trimmed to their content (off by default; for software drawing, where a
  // text is drawn texel for pixel): a line's raster holds the font's whole height and the
  // room of its lines, most of it wholly see-through. Get still gives the whole text's
  // size (for laying it out); the texture is the part inside it given by Part.
  void SetTrimMargins(bool on) {
    if (on != trim_) Clear();
    trim_ = on;
  }
  // Where the texture of a trimmed text lies in the text's own w x h (false: it is whole).
  bool Part(SDL_Texture* t, int& x, int& y, int& w, int& h) const;
  void Clear();
  // Frames are counted for the figures of what one frame draws from.
  void BeginFrame() {
    ++frameNo_;
    drawnBytes_ = drawnContent_ = 0;
  }
  void MarkFrames() { stats_.markFrameBytes = stats_.markFrameContentBytes = 0; }
  // Texts made ahead for a scene are not counted as drawn.
  void SetPrewarming(bool on) { prewarming_ = on; }
  size_t budget() const { return budget_; }
  const TextCacheStats& stats() const { return stats_; }

 private:
  TTF_Font* Font(int px);
  struct Entry {
    SDL_Texture* tex;
    SDL_Surface* px;
    int w, h;
    size_t bytes;
    std::list<std::string>::iterator lru;
    size_t content = 0;  // of bytes, inside the content box
    long frame = -1;     // the last frame that drew it
  };
  void Drawn(Entry& e);
  long frameNo_ = 0;
  bool prewarming_ = false;
  size_t drawnBytes_ = 0, drawnContent_ = 0;  // by this frame so far
  SDL_Renderer* r_;
  size_t budget_;
  bool fontMissing_ = false;
  bool keepPixels_ = false;
  bool software_ = false;
  bool trim_ = false;
  struct Box {
    int x, y, w, h;
  };
  std::unordered_map<SDL_Texture*, Box> parts_;
  std::unordered_map<SDL_Texture*, SDL_Surface*> pixels_;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> lru_;
  TextCacheStats stats_;
};

}  // namespace engine

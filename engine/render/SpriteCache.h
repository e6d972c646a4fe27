#pragma once
// SVG pictures rasterised at the size they are drawn, kept as textures.
//
// Sizes are kept per 8-pixel step so a scale tween re-rasterises a handful of times
// rather than every frame; a step's raster is made at the size first asked for in it
// (a picture that holds still is drawn 1:1) and drawn stretched to other sizes.
// Memory is bounded: past the budget the least recently drawn textures go first.
// A file that is missing or not an SVG logs one error and draws a magenta/white checker.
#include <condition_variable>
#include <mutex>
#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

struct SpriteCacheStats {
  long rasterisations = 0;  // SVG renders into new textures
  long hits = 0;
  long evictions = 0;
  long failures = 0;        // distinct paths that could not be loaded
  long standIns = 0;        // draws of a new size served by a raster of another size
  size_t bytes = 0;         // texture memory held (4 bytes a pixel), kept pixels too
  size_t peakBytes = 0;     // the most it ever held
  size_t frameBytes = 0;    // the most one frame drew from (the bound must hold it)
  // The same for the pictures' content only: the box around their pixels that are not
  // wholly see-through (what trimmed rasters would hold).
  size_t frameContentBytes = 0;
  size_t contentBytes = 0;  // of bytes, inside the pictures' content boxes
  // The most one frame drew from since the last MarkFrames (per scene, for the log).
  size_t markFrameBytes = 0;
  size_t markFrameContentBytes = 0;
  size_t entries = 0;
};

class SpriteCache {
 public:
  static constexpr int kStep = 8;
  static constexpr int kMaxSide = 4096;
  static constexpr size_t kDefaultBudget = size_t(256) << 20;
  static constexpr float kMaxStretch = 1.35f;  // rasterised stretched up to this ratio

  explicit SpriteCache(SDL_Renderer* r, size_t budgetBytes = kDefaultBudget);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The raster side for a drawn side: up to the next 8-pixel step, within 8..4096.
  static int Quantise(float px);
  // The side a raster of that step is made at for a drawn side (px rounded, within the step).
  static int ExactSide(float px, int step);

  // The picture at (about) w x h pixels. Sets *placeholder when the checker stands in.
  // Null only when SDL itself fails.
  SDL_Texture* Get(std::string_view path, float w, float h, bool* placeholder = nullptr);
  // Software drawing blends and turns pictures itself: see-through rasters keep their
  // pixels, opaque ones (copied by SDL) up to kMaxKeptSide for turning (off by default;
  // the memory counts against the budget).
  static constexpr int kMaxKeptSide = 768;
  void SetKeepPixels(bool on) { keepPixels_ = on; }
  SDL_Surface* PixelsOf(SDL_Texture* t) const;  // null when not kept
  // Whether every pixel of a picture from Get is fully opaque.
  bool IsOpaque(SDL_Texture* t) const {
    auto it = solid_.find(t);
    return it != solid_.end() && it->second.whole;
  }
  // The largest fully opaque rectangle of a picture (a card's face inside its rounded
  // rim), in its texels, x1/y1 exclusive; false when it has none worth knowing (smaller
  // than kMinSolid on a side). What it covers hides whatever was drawn before it.
  struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool whole = false;  // the whole picture
  };
  static constexpr int kMinSolid = 64;
  bool SolidBox(SDL_Texture* t, TexelBox& box) const {
    auto it = solid_.find(t);
    if (it == solid_.end()) return false;
    box = it->second;
    return true;
  }
  // The largest rectangle of fully opaque pixels of an ARGB8888 surface (a histogram
  // sweep, one pass over the pixels); false when it is under kMinSolid on a side and the
  // picture is not opaque throughout.
  // With `content`, also the box around every pixel that is not wholly see-through (all
  // zero when there is none), found in the same pass.
  static bool LargestSolidRect(const SDL_Surface* s, TexelBox& box, TexelBox* content = nullptr);
  // A streaming texture of a software renderer holding the surface's pixels, and in *view
  // a surface over the texture's own pixels (freeing the view leaves them); null when the
  // renderer or the surface cannot do it. The pixels live as long as the texture.
  static SDL_Texture* TextureSharingPixels(SDL_Renderer* r, SDL_Surface* s, SDL_Surface** view);
  static bool DrawsInSoftware(SDL_Renderer* r);
  SDL_Texture* Placeholder();
  SDL_Texture* White();     // 1x1, for flat coloured quads
  SDL_Texture* Dot();       // a soft round dot, for particles without a picture

  bool Failed(std::string_view path) const { return failed_.count(std::string(path)) > 0; }
  // Steady sizes (off by default): a picture asked at a new size (a popup springing open,
  // a pulse, a nod) is drawn from a raster of it already made, stretched, if one is at
  // least half as large, until the size comes back in another frame (animations repeat
  // their sizes; a popup's opening sizes pass once) or holds kSettleFrames frames. With
  // background settling, a stand-in within a sixth of the size (a stretch that small
  // hardly shows) goes on being drawn while the worker makes the raster. Frames are
  // counted by BeginFrame.
  static constexpr int kSettleFrames = 30;
  void SetSteadySizes(bool on) { steady_ = on; }
  // Settling in the background (off by default): the raster for a size that has held is
  // made on a worker thread, a band of rows a frame, while the stand-in goes on being
  // drawn, and replaces it at a later BeginFrame; frames never wait for it. Pictures with
  // no raster at all are still made at once.
  void SetBackgroundSettling(bool on) { background_ = on; }
  // Makes the raster for a size now if there is none (for pictures about to be shown).
  void Prewarm(std::string_view path, float w, float h);
  void BeginFrame();
  // Pictures drawn out of their own proportions are rasterised stretched to the drawn
  // shape (on by default); off, they keep their shape and the draw stretches the raster.
  void SetStretchRasters(bool on) {
    if (on != stretchRasters_) Clear();
    stretchRasters_ = on;
  }
  // The SVG text rewritten to render at exactly w x h; empty when no rewrite is needed.
  static std::string StretchedSource(const std::string& svg, int w, int h);
  // The SVG text rewritten to render rows y0 .. y0 + rows of it made at w x h, as a picture
  // of w x rows; empty when it cannot be made in bands.
  static std::string BandSource(const std::string& svg, int w, int h, int y0, int rows);
  // The worker makes pictures in bands of rows that take it about this long, one a frame.
  static constexpr double kBandSeconds = 0.0008;
  static constexpr int kBandsPerFrame = 1;
  void SetBudget(size_t bytes);
  size_t budget() const { return budget_; }
  void Clear();  // drops every texture and remembered failure
  const SpriteCacheStats& stats() const { return stats_; }
  // Starts the figures of the frames to come afresh (markFrame*).
  void MarkFrames() { stats_.markFrameBytes = stats_.markFrameContentBytes = 0; }

 private:
  struct Key {
    std::string path;
    int w, h;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* tex = nullptr;
    size_t bytes = 0;
    size_t content = 0;  // of bytes, inside the content box
    std::list<Key>::iterator lru;
    long frame = -1;  // the last frame that drew it
  };
  void Drawn(Entry& e);
  long frameNo_ = 0;
  size_t drawnBytes_ = 0;  // by this frame so far
  size_t drawnContent_ = 0;
  bool prewarming_ = false;

  SDL_Texture* Rasterise(const std::string& path, int w, int h, size_t& bytes, size_t& content);
  // The SVG text drawn at w x h, ARGB8888 (any thread); null when it cannot be.
  static SDL_Surface* RasterSurface(const std::string& svg, int w, int h);
  // A texture (and the kept pixels, the opaque face) from a raster; takes the surface.
  SDL_Texture* MakeTexture(SDL_Surface* s, size_t& bytes, size_t& content, const TexelBox* solid = nullptr,
                           bool hasSolid = false, const TexelBox* contentBox = nullptr);
  void Insert(Key key, SDL_Texture* t, size_t bytes, size_t content);
  // The worker's side: jobs to rasterise and rasters made, under mu_.
  struct Job {
    Key key;
    std::string svg;
    int w, h;
    long generation;
  };
  struct Made {
    Key key;
    SDL_Surface* surface;
    TexelBox solid;
    bool hasSolid;
    TexelBox content;
  };
  void Queue(const Key& key, int w, int h);
  void Work();
  int bands_ = 0;  // bands the worker may still make this frame, under mu_
  void TakeMade();
  void StopWorker();
  bool background_ = false;
  std::thread worker_;
  std::mutex mu_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Made> made_;
  std::unordered_set<Key, KeyHash> queued_;
  bool stopping_ = false;
  long generation_ = 0;
  const std::string* Source(const std::string& path);  // file text, null when unusable
  void Evict(size_t incoming);

  SDL_Renderer* r_;
  size_t budget_;
  bool software_ = false;  // textures are surfaces: kept pixels can be the texture's own
  std::unordered_map<Key, Entry, KeyHash> entries_;
  SDL_Texture* StandIn(const Key& key, bool& near);
  bool steady_ = false;
  // New sizes asked this frame and the last, with how many frames running each was asked.
  std::unordered_map<Key, int, KeyHash> askedNow_, askedBefore_;
  std::unordered_map<Key, int, KeyHash> seen_;  // frames each new size was asked in
  std::list<Key> lru_;  // front: most recently drawn
  std::unordered_map<std::string, std::string> sources_;
  std::unordered_set<std::string> failed_;
  std::unordered_map<SDL_Texture*, TexelBox> solid_;
  std::unordered_map<SDL_Texture*, SDL_Surface*> pixels_;
  bool keepPixels_ = false;
  void DropPixels(SDL_Texture* t);
  SDL_Texture* placeholder_ = nullptr;
  SDL_Texture* white_ = nullptr;
  SDL_Texture* dot_ = nullptr;
  SpriteCacheStats stats_;
  bool stretchRasters_ = true;
};

}  // namespace engine

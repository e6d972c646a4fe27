#pragma once
// What the renderer asks of a drawing surface. Everything here is in output pixels
// (origin top-left, y down); the renderer has already placed, sorted and clipped.
// Two implementations: SdlRenderBackend (window or off-screen surface) and
// NullRenderBackend (records the calls, for tests and headless runs).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const RectF&) const = default;
};

struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ClipRect&) const = default;
  bool empty() const { return w <= 0 || h <= 0; }
  ClipRect Intersect(const ClipRect& o) const;
};

enum class DrawKind { Background, Sprite, Rect, Image, Text, Particles, Overlay };
const char* DrawKindName(DrawKind k);

// Who a draw call belongs to, for the recorded draw list.
struct DrawMeta {
  const char* object = "";  // the object's name (lives as long as the frame)
  DrawKind kind = DrawKind::Sprite;
  int layer = 0;  // sorting layer order (or canvas order for UI)
  int order = 0;  // order in layer
};

// A textured (or, with an empty path, flat coloured) quad.
struct SpriteDraw {
  std::string_view path;  // SVG under the asset dir; empty = solid colour
  int pixelW = 0, pixelH = 0;  // size it is drawn at, before rotation
  RectF dest;
  RectF src{0, 0, 1, 1};  // part of the picture, in 0..1 of its size (image fill crops)
  float angle = 0;        // degrees clockwise on screen
  Vec2 center;            // rotation centre, relative to dest's top-left
  bool flipX = false, flipY = false;
  Color color = Color::white();
};

struct Vertex {
  Vec2 pos;  // output pixels
  Vec2 uv;   // 0..1 of the picture
};

// Triangles over a picture (radial fills).
struct GeometryDraw {
  std::string_view path;
  int pixelW = 0, pixelH = 0;
  std::vector<Vertex> vertices;  // three per triangle
  Color color = Color::white();
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextDraw {
  std::string_view text;
  float fontPx = 40;  // output pixels
  RectF box;          // laid out inside this box
  HAlign h = HAlign::Center;
  VAlign v = VAlign::Middle;
  bool wrap = true;
  Color color = Color::white();
};

// A rounded banner with a line of text (toasts).
struct BannerDraw {
  std::string_view text;
  float fontPx = 40;
  RectF box;
  Color fill = Color::black();
  Color textColor = Color::white();
};

struct ParticleQuad {
  float x = 0, y = 0;  // centre, output pixels
  float size = 0;      // width, output pixels
  float angle = 0;     // degrees clockwise
  Color color = Color::white();
};

// Many particles sharing one picture (empty path: soft round dots).
struct ParticleBatch {
  std::string_view path;
  float aspect = 1;  // picture height / width
  std::vector<ParticleQuad> quads;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* Name() const = 0;
  // Pixels drawn into, and the size the platform reports pointer positions in (they
  // differ on high-density screens).
  virtual void OutputSize(int& w, int& h) const = 0;
  virtual void WindowSize(int& w, int& h) const { OutputSize(w, h); }

  virtual void BeginFrame(Color clear) = 0;
  virtual void SetClip(const ClipRect* clip) = 0;  // nullptr: whole output
  // An axis-aligned flat rectangle (backgrounds, plain UI panels).
  virtual void FillRect(const RectF& r, Color c, const DrawMeta& m) = 0;
  virtual void DrawSprite(const SpriteDraw& d, const DrawMeta& m) = 0;
  virtual void DrawGeometry(const GeometryDraw& d, const DrawMeta& m) = 0;
  virtual void DrawText(const TextDraw& d, const DrawMeta& m) = 0;
  virtual void DrawParticles(const ParticleBatch& b, const DrawMeta& m) = 0;
  virtual void DrawBanner(const BannerDraw& d, const DrawMeta& m) = 0;
  // Size of a text line at a pixel size (false when no font).
  virtual bool MeasureText(std::string_view text, float fontPx, float& w, float& h) {
    (void)text; (void)fontPx; w = h = 0; return false;
  }
  virtual void EndFrame() = 0;

  // Writes what was last drawn as a PNG (false when the backend has no pixels).
  virtual bool SavePNG(const std::string& path) { (void)path; return false; }
  // Drops cached textures (scene changes may free memory this way).
  virtual void ClearCaches() {}
};

// One recorded call of the null backend.
struct DrawCall {
  std::string object;
  DrawKind kind;
  RectF dest;
  int layer;
  int order;
  ClipRect clip;   // w == 0 when unclipped
  Color color;
  std::string detail;  // sprite path or text
};

// Draws nothing; records every call of a frame (cleared by BeginFrame).
class NullRenderBackend : public RenderBackend {
 public:
  NullRenderBackend(int w = 1920, int h = 1080) : w_(w), h_(h) {}
  const char* Name() const override { return "null"; }
  void OutputSize(int& w, int& h) const override { w = w_; h = h_; }
  void Resize(int w, int h) { w_ = w; h_ = h; }

  void BeginFrame(Color) override { calls_.clear(); clip_ = {}; }
  void SetClip(const ClipRect* clip) override { clip_ = clip ? *clip : ClipRect{}; }
  void FillRect(const RectF& r, Color c, const DrawMeta& m) override { Record(m, r, c, ""); }
  void DrawSprite(const SpriteDraw& d, const DrawMeta& m) override;
  void DrawGeometry(const GeometryDraw& d, const DrawMeta& m) override;
  void DrawText(const TextDraw& d, const DrawMeta& m) override;
  void DrawParticles(const ParticleBatch& b, const DrawMeta& m) override;
  void DrawBanner(const BannerDraw& d, const DrawMeta& m) override;
  void EndFrame() override {}

  const std::vector<DrawCall>& calls() const { return calls_; }

 private:
  void Record(const DrawMeta& m, RectF dest, Color c, std::string detail);
  int w_, h_;
  ClipRect clip_;
  std::vector<DrawCall> calls_;
};

}  // namespace engine

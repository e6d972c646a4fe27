#pragma once
// One frame's worth of drawing: walks the loaded scenes, places every visible drawable in
// output pixels, sorts and hands them to the backend. Internal to the renderer.
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Math.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Component;
class GameObject;
class Image;
class ParticleSystem;
class SpriteRenderer;
class Text;
class TextMesh;
class Transform;

class FrameBuilder {
 public:
  // overlay: a line to show as a banner near the bottom (toasts); empty for none.
  // everything: hidden objects and disabled parts too, as if shown (to make their
  // pictures ahead of time).
  FrameBuilder(RenderBackend& b, std::string overlay = {}, bool everything = false);
  void Collect();
  void Draw();
  int drawn() const { return drawn_; }
  int culled() const { return culled_; }

  // World point -> output pixels.
  Vec2 WorldToOutput(Vec3 w) const;

 private:
  enum class ItemKind { Sprite, UiImage, UiText, Particles, TextMesh };
  struct Item {
    int layer = 0, order = 0, index = 0, sub = 0;
    ItemKind kind;
    const Component* comp = nullptr;
    int clip = -1;        // index into clips_, -1: the frame only
    int canvas = -1;      // index into canvases_, -1: world
  };
  struct CanvasInfo {
    int layer, order, index;
    bool overlay;
  };
  struct Walk {
    int clip = -1;
    int canvas = -1;
  };

  void Visit(const GameObject* g, Walk w);
  void DrawItem(const Item& it);
  void DrawSprite(const Item& it, const SpriteRenderer& sr);
  void DrawImage(const Item& it, const Image& img);
  void DrawUiText(const Item& it, const Text& t);
  void DrawTextMesh(const Item& it, const TextMesh& t);
  void DrawParticles(const Item& it, const ParticleSystem& ps);
  void DrawOverlay();
  void ApplyClip(int clip);
  int MaskClip(const GameObject* g, int parentClip);
  DrawMeta Meta(const Item& it, DrawKind kind) const;

  RenderBackend& b_;
  Letterbox lb_;
  int outW_ = 1, outH_ = 1;
  Vec3 cam_{0, 0, 0};
  float pxPerUnit_ = 100;  // output pixels per world unit
  ClipRect frameClip_;
  int currentClip_ = -2;
  int counter_ = 0;
  std::vector<Item> world_;
  std::vector<Item> ui_;
  std::vector<CanvasInfo> canvases_;
  std::vector<ClipRect> clips_;
  std::vector<ParticleView> views_;
  std::vector<Vec2> poly_;
  std::string overlay_;
  bool everything_ = false;
  int drawn_ = 0, culled_ = 0;
};

}  // namespace engine

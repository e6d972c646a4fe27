#pragma once
// Sprites and the sprite renderer, as plain data: the render backend draws them, the
// animator tints them, the game assigns them. No SDL in here.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A picture: an SVG file under the asset folder drawn at a size in reference pixels (100 pixels
// per world unit), around a pivot (0..1 of the size, (0.5, 0.5) is the centre).
struct Sprite {
  std::string path;  // relative to the asset folder, e.g. "ui/button.svg"
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  std::string name;  // for logs and the script driver's dump
};
using SpriteRef = std::shared_ptr<const Sprite>;
inline SpriteRef MakeSprite(std::string path, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  auto s = std::make_shared<Sprite>();
  s->name = path;
  s->path = std::move(path);
  s->size = size;
  s->pivot = pivot;
  return s;
}

// Named sorting layers, drawn in ascending order. "Default" is 0; the game registers
// its own ("Background" = -10, "UI" = 100 ...).
class SortingLayers {
 public:
  static void Define(const std::string& name, int order);
  static int Order(const std::string& name);  // unknown names sort as "Default"
  static void Reset();
};

// Anything the renderer draws and the animator may tint.
class Renderable : public Component {
 public:
  Color color = Color::white();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  int sortingLayerOrder() const { return SortingLayers::Order(sortingLayerName); }
};

class SpriteRenderer : public Renderable {
  BW_COMPONENT(SpriteRenderer)
 public:
  SpriteRef sprite;
  bool flipX = false;
  bool flipY = false;
  // Shifts the picture inside its quad, wrapping round (a material's texture offset, for
  // scrolling skies and water): 1 is a whole picture width or height; +u slides the
  // picture left, +v slides it up. Drawn only on quads that are not turned or mirrored.
  Vec2 textureOffset{0, 0};
  // World size of the drawn sprite before the transform's scale: sprite size / 100.
  Vec2 worldSize() const { return sprite ? sprite->size / 100.0f : Vec2{}; }
};

}  // namespace engine

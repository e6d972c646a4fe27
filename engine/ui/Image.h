#pragma once
// A sprite drawn in a UI rect, plainly, nine-sliced or partly filled (progress bars,
// star bars, radial timers).
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Values of fillOrigin, by fill method.
namespace FillOrigin {
enum Horizontal { Left = 0, Right = 1 };
enum Vertical { Bottom = 0, Top = 1 };
enum Radial90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum Radial180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
enum Radial360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };
}  // namespace FillOrigin

// A float that always holds a value in [0, 1].
class Fraction {
 public:
  constexpr Fraction(float v = 1) : v_(Clamp(v)) {}
  Fraction& operator=(float v) { v_ = Clamp(v); return *this; }
  constexpr operator float() const { return v_; }

 private:
  static constexpr float Clamp(float v) { return v != v ? 0.0f : (v < 0 ? 0.0f : (v > 1 ? 1.0f : v)); }
  float v_;
};

class Image : public Graphic {
  BW_COMPONENT(Image)
 public:
  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  Fraction fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Sizes the rect to the sprite's size in pixels.
  void SetNativeSize();
  // The visible part of a filled image as a polygon in the rect's normalised space
  // ((0,0) lower-left, (1,1) upper-right), counter-clockwise. The whole rect for the
  // other types; empty when nothing shows.
  void FillPolygon(std::vector<Vec2>& out) const;
};

}  // namespace engine

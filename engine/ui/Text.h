#pragma once
// Text in a UI rect, and TextMesh, text placed in the world like a sprite.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 bottom ... 1 top) placement.
inline Vec2 AnchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

class Text : public Graphic {
  BW_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; }
  std::string text;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
};

class TextMesh : public Renderable {
  BW_COMPONENT(TextMesh)
 public:
  std::string text;
  float characterSize = 1;  // world units per 100 px of font size
  int fontSize = 40;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
};

}  // namespace engine

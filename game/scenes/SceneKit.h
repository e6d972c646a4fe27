#pragma once
// Small building blocks shared by the scene builders: the camera, canvases, the
// "BlockAll" layer, sprites and UI pieces laid out in reference pixels.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scenekit {

// The sorting layers every scene draws with.
void DefineSortingLayers();
// "Main Camera", tagged MainCamera, looking at the origin.
engine::GameObject* MainCamera(float orthographicSize = 5.4f, engine::Color background = engine::Color::Hex(0x9fd8f0));
// A screen-space canvas sized to the reference frame.
engine::GameObject* ScreenCanvas(const std::string& name, int sortingOrder = 0);
// The full-screen input-blocking layer (an invisible image); blocks touches when `on`.
engine::GameObject* BlockAllLayer(engine::GameObject* canvas, bool on);
// A world sprite; `px` is its size in reference pixels (100 px = 1 unit).
engine::GameObject* SpriteObject(const std::string& name, const std::string& path, engine::Vec2 px, engine::Vec3 pos,
                                 const std::string& layer, int order, engine::GameObject* parent = nullptr);
// A UI rect at `pos` (pixels, from the parent's centre) with size `size`.
engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                             bool active = true);
engine::Image* UiImage(engine::GameObject* g, const std::string& path, engine::Color color = engine::Color::white());
engine::Text* UiText(engine::GameObject* g, const std::string& text, int fontSize, engine::Color color);

}  // namespace scenekit

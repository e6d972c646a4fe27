#pragma once
// Small building blocks shared by the scene builders: the camera, canvases, the
// "BlockAll" layer, sprites and UI pieces laid out in reference pixels.
#include <functional>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scenekit {

// The dark plum ink of the game's words and counters.
inline const engine::Color kInk = engine::Color::Hex(0x2b2140);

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
// A sound source on `on` playing the registered clip at `volume`.
engine::AudioSource* ClipSource(engine::GameObject* on, const char* clip, float volume);

// A world-space canvas of the reference frame at 0.01 units per pixel, on a sorting layer:
// its children are laid out in reference pixels with the origin at the centre.
engine::GameObject* WorldCanvas(const std::string& name, const std::string& layer, int order);
// A screen canvas that sorts among the world on the "UI" layer, so a world sprite above it
// (the helping hand) can point at its buttons.
engine::GameObject* HudCanvas(const std::string& name, int order);
// A UI picture from assets/wash/ at `pos` with `size`.
engine::Image* WashPic(engine::GameObject* parent, const std::string& name, const std::string& path, engine::Vec2 pos,
                       engine::Vec2 size, bool active = true);
// A world sprite on `g`; `px` is its size in reference pixels.
engine::SpriteRenderer* WorldSprite(engine::GameObject* g, const std::string& path, engine::Vec2 px,
                                    const std::string& layer, int order, engine::Vec2 pivot = {0.5f, 0.5f});
// Adds a click listener (and the Button when the object has none).
void OnClick(engine::GameObject* g, std::function<void()> f);
// A soft dark veil over the scene behind a panel.
void Shade(engine::GameObject* panel);
// A particle system "name" at `at` with a preset, on the "Effects" layer.
engine::ParticleSystem* Burst(const std::string& name, engine::Vec3 at, void (*preset)(engine::ParticleSystem&),
                              bool activeAtStart);

// A UI picture (`path` under assets/) at `pos` with `size`, taking no taps.
engine::GameObject* UiPicture(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                              const std::string& path, bool active = true);
// A bare child rect: `size` at `pos` from the parent's centre, turning on `pivot`.
engine::GameObject* ChildRect(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                              engine::Vec2 pivot = {0.5f, 0.5f});
// Bold words in a UI rect of `size` at `pos`.
engine::Text* BoldText(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                       const std::string& text, int fontSize, engine::Color color = kInk, bool active = true);
// A title word with a dark drop shadow: the shadow is the object's own text in ink, the
// face a child ("Fill") in `color`, nudged up and left.
engine::GameObject* ShadowedWord(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                                 engine::Vec2 size, const std::string& text, int fontSize, engine::Color color);
// A picture (`path` under assets/) that takes taps and calls `f`, with no feedback of its own.
engine::GameObject* TapPicture(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                               engine::Vec2 size, const std::string& path, std::function<void()> f);
// A picture that takes presses: it squashes while held (the button's own shrink), clicks
// and wiggles at once, then calls `f`. `click` false leaves the sound to `f`.
engine::GameObject* PressPicture(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                                 engine::Vec2 size, const std::string& path, std::function<void()> f,
                                 bool active = true, bool click = true);
// The wiggle every press gets (also for pictures that react to a tap).
void Wiggle(engine::GameObject* g);
// The click a PressPicture plays. The kit knows no sound of its own: the game's sound
// manager installs it when it is made (until then presses are silent).
void SetPressSound(void (*play)());

}  // namespace scenekit

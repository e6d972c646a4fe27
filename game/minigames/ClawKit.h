#pragma once
// Small building blocks of the claw-machine scenes and the toy shelf: world buttons that
// answer a press at once (a squeeze and a click), named sound objects, world texts, and
// the collider switches the behaviours flip by object name.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Sprite.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/kit/SceneKit.h"

namespace clawkit {

// Sorting orders on the "UI" layer, back to front.
inline constexpr int kHudOrder = 10;      // buttons and counters over the cabinet
inline constexpr int kVeilOrder = 40;     // the dark layer behind a popup
inline constexpr int kPopupOrder = 50;    // popups
inline constexpr int kPopupTopOrder = 60; // what sits on a popup (coins, buttons)

// A world button: a sprite with a "3D" box collider the size of the picture and a
// toolkit button. A press squeezes it and clicks; `onClick` runs on release over it.
engine::GameObject* WorldButton(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                                engine::Vec2 px, engine::Vec3 localPos, const std::string& layer, int order,
                                std::function<void()> onClick);
// A child object "name" with an AudioSource playing the synthesised clip `clip`.
engine::AudioSource* SoundObject(const std::string& name, engine::GameObject* parent, const std::string& clip,
                                 float volume = 0.8f, bool loop = false);
// Plays / stops the sound of the scene object `name` (quietly skipped when absent or
// when sound effects are off).
void PlaySound(std::string_view name);
void StopSound(std::string_view name);
// World text on a sorting layer; `size` is the font size in reference pixels.
engine::TextMesh* Label(const std::string& name, engine::GameObject* parent, const std::string& text, int size,
                        engine::Vec3 localPos, const std::string& layer, int order,
                        engine::Color color = scenekit::kInk);
// A full-screen veil that swallows every touch behind a popup (an invisible collider
// without a handler) and darkens the scene.
engine::GameObject* Veil(engine::GameObject* parent, int order);

// Switches of colliders found on a named scene object; false when it has none.
bool SetBox2D(engine::GameObject* g, bool on);
bool SetBox3D(engine::GameObject* g, bool on);
bool SetBox2D(std::string_view name, bool on);
bool SetBox3D(std::string_view name, bool on);
// The toolkit button of a named object on or off (skipped when absent).
void SetToolkitButton(std::string_view name, bool on);

}  // namespace clawkit

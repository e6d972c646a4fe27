#pragma once
// Building blocks of the home scene's screens and popups: pressable pictures that wiggle
// and click at once, popup panels with their grow-in animation, and the popup card.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/kit/SceneKit.h"

namespace homekit {

inline constexpr const char* kArt = "ui/home/";
using scenekit::kInk;

// A picture from assets/ui/home/ that takes presses: it squashes while held (the
// button's own shrink), wiggles and clicks at once when pressed, then calls `f`.
// `click` false leaves the sound to `f` (it plays its own).
engine::GameObject* PushButton(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                               engine::Vec2 size, const std::string& art, std::function<void()> f,
                               bool click = true);
// A picture from assets/ui/home/ that takes no presses.
engine::GameObject* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                            const std::string& art, bool active = true);
engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                    const std::string& text, int fontSize, engine::Color color = kInk, bool bold = true);
// A full-screen popup panel, inactive, with a veil that swallows taps behind it and a
// child "AnimationHolder" holding "Body" (returned through `body`). With `animated` it
// gets the shared popup animator and a Menu.
engine::GameObject* PopUpPanel(const std::string& name, engine::GameObject* parent, engine::GameObject** body,
                               bool animated = true);
// The wiggle every press gets (also for pictures that react to a tap).
using scenekit::Wiggle;

}  // namespace homekit

#pragma once
// Small pieces shared by the mini-games' screens: their art folder, one-off sounds that
// respect the sound switch, big pressable pictures and the claw-coin counter.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/kit/SceneKit.h"

namespace minikit {

inline constexpr const char* kArt = "minigames/";
using scenekit::kInk;

// Plays a synthesised clip once ("balloon_pop", "coin" ...) unless sound is off.
void PlayClip(const std::string& clip, float volume = 0.7f);
// A picture from assets/minigames/ (or a path with a folder) that takes presses: it squashes
// while held, wiggles and clicks at once, then calls `f`.
engine::GameObject* BigButton(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                              engine::Vec2 size, const std::string& art, std::function<void()> f);
// A picture from assets/minigames/ that takes no presses.
engine::GameObject* Pic(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                        const std::string& art, bool active = true);
engine::Text* Caption(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                      const std::string& text, int fontSize, engine::Color color = kInk);
// Resolves "name" to "minigames/name.svg" and leaves paths with a folder alone.
std::string ArtPath(const std::string& art);
// The claw-coin counter: a coin and the wallet "Coins"; its text is "CoinCounter/Text".
engine::Text* CoinCounter(engine::GameObject* parent, engine::Vec2 pos);
// The stored claw wallet, never below 0 (a damaged store must not buy anything).
int Wallet();
// Opens a scene from the mini-games, with the button click.
void GoTo(const std::string& scene);

}  // namespace minikit

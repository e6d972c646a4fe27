#pragma once
// The game's music: one piece for each part of the game, each about two minutes before
// it comes round again. Every piece is written at its first use by a small seeded
// tune-smith (a theme, its variations, a second tune and a quiet bridge, over a waltz,
// a bouncing bass or a rolling harp) and made while it plays, so none of it slows the
// start (engine::SynthPiece).
#include <string_view>
#include <vector>

namespace MusicPieces {

inline constexpr std::string_view kHome = "music_home";
inline constexpr std::string_view kWash = "music_wash";
inline constexpr std::string_view kGarage = "music_garage";
inline constexpr std::string_view kClaw = "music_claw";

// Hands the pieces to engine::SynthLibrary (GameClips::Register calls it).
void Register();
const std::vector<std::string_view>& Names();

}  // namespace MusicPieces

namespace engine {
class AudioSource;
}

namespace MusicPieces {

// Every music source plays at this volume, under the effects.
inline constexpr float kVolume = 0.4f;
// Seconds over which one scene's music gives way to the next one's.
inline constexpr float kCrossFade = 1.5f;

// The music of a scene: an object `objectName` whose source plays `piece` as music,
// looping and cross-fading. It starts by itself when `playNow` (callers pass the music
// switch); else the scene starts it.
engine::AudioSource* AddSceneMusic(const char* objectName, std::string_view piece, bool playNow);

}  // namespace MusicPieces

#pragma once
// The game's sounds, all made in code: short effects, loopable beds for the tools and the
// music (MusicPieces). Levels are kept soft (peaks about 0.5). The sound manager, the
// tools and the scenes ask engine::SynthLibrary for them by name ("tyre_pump",
// "sponge_scrub", "music_home" ...).
namespace GameClips {

// Hands every recipe to engine::SynthLibrary; the program calls it once at start.
void Register();

}  // namespace GameClips

#pragma once
// The sounds of the rest: a slow music-box lullaby ("lullaby", a loop) and the mascot's
// yawn ("yawn"), made in code and handed to engine::SynthLibrary.
namespace RestClips {
void Register();
}

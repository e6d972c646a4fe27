#pragma once
// Clips the shell makes itself where the engine's library has nothing that fits.
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace ShellClips {
// "error_low" (a second, lower refusal), "leaves_rustle", "engine_rev" (driving away);
// nullptr for any other name.
engine::AudioClipRef Get(std::string_view name);
}  // namespace ShellClips

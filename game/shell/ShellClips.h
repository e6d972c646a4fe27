#pragma once
// Clips the shell makes itself, apart from the synthesised library (GameClips): built on
// first use, with their own levels.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace ShellClips {
// "error_low" (a second, lower refusal), "leaves_rustle", "engine_rev" (driving away);
// nullptr for any other name.
engine::AudioClipRef Get(std::string_view name);
std::vector<std::string_view> Names();
}  // namespace ShellClips

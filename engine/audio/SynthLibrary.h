#pragma once
// The game's sounds, all made in code at start-up: short effects, loopable beds for
// the tools and a gentle music loop. Levels are kept soft (peaks about 0.5).
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SynthLibrary {
 public:
  // Makes every clip once; later calls do nothing. Get() builds on first use too.
  static void Build();
  // Drops and remakes every clip (for measuring start-up); sources keep their old clips.
  static void Rebuild();
  // The named clip; nullptr and a warning when there is none.
  static AudioClipRef Get(std::string_view name);
  static std::vector<std::string> Names();  // sorted
  // 16-bit mono WAV for listening checks; false (with a warning) on failure.
  static bool WriteWav(std::string_view name, const std::string& path);
  static bool WriteWav(const AudioClip& clip, const std::string& path);
};

}  // namespace engine

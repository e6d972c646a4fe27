#pragma once
// Clips made in code. The program registers a recipe per clip name at start; the library
// makes each clip once (Build() makes them all, Get() the one it is asked for) and hands
// out the shared result. Every recipe gets its own repeatable noise, seeded from its name,
// so a clip sounds the same on every run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace synth {
struct Noise;
}

struct SynthRecipe {
  // Fills the clip's samples (mono, kAudioSampleRate) from the given noise.
  std::function<std::vector<float>(synth::Noise&)> make;
  // A loop is left as made (the recipe seals its seam); an effect gets its ends faded
  // so it never clicks.
  bool loop = false;
  float peak = 0.5f;  // the made clip is scaled to this peak
};

class SynthLibrary {
 public:
  // Adds a recipe, or replaces the one of that name (sources keep the clip they hold).
  static void Register(std::string name, SynthRecipe recipe);
  // Forgets every recipe and clip.
  static void Clear();
  // Makes every registered clip not made yet.
  static void Build();
  // Drops and remakes every clip (for measuring start-up); sources keep their old clips.
  static void Rebuild();
  // The named clip, made on first use; nullptr and a warning when there is no such recipe.
  static AudioClipRef Get(std::string_view name);
  static std::vector<std::string> Names();  // sorted
  // 16-bit mono WAV for listening checks; false (with a warning) on failure.
  static bool WriteWav(std::string_view name, const std::string& path);
  static bool WriteWav(const AudioClip& clip, const std::string& path);
};

}  // namespace engine

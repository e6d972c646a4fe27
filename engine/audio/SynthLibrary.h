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
  // Made when first asked for, not by Build(): for a long clip only one scene plays, so
  // the start does not wait for it.
  bool onFirstUse = false;
  // Kept as 16 bits (AudioClip::pcm): for a long tune, half the memory.
  bool pcm16 = false;
  // Held only while somebody holds the clip (made at first use, let go when the last
  // source and voice are done with it, made again the same when asked for again): for a
  // long tune heard in one place.
  bool whileUsed = false;
};

// A long piece of music (minutes, not seconds), made while it plays: its clip holds no
// samples; each voice playing it composes it (notes, cheap) and makes a few seconds at a
// time on the game thread, ahead of where it plays, letting go of what it has played.
// It loops, each lap composed again from the same seed.
struct SynthPiece {
  // Adds every note that starts in [from, to) seconds to the buffer, whose first sample
  // (at the mixer's rate) is `offset` seconds into the piece. Slices come in order; a
  // note may ring on past `to` (for a few seconds), never start before `from`.
  using Player = std::function<void(std::vector<float>&, float offset, float from, float to)>;
  float seconds = 0;
  // Composes the piece from its own repeatable noise and returns what plays its notes.
  std::function<Player(synth::Noise&)> compose;
  // No note rings longer than this (seconds): a voice's working buffer is only as long
  // as a slice and its longest note. A longer note would be cut (and warned about).
  float longestNote = 7.5f;
  float gain = 1.0f;   // fixed (the whole piece is never there to measure while it plays)
  float peak = 0.5f;   // a soft limiter keeps every sample under this
  // A soft echo over everything, like a small room.
  float echoSeconds = 0.0f;
  float echoFeedback = 0.0f;
  float echoMix = 0.0f;
};

class SynthLibrary {
 public:
  // Adds a recipe, or replaces the one of that name (sources keep the clip they hold).
  static void Register(std::string name, SynthRecipe recipe);
  static void RegisterPiece(std::string name, SynthPiece piece);
  // Forgets every recipe and clip.
  static void Clear();
  // Makes every registered clip not made yet (pieces and onFirstUse recipes wait for their
  // first use).
  static void Build();
  // Drops and remakes every clip (for measuring start-up); sources keep their old clips.
  static void Rebuild();
  // The named clip, made on first use; nullptr and a warning when there is no such recipe.
  // A piece's clip is streamed (AudioClip::streams): it holds no samples.
  static AudioClipRef Get(std::string_view name);
  // The same, with a piece made whole into a clip of its own (to measure or write it).
  static AudioClipRef GetWhole(std::string_view name);
  static bool IsPiece(std::string_view name);
  // Bytes of samples in the clips made and alive right now (the library's and any held
  // only while used); a streamed piece's voices hold theirs (AudioMixer::streamBytes).
  static size_t HeldBytes();
  static std::vector<std::string> Names();  // sorted
  // 16-bit mono WAV for listening checks (a piece is made whole first); false (with a
  // warning) on failure.
  static bool WriteWav(std::string_view name, const std::string& path);
  static bool WriteWav(const AudioClip& clip, const std::string& path);
};

}  // namespace engine

/*
 * Keeps one process-wide map from clip name to recipe and made clip. Get and Build both go through
 * Make, which runs the recipe, shapes its samples and stores the clip; that clip is then handed
 * out until Register, Clear or Rebuild drops it. The WAV writer takes a clip from the same cache,
 * or one passed in, and writes it byte by byte.
 */
#include "engine/audio/SynthLibrary.h"

#include <cstdio>
#include <map>

#include "engine/audio/SynthDsp.h"
#include "engine/core/Log.h"

namespace engine {

using namespace synth;

namespace {

struct Entry {
  SynthRecipe recipe;
  AudioClipRef clip;  // null until made
};

// Built on first use, so a recipe may be registered from a static initialiser in another file.
// std::less<> lets Get search by string_view without building a string.
std::map<std::string, Entry, std::less<>>& Entries() {
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}

uint32_t Seed(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a: every clip gets its own, repeatable noise
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

void Make(const std::string& name, Entry& e) {
  Noise rnd(Seed(name));
  // A recipe without a function yields an empty buffer, since calling an empty std::function would
  // throw.
  Buf b = e.recipe.make ? e.recipe.make(rnd) : Buf{};
  if (!e.recipe.loop) Fade(b, 0.001f, 0.005f);  // no click at either end
  // Scaled after the fade, so the peak is taken from the samples that are kept.
  Normalize(b, e.recipe.peak);
  e.clip = MakeClip(name, std::move(b), e.recipe.loop);
}

void PutLe(std::FILE* f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), f);
}

}  // namespace

void SynthLibrary::Register(std::string name, SynthRecipe recipe) {
  // Replaces the whole entry, so a clip made from the old recipe is dropped and the next Get makes
  // a new one.
  Entries()[std::move(name)] = Entry{std::move(recipe), nullptr};
}

void SynthLibrary::Clear() { Entries().clear(); }

void SynthLibrary::Build() {
  for (auto& [name, e] : Entries())
    if (!e.clip) Make(name, e);
}

void SynthLibrary::Rebuild() {
  for (auto& [name, e] : Entries()) e.clip = nullptr;
  Build();
}

AudioClipRef SynthLibrary::Get(std::string_view name) {
  auto& entries = Entries();
  auto it = entries.find(name);
  if (it == entries.end()) {
    Log::Warning("SynthLibrary: no clip named '" + std::string(name) + "'");
    return nullptr;
  }
  if (!it->second.clip) Make(it->first, it->second);
  return it->second.clip;
}

std::vector<std::string> SynthLibrary::Names() {
  std::vector<std::string> out;
  for (auto& [name, e] : Entries()) out.push_back(name);
  return out;
}

bool SynthLibrary::WriteWav(std::string_view name, const std::string& path) {
  AudioClipRef c = Get(name);
  return c && WriteWav(*c, path);
}

bool SynthLibrary::WriteWav(const AudioClip& clip, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    Log::Warning("SynthLibrary: cannot write " + path);
    return false;
  }
  const uint32_t data = static_cast<uint32_t>(clip.samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own first 8 bytes: 1000 samples give data 2000, this field 2036
  // and a file of 2044 bytes.
  PutLe(f, 36 + data, 4);
  std::fwrite("WAVEfmt ", 1, 8, f);
  PutLe(f, 16, 4);
  PutLe(f, 1, 2);  // PCM
  PutLe(f, 1, 2);  // mono
  PutLe(f, kAudioSampleRate, 4);
  PutLe(f, kAudioSampleRate * 2, 4);
  PutLe(f, 2, 2);
  PutLe(f, 16, 2);
  std::fwrite("data", 1, 4, f);
  PutLe(f, data, 4);
  for (float s : clip.samples) {
    const float c = std::fmax(-1.0f, std::fmin(1.0f, s));
    // The cast cuts towards zero: 0.5 becomes 16383, and -1 becomes -32767.
    PutLe(f, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(c * 32767))), 2);
  }
  const bool ok = std::fclose(f) == 0;
  if (!ok) Log::Warning("SynthLibrary: cannot write " + path);
  return ok;
}

}  // namespace engine

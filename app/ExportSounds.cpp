/*
 * Writes the synthesised sounds and the shell's clips to a folder as WAV files and prints each
 * one's length, peak and rms level. ExportSounds prepares the folder and passes each clip to
 * Write, whose results become the exit code.
 */
#include "app/ExportSounds.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/audio/SynthLibrary.h"
#include "game/shell/ShellClips.h"

namespace app {
namespace {

// Full scale 1.0 gives 0 dB and 0.5 about -6; silence gets a floor of -120, as log10(0) is minus
// infinity.
double Db(double v) { return v > 0 ? 20.0 * std::log10(v) : -120.0; }

bool Write(const engine::AudioClipRef& clip, const std::filesystem::path& dir) {
  if (!clip) return false;
  const std::string path = (dir / (clip->name + ".wav")).string();
  if (!engine::SynthLibrary::WriteWav(*clip, path)) {
    std::fprintf(stderr, "bubblewash: cannot write %s\n", path.c_str());
    return false;
  }
  double peak = 0, energy = 0;
  for (int i = 0; i < clip->frames(); ++i) {
    const float x = clip->Sample(i);
    peak = std::fmax(peak, std::fabs(x));
    energy += static_cast<double>(x) * x;
  }
  // An empty clip would divide by zero.
  const double rms = clip->frames() == 0 ? 0 : std::sqrt(energy / clip->frames());
  std::printf("%-20s %8.2f s  peak %6.1f dBFS  rms %6.1f dBFS%s\n", (clip->name + ".wav").c_str(), clip->length(),
              Db(peak), Db(rms), clip->loopable ? "  loop" : "");
  return true;
}

}  // namespace

int ExportSounds(const std::string& dir) {
  std::error_code ec;
  const std::filesystem::path folder(dir);
  // The error is not read here; the folder test below decides.
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "bubblewash: --export-sounds: cannot make the folder %s\n", dir.c_str());
    return 1;
  }
  bool ok = true;
  // Write stands before && so that one failure does not skip the remaining clips.
  for (const std::string& name : engine::SynthLibrary::Names())
    ok = Write(engine::SynthLibrary::GetWhole(name), folder) && ok;
  for (std::string_view name : ShellClips::Names()) ok = Write(ShellClips::Get(name), folder) && ok;
  return ok ? 0 : 1;
}

}  // namespace app

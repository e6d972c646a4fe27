#pragma once
// The child's progress as one small text file, for a grown-up moving the game to another
// tablet or computer: written from the parents' corner, read back there.
//
//   BubbleWash progress 1
//   entries 3
//   checksum 89ab01cd23ef4567
//   i coins 120
//   f speed 1.5
//   s car%20name Red%20truck
//
// Keys and texts are percent-encoded (no spaces, no line breaks, nothing unprintable);
// the checksum (FNV-1a, 64 bits, in hex) covers every line after it, so a cut-off or edited file is refused
// whole. Reading never touches the progress: Check() only says what the file holds, and
// Apply() replaces the progress with it once the grown-up has said yes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace progress_file {

inline constexpr std::string_view kMagic = "BubbleWash progress";
inline constexpr int kVersion = 1;
inline constexpr size_t kMaxBytes = 1 << 20;  // a real one is a few kilobytes
inline constexpr size_t kMaxEntries = 20000;
inline constexpr std::string_view kFileName = "bubble-wash-progress.bwsave";

// The progress held now, as the file's text.
std::string Write();

enum class Problem { None, Empty, TooBig, NotOurs, NewerVersion, Damaged };

struct Checked {
  Problem problem = Problem::None;
  std::string detail;  // for the log: which line, what was wrong
  std::vector<engine::PlayerPrefs::Entry> entries;
  bool ok() const { return problem == Problem::None; }
};

// Reads a file's text without changing anything.
Checked Check(std::string_view text);

// The words a grown-up sees for a refused file.
std::string Explain(Problem p);

// Replaces the progress with these values (none: the progress is erased) and saves. This
// device's own settings (family mode, the sound and vibration switches, quiet start, the
// privacy answer, the play limit and the play time counted, the links and the file's
// place) stay as they are; the progress held in memory goes too, and every watcher is told.
void Replace(const std::vector<engine::PlayerPrefs::Entry>& entries);
// Replace() with a checked file's values, logged.
void Apply(const std::vector<engine::PlayerPrefs::Entry>& entries);

// Desktop: where the file is written and looked for (the setting "progressFile", else
// the home folder, else the data folder).
std::string DesktopPath();
// Writes text to path through a temporary file, so a half-written file never replaces a
// good one; false with the reason in *why.
bool WriteFile(const std::string& path, const std::string& text, std::string* why);
// Reads at most kMaxBytes + 1 bytes (enough to tell a file is too big); false when it
// cannot be opened.
bool ReadFile(const std::string& path, std::string* text, std::string* why);

}  // namespace progress_file

#pragma once
// bubblewash --export-sounds DIR: every clip the game makes, written out as WAV files so
// the sound can be listened to and measured with ordinary tools.
#include <string>

namespace app {

// Writes <name>.wav (16-bit mono, 44.1 kHz) for every clip of the game's library and the
// shell's own clips into `dir`, made when missing; the pieces of music are made whole
// first. Prints a line of figures per clip (length, peak, RMS level) on standard output.
// Returns the exit code: 0, or 1 when the folder or a file cannot be written.
int ExportSounds(const std::string& dir);

}  // namespace app

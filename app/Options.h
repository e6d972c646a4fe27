#pragma once
// The command line of bubblewash.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  std::string dataDir;                                   // empty: the per-user folder
  std::optional<unsigned long long> seed;
  std::vector<std::pair<std::string, std::string>> sets;  // --set KEY=VALUE, in order
  std::string date;                                       // --date YYYY-MM-DDTHH:MM:SS
  std::string scene;                                      // --scene NAME
  std::string script;                                     // --script FILE
  int frames = -1;                                        // --frames N (-1: until quit)
  std::string screenshot;                                 // --screenshot FILE (after the run)
  bool autoplay = false;                                  // --autoplay
  int visits = -1;                                        // --visits N
  bool autoplayClaw = false;                              // --autoplay claw: claw visits only
  bool autoplayHold = false;                              // --autoplay-hold: stop at the sale offer
  bool saveTrace = false;                                 // --save-trace: a line on stdout around every save
  long long monkey = 0;                                   // --monkey N: N random events (0: off)
  bool fullscreen = false;
  bool verbose = false;                                   // --verbose: every log line on the terminal
  int fps = 60;                                           // headless frame rate
  std::string exportSounds;                               // --export-sounds DIR: write every clip, then exit
};

// Parses argv. On a malformed command line returns false with a message in `error`.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
std::string Usage();

}  // namespace app

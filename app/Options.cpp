/*
 * Turns the command line into an Options value and holds the help text that describes it.
 * ParseOptions walks the arguments once from left to right, storing each flag or value in its
 * field and stopping at the first one it cannot accept. Numbers go through ParseInt, which checks
 * the range before the value is narrowed to the field's type. Rules that involve two options wait
 * until the walk is over, so the order on the command line does not matter to them.
 */
#include "app/Options.h"

#include <cerrno>
#include <cstdlib>

#include "engine/platform/Platform.h"

namespace app {
namespace {
// Accepts decimal text that lies within lo..hi, both ends included. `out` is written only on
// success, so a refused value leaves it as it was.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll reports overflow through errno but never clears it, so a value left by an earlier call
  // would make a good number look bad.
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // `end` must have reached the terminator, so trailing text is refused: "12x" stops at the x, and
  // "0x10" stops after the 0.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}
}  // namespace

std::string Usage() {
  return "Usage: bubblewash [options]\n"
         "  --headless            run without a window (null audio, off-screen rendering)\n"
         "  --data-dir DIR        keep progress in DIR instead of the per-user folder\n"
         "  --seed N              seed the game's randomness\n"
         "  --set KEY=VALUE       write a saved value before the first scene (repeatable;\n"
         "                        stored as the kind the key holds, else whole numbers as\n"
         "                        integers and others as text; a value the key cannot hold\n"
         "                        is refused)\n"
         "  --date YYYY-MM-DDTHH:MM:SS  start the wall clock there (headless: it then\n"
         "                        advances with game time)\n"
         "  --scene NAME          start in scene NAME instead of the first one\n"
         "  --script FILE         run a script of commands (see README), then exit\n"
         "  --frames N            run N frames, then exit\n"
         "  --screenshot FILE     write a PNG of the last frame before exiting\n"
         "  --autoplay [--visits N]  play wash visits by itself (ads are closed as a child\n"
         "                        would; --visits only goes with --autoplay)\n"
         "  --autoplay claw [--visits N]  play claw machine visits by itself (machines 2..5 in turn)\n"
         "  --autoplay-hold          the same, leaving each visit's sale offer open (for a script)\n"
         "  --monkey N            play N seeded random events over every scene (with --seed),\n"
         "                        then print a summary; a crash or a stuck scene names the event\n"
         "  --save-trace          print a line on standard output around every save (the\n"
         "                        hard-kill test reads them)\n"
         "  --export-sounds DIR   write every sound and piece of music of the game as a WAV\n"
         "                        file into DIR (made when missing), print their figures, exit\n"
         "  --fullscreen          start in full screen (F11 toggles)\n"
         "  --verbose             show every log line on the terminal (they always go to\n"
         "                        log.txt in the data folder)\n"
         "  --help                show this text\n";
}

// Fields set before a failure stay set, so `o` is only complete when this returns true. A repeated
// option overwrites its earlier value, except --set, which adds to a list.
bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
  // Takes `i` by reference so that the loop steps over the value. Whatever follows is taken as the
  // value, even if it starts with dashes.
  auto need = [&](int& i, const std::string& flag, std::string& value) {
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return false;
    }
    value = argv[++i];
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string v;
    long long n = 0;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--autoplay") {
      o.autoplay = true;
      // The word after --autoplay is only peeked at. It is consumed when it is "claw"; anything
      // else is left for the next turn of the loop to parse as an option.
      if (i + 1 < argc && std::string(argv[i + 1]) == "claw") {
        o.autoplayClaw = true;
        ++i;
      }
    }
    else if (a == "--autoplay-hold") o.autoplay = o.autoplayHold = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--save-trace") o.saveTrace = true;
    else if (a == "--data-dir") {
      if (!need(i, a, o.dataDir)) return false;
      if (o.dataDir.empty()) { error = "--data-dir needs a folder"; return false; }
    } else if (a == "--seed") {
      if (!need(i, a, v)) return false;
      // The upper bound fits a signed long long and negatives are refused, so the cast below keeps
      // the value.
      if (!ParseInt(v, 0, (1ll << 62), n)) { error = "--seed needs a whole number, not '" + v + "'"; return false; }
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--set") {
      if (!need(i, a, v)) return false;
      // The first '=' splits the pair: "a=b=c" gives key "a" and value "b=c". "a=" stores an empty
      // value, while "=b" is refused for its empty key.
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) { error = "--set needs KEY=VALUE, not '" + v + "'"; return false; }
      o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--date") {
      if (!need(i, a, o.date)) return false;
      // The wall clock's own rule, so a date accepted here is one the clock can start at.
      engine::DateTime d;
      // The parsed date is dropped; Options keeps the text.
      if (!engine::WallClock::Parse(o.date, &d)) {
        error = "--date needs a real YYYY-MM-DDTHH:MM:SS date, not '" + o.date + "'";
        return false;
      }
    } else if (a == "--scene") {
      if (!need(i, a, o.scene)) return false;
      if (o.scene.empty()) { error = "--scene needs the name of a scene"; return false; }
    } else if (a == "--script") {
      if (!need(i, a, o.script)) return false;
      if (o.script.empty()) { error = "--script needs a file"; return false; }
    } else if (a == "--frames") {
      if (!need(i, a, v)) return false;
      // Zero is allowed and ends RunFrames before its first tick, unlike the default of -1, which
      // sets no limit.
      if (!ParseInt(v, 0, 100000000, n)) { error = "--frames needs a whole number, not '" + v + "'"; return false; }
      o.frames = static_cast<int>(n);
    } else if (a == "--visits") {
      if (!need(i, a, v)) return false;
      if (!ParseInt(v, 1, 100000, n)) { error = "--visits needs a positive whole number, not '" + v + "'"; return false; }
      o.visits = static_cast<int>(n);
    } else if (a == "--monkey") {
      if (!need(i, a, v)) return false;
      if (!ParseInt(v, 1, 1000000000, n)) { error = "--monkey needs a positive whole number of events, not '" + v + "'"; return false; }
      o.monkey = n;
    } else if (a == "--export-sounds") {
      if (!need(i, a, o.exportSounds)) return false;
      if (o.exportSounds.empty()) { error = "--export-sounds needs a folder"; return false; }
    } else if (a == "--screenshot") {
      if (!need(i, a, o.screenshot)) return false;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  // Options that only mean something beside another one.
  if (o.visits > 0 && !o.autoplay) {
    // Checked after the loop so that "--visits 3 --autoplay" passes as well as the reverse.
    // --autoplay-hold also satisfies it, since it sets autoplay too.
    error = "--visits goes with --autoplay";
    return false;
  }
  return true;
}
}  // namespace app

#pragma once
// What plays a run's frames besides the engine itself: the player's window, a script, the
// autoplays, the monkey. The frame loop asks each of them in turn before every frame, and
// each reports how its run ended once the loop is over.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

class RunDriver {
 public:
  virtual ~RunDriver() = default;
  // Before each frame; dt is the frame's step in game seconds. False ends the run (the
  // drivers after this one are not asked that frame).
  virtual bool BeforeFrame(double dt) = 0;
  // An attract mode: a real press in the window takes over from it (Interrupt).
  virtual bool Attracting() const { return false; }
  virtual void Interrupt() {}
  // The game asked to quit. True when this driver plays on (it has opened the game again).
  virtual bool PlaysOnAfterQuit() { return false; }
  // Once the run is over: 0, or 1 with what went wrong printed.
  virtual int Finish() { return 0; }
};

using RunDrivers = std::vector<std::unique_ptr<RunDriver>>;

// The window's events (pointer, keys, focus). Before them, a real press hands control back
// from any attract mode among `others`. Ends the run when the window is closed.
std::unique_ptr<RunDriver> MakeWindowDriver(const Options& o, const RunDrivers& others);
// The --script file, read at once: null with `error` set when it cannot run.
std::unique_ptr<RunDriver> LoadScriptDriver(const Options& o, std::string& error);
// The wash autoplay and the claw autoplay (on their own, or the claw after the wash), or
// null when neither was asked for. `scripted`: a script runs too, and ends the run itself.
std::unique_ptr<RunDriver> MakeAutoplayDriver(const Options& o, bool scripted);
// The monkey, or null; `firstScene` is where it opens the game again after a quit.
std::unique_ptr<RunDriver> MakeMonkeyDriver(const Options& o, const std::string& firstScene);

// Window events: pointer, keys, focus. Returns false when the window was closed.
bool PumpWindowEvents(bool& fullscreen, bool& touched);

// Plays frames until a driver, the frame limit or the game ends the run; returns the exit
// code (the drivers' reports, then the --screenshot). startedAt: when the program began,
// for the first frame's log line.
int RunFrames(const Options& o, RunDrivers& drivers, std::chrono::steady_clock::time_point startedAt);

#ifdef __EMSCRIPTEN__
// The page owns the loop: one frame of ours per animation frame. Does not return.
void RunInBrowser();
#endif

}  // namespace app

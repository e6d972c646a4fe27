#pragma once
// The monkey: a seeded stream of random events (taps, long presses, drags, fast
// scribbles, back-key presses, pauses and resumes of the application) fed through the
// real input path, wherever the game goes. Now and then it jumps to a random scene of
// the game's scene table, so every scene gets its share, scenes added later included.
//
// The same seed plays the same run: the events come from the seed, game time runs in
// fixed frames and the wall clock is fixed unless the command line sets it. A failure
// (a failed check, a sanitizer report, an exception, a stuck scene) names the seed and
// the event number, so `--monkey <event> --seed <seed>` replays it up to that point.
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace app {

class Monkey {
 public:
  // A scene that accepts no press and does not change for this long while the monkey
  // presses (game seconds) is stuck. Longer than any wait the game makes a child sit out.
  static constexpr double kStuckSeconds = 90;

  Monkey(long long events, unsigned long long seed);

  // Called once before every frame; feeds that frame's input.
  void BeforeFrame(double frameDt);
  bool finished() const { return finished_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

  long long events() const { return done_; }
  int scenesVisited() const { return static_cast<int>(visited_.size()); }
  int scenesRegistered() const { return static_cast<int>(scenes_.size()); }
  // Events played per scene, for the log.
  const std::map<std::string, long long>& perScene() const { return perScene_; }

  // The line a crash handler prints: seed, event and scene of the moment.
  static const char* CrashNote();
  // Prints CrashNote() on a failed check, a sanitizer report, a fatal signal or an
  // exception that reaches the top. Installed once by the program in monkey mode.
  static void InstallCrashReporting();

 private:
  enum class Kind { Tap, TapTarget, LongPress, Drag, Scribble, Back, Pause, Idle, Jump };
  void StartEvent();
  void Fail(const std::string& why);
  void UpdateNote();
  engine::Vec2 RandomPoint();
  bool RandomTarget(engine::Vec2& out);
  double Uniform(double lo, double hi);
  int Frames(double lo, double hi, double frameDt);

  long long total_;
  unsigned long long seed_;
  std::mt19937_64 rng_;
  long long done_ = 0;
  bool finished_ = false;
  std::string failure_;
  std::vector<std::string> scenes_;
  std::set<std::string> visited_;
  std::map<std::string, long long> perScene_;

  // The event in progress.
  Kind kind_ = Kind::Idle;
  int framesLeft_ = 0;
  int framesTotal_ = 0;
  bool pressed_ = false;
  bool paused_ = false;
  engine::Vec2 from_, to_, at_;

  // Stuck watch.
  long long loads_ = 0;        // scene loads seen (a listener counts them)
  long long lastLoads_ = -1;
  long long lastAccepted_ = -1;
  double quietSeconds_ = 0;    // game time since a press was accepted or a scene changed
  long long quietSince_ = 0;   // event number when the quiet began
  int quietPresses_ = 0;
};

}  // namespace app

/*
 * Supplies the drivers that steer a run from outside the game: window events, a text script,
 * autoplay visits and the monkey. Each gets BeforeFrame ahead of a frame, where false asks for the
 * run to end, and the script, autoplay and monkey kinds turn their outcome into an exit code in
 * Finish. The window driver also watches the shared list of other drivers, so a mouse press can
 * interrupt autoplay. The classes are private here; callers get them from the factory functions at
 * the end, some of which return null when their driver is not wanted or cannot load.
 */
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/ClawAutoplay.h"
#include "app/Monkey.h"
#include "app/RunDriver.h"
#include "app/ScriptDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "game/wash/WashTools.h"

namespace app {
using namespace engine;

namespace {

class WindowDriver : public RunDriver {
 public:
  // The list is kept by reference, so it must outlive this driver; drivers added to it later are
  // still seen.
  WindowDriver(const Options& o, const RunDrivers& others) : fullscreen_(o.fullscreen), others_(others) {}

  bool BeforeFrame(double) override {
    bool attracting = false;
    for (const auto& d : others_) attracting = attracting || d->Attracting();
    if (attracting) {
      // A real press ends the attract mode; the autoplay lets go before the press arrives.
      SDL_PumpEvents();
      // Peeking counts a waiting press without taking it off the queue, so the same press is still
      // there for PumpWindowEvents below, after Interrupt has run.
      if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) > 0) {
        for (const auto& d : others_) d->Interrupt();
        Log::Info("Autoplay stopped: a player is here");
      }
    }
    bool touched = false;
    return PumpWindowEvents(fullscreen_, touched);
  }

 private:
  bool fullscreen_;
  const RunDrivers& others_;
};

// Hands script actions to the engine's input and renderer. Points pass through unchanged because
// ScriptDriver has already flipped them to the bottom-left origin.
class DriverHost : public ScriptHost {
 public:
  void PointerDown(Vec2 p) override { Input::FeedPointerDown(p); }
  void PointerMove(Vec2 p) override { Input::FeedPointerMove(p); }
  void PointerUp(Vec2 p) override { Input::FeedPointerUp(p); }
  void KeyBack() override { Input::FeedKeyPress(KeyCode::Escape); }
  bool Screenshot(const std::string& path, std::string& error) override {
    if (Renderer::Screenshot(path)) return true;
    error = "could not write " + path;
    return false;
  }
  // Replaces the base version, which refuses sizes other than 1920x1080; here the renderer is
  // asked for the given size.
  bool Screenshot(const std::string& path, int w, int h, std::string& error) override {
    if (Renderer::Screenshot(path, w, h)) return true;
    error = "could not write " + path;
    return false;
  }
};

class ScriptRun : public RunDriver {
 public:
  explicit ScriptRun(int fps) : script_(host_, fps) {}
  bool Load(const std::string& path, std::string& error) { return script_.Load(path, error); }

  // A failing command also marks the script finished, so false comes back for a failure as well as
  // for a normal end; Finish tells the two apart.
  bool BeforeFrame(double) override {
    script_.BeforeFrame();
    return !script_.finished();
  }
  int Finish() override {
    if (!script_.failed()) return 0;
    std::fprintf(stderr, "bubblewash: %s\n", script_.error().c_str());
    return 1;
  }

 private:
  // Must stay declared before script_, which keeps a reference to it: members are built in this
  // order and destroyed in reverse.
  DriverHost host_;
  ScriptDriver script_;
};

// The wash visits and the claw visits. Headless they are a check that every visit ends
// well (and, unless a script runs, the whole run); in a window an attract mode that plays
// on until a touch hands control back.
class AutoplayRun : public RunDriver {
 public:
  // Headless with visits at -1, the wash makes kVehicleCount visits and 4 claw visits follow. With
  // visits at 3 it makes 3 wash visits and no claw visits after them. In a window a missing count
  // becomes 1 << 30, over a billion, which in practice has no end.
  AutoplayRun(const Options& o, bool scripted)
      : headless_(o.headless),
        endsRun_(o.headless && !scripted),
        clawAfterWash_(!o.autoplayHold && o.headless && o.visits < 0),
        // Claw visits: on their own with "--autoplay claw", else after the wash visits.
        clawVisits_(o.autoplayClaw && o.visits > 0 ? o.visits : (o.headless ? 4 : 1 << 30)) {
    if (o.autoplayClaw) claw_ = std::make_unique<ClawAutoplay>(clawVisits_);
    // With both flags set the claw wins and no wash player is made, so at most one of the two
    // exists at the start.
    if (o.autoplay && !o.autoplayClaw) {
      const int visits = o.visits > 0 ? o.visits : (o.headless ? wash::kVehicleCount : 1 << 30);
      wash_ = std::make_unique<Autoplay>(visits, 0);
      wash_->holdAtOffer = o.autoplayHold;
    }
  }

  bool BeforeFrame(double dt) override {
    if (wash_ && !wash_->finished()) {
      wash_->BeforeFrame(dt);
      // The claw player has to be made before the next line tests claw_, or a headless run would
      // end with the wash. Its own first BeforeFrame comes one frame later, as this call has
      // already taken the wash branch.
      if (wash_->finished() && clawAfterWash_ && !claw_) claw_ = std::make_unique<ClawAutoplay>(clawVisits_);
      if (wash_->finished() && endsRun_ && !claw_) return false;
    } else if (claw_ && !claw_->finished()) {
      claw_->BeforeFrame(dt);
      if (claw_->finished() && endsRun_) return false;
    }
    // Also reached once the visits are over but endsRun_ is false; the script or the window then
    // decides when the run stops.
    return true;
  }
  bool Attracting() const override {
    return (wash_ && !wash_->finished()) || (claw_ && !claw_->finished());
  }
  void Interrupt() override {
    if (wash_) wash_->Interrupt();
    if (claw_) claw_->Interrupt();
  }
  // In a window the result is 0 however the visits went. Headless, only the first bad visit of
  // each kind is printed, and either one makes the result 1; an empty report list counts as
  // success.
  int Finish() override {
    if (!headless_) return 0;
    int code = 0;
    if (wash_) {
      for (const VisitReport& r : wash_->reports())
        if (!r.reachedOffer) {
          std::fprintf(stderr, "bubblewash: autoplay: vehicle %d did not reach its sale offer: %s\n", r.vehicle,
                       r.failure.c_str());
          code = 1;
          break;
        }
    }
    if (claw_) {
      for (const ClawVisitReport& r : claw_->reports())
        if (!r.completed) {
          std::fprintf(stderr, "bubblewash: autoplay: claw visit on Machine%d did not end: %s\n", r.machine,
                       r.failure.c_str());
          code = 1;
          break;
        }
    }
    return code;
  }

 private:
  bool headless_;
  bool endsRun_;
  bool clawAfterWash_;
  int clawVisits_;
  std::unique_ptr<Autoplay> wash_;
  std::unique_ptr<ClawAutoplay> claw_;
};

class MonkeyRun : public RunDriver {
 public:
  // Members are initialised in declaration order, so seed_ has its value before monkey_ takes it.
  // With no seed given the run uses 1.
  MonkeyRun(const Options& o, std::string firstScene)
      : seed_(o.seed ? *o.seed : 1), monkey_(o.monkey, seed_), first_(std::move(firstScene)),
        started_(std::chrono::steady_clock::now()) {}

  bool BeforeFrame(double dt) override {
    monkey_.BeforeFrame(dt);
    return !monkey_.finished();
  }
  // Turns a quit into a restart: the request is cleared first so it does not linger into the next
  // session, and true tells the caller to go on.
  bool PlaysOnAfterQuit() override {
    // The child left through the exit popup and opens the game again.
    Platform::SetQuitRequested(false);
    // Sent before the save, so that preferences changed by quit handlers are part of what gets
    // written.
    Engine::SendApplicationQuit();
    PlayerPrefs::Save();
    Log::Info("Monkey: the game quit; starting it again");
    SceneManager::LoadScene(first_);
    return true;
  }
  int Finish() override {
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    std::string share;
    for (auto& [scene, n] : monkey_.perScene()) share += " " + scene + "=" + std::to_string(n);
    Log::Info("Monkey events per scene:" + share);
    int code = 0;
    if (monkey_.failed()) {
      std::fprintf(stderr, "bubblewash: %s\n", monkey_.failure().c_str());
      code = 1;
    }
    // The rate uses wall-clock time since construction, not game time: 6000 events in 12 s print
    // as 500 events/s. A zero duration prints 0 instead of dividing by it.
    std::printf("monkey: %lld events, %d of %d scenes visited, crashes 0, %s, %.1f s (%.0f events/s), seed %llu\n",
                monkey_.events(), monkey_.scenesVisited(), monkey_.scenesRegistered(),
                monkey_.failed() ? "FAILED" : "ok", secs, secs > 0 ? static_cast<double>(monkey_.events()) / secs : 0.0,
                seed_);
    std::fflush(stdout);
    return code;
  }

 private:
  unsigned long long seed_;
  Monkey monkey_;
  std::string first_;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace

std::unique_ptr<RunDriver> MakeWindowDriver(const Options& o, const RunDrivers& others) {
  return std::make_unique<WindowDriver>(o, others);
}

std::unique_ptr<RunDriver> LoadScriptDriver(const Options& o, std::string& error) {
  auto run = std::make_unique<ScriptRun>(o.fps);
  // The script is checked in full before a driver is handed out; on failure the caller gets null
  // and the reason in error.
  if (!run->Load(o.script, error)) return nullptr;
  return run;
}

// Null here means autoplay was not asked for, which is not an error. The scripted flag keeps
// finished visits from ending a run that a script controls.
std::unique_ptr<RunDriver> MakeAutoplayDriver(const Options& o, bool scripted) {
  if (!o.autoplay && !o.autoplayClaw) return nullptr;
  return std::make_unique<AutoplayRun>(o, scripted);
}

std::unique_ptr<RunDriver> MakeMonkeyDriver(const Options& o, const std::string& firstScene) {
  if (o.monkey <= 0) return nullptr;
  return std::make_unique<MonkeyRun>(o, firstScene);
}

}  // namespace app

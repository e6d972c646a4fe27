#include "app/Monkey.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenRect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/scenes/SceneTable.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define BW_MONKEY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define BW_MONKEY_SANITIZER 1
#endif
#endif
#ifdef BW_MONKEY_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace app {
using namespace engine;

namespace {

// Written before every event, read by the crash handlers: plain characters, no allocation.
char g_note[320] = "monkey: (not started)";
volatile sig_atomic_t g_noted = 0;

void WriteNote() {
  if (g_noted) return;
  g_noted = 1;
  const char head[] = "\nbubblewash: monkey failed at ";
  ssize_t ignored = write(2, head, sizeof head - 1);
  ignored = write(2, g_note, strnlen(g_note, sizeof g_note));
  ignored = write(2, "\n", 1);
  (void)ignored;
}

void OnFatalSignal(int sig) {
  WriteNote();
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnTerminate() {
  std::string what = "an unknown exception";
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      what = std::string("exception: ") + ex.what();
    } catch (...) {
    }
  }
  std::fprintf(stderr, "bubblewash: %s\n", what.c_str());
  WriteNote();
  signal(SIGABRT, SIG_DFL);
  std::abort();
}

// What a finger could press: active objects that handle a click, a press or a drag.
void CollectTargets(GameObject* g, std::vector<GameObject*>& out) {
  if (!g->activeInHierarchy()) return;
  if (ExecuteEvents::CanHandle<IPointerClickHandler>(g) || ExecuteEvents::CanHandle<IPointerDownHandler>(g) ||
      ExecuteEvents::CanHandle<IDragHandler>(g))
    out.push_back(g);
  for (auto& c : g->children()) CollectTargets(c.get(), out);
}

}  // namespace

const char* Monkey::CrashNote() { return g_note; }

void Monkey::InstallCrashReporting() {
  // A failed check and an uncaught exception end in abort; the sanitizers call the
  // death callback before they end the run, and keep their own handlers of the rest.
  std::signal(SIGABRT, OnFatalSignal);
  std::set_terminate(OnTerminate);
#ifdef BW_MONKEY_SANITIZER
  __sanitizer_set_death_callback(WriteNote);
#else
  std::signal(SIGSEGV, OnFatalSignal);
  std::signal(SIGBUS, OnFatalSignal);
  std::signal(SIGFPE, OnFatalSignal);
  std::signal(SIGILL, OnFatalSignal);
#endif
}

Monkey::Monkey(long long events, unsigned long long seed) : total_(events), seed_(seed), rng_(seed ^ 0x6d6f6e6b6579ull) {
  // Every scene of the game's table (not the program's preview scenes, which a player
  // never reaches); a scene added to the table is covered from then on.
  for (const GameSceneInfo& s : GameSceneTable())
    if (SceneManager::IsRegistered(s.name)) scenes_.push_back(s.name);
  SceneManager::AddSceneLoadedListener([this](Scene&) { ++loads_; });
  UpdateNote();
}

double Monkey::Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

int Monkey::Frames(double lo, double hi, double frameDt) {
  return std::max(1, static_cast<int>(Uniform(lo, hi) / frameDt));
}

Vec2 Monkey::RandomPoint() {
  // Mostly anywhere; now and then right on an edge or a corner, where fingers also land.
  float x = static_cast<float>(Uniform(0, Screen::width));
  float y = static_cast<float>(Uniform(0, Screen::height));
  int edge = std::uniform_int_distribution<int>(0, 19)(rng_);
  if (edge == 0) x = 0;
  if (edge == 1) x = static_cast<float>(Screen::width);
  if (edge == 2) y = 0;
  if (edge == 3) y = static_cast<float>(Screen::height);
  return {x, y};
}

bool Monkey::RandomTarget(Vec2& out) {
  std::vector<GameObject*> targets;
  for (Scene* s : SceneManager::LoadedScenes())
    for (GameObject* r : s->GetRootGameObjects()) CollectTargets(r, targets);
  std::shuffle(targets.begin(), targets.end(), rng_);
  for (GameObject* g : targets) {
    Rect r;
    if (!ScreenRectOf(g, r)) continue;
    Vec2 c = r.center();
    if (c.x >= 0 && c.x <= Screen::width && c.y >= 0 && c.y <= Screen::height) {
      out = c;
      return true;
    }
  }
  return false;
}

void Monkey::UpdateNote() {
  std::snprintf(g_note, sizeof g_note, "seed %llu, event %lld of %lld, scene %s (replay: --monkey %lld --seed %llu)",
                seed_, done_, total_, SceneManager::GetActiveScene()->name().c_str(), done_, seed_);
}

void Monkey::Fail(const std::string& why) {
  failure_ = "monkey: " + why + " at seed " + std::to_string(seed_) + ", event " + std::to_string(done_) +
             " (replay: --monkey " + std::to_string(done_) + " --seed " + std::to_string(seed_) + ")";
  finished_ = true;
  if (pressed_) Input::FeedPointerUp(at_);
  if (paused_) Engine::SendApplicationPause(false);
}

void Monkey::StartEvent() {
  ++done_;
  ++perScene_[SceneManager::GetActiveScene()->name()];
  UpdateNote();
  const double dt = 1.0 / 60;
  // Weights of the event kinds, in the order of Kind. The home is where every scene
  // leads back to; a scene that has had far more than its share is left sooner.
  int weights[] = {26, 28, 6, 14, 8, 6, 3, 7, 2};
  const std::string& here = SceneManager::GetActiveScene()->name();
  if (!scenes_.empty() && perScene_[here] > 2 * done_ / static_cast<long long>(scenes_.size()) + 50) weights[8] = 25;
  int k = std::discrete_distribution<int>(std::begin(weights), std::end(weights))(rng_);
  kind_ = static_cast<Kind>(k);
  switch (kind_) {
    case Kind::Tap:
    case Kind::TapTarget: {
      at_ = RandomPoint();
      if (kind_ == Kind::TapTarget) RandomTarget(at_);
      // A quick tap is released in the same frame; a slower one a few frames later.
      Input::FeedPointerDown(at_);
      pressed_ = true;
      ++quietPresses_;
      framesTotal_ = framesLeft_ = std::uniform_int_distribution<int>(0, 8)(rng_);
      if (framesLeft_ == 0) {
        Input::FeedPointerUp(at_);
        pressed_ = false;
        framesLeft_ = 1;
      }
      break;
    }
    case Kind::LongPress:
      at_ = RandomPoint();
      if (std::bernoulli_distribution(0.5)(rng_)) RandomTarget(at_);
      Input::FeedPointerDown(at_);
      pressed_ = true;
      ++quietPresses_;
      framesTotal_ = framesLeft_ = Frames(0.5, 2.5, dt);
      break;
    case Kind::Drag:
    case Kind::Scribble:
      from_ = RandomPoint();
      if (std::bernoulli_distribution(0.6)(rng_)) RandomTarget(from_);
      to_ = RandomPoint();
      at_ = from_;
      Input::FeedPointerDown(at_);
      pressed_ = true;
      ++quietPresses_;
      framesTotal_ = framesLeft_ = kind_ == Kind::Drag ? Frames(0.1, 1.5, dt) : Frames(0.15, 0.7, dt);
      break;
    case Kind::Back:
      Input::FeedKeyPress(KeyCode::Escape);
      framesTotal_ = framesLeft_ = std::uniform_int_distribution<int>(1, 10)(rng_);
      break;
    case Kind::Pause:
      // What a phone does when the child presses the home button or the battery runs low.
      PlayerPrefs::Save();
      Engine::SendApplicationPause(true);
      paused_ = true;
      framesTotal_ = framesLeft_ = std::uniform_int_distribution<int>(1, 30)(rng_);
      break;
    case Kind::Idle:
      framesTotal_ = framesLeft_ = Frames(0.05, 2.0, dt);
      break;
    case Kind::Jump: {
      if (scenes_.empty()) {
        framesTotal_ = framesLeft_ = 1;
        break;
      }
      // Half the jumps go to the scene that has had the fewest events so far.
      std::string to = scenes_[std::uniform_int_distribution<size_t>(0, scenes_.size() - 1)(rng_)];
      if (std::bernoulli_distribution(0.5)(rng_))
        for (const std::string& s : scenes_)
          if (perScene_[s] < perScene_[to]) to = s;
      Log::Info("Monkey: jumping to " + to);
      SceneManager::LoadScene(to);
      framesTotal_ = framesLeft_ = 1;
      break;
    }
  }
}

void Monkey::BeforeFrame(double frameDt) {
  if (finished_) return;
  visited_.insert(SceneManager::GetActiveScene()->name());

  // Stuck watch: a scene change or an accepted press starts the quiet over.
  long long accepted = EventSystem::current()->acceptedPresses();
  if (loads_ != lastLoads_ || accepted != lastAccepted_) {
    lastLoads_ = loads_;
    lastAccepted_ = accepted;
    quietSeconds_ = 0;
    quietSince_ = done_;
    quietPresses_ = 0;
  } else {
    quietSeconds_ += frameDt;
    if (quietSeconds_ > kStuckSeconds && quietPresses_ > 20) {
      Fail("stuck in scene " + SceneManager::GetActiveScene()->name() + ": no press accepted and no scene change for " +
           std::to_string(static_cast<int>(quietSeconds_)) + " s since event " + std::to_string(quietSince_));
      return;
    }
  }

  if (framesLeft_ > 0) {
    --framesLeft_;
    float t = framesTotal_ > 0 ? 1.0f - static_cast<float>(framesLeft_) / static_cast<float>(framesTotal_) : 1.0f;
    if (kind_ == Kind::Drag && pressed_) {
      at_ = from_ + (to_ - from_) * t;
      Input::FeedPointerMove(at_);
    } else if (kind_ == Kind::Scribble && pressed_) {
      // Big, fast zig-zags: each frame jumps up to a quarter of the screen.
      at_.x = std::clamp(at_.x + static_cast<float>(Uniform(-480, 480)), 0.0f, static_cast<float>(Screen::width));
      at_.y = std::clamp(at_.y + static_cast<float>(Uniform(-270, 270)), 0.0f, static_cast<float>(Screen::height));
      Input::FeedPointerMove(at_);
    }
    if (framesLeft_ == 0) {
      if (pressed_) {
        Input::FeedPointerUp(at_);
        pressed_ = false;
      }
      if (paused_) {
        Engine::SendApplicationPause(false);
        paused_ = false;
      }
    }
    if (framesLeft_ > 0) return;
  }
  if (done_ >= total_) {
    finished_ = true;
    return;
  }
  StartEvent();
}

}  // namespace app

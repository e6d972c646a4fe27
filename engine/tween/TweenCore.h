#pragma once
// The one tween core both front ends (iTween.h and Tween.h) sit on.
//
// A tween waits out its delay, then reads its start values (so "from" and "to" tweens
// start from where the object is at that moment, not where it was when asked), then
// advances every frame in the engine's Update phase by Time::deltaTime (or the
// unscaled frame time when it ignores the time scale). At the end of its last cycle it
// snaps to the exact end value, is marked finished, and only then calls its completion;
// a finished tween is never stepped again.
//
// A tween dies with its object: before every step the core checks a weak reference,
// so a destroyed (or destroy-pending) object is never touched. Callbacks may start
// tweens, kill tweens or destroy objects while the core is stepping: tweens are kept
// by stable pointers, walked by index and only removed after the walk.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a tween with more than one cycle repeats.
enum class LoopType {
  Restart,      // jump back to the start value every cycle
  Yoyo,         // forward, then backward, and so on
  Incremental,  // every cycle continues from where the last ended
};

// What a tween changes. The core owns one per tween.
class TweenPlugin {
 public:
  virtual ~TweenPlugin() = default;
  // Reads the start values at the actual start. False drops the tween silently.
  virtual bool Capture(bool relative) = 0;
  // p: eased progress (0 = start, 1 = end; beyond for overshooting curves and for
  // incremental loops, exactly 0 or 1 at the ends of a cycle). raw: linear time of the
  // cycle in [0, 1], mirrored on the way back of a yoyo.
  virtual void Apply(float p, float raw) = 0;
  // Start-to-end distance, for tweens timed by speed.
  virtual float Distance() const { return 0; }
};

enum class TweenFront { Chained, Hash };

struct TweenData {
  uint64_t id = 0;
  TweenFront front = TweenFront::Chained;

  // Target: the tweened object (or component). Without one the tween lives until done.
  bool hasTarget = false;
  Ref<Object> target;
  Ref<GameObject> owner;       // the target's object (the target itself for objects)
  Component* component = nullptr;  // set when the target is a component
  std::unique_ptr<TweenPlugin> plugin;

  // Settings.
  float duration = 1;
  float delay = 0;
  float speed = 0;  // > 0: duration = distance / speed, worked out at the start
  Ease ease = Ease::OutQuad;
  int loops = 1;  // cycles in all; -1 repeats for ever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool ignoreTimeScale = false;
  bool needsActive = false;        // holds still while its object is inactive
  bool completeEachCycle = false;  // onComplete after every cycle, not only the last

  // Tags of the hash front end: "move"/"to", the request's "name".
  std::string kind, method, name;

  // Callbacks. onBegin runs at the actual start before the start values are read.
  std::function<void()> onBegin, onStart, onUpdate, onStepComplete, onComplete;

  // State.
  bool paused = false;
  bool started = false;
  bool finished = false;  // ran to its end
  bool killed = false;    // will never step again
  double delayElapsed = 0;
  double elapsed = 0;  // within the current cycle
  int cycle = 0;       // cycles completed

  GameObject* ownerObject() const { return owner.get(); }
  // Sets target, owner and component from an object or a component.
  void SetTarget(GameObject* g);
  void SetTarget(Component* c);
};

class TweenSystem : public EngineSystem {
 public:
  static TweenSystem& Instance();
  const char* SystemName() const override { return "Tween"; }

  // Takes a tween and gives it an id; it first steps on the next Update.
  TweenData& Add(std::unique_ptr<TweenData> t);
  // Null once the tween is finished or killed.
  TweenData* Find(uint64_t id);
  // Stops a tween; with complete = true it first jumps to its end and calls onComplete
  // (starting it first when it was still in its delay). Safe on dead targets.
  void Kill(TweenData& t, bool complete = false);

  // Visits every tween that is neither finished nor killed (including delayed ones).
  template <class F>
  void ForEach(F&& f) {
    for (size_t i = 0; i < tweens_.size(); ++i) {
      TweenData* t = tweens_[i].get();
      if (!t->killed) f(*t);
    }
  }
  int liveCount() const;
  // A number in [-1, 1] from the tweens' own generator (shakes must not shift the game's
  // random sequence); restarts with Reset.
  float RandomSigned();

  void Update() override;
  void Reset() override;

 private:
  TweenSystem();
  void Step(TweenData& t);
  bool Alive(const TweenData& t) const;
  bool Begin(TweenData& t);
  void ApplyAt(TweenData& t, int cycle, float raw);
  void Finish(TweenData& t);
  void Compact();

  std::vector<std::unique_ptr<TweenData>> tweens_;
  std::unordered_map<uint64_t, TweenData*> byId_;
  bool stepping_ = false;
  uint64_t random_ = kRandomSeed;
  static constexpr uint64_t kRandomSeed = 0x2545F4914F6CDD1DULL;
};

// Interpolation helpers the plugins share (unclamped; p == 1 returns b exactly).
inline float TweenLerp(float a, float b, float p) { return p == 1 ? b : a + (b - a) * p; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float p) { return p == 1 ? b : a + (b - a) * p; }
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float p) { return p == 1 ? b : a + (b - a) * p; }
inline Color TweenLerp(Color a, Color b, float p) { return p == 1 ? b : Color::Lerp(a, b, p); }
inline float TweenDistance(float a, float b) { return std::fabs(b - a); }
inline float TweenDistance(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
inline float TweenDistance(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }
inline float TweenDistance(Color a, Color b) {
  return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b) +
                   (b.a - a.a) * (b.a - a.a));
}
inline float TweenAdd(float a, float b) { return a + b; }
inline Vec2 TweenAdd(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 TweenAdd(Vec3 a, Vec3 b) { return a + b; }
inline Color TweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A value read and written through functions. The goal is worked out from the current
// value at the start: goal(current, relative). With `from` set the value jumps to the
// goal at the start and tweens back to where it was.
template <class T>
class ValuePlugin : public TweenPlugin {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  using Goal = std::function<T(const T& current, bool relative)>;

  ValuePlugin(Getter get, Setter set, Goal goal, bool from = false)
      : get_(std::move(get)), set_(std::move(set)), goal_(std::move(goal)), from_(from) {}
  // A fixed end (added to the start when relative).
  static Goal To(T end) {
    return [end](const T& cur, bool rel) { return rel ? TweenAdd(cur, end) : end; };
  }

  bool Capture(bool relative) override {
    if (!get_ || !set_) return false;
    T cur = get_();
    T goal = goal_ ? goal_(cur, relative) : cur;
    if (from_) {
      start_ = goal;
      end_ = cur;
      set_(start_);
    } else {
      start_ = cur;
      end_ = goal;
    }
    return true;
  }
  void Apply(float p, float) override { set_(p == 0 ? start_ : TweenLerp(start_, end_, p)); }
  float Distance() const override { return TweenDistance(start_, end_); }

  const T& start() const { return start_; }
  const T& end() const { return end_; }

 private:
  Getter get_;
  Setter set_;
  Goal goal_;
  bool from_;
  T start_{}, end_{};
};

// World Euler angles as the plain sum of the chain, not wrapped into [0, 360), so a
// tween from -5 to 5 turns 10 degrees and one to -1080 turns three times.
inline Vec3 UnwrappedEulerAngles(const Transform* t) {
  Vec3 e = t->localEulerAngles();
  for (const Transform* p = t->parent(); p; p = p->parent()) e += p->localEulerAngles();
  return e;
}

// A setter that writes only some axes (bit 0 x, bit 1 y, bit 2 z), so a tween of one
// axis leaves the others to whatever else moves them.
inline std::function<void(const Vec3&)> MaskedSetter(std::function<Vec3()> get,
                                                     std::function<void(const Vec3&)> set, int mask) {
  if (mask == 7) return set;
  return [get = std::move(get), set = std::move(set), mask](const Vec3& v) {
    Vec3 cur = get();
    if (mask & 1) cur.x = v.x;
    if (mask & 2) cur.y = v.y;
    if (mask & 4) cur.z = v.z;
    set(cur);
  };
}

}  // namespace engine

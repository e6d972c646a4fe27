#include "engine/tween/TweenCore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are floats; their sum may fall a hair short of a duration that it
// should reach exactly (60 frames of 1/60 s against 1 s).
constexpr double kTimeEps = 1e-5;
// Very short cycles could otherwise make one frame loop for ages.
constexpr int kMaxCyclesPerStep = 1000;
uint64_t g_nextId = 1;  // never reset: a stale handle must not find a newer tween
}  // namespace

void TweenData::SetTarget(GameObject* g) {
  hasTarget = true;
  target = Ref<Object>(g);
  owner = Ref<GameObject>(g);
  component = nullptr;
}

void TweenData::SetTarget(Component* c) {
  hasTarget = true;
  target = Ref<Object>(c);
  owner = Ref<GameObject>(c ? c->gameObject() : nullptr);
  component = c;
}

TweenSystem& TweenSystem::Instance() {
  // Leaked on purpose: tweens may be touched by static teardown elsewhere.
  static TweenSystem* s = new TweenSystem;
  return *s;
}

TweenSystem::TweenSystem() { Engine::RegisterSystem(this); }

TweenData& TweenSystem::Add(std::unique_ptr<TweenData> t) {
  t->id = g_nextId++;
  TweenData* raw = t.get();
  byId_[raw->id] = raw;
  tweens_.push_back(std::move(t));
  return *raw;
}

TweenData* TweenSystem::Find(uint64_t id) {
  auto it = byId_.find(id);
  if (it == byId_.end() || it->second->killed) return nullptr;
  return it->second;
}

int TweenSystem::liveCount() const {
  int n = 0;
  for (auto& t : tweens_)
    if (!t->killed) ++n;
  return n;
}

bool TweenSystem::Alive(const TweenData& t) const {
  if (!t.hasTarget) return true;
  GameObject* g = t.owner.get();
  if (!g || g->IsDestroyPending() || !t.target.get()) return false;
  return !(t.component && t.component->destroyed_);
}

bool TweenSystem::Begin(TweenData& t) {
  t.started = true;
  if (t.onBegin) {
    auto f = t.onBegin;
    f();
  }
  if (t.killed || !Alive(t)) {
    t.killed = true;
    return false;
  }
  if (!t.plugin || !t.plugin->Capture(t.relative)) {
    t.killed = true;
    return false;
  }
  if (t.speed > 0) t.duration = t.plugin->Distance() / t.speed;
  if (t.onStart) {
    auto f = t.onStart;
    f();
  }
  return !t.killed;
}

void TweenSystem::ApplyAt(TweenData& t, int cycle, float raw) {
  const bool backward = t.loopType == LoopType::Yoyo && (cycle % 2) == 1;
  const float r = backward ? 1 - raw : raw;
  float p = EaseEval(t.ease, r);
  if (t.loopType == LoopType::Incremental) p += static_cast<float>(cycle);
  t.plugin->Apply(p, r);
}

void TweenSystem::Finish(TweenData& t) {
  t.finished = true;
  t.killed = true;
  if (t.onUpdate) {
    auto f = t.onUpdate;
    f();
  }
  if (t.onComplete) {
    auto f = t.onComplete;
    f();
  }
}

void TweenSystem::Step(TweenData& t) {
  if (t.killed) return;
  if (!Alive(t)) {
    t.killed = true;  // died with its object: no completion
    return;
  }
  if (t.paused) return;
  if (t.needsActive && !t.owner->activeInHierarchy()) return;

  double dt = t.ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
  if (!t.started) {
    t.delayElapsed += dt;
    if (t.delayElapsed + kTimeEps < t.delay) return;
    dt = std::max(0.0, t.delayElapsed - t.delay);  // what is left of this frame counts
    if (!Begin(t)) return;
  }
  t.elapsed += dt;

  for (int guard = 0;; ++guard) {
    if (t.duration > 0 && t.elapsed + kTimeEps < t.duration) break;
    ApplyAt(t, t.cycle, 1);  // snap to the exact end of the cycle
    ++t.cycle;
    if (t.loops >= 0 && t.cycle >= t.loops) {
      Finish(t);
      return;
    }
    if (t.onStepComplete) {
      auto f = t.onStepComplete;
      f();
    }
    if (t.completeEachCycle && t.onComplete && !t.killed) {
      auto f = t.onComplete;
      f();
    }
    if (t.killed || !Alive(t)) {
      t.killed = true;
      return;
    }
    t.elapsed = t.duration > 0 ? std::max(0.0, t.elapsed - t.duration) : 0;
    if (t.duration <= 0 || guard >= kMaxCyclesPerStep) break;
  }
  const float raw = t.duration > 0 ? static_cast<float>(std::min(1.0, t.elapsed / t.duration)) : 0;
  ApplyAt(t, t.cycle, raw);
  if (t.onUpdate) {
    auto f = t.onUpdate;
    f();
  }
}

void TweenSystem::Kill(TweenData& t, bool complete) {
  if (t.killed) return;
  if (complete && Alive(t) && (t.started || Begin(t))) {
    // An endless tween completes at the end of the cycle it is in.
    const int last = t.loops > 0 ? t.loops - 1 : t.cycle;
    t.cycle = last;
    ApplyAt(t, last, 1);
    Finish(t);
    return;
  }
  t.killed = true;
}

void TweenSystem::Update() {
  stepping_ = true;
  // Tweens started by callbacks during this walk first step on the next frame, so a
  // chain of instant tweens cannot spin inside one frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n && i < tweens_.size(); ++i) Step(*tweens_[i]);
  stepping_ = false;
  Compact();
}

void TweenSystem::Compact() {
  if (stepping_) return;
  auto keep = std::remove_if(tweens_.begin(), tweens_.end(), [this](const std::unique_ptr<TweenData>& t) {
    if (!t->killed) return false;
    byId_.erase(t->id);
    return true;
  });
  tweens_.erase(keep, tweens_.end());
}

float TweenSystem::RandomSigned() {
  random_ = random_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<float>((random_ >> 40) & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2 - 1;
}

void TweenSystem::Reset() {
  random_ = kRandomSeed;
  if (stepping_) {
    for (auto& t : tweens_) t->killed = true;
    return;
  }
  tweens_.clear();
  byId_.clear();
}

}  // namespace engine

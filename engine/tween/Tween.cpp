/*
 * Builds chained tweens and the handles that configure them. A DO... function checks its target,
 * wraps the motion in a plugin and passes it to Start, which registers a TweenData with
 * TweenSystem and returns its id. Nothing is read from the target at that point: the system calls
 * the plugin's Capture when the tween begins and Apply on each step after that, so settings
 * chained right after creation still count. Handle methods look the id up again on each call,
 * while the DOTween functions walk the system's tweens and touch those of the chained front end.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr Ease kDefaultEase = Ease::OutQuad;

// A component takes precedence over a game object, and its tween then depends on both the
// component and its owner. With neither, the tween has no target and is not tied to an object's
// life until Tween::SetTarget is called.
Tween Start(std::unique_ptr<TweenPlugin> plugin, float duration, GameObject* g, Component* c) {
  auto t = std::make_unique<TweenData>();
  t->front = TweenFront::Chained;
  if (c) t->SetTarget(c);
  else if (g) t->SetTarget(g);
  t->plugin = std::move(plugin);
  // A negative duration becomes 0, which makes the first step after the delay apply the end value
  // at once.
  t->duration = std::max(0.0f, duration);
  t->ease = kDefaultEase;
  return Tween(TweenSystem::Instance().Add(std::move(t)).id);
}

// Callers return an empty Tween on failure; its id is 0, so chained calls on it do nothing.
bool Check(const void* p, const char* what) {
  if (p) return true;
  Log::Warning(std::string("Tween: ") + what + " without a target; ignored");
  return false;
}

// Callers name T explicitly, because it cannot be deduced from a lambda passed as a std::function.
template <class T>
Tween StartValue(GameObject* g, Component* c, std::function<T()> get, std::function<void(const T&)> set,
                 typename ValuePlugin<T>::Goal goal, float duration) {
  return Start(std::make_unique<ValuePlugin<T>>(std::move(get), std::move(set), std::move(goal)), duration, g, c);
}

// Position of a transform, world or local; mask: the axes written.
Tween MoveTween(Transform* t, bool local, std::function<Vec3(const Vec3&, bool)> goal, float d, int mask = 7) {
  std::function<Vec3()> get;
  std::function<void(const Vec3&)> set;
  // Getter and setter must use the same space, or the start value captured in one would be written
  // back in the other.
  if (local) {
    get = [t] { return t->localPosition(); };
    set = [t](const Vec3& v) { t->SetLocalPosition(v); };
  } else {
    get = [t] { return t->position(); };
    set = [t](const Vec3& v) { t->SetPosition(v); };
  }
  // The target is the game object and not the transform, which is what DOKill(Transform*) searches
  // for. The getter is copied into both arguments: moving it into one could leave the other empty,
  // as argument evaluation order is not fixed.
  return StartValue<Vec3>(t->gameObject(), nullptr, get, MaskedSetter(get, set, mask), std::move(goal), d);
}

// Replaces one axis (or adds to it when relative).
std::function<Vec3(const Vec3&, bool)> AxisGoal(int axis, float to) {
  // Starts from the current vector so the other axes pass through. For axis 1 and to = 3, a start
  // of (2, 5, 0) gives (2, 3, 0), or (2, 8, 0) when relative.
  return [axis, to](const Vec3& cur, bool rel) {
    Vec3 v = cur;
    float* a = axis == 0 ? &v.x : axis == 1 ? &v.y : &v.z;
    *a = rel ? *a + to : to;
    return v;
  };
}

// Adds parabolic hops on y to a straight path. The transform pointer is not owned; the tween
// targets its game object, so the system drops the tween before the next step once that object is
// gone.
class JumpPlugin : public TweenPlugin {
 public:
  JumpPlugin(Transform* t, bool local, Vec3 end, float power, int jumps)
      : t_(t), local_(local), goal_(end), power_(power), jumps_(std::max(1, jumps)) {}
  // Runs when the delay is over, so the path starts from wherever the object is then. The goal is
  // kept apart from end_ because whether it is relative is known only here.
  bool Capture(bool relative) override {
    start_ = local_ ? t_->localPosition() : t_->position();
    end_ = relative ? start_ + goal_ : goal_;
    return true;
  }
  // The path follows eased p and the hops follow raw time. f is the position within the current
  // hop, and 4f(1 - f) peaks at 1 halfway through it. With two jumps, raw = 0.25 gives f = 0.5 and
  // the full power, while raw = 0.5 gives f = 0, a landing.
  void Apply(float p, float raw) override {
    Vec3 v = TweenLerp(start_, end_, p);
    if (raw > 0 && raw < 1) {
      float f = raw * static_cast<float>(jumps_);
      f -= std::floor(f);
      v.y += power_ * 4 * f * (1 - f);
    }
    if (local_) t_->SetLocalPosition(v);
    else t_->SetPosition(v);
  }
  // Straight-line length without the hops. It needs the points set by Capture, which Begin calls
  // first when it derives a duration from a speed.
  float Distance() const override { return Vec3::Distance(start_, end_); }

 private:
  Transform* t_;
  bool local_;
  Vec3 goal_, start_, end_;
  float power_;
  int jumps_;
};

// A damped wobble of `vibrato` half-swings; elasticity scales the swings back past the start.
float PunchWave(float raw, int vibrato, float elasticity) {
  // Vibrato 10 puts a half-swing in each tenth of the time. At raw = 0.15 the sine is -1, so
  // elasticity 0.5 gives -0.5 * 0.85 = -0.425. A vibrato below 1 counts as 1.
  if (raw <= 0 || raw >= 1) return 0;
  float s = std::sin(raw * kPi * static_cast<float>(std::max(1, vibrato)));
  if (s < 0) s *= elasticity;
  return s * (1 - raw);
}

// Offsets local scale or local position by a fading wave. It ignores eased progress and the
// relative flag, so SetEase and SetRelative do not change its motion.
class PunchPlugin : public TweenPlugin {
 public:
  PunchPlugin(Transform* t, bool scale, Vec3 punch, int vibrato, float elasticity)
      : t_(t), scale_(scale), punch_(punch), vibrato_(vibrato), elasticity_(mathf::Clamp01(elasticity)) {}
  bool Capture(bool) override {
    base_ = scale_ ? t_->localScale() : t_->localPosition();
    return true;
  }
  void Apply(float, float raw) override {
    // Each offset is taken from the captured base and not from the current value, so errors do not
    // build up between steps.
    Vec3 v = raw >= 1 ? base_ : base_ + punch_ * PunchWave(raw, vibrato_, elasticity_);
    if (scale_) t_->SetLocalScale(v);
    else t_->SetLocalPosition(v);
  }

 private:
  Transform* t_;
  bool scale_;
  Vec3 punch_, base_;
  int vibrato_;
  float elasticity_;
};

// Shakes the local position with fresh random offsets on each step. Like the punch, it uses raw
// time only and ignores the ease.
class ShakePlugin : public TweenPlugin {
 public:
  ShakePlugin(Transform* t, Vec3 strength) : t_(t), strength_(strength) {}
  bool Capture(bool) override {
    base_ = t_->localPosition();
    return true;
  }
  void Apply(float, float raw) override {
    if (raw >= 1) {
      t_->SetLocalPosition(base_);
      return;
    }
    auto& sys = TweenSystem::Instance();
    // Braces fix the order of the draws as x, y, z, so a given random state yields the same shake.
    // Three numbers are consumed even when an axis has no strength.
    const Vec3 r{sys.RandomSigned(), sys.RandomSigned(), sys.RandomSigned()};
    // At raw = 0.75 a strength of (1, 1, 0) allows at most 0.25 either way on x and y, and nothing
    // on z.
    t_->SetLocalPosition(base_ + Vec3::Scale(r, strength_) * (1 - raw));
  }

 private:
  Transform* t_;
  Vec3 strength_, base_;
};

// Visits chained tweens whose target is exactly this object and returns how many matched. A tween
// aimed at a component is not found through its game object, nor the other way round.
template <class F>
int ForTarget(const Object* target, F&& f) {
  int n = 0;
  // A tween whose target has been destroyed also yields a null pointer, so a null argument would
  // match it without this check.
  if (!target) return 0;
  TweenSystem::Instance().ForEach([&](TweenData& t) {
    if (t.front == TweenFront::Chained && t.hasTarget && t.target.get() == target) {
      f(t);
      ++n;
    }
  });
  return n;
}

}  // namespace

// ---------------------------------------------------------------- handle

TweenData* Tween::data() const { return id_ ? TweenSystem::Instance().Find(id_) : nullptr; }

// The ease is read on each step, so changing it in mid-run takes effect from the next one and can
// make the value jump.
Tween& Tween::SetEase(Ease e) {
  if (auto* t = data()) t->ease = e;
  return *this;
}
// The delay is consulted only until the tween starts; later changes have no effect.
Tween& Tween::SetDelay(float s) {
  if (auto* t = data()) t->delay = std::max(0.0f, s);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* t = data()) {
    // Any negative count becomes -1, which runs for ever, and 0 becomes a single cycle.
    t->loops = loops < 0 ? -1 : std::max(1, loops);
    t->loopType = type;
  }
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (auto* t = data()) {
    // The flag is used once, by Capture at the start. After that it is still stored but not read
    // again.
    if (t->started) Log::Warning("Tween: SetRelative after the tween started has no effect");
    t->relative = relative;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (auto* t = data()) t->ignoreTimeScale = ignoreTimeScale;
  return *this;
}
// Changes which object the tween lives with and is found by, not what it animates: the plugin
// keeps the pointers or functions it was built with. A null target makes the system drop the tween
// at its next step.
Tween& Tween::SetTarget(GameObject* g) {
  if (auto* t = data()) t->SetTarget(g);
  return *this;
}
Tween& Tween::SetTarget(Component* c) {
  if (auto* t = data()) t->SetTarget(c);
  return *this;
}
// Each of these setters replaces the earlier callback instead of adding to it. The system calls a
// copy, so a callback may replace itself while it runs.
Tween& Tween::OnStart(std::function<void()> f) {
  if (auto* t = data()) t->onStart = std::move(f);
  return *this;
}
// Also runs on the final step, just before OnComplete.
Tween& Tween::OnUpdate(std::function<void()> f) {
  if (auto* t = data()) t->onUpdate = std::move(f);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
  if (auto* t = data()) t->onStepComplete = std::move(f);
  return *this;
}
// At the final completion the tween is already marked killed, so inside the callback IsActive() is
// false and the handle does nothing.
Tween& Tween::OnComplete(std::function<void()> f) {
  if (auto* t = data()) t->onComplete = std::move(f);
  return *this;
}

// Completing a tween that has not begun starts it first, so its start value is captured and
// OnStart runs before the jump to the end. An endless tween completes at the end of its current
// cycle.
void Tween::Kill(bool complete) {
  if (auto* t = data()) TweenSystem::Instance().Kill(*t, complete);
}
// Also freezes a running delay, since a paused tween returns from its step before any time is
// counted.
void Tween::Pause() {
  if (auto* t = data()) t->paused = true;
}
void Tween::Play() {
  if (auto* t = data()) t->paused = false;
}
bool Tween::IsActive() const { return data() != nullptr; }
bool Tween::IsPlaying() const {
  auto* t = data();
  return t && !t->paused;
}
float Tween::Duration() const {
  auto* t = data();
  return t ? t->duration : 0;
}
// Time spent in the delay is counted separately and does not show here.
float Tween::Elapsed() const {
  auto* t = data();
  return t ? static_cast<float>(t->elapsed) : 0;
}

// ---------------------------------------------------------------- transforms

Tween DOMove(Transform* t, Vec3 to, float d) {
  if (!Check(t, "DOMove")) return {};
  return MoveTween(t, false, ValuePlugin<Vec3>::To(to), d);
}
Tween DOMoveX(Transform* t, float to, float d) {
  if (!Check(t, "DOMoveX")) return {};
  // The axis index and the mask bit must agree: axes 0, 1 and 2 go with bits 1, 2 and 4. Otherwise
  // the tween would write an axis whose goal never differs from its start.
  return MoveTween(t, false, AxisGoal(0, to), d, 1);
}
Tween DOMoveY(Transform* t, float to, float d) {
  if (!Check(t, "DOMoveY")) return {};
  return MoveTween(t, false, AxisGoal(1, to), d, 2);
}
Tween DOMoveZ(Transform* t, float to, float d) {
  if (!Check(t, "DOMoveZ")) return {};
  return MoveTween(t, false, AxisGoal(2, to), d, 4);
}
Tween DOLocalMove(Transform* t, Vec3 to, float d) {
  if (!Check(t, "DOLocalMove")) return {};
  return MoveTween(t, true, ValuePlugin<Vec3>::To(to), d);
}
Tween DOLocalMoveX(Transform* t, float to, float d) {
  if (!Check(t, "DOLocalMoveX")) return {};
  return MoveTween(t, true, AxisGoal(0, to), d, 1);
}
Tween DOLocalMoveY(Transform* t, float to, float d) {
  if (!Check(t, "DOLocalMoveY")) return {};
  return MoveTween(t, true, AxisGoal(1, to), d, 2);
}
Tween DOLocalMoveZ(Transform* t, float to, float d) {
  if (!Check(t, "DOLocalMoveZ")) return {};
  return MoveTween(t, true, AxisGoal(2, to), d, 4);
}

namespace {
Tween ScaleTween(Transform* t, std::function<Vec3(const Vec3&, bool)> goal, float d, int mask = 7) {
  std::function<Vec3()> get = [t] { return t->localScale(); };
  return StartValue<Vec3>(t->gameObject(), nullptr, get,
                          MaskedSetter(get, [t](const Vec3& v) { t->SetLocalScale(v); }, mask), std::move(goal), d);
}
Tween RotateTween(Transform* t, bool local, Vec3 euler, float d) {
  std::function<Vec3()> get;
  std::function<void(const Vec3&)> set;
  if (local) {
    get = [t] { return t->localEulerAngles(); };
    set = [t](const Vec3& v) { t->SetLocalEulerAngles(v); };
  } else {
    get = [t] { return UnwrappedEulerAngles(t); };
    set = [t](const Vec3& v) { t->SetEulerAngles(v); };
  }
  // All three angles are written, each moving in a straight line between its numbers. A start read
  // as 350 with a goal of 10 therefore turns back through 340 degrees, not forward through 20.
  return StartValue<Vec3>(t->gameObject(), nullptr, get, set, ValuePlugin<Vec3>::To(euler), d);
}
}  // namespace

Tween DOScale(Transform* t, Vec3 to, float d) {
  if (!Check(t, "DOScale")) return {};
  return ScaleTween(t, ValuePlugin<Vec3>::To(to), d);
}
// The null check is left to the overload it calls.
Tween DOScale(Transform* t, float to, float d) { return DOScale(t, Vec3{to, to, to}, d); }
Tween DOScaleX(Transform* t, float to, float d) {
  if (!Check(t, "DOScaleX")) return {};
  return ScaleTween(t, AxisGoal(0, to), d, 1);
}
Tween DOScaleY(Transform* t, float to, float d) {
  if (!Check(t, "DOScaleY")) return {};
  return ScaleTween(t, AxisGoal(1, to), d, 2);
}
Tween DORotate(Transform* t, Vec3 euler, float d) {
  if (!Check(t, "DORotate")) return {};
  return RotateTween(t, false, euler, d);
}
Tween DOLocalRotate(Transform* t, Vec3 euler, float d) {
  if (!Check(t, "DOLocalRotate")) return {};
  return RotateTween(t, true, euler, d);
}

Tween DOJump(Transform* t, Vec3 end, float power, int numJumps, float d) {
  if (!Check(t, "DOJump")) return {};
  return Start(std::make_unique<JumpPlugin>(t, false, end, power, numJumps), d, t->gameObject(), nullptr);
}
Tween DOLocalJump(Transform* t, Vec3 end, float power, int numJumps, float d) {
  if (!Check(t, "DOLocalJump")) return {};
  return Start(std::make_unique<JumpPlugin>(t, true, end, power, numJumps), d, t->gameObject(), nullptr);
}
Tween DOPunchScale(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
  if (!Check(t, "DOPunchScale")) return {};
  return Start(std::make_unique<PunchPlugin>(t, true, punch, vibrato, elasticity), d, t->gameObject(), nullptr);
}
Tween DOPunchPosition(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
  if (!Check(t, "DOPunchPosition")) return {};
  return Start(std::make_unique<PunchPlugin>(t, false, punch, vibrato, elasticity), d, t->gameObject(), nullptr);
}
Tween DOShakePosition(Transform* t, float d, Vec3 strength) {
  if (!Check(t, "DOShakePosition")) return {};
  return Start(std::make_unique<ShakePlugin>(t, strength), d, t->gameObject(), nullptr);
}

// ---------------------------------------------------------------- colours

Tween DOColor(Renderable* r, Color to, float d) {
  if (!Check(r, "DOColor")) return {};
  // The target is the renderable itself, so DOKill on the renderable finds this tween but DOKill
  // on its transform does not.
  return StartValue<Color>(
      nullptr, r, [r] { return r->color; }, [r](const Color& c) { r->color = c; }, ValuePlugin<Color>::To(to), d);
}

// Reads and writes alpha alone, leaving the other channels free to change meanwhile. DOColor
// writes alpha as well: if both run on one renderable, the tween added later is stepped last and
// its alpha stays.
Tween DOFade(Renderable* r, float alpha, float d) {
  if (!Check(r, "DOFade")) return {};
  return StartValue<float>(
      nullptr, r, [r] { return r->color.a; }, [r](const float& a) { r->color.a = a; }, ValuePlugin<float>::To(alpha),
      d);
}

// Reaches tweens aimed at the game object, which covers the move, scale, rotate, jump, punch and
// shake calls above.
int DOKill(Transform* t, bool complete) { return t ? DOTween::Kill(t->gameObject(), complete) : 0; }
int DOKill(Renderable* r, bool complete) { return DOTween::Kill(r, complete); }

// ---------------------------------------------------------------- DOTween

Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float d) {
  // Calling an empty std::function throws, so both are tested before the tween exists.
  if (!getter || !setter) {
    Log::Warning("Tween: DOTween::To without a getter or a setter; ignored");
    return {};
  }
  // No target is set, so until SetTarget is called only the handle or KillAll can stop this tween
  // early.
  return StartValue<float>(nullptr, nullptr, std::move(getter), [s = std::move(setter)](const float& v) { s(v); },
                           ValuePlugin<float>::To(end), d);
}

Tween DOTween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float d) {
  if (!getter || !setter) {
    Log::Warning("Tween: DOTween::To without a getter or a setter; ignored");
    return {};
  }
  return StartValue<Vec3>(nullptr, nullptr, std::move(getter), [s = std::move(setter)](const Vec3& v) { s(v); },
                          ValuePlugin<Vec3>::To(end), d);
}

int DOTween::Kill(const Object* target, bool complete) {
  // The pointers stay good if a callback adds tweens, because each TweenData has its own
  // allocation and killing only marks it. One already killed by an earlier callback is skipped by
  // the system's Kill but still counts in the result.
  std::vector<TweenData*> hit;
  int n = ForTarget(target, [&](TweenData& t) { hit.push_back(&t); });
  // Completions may start or kill tweens: collect first, then act.
  for (TweenData* t : hit) TweenSystem::Instance().Kill(*t, complete);
  return n;
}

// Includes tweens without a target; those of the other front end are left alone.
int DOTween::KillAll(bool complete) {
  std::vector<TweenData*> hit;
  TweenSystem::Instance().ForEach([&](TweenData& t) {
    if (t.front == TweenFront::Chained) hit.push_back(&t);
  });
  for (TweenData* t : hit) TweenSystem::Instance().Kill(*t, complete);
  return static_cast<int>(hit.size());
}

// The count is of matching tweens, including those that were paused already.
int DOTween::Pause(const Object* target) {
  return ForTarget(target, [](TweenData& t) { t.paused = true; });
}
int DOTween::Play(const Object* target) {
  return ForTarget(target, [](TweenData& t) { t.paused = false; });
}
// Paused tweens and those still waiting out a delay count as well.
bool DOTween::IsTweening(const Object* target) { return ForTarget(target, [](TweenData&) {}) > 0; }

// Tweens still in their delay count as playing, and so do those without a target.
int DOTween::TotalPlayingTweens() {
  int n = 0;
  TweenSystem::Instance().ForEach([&](TweenData& t) {
    if (t.front == TweenFront::Chained && !t.paused) ++n;
  });
  return n;
}

}  // namespace engine

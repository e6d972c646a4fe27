/*
 * Runs state machines that animate properties of a GameObject and its children.
 * AnimatorSystem::Update calls Step on the listed animators; Step binds if needed, advances time_,
 * fires clip events, tries one transition and writes the pose, in that order. Bind turns the
 * controller's names into indices, so the per-frame code works on bindings_, values_ and
 * transition lists that run parallel to the controller's own lists. Those tables fit only the
 * controller in bound_, which is why the parameter calls, Play and Step go through EnsureBound
 * first. Clip events can run code that calls back into the animator, so serial_ and the enabled
 * state are checked after each one.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Colour properties live on a Renderable rather than the Transform, so callers use this to decide
// whether a missing renderable rules a binding out.
bool IsColor(AnimProperty p) {
  return p == AnimProperty::ColorR || p == AnimProperty::ColorG || p == AnimProperty::ColorB ||
         p == AnimProperty::ColorA;
}

// Bind uses this to capture the value that RestoreBindings later writes back. LocalScale is a
// single float standing for three axes, so x is the one read.
float Read(GameObject& g, Renderable* r, AnimProperty p) {
  Transform& t = *g.transform();
  switch (p) {
    case AnimProperty::LocalPositionX: return t.localPosition().x;
    case AnimProperty::LocalPositionY: return t.localPosition().y;
    case AnimProperty::LocalPositionZ: return t.localPosition().z;
    case AnimProperty::LocalScaleX: return t.localScale().x;
    case AnimProperty::LocalScaleY: return t.localScale().y;
    case AnimProperty::LocalScaleZ: return t.localScale().z;
    case AnimProperty::LocalScale: return t.localScale().x;
    case AnimProperty::LocalRotationX: return t.localEulerAngles().x;
    case AnimProperty::LocalRotationY: return t.localEulerAngles().y;
    case AnimProperty::LocalRotationZ: return t.localEulerAngles().z;
    case AnimProperty::ColorR: return r ? r->color.r : 0;
    case AnimProperty::ColorG: return r ? r->color.g : 0;
    case AnimProperty::ColorB: return r ? r->color.b : 0;
    case AnimProperty::ColorA: return r ? r->color.a : 0;
    case AnimProperty::Active: return g.activeSelf() ? 1.f : 0.f;
  }
  return 0;
}

// Writes only real changes: a transform that is set every frame would bump its version
// and make renderers and bodies redo their work for nothing.
void Write(GameObject& g, Renderable* r, AnimProperty p, float v) {
  Transform& t = *g.transform();
  // The transform takes whole vectors, so one axis is changed in a copy and the other two go back
  // as they were. Writing x = 5 over (1, 2, 3) sets (5, 2, 3).
  auto setPos = [&](int axis) {
    Vec3 lp = t.localPosition();
    float* c = axis == 0 ? &lp.x : axis == 1 ? &lp.y : &lp.z;
    if (*c == v) return;
    *c = v;
    t.SetLocalPosition(lp);
  };
  auto setScale = [&](int axis) {
    Vec3 s = t.localScale();
    // Axis -1 stands for uniform scale: one value goes to all three axes, and the write is skipped
    // only if all three already match.
    if (axis < 0) {
      if (s == Vec3{v, v, v}) return;
      s = {v, v, v};
    } else {
      float* c = axis == 0 ? &s.x : axis == 1 ? &s.y : &s.z;
      if (*c == v) return;
      *c = v;
    }
    t.SetLocalScale(s);
  };
  auto setRot = [&](int axis) {
    Vec3 e = t.localEulerAngles();
    float* c = axis == 0 ? &e.x : axis == 1 ? &e.y : &e.z;
    if (*c == v) return;
    *c = v;
    t.SetLocalEulerAngles(e);
  };
  switch (p) {
    case AnimProperty::LocalPositionX: setPos(0); break;
    case AnimProperty::LocalPositionY: setPos(1); break;
    case AnimProperty::LocalPositionZ: setPos(2); break;
    case AnimProperty::LocalScaleX: setScale(0); break;
    case AnimProperty::LocalScaleY: setScale(1); break;
    case AnimProperty::LocalScaleZ: setScale(2); break;
    case AnimProperty::LocalScale: setScale(-1); break;
    case AnimProperty::LocalRotationX: setRot(0); break;
    case AnimProperty::LocalRotationY: setRot(1); break;
    case AnimProperty::LocalRotationZ: setRot(2); break;
    case AnimProperty::ColorR: if (r) r->color.r = v; break;
    case AnimProperty::ColorG: if (r) r->color.g = v; break;
    case AnimProperty::ColorB: if (r) r->color.b = v; break;
    case AnimProperty::ColorA: if (r) r->color.a = v; break;
    case AnimProperty::Active: {
      // Curves yield floats, so the on/off state is cut at one half: 0.5 switches the object on,
      // 0.49 switches it off.
      bool on = v >= 0.5f;
      if (g.activeSelf() != on) g.SetActive(on);
      break;
    }
  }
}

// "Base Layer.Open" becomes "Open", while a name without the prefix comes back unchanged. The
// result is a view into the caller's characters, so it must not outlive them.
std::string_view StripLayer(std::string_view n) {
  constexpr std::string_view kBase = "Base Layer.";
  if (n.substr(0, kBase.size()) == kBase) n.remove_prefix(kBase.size());
  return n;
}

}  // namespace

// ---------------------------------------------------------------- Animator

Animator::Animator(const Animator& o)
    : Component(o),
      runtimeAnimatorController(o.runtimeAnimatorController),
      speed(o.speed),
      updateMode(o.updateMode),
      keepStateOnDisable(o.keepStateOnDisable) {}

// The system keeps raw pointers, so an animator must leave the list before it dies. Remove ignores
// one that is no longer listed, which lets OnDisable, OnDestroy and the destructor all call it.
Animator::~Animator() { AnimatorSystem::Instance().Remove(this); }

void Animator::OnEnable() {
  AnimatorSystem::Instance().Add(this);
  // On the first enable bound_ is still null, and binding waits for the first Step, Play or
  // parameter call. Later enables start over unless the state is to be kept.
  if (bound_ && !keepStateOnDisable) Rebind();
}

void Animator::OnDisable() { AnimatorSystem::Instance().Remove(this); }
void Animator::OnDestroy() { AnimatorSystem::Instance().Remove(this); }

// The set insert fails for a key seen before, which silences repeats for this animator. Callers
// prefix the key with the kind of problem, so a state and a parameter with the same name each get
// their own warning.
void Animator::WarnOnce(const std::string& key, const std::string& text) {
  if (!warned_.insert(key).second) return;
  std::string who = gameObject() ? gameObject()->name : std::string("?");
  Log::Warning("Animator on '" + who + "': " + text);
}

bool Animator::EnsureBound() {
  if (!runtimeAnimatorController) {
    WarnOnce("#controller", "has no controller");
    return false;
  }
  if (bound_ != runtimeAnimatorController.get()) {
    // A new controller: put back what the old one moved, then start on the new one.
    RestoreBindings();
    // Emptied before Bind so that it finds no earlier captures to carry over; the originals are
    // then read from the objects just restored.
    bindings_.clear();
    Bind();
  }
  return true;
}

// Builds one binding for each distinct path and property across all states, so clips that drive
// the same property share one original value. If two states each have one curve for the same
// child's LocalPositionY, stateCurves_ becomes {{0}, {0}} and bindings_ holds one entry.
void Animator::Bind() {
  const AnimatorController& c = *runtimeAnimatorController;
  bound_ = &c;
  // Holding the controller keeps bound_ valid after runtimeAnimatorController is reassigned. It
  // also stops a new controller from being allocated at the old address, which would fool the
  // pointer comparison in EnsureBound.
  keepAlive_ = runtimeAnimatorController;
  std::vector<Binding> old = std::move(bindings_);
  bindings_.clear();
  stateCurves_.assign(c.states().size(), {});
  GameObject* self = gameObject();
  for (size_t s = 0; s < c.states().size(); ++s) {
    const auto& clip = c.states()[s].clip;
    // A state without a clip keeps its empty list, so stateCurves_ still lines up with the
    // controller's state indices.
    if (!clip) continue;
    for (const AnimationCurve& curve : clip->curves) {
      int found = -1;
      for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].path == curve.path && bindings_[i].property == curve.property) {
          found = static_cast<int>(i);
          break;
        }
      if (found < 0) {
        Binding b;
        b.path = curve.path;
        b.property = curve.property;
        GameObject* target = !self ? nullptr : curve.path.empty() ? self : self->FindChild(curve.path);
        Renderable* r = target && IsColor(curve.property) ? target->GetComponent<Renderable>() : nullptr;
        // A missing child or renderable makes the binding invalid, not absent. It is still stored
        // and indexed, so each curve keeps its place in stateCurves_ and ApplyPose simply passes
        // over it.
        b.valid = target && (!IsColor(curve.property) || r);
        if (b.valid) {
          b.target = target;
          b.renderable = r;
          b.original = Read(*target, r, curve.property);
          // A Rebind keeps the values captured the first time, not the current ones.
          for (const Binding& o : old)
            if (o.valid && o.path == b.path && o.property == b.property && o.target.get() == target) {
              b.original = o.original;
              break;
            }
        }
        found = static_cast<int>(bindings_.size());
        bindings_.push_back(std::move(b));
      }
      stateCurves_[s].push_back(found);
    }
  }
  transitionParams_.assign(c.transitions().size(), {});
  for (size_t t = 0; t < c.transitions().size(); ++t)
    for (const AnimatorCondition& cond : c.transitions()[t].conditions) {
      // Names are looked up once here, so ConditionsHold can work with indices. An unknown name is
      // stored as -1 to keep the list parallel to the conditions, and ConditionsHold treats it as
      // failed.
      int p = c.FindParameter(cond.parameter);
      if (p < 0) WarnOnce("#cond" + cond.parameter, "transition uses unknown parameter \"" + cond.parameter + "\"");
      transitionParams_[t].push_back(p);
    }
  // Each frame only looks at the transitions that can leave the current state.
  anyStateTransitions_.clear();
  stateTransitions_.assign(c.states().size(), {});
  for (size_t t = 0; t < c.transitions().size(); ++t) {
    int from = c.transitions()[t].from;
    // Going through the transitions in order keeps their priority inside each list. With from
    // values 0, -1, 0 the any-state list is {1} and the list of state 0 is {0, 2}.
    if (from == -1) anyStateTransitions_.push_back(static_cast<int>(t));
    else if (from >= 0 && static_cast<size_t>(from) < stateTransitions_.size())
      stateTransitions_[static_cast<size_t>(from)].push_back(static_cast<int>(t));
  }
  ResetStateMachine();
}

// Targets and renderables can be destroyed after binding, so both are looked up again and dead
// ones skipped.
void Animator::RestoreBindings() {
  for (Binding& b : bindings_) {
    if (!b.valid) continue;
    GameObject* g = b.target.get();
    if (!g) continue;
    Renderable* r = b.renderable.get();
    if (IsColor(b.property) && !r) continue;
    Write(*g, r, b.property, b.original);
  }
}

// Refills values_ in the order of the controller's parameters, so an index from FindParameter fits
// both. A controller without states gives default state -1, which makes Step return early.
void Animator::ResetStateMachine() {
  values_.clear();
  if (bound_)
    for (const AnimatorParameter& p : bound_->parameters()) values_.push_back(p.defaultValue);
  EnterState(bound_ ? bound_->defaultState() : -1, 0);
}

void Animator::Rebind() {
  if (!runtimeAnimatorController) {
    RestoreBindings();
    bindings_.clear();
    bound_ = nullptr;
    return;
  }
  // Restoring comes before Bind because Bind reads current values for any property it has not
  // captured yet, and those should not be animated ones.
  RestoreBindings();
  if (bound_ != runtimeAnimatorController.get()) bindings_.clear();
  Bind();
}

// Turns normalised time into seconds: 0.25 of a 2 second clip starts at 0.5, and 1.5 starts at 3,
// inside the second pass of a loop. Negative times start at 0, as does a state without a clip. The
// serial grows even when the same state is re-entered, so FireEvents notices a restart too.
void Animator::EnterState(int index, float normalizedTime) {
  state_ = index;
  float len = (bound_ && index >= 0) ? bound_->states()[index].length() : 0;
  time_ = std::max(0.0, static_cast<double>(normalizedTime) * len);
  fresh_ = true;
  ++serial_;
}

float Animator::NormalizedTime() const {
  if (!bound_ || state_ < 0) return 0;
  return NormalizedAt(bound_->states()[state_].length());
}

// A state of zero length counts as finished. Reporting 1 lets a transition with the default exit
// time leave it at once.
float Animator::NormalizedAt(float len) const { return len > 0 ? static_cast<float>(time_ / len) : 1.f; }

int Animator::Param(std::string_view n, AnimatorParameterType want, const char* op) {
  // Binding has to happen before the value is stored, because Bind fills values_ with defaults and
  // would wipe out anything set earlier.
  if (!EnsureBound()) return -1;
  int i = bound_->FindParameter(n);
  if (i < 0) {
    WarnOnce("#param" + std::string(n), std::string(op) + ": no parameter \"" + std::string(n) + "\"");
    return -1;
  }
  AnimatorParameterType have = bound_->parameters()[i].type;
  // Types must match exactly, except that GetBool may also read a trigger. The operation name
  // decides this, so SetBool on a trigger is still refused.
  bool ok = have == want ||
            (want == AnimatorParameterType::Bool && have == AnimatorParameterType::Trigger &&
             std::string_view(op) == "GetBool");
  if (!ok) {
    WarnOnce("#type" + std::string(n), std::string(op) + ": parameter \"" + std::string(n) + "\" has another type");
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view n, bool v) {
  int i = Param(n, AnimatorParameterType::Bool, "SetBool");
  if (i >= 0) values_[i] = v ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view n) {
  int i = Param(n, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[i] != 0;
}
void Animator::SetTrigger(std::string_view n) {
  int i = Param(n, AnimatorParameterType::Trigger, "SetTrigger");
  // The trigger stays set across frames until a transition that has it as a condition is taken,
  // ResetTrigger is called or the state machine is reset.
  if (i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view n) {
  int i = Param(n, AnimatorParameterType::Trigger, "ResetTrigger");
  if (i >= 0) values_[i] = 0;
}
void Animator::SetInteger(std::string_view n, int v) {
  int i = Param(n, AnimatorParameterType::Int, "SetInteger");
  if (i >= 0) values_[i] = static_cast<float>(v);
}
int Animator::GetInteger(std::string_view n) {
  int i = Param(n, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetFloat(std::string_view n, float v) {
  int i = Param(n, AnimatorParameterType::Float, "SetFloat");
  if (i >= 0) values_[i] = v;
}
float Animator::GetFloat(std::string_view n) {
  int i = Param(n, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[i] : 0.f;
}
// Asks the assigned controller directly, so a query neither binds the animator nor logs a warning.
bool Animator::HasParameter(std::string_view n) const {
  return runtimeAnimatorController && runtimeAnimatorController->FindParameter(n) >= 0;
}

bool Animator::HasState(std::string_view stateName) const {
  return runtimeAnimatorController && runtimeAnimatorController->FindState(StripLayer(stateName)) >= 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!EnsureBound()) return;
  std::string_view n = StripLayer(stateName);
  int i = bound_->FindState(n);
  if (i < 0) {
    WarnOnce("#state" + std::string(n), "Play: no state \"" + std::string(n) + "\"");
    return;
  }
  // An infinite start time would stay in time_ for good, as no later step could bring it back, so
  // non-finite input starts at 0.
  EnterState(i, std::isfinite(normalizedTime) ? normalizedTime : 0.f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  // After a controller swap the old state index means nothing until the next binding, so the
  // default info with its empty name is returned and IsName gives false.
  if (!bound_ || state_ < 0 || bound_ != runtimeAnimatorController.get()) return info;
  const AnimatorState& s = bound_->states()[state_];
  info.name = s.name;
  info.length = s.length();
  info.normalizedTime = NormalizedTime();
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

// Fires events in the window after from, up to and including to. With steps 0 to 0.5 and 0.5 to 1,
// an event at 0.5 fires only in the first. The inclusive start covers an event exactly at the
// entry time, which the open end would miss. A false result means a handler re-entered a state or
// disabled the animator, and the caller must stop.
bool Animator::FireEvents(const AnimatorState& s, double from, double to, bool inclusiveStart) {
  if (!s.clip || s.clip->events.empty()) return true;
  const std::vector<AnimationEvent>& evs = s.clip->events;
  const double len = s.clip->Length();
  const unsigned serial = serial_;
  auto due = [&](double t) { return (t > from || (inclusiveStart && t >= from)) && t <= to; };
  // Events may do anything to us (Play, disable, deactivate); stop as soon as they do.
  auto fire = [&](const AnimationEvent& e) {
    SendMessage(gameObject(), e.functionName, e.argument);
    return serial_ == serial && isActiveAndEnabled();
  };
  if (!s.loop || len <= 0) {
    // Time keeps growing after a clip that does not loop has ended, so the window is cut at the
    // clip's length and later events do not fire.
    const double end = std::min(to, len);
    for (const AnimationEvent& e : evs)
      if (e.time <= end && due(e.time) && !fire(e)) return false;
    return true;
  }
  // A looping clip fires again on every pass; a long frame may cover several passes.
  long first = static_cast<long>(std::floor(from / len));
  // Each pass shifts the event times by one clip length. With length 2 and a step from 1.5 to 4.5,
  // passes 0 to 2 are visited, so an event at 0.5 is tested at 0.5, 2.5 and 4.5 and fires at the
  // last two.
  long last = static_cast<long>(std::floor(to / len));
  if (last - first > 64) first = last - 64;  // a huge step: only the latest passes matter
  for (long k = first; k <= last; ++k)
    for (const AnimationEvent& e : evs)
      if (due(k * len + e.time) && !fire(e)) return false;
  return true;
}

// All conditions must hold, and an empty list holds, so a transition without conditions depends on
// its exit time alone.
bool Animator::ConditionsHold(const AnimatorTransition& t, size_t ti) const {
  for (size_t c = 0; c < t.conditions.size(); ++c) {
    int p = transitionParams_[ti][c];
    if (p < 0) return false;
    float v = values_[p];
    float th = t.conditions[c].threshold;
    bool ok = false;
    switch (t.conditions[c].mode) {
      case AnimatorConditionMode::If: ok = v != 0; break;
      case AnimatorConditionMode::IfNot: ok = v == 0; break;
      case AnimatorConditionMode::Greater: ok = v > th; break;
      case AnimatorConditionMode::Less: ok = v < th; break;
      case AnimatorConditionMode::Equals: ok = v == th; break;
      case AnimatorConditionMode::NotEqual: ok = v != th; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryTransition(const AnimatorState& cur, float prevNorm, float len) {
  const auto& ts = bound_->transitions();
  const float norm = NormalizedAt(len);
  auto exitReady = [&](const AnimatorTransition& t) {
    if (!t.hasExitTime) return true;
    // Subtracting the exit time moves the exit point onto whole numbers, so a larger floor means
    // it was crossed in this step. With exit time 0.75, going from 0.7 to 0.8 gives floors -1 and
    // 0 and is ready; 0.8 to 0.9 gives 0 twice and is not; 1.7 to 1.8 is ready again. The equality
    // covers a state entered exactly at the point when no time passes. An exit time of 1 or more
    // counts total passes instead and stays ready once reached.
    if (cur.loop && t.exitTime < 1 && len > 0)
      // Looping: the exit point comes round once per pass.
      return std::floor(norm - t.exitTime) > std::floor(prevNorm - t.exitTime) || norm == t.exitTime;
    return norm >= t.exitTime;
  };
  for (int pass = 0; pass < 2; ++pass) {  // any-state transitions take precedence
    const std::vector<int>& from = pass == 0 ? anyStateTransitions_ : stateTransitions_[static_cast<size_t>(state_)];
    for (int ti : from) {
      const size_t i = static_cast<size_t>(ti);
      const AnimatorTransition& t = ts[i];
      // A target of -1 marks a transition that leads nowhere, so it is passed over before its
      // conditions are looked at.
      if (t.to < 0) continue;
      if (pass == 0 && t.to == state_ && !t.canTransitionToSelf) continue;
      if (!exitReady(t) || !ConditionsHold(t, i)) continue;
      // Triggers are used up only once the transition is certain, so one that fails on another
      // condition leaves them set. Indices are not -1 here, since ConditionsHold has already
      // rejected unknown parameters.
      for (size_t c = 0; c < t.conditions.size(); ++c) {
        int p = transitionParams_[i][c];
        if (bound_->parameters()[p].type == AnimatorParameterType::Trigger) values_[p] = 0;
      }
      EnterState(t.to, 0);
      return true;
    }
  }
  return false;
}

// Looks the state up again because TryTransition has just changed it. A state without a clip
// writes nothing, leaving properties as they were.
void Animator::ApplyPose() {
  if (state_ < 0) return;
  const AnimatorState& s = bound_->states()[state_];
  if (s.clip) ApplyPose(s, s.clip->Length());
}

void Animator::ApplyPose(const AnimatorState& s, float len) {
  float t = static_cast<float>(time_);
  // Folding is done in double and only the small result becomes a float, so a loop that has run
  // for hours keeps its precision. A clip that does not loop holds its end pose instead.
  if (s.loop && len > 0) t = static_cast<float>(TimeInPass(time_, static_cast<double>(len)));
  else t = std::min(t, len);
  const auto& curves = s.clip->curves;
  const auto& map = stateCurves_[state_];
  // The index list dates from Bind, so its size is a second limit: curves added to a clip since
  // then have no binding and are ignored.
  for (size_t c = 0; c < curves.size() && c < map.size(); ++c) {
    Binding& b = bindings_[map[c]];
    if (!b.valid) continue;
    GameObject* g = b.target.get();
    if (!g) continue;  // destroyed since it was bound
    Renderable* r = b.renderable.get();
    if (IsColor(b.property) && !r) continue;
    Write(*g, r, b.property, curves[c].Evaluate(t));
  }
}

void Animator::Step(float dt) {
  if (!EnsureBound() || state_ < 0) return;
  // The state and its clip's length (a walk over the keys when the clip has no length of
  // its own) are taken once. Only clip events run other code before the pose, so only
  // after them are both taken again.
  const AnimatorState* s = &bound_->states()[state_];
  float len = s->length();
  // Taken before time advances, because TryTransition needs both ends of the step to see a looping
  // exit point being crossed.
  const float prevNorm = NormalizedAt(len);
  const double from = time_;
  const double adv = static_cast<double>(dt) * speed * s->speed;
  // Both speeds multiply: a dt of 0.1 with animator speed 2 and state speed 0.5 advances 0.1
  // seconds. A zero or negative product holds the state where it is, so time never runs backwards.
  if (adv > 0) time_ += adv;
  const bool inclusive = fresh_;
  // Cleared before the events fire, since a handler that calls Play sets it again for the new
  // state and that must last until the next step.
  fresh_ = false;
  const bool events = s->clip && !s->clip->events.empty();
  if (!FireEvents(*s, from, time_, inclusive)) return;
  if (events) {
    s = &bound_->states()[state_];
    len = s->length();
  }
  // The new state's pose at time 0 is written in the same step, so the old state's pose is not
  // shown for an extra frame.
  if (TryTransition(*s, prevNorm, len)) {
    ApplyPose();
    return;
  }
  if (s->clip) ApplyPose(*s, len);
}

// ---------------------------------------------------------------- AnimatorSystem

AnimatorSystem& AnimatorSystem::Instance() {
  // Never destroyed: animators in static scenes may outlive any static order.
  static AnimatorSystem* s = new AnimatorSystem;
  return *s;
}

AnimatorSystem::AnimatorSystem() { Engine::RegisterSystem(this); }

void AnimatorSystem::Add(Animator* a) {
  // The slot must really hold this animator, so adding it twice leaves one entry and it is stepped
  // once per frame.
  if (a->slot_ >= 0 && a->slot_ < static_cast<int>(list_.size()) && list_[a->slot_] == a) return;
  a->slot_ = static_cast<int>(list_.size());
  list_.push_back(a);
  ++live_;
}

void AnimatorSystem::Remove(Animator* a) {
  int s = a->slot_;
  if (s < 0 || s >= static_cast<int>(list_.size()) || list_[s] != a) return;
  list_[s] = nullptr;  // compacted after the loop, so iteration never skips anyone
  a->slot_ = -1;
  --live_;
  holes_ = true;
}

void AnimatorSystem::Update() {
  const size_t n = list_.size();  // animators enabled during the loop start next frame
  for (size_t i = 0; i < n; ++i) {
    // Read by index on each turn because a step may enable other animators, and the growing list
    // can move its storage.
    Animator* a = list_[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  if (!holes_) return;
  // Closes the gaps while keeping the order, and updates each slot_ so Remove still finds its
  // entry. [A, null, C] becomes [A, C] with C in slot 1. This loop covers the whole list,
  // including animators added during the steps.
  size_t w = 0;
  for (size_t i = 0; i < list_.size(); ++i)
    if (Animator* a = list_[i]) {
      a->slot_ = static_cast<int>(w);
      list_[w++] = a;
    }
  list_.resize(w);
  holes_ = false;
}

void AnimatorSystem::Reset() {
  // Slots are reset so that a later Remove does nothing and a later Add lists the animator again.
  for (Animator* a : list_)
    if (a) a->slot_ = -1;
  list_.clear();
  live_ = 0;
  holes_ = false;
}

}  // namespace engine

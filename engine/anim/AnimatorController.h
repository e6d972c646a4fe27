#pragma once
// The shared, code-built state machine behind animators: parameters with defaults,
// states that play clips, and transitions guarded by parameter conditions.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddTrigger("tOpen");
//   c->AddState("Closed", closedClip);          // the first state is the default
//   c->AddState("Open", openClip);
//   c->AddTransition("Closed", "Open").If("tOpen");
//   c->AddAnyStateTransition("Closed").If("tClose");
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1; ints are stored exactly in a float
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index; -1 is "any state"
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
  float duration = 0;  // switches are instant; kept for the scene data
  // Any-state transitions only: may it re-enter the state that is already playing?
  bool canTransitionToSelf = false;

  // Builders.
  AnimatorTransition& If(std::string param) { return Add(AnimatorConditionMode::If, std::move(param), 0); }
  AnimatorTransition& IfNot(std::string param) { return Add(AnimatorConditionMode::IfNot, std::move(param), 0); }
  AnimatorTransition& Greater(std::string p, float v) { return Add(AnimatorConditionMode::Greater, std::move(p), v); }
  AnimatorTransition& Less(std::string p, float v) { return Add(AnimatorConditionMode::Less, std::move(p), v); }
  AnimatorTransition& Equals(std::string p, float v) { return Add(AnimatorConditionMode::Equals, std::move(p), v); }
  AnimatorTransition& NotEqual(std::string p, float v) { return Add(AnimatorConditionMode::NotEqual, std::move(p), v); }
  AnimatorTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimatorTransition& Add(AnimatorConditionMode m, std::string p, float v) {
    conditions.push_back({m, std::move(p), v});
    return *this;
  }
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state
  float speed = 1;
  bool loop = false;  // taken from the clip when the state is added

  float length() const { return clip ? clip->Length() : 0; }
};

class AnimatorController {
 public:
  std::string name;

  // Parameters. Adding a name twice replaces its type and default.
  void AddParameter(std::string n, AnimatorParameterType type, float defaultValue = 0);
  void AddBool(std::string n, bool def = false) { AddParameter(std::move(n), AnimatorParameterType::Bool, def ? 1.f : 0.f); }
  void AddTrigger(std::string n) { AddParameter(std::move(n), AnimatorParameterType::Trigger, 0); }
  void AddInt(std::string n, int def = 0) { AddParameter(std::move(n), AnimatorParameterType::Int, static_cast<float>(def)); }
  void AddFloat(std::string n, float def = 0) { AddParameter(std::move(n), AnimatorParameterType::Float, def); }

  // States. The first one added is the default until SetDefaultState says otherwise.
  AnimatorState& AddState(std::string n, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1);
  bool SetDefaultState(std::string_view n);

  // Transitions are tried in the order added (any-state ones first, as a whole). An
  // unknown state name logs a warning and yields a transition that never fires.
  AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
  AnimatorTransition& AddAnyStateTransition(std::string_view to);

  int FindState(std::string_view n) const;  // -1 when unknown
  int FindParameter(std::string_view n) const;

  const std::vector<AnimatorParameter>& parameters() const { return params_; }
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return default_; }

 private:
  std::vector<AnimatorParameter> params_;
  // Deques keep references from the builders valid while more are added.
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
  int default_ = -1;
};

}  // namespace engine

/*
 * Builds a state machine out of indexed lists. Names are resolved to indices while each part is
 * added, so both states of a transition must exist before it is created. A failed lookup is logged
 * but still returns a usable object, so chained builder calls keep working.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

void AnimatorController::AddParameter(std::string n, AnimatorParameterType type, float defaultValue) {
  int i = FindParameter(n);
  // Replacing in place keeps the parameter's index and avoids a second entry with the same name.
  if (i >= 0) {
    params_[i].type = type;
    params_[i].defaultValue = defaultValue;
    return;
  }
  params_.push_back({std::move(n), type, defaultValue});
}

AnimatorState& AnimatorController::AddState(std::string n, std::shared_ptr<const AnimationClip> clip, float speed) {
  AnimatorState s;
  s.name = std::move(n);
  // Read before the next line moves the clip away; a null clip gives a non-looping state.
  s.loop = clip && clip->loop;
  s.clip = std::move(clip);
  s.speed = speed;
  states_.push_back(std::move(s));
  if (default_ < 0) default_ = 0;
  return states_.back();
}

bool AnimatorController::SetDefaultState(std::string_view n) {
  int i = FindState(n);
  if (i < 0) {
    Log::Warning("AnimatorController " + name + ": no state \"" + std::string(n) + "\" to make default");
    return false;
  }
  default_ = i;
  return true;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
  AnimatorTransition t;
  t.from = FindState(from);
  t.to = FindState(to);
  if (t.from < 0 || t.to < 0) {
    Log::Warning("AnimatorController " + name + ": transition " + std::string(from) + " -> " +
                 std::string(to) + " names an unknown state");
    // FindState's -1 can't be left in from, where it would mean "any state".
    t.from = t.to = -2;  // never matches a state
  }
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
  AnimatorTransition t;
  t.from = -1;
  t.to = FindState(to);
  if (t.to < 0) {
    Log::Warning("AnimatorController " + name + ": transition to unknown state \"" + std::string(to) + "\"");
    t.from = t.to = -2;
  }
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

// Linear search; the first match wins if a name was added twice.
int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].name == n) return static_cast<int>(i);
  return -1;
}

}  // namespace engine

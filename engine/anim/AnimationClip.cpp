/*
 * Builds and samples keyframed clips. The builders put keys and events in time order as they are
 * added, and Evaluate relies on that order for its binary search, so keys written straight into a
 * curve must already be sorted.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // First key after t; keys are few, a binary search keeps long curves cheap anyway.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const Keyframe& k) { return v < k.time; });
  // The two early returns guarantee a key on both sides of t. Keys (0, 0) and (2, 10) at t = 0.5
  // give f = 0.25 and the value 2.5.
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  if (stepped() || b.time <= a.time) return a.value;
  float f = (t - a.time) / (b.time - a.time);
  return a.value + (b.value - a.value) * f;
}

AnimationClip& AnimationClip::Curve(std::string path, AnimProperty prop, std::vector<Keyframe> keys) {
  // Stable, so keys sharing a time keep their given order and can form a jump.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  curves.push_back({std::move(path), prop, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string functionName, std::any argument) {
  AnimationEvent e{time, std::move(functionName), std::move(argument)};
  // Inserts after events of equal time, so those fire in the order they were added.
  auto it = std::upper_bound(events.begin(), events.end(), time,
                             [](float v, const AnimationEvent& x) { return v < x.time; });
  events.insert(it, std::move(e));
  return *this;
}

float AnimationClip::Length() const {
  if (length > 0) return length;
  float l = 0;
  for (auto& c : curves)
    if (!c.keys.empty()) l = std::max(l, c.keys.back().time);
  for (auto& e : events) l = std::max(l, e.time);
  return l;
}

}  // namespace engine

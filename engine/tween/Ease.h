#pragma once
// Ease curves: pure functions of normalised time, shared by both tween front ends.
// Every curve maps 0 to exactly 0 and 1 to exactly 1, so a finished tween lands on its
// end value; Punch is the exception and returns to 0 (it shakes about the start).
#include <string>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Spring,  // overshoots a little and settles
  Punch,   // a damped wobble that starts and ends at 0
};

// t is clamped to [0, 1]. Elastic, Back and Spring may leave [0, 1] in between.
float EaseEval(Ease e, float t);

// Parses a curve name without regard to case, spaces, '-' or '_', with or without the
// "ease" prefix: "easeOutBounce", "OutBounce", "in-out elastic", "linear", "spring".
// The old single word "bounce" means out-bounce. False (and `out` untouched) if unknown.
bool ParseEase(std::string_view name, Ease& out);
// "InOutBounce", "Linear" ...
std::string EaseName(Ease e);

}  // namespace engine

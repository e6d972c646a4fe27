/*
 * Turns normalised time into eased progress and converts between curves and their text names.
 * EaseEval settles the two ends first and then picks a formula in a switch, with small helpers for
 * the bounce and power families. ParseEase and EaseName both walk one constant table, so a curve
 * absent from it cannot be parsed and prints as "Linear". Nothing here holds mutable state, so
 * calls may come in any order.
 */
#include "engine/tween/Ease.h"

#include <cctype>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Four parabolas of equal steepness, each shifted to its own low point (0, 0.75, 0.9375,
// 0.984375). Since n equals d squared, neighbouring pieces meet at exactly 1: at t = 1/d the first
// gives n/d² = 1, and the second starts from 0.25 + 0.75. Changing n or d alone opens jumps at the
// joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float PowIn(float t, float p) { return std::pow(t, p); }
float PowOut(float t, float p) { return 1 - std::pow(1 - t, p); }
// The factor 2^(p-1) makes the halves meet at 0.5 for any p. With p = 2, the first half tends to 2
// * 0.25 = 0.5 and the second starts at 1 - 1/2 = 0.5.
float PowInOut(float t, float p) {
  return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

struct NamedEase {
  const char* key;  // normalised: lower case, no separators, no "ease" prefix
  const char* name;
  Ease ease;
};

// Keys must already be in the form ParseEase produces, or they never match. The last row is an
// alias: it shares its curve and display name with "outbounce", so EaseName gives the same text
// whichever row it meets first.
constexpr NamedEase kNames[] = {
    {"linear", "Linear", Ease::Linear},
    {"insine", "InSine", Ease::InSine},          {"outsine", "OutSine", Ease::OutSine},
    {"inoutsine", "InOutSine", Ease::InOutSine}, {"inquad", "InQuad", Ease::InQuad},
    {"outquad", "OutQuad", Ease::OutQuad},       {"inoutquad", "InOutQuad", Ease::InOutQuad},
    {"incubic", "InCubic", Ease::InCubic},       {"outcubic", "OutCubic", Ease::OutCubic},
    {"inoutcubic", "InOutCubic", Ease::InOutCubic},
    {"inquart", "InQuart", Ease::InQuart},       {"outquart", "OutQuart", Ease::OutQuart},
    {"inoutquart", "InOutQuart", Ease::InOutQuart},
    {"inquint", "InQuint", Ease::InQuint},       {"outquint", "OutQuint", Ease::OutQuint},
    {"inoutquint", "InOutQuint", Ease::InOutQuint},
    {"inexpo", "InExpo", Ease::InExpo},          {"outexpo", "OutExpo", Ease::OutExpo},
    {"inoutexpo", "InOutExpo", Ease::InOutExpo}, {"incirc", "InCirc", Ease::InCirc},
    {"outcirc", "OutCirc", Ease::OutCirc},       {"inoutcirc", "InOutCirc", Ease::InOutCirc},
    {"inback", "InBack", Ease::InBack},          {"outback", "OutBack", Ease::OutBack},
    {"inoutback", "InOutBack", Ease::InOutBack}, {"inelastic", "InElastic", Ease::InElastic},
    {"outelastic", "OutElastic", Ease::OutElastic},
    {"inoutelastic", "InOutElastic", Ease::InOutElastic},
    {"inbounce", "InBounce", Ease::InBounce},    {"outbounce", "OutBounce", Ease::OutBounce},
    {"inoutbounce", "InOutBounce", Ease::InOutBounce},
    {"spring", "Spring", Ease::Spring},          {"punch", "Punch", Ease::Punch},
    {"bounce", "OutBounce", Ease::OutBounce},
};

}  // namespace

float EaseEval(Ease e, float t) {
  // Punch is handled before the general clamp because it must give 0, not 1, at the end. Its sine
  // has a period of 0.3, so the first peak is near t = 0.075, at about 0.59.
  if (e == Ease::Punch) {
    if (t <= 0 || t >= 1) return 0;
    return std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / 0.3f);
  }
  // The ends are returned directly because some formulas miss them: InExpo at 0 would give 2^-10,
  // about 0.001. Returning here also keeps t inside (0, 1), so the roots and the fractional power
  // below get no negative argument.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return PowIn(t, 2);
    case Ease::OutQuad: return PowOut(t, 2);
    case Ease::InOutQuad: return PowInOut(t, 2);
    case Ease::InCubic: return PowIn(t, 3);
    case Ease::OutCubic: return PowOut(t, 3);
    case Ease::InOutCubic: return PowInOut(t, 3);
    case Ease::InQuart: return PowIn(t, 4);
    case Ease::OutQuart: return PowOut(t, 4);
    case Ease::InOutQuart: return PowInOut(t, 4);
    case Ease::InQuint: return PowIn(t, 5);
    case Ease::OutQuint: return PowOut(t, 5);
    case Ease::InOutQuint: return PowInOut(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // The subtracted square pulls the curve below zero first, to about -0.1 near t = 0.42. OutBack
    // is the same shape turned round, overshooting 1 by as much.
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((c2 + 1) * u - c2) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((c2 + 1) * u + c2) + 2) / 2;
    }
    // The phase offset of 10.75 makes the sine -1 at t = 1, so the negated product arrives at 1.
    // OutElastic's 0.75 does the same job at t = 0.
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half is a full bounce squeezed into half the time and height. At t = 0.25 it gives (1 -
    // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Spring:
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
             (1 + 1.2f * (1 - t));
    // Already answered above; the case just keeps the switch covering each enumerator.
    case Ease::Punch: break;
  }
  return t;
}

bool ParseEase(std::string_view name, Ease& out) {
  std::string key;
  // Drops whatever is not a letter or digit, so other punctuation is ignored too. The cast to
  // unsigned char matters because isalnum and tolower are undefined for negative char values.
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c))) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The prefix goes only when something follows it; a bare "ease" stays as it is and fails the
  // lookup.
  if (key.rfind("ease", 0) == 0 && key.size() > 4) key.erase(0, 4);
  for (const auto& n : kNames)
    if (key == n.key) {
      out = n.ease;
      return true;
    }
  return false;
}

// The result can be fed back to ParseEase, as each display name lowercases to a key in the table.
std::string EaseName(Ease e) {
  for (const auto& n : kNames)
    if (n.ease == e) return n.name;
  return "Linear";
}

}  // namespace engine

/*
 * Checks the easing functions at three levels: the ends of each listed curve, hand-computed
 * samples in between, and the range that overshooting or bouncing curves may reach. Evaluation
 * goes through EaseEval with a curve and a time from 0 to 1, and EaseName labels failures. A last
 * test turns text into curves with ParseEase and feeds the output of EaseName back into it. The
 * tests share no state besides the constant list of curves.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
// Curves that go from 0 to 1, which lets the tests loop over them with the same expectations.
// Punch is left out because it returns to 0 at the end.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce, Ease::Spring,
};
}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : kAll) {
    // Exact comparison on purpose: a tween that ends on its target value needs a factor of exactly
    // 1, not 0.9999999.
    EXPECT_EQ(EaseEval(e, 0), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseEval(e, 1), 1.0f) << EaseName(e);
    EXPECT_EQ(EaseEval(e, -0.5f), 0.0f) << EaseName(e);  // clamped
    EXPECT_EQ(EaseEval(e, 1.5f), 1.0f) << EaseName(e);
    // Continuous near the ends: no jump at the snap.
    EXPECT_NEAR(EaseEval(e, 0.001f), 0.0f, 0.05f) << EaseName(e);
    // The tolerance is nearly used up by the circular curves: InCirc at 0.999 is about 1 - 0.0447
    // = 0.955.
    EXPECT_NEAR(EaseEval(e, 0.999f), 1.0f, 0.05f) << EaseName(e);
  }
  EXPECT_EQ(EaseEval(Ease::Punch, 0), 0.0f);
  EXPECT_EQ(EaseEval(Ease::Punch, 1), 0.0f);
  // Punch is 0 at both ends, so this sample proves it moves at all, and early.
  EXPECT_GT(EaseEval(Ease::Punch, 0.05f), 0.5f);
}

// The values follow from the usual formulas. InOutQuint at 0.75 is 1 - 0.5^5 / 2 = 0.984375,
// OutExpo at 0.5 is 1 - 2^-5 = 0.96875, and InBounce at 0.5 is 1 minus OutBounce at 0.5.
TEST(EaseTest, KnownSamples) {
  struct Case {
    Ease e;
    float t, v;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.5f, 0.5f},     {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 0.3025f},  {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},  {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InOutQuint, 0.75f, 0.984375f},
  };
  for (auto& c : cases) EXPECT_NEAR(EaseEval(c.e, c.t), c.v, 1e-5f) << EaseName(c.e) << " at " << c.t;
}

TEST(EaseTest, OvershootingCurvesStayInTheirBounds) {
  // Each extreme starts from a value the curve has at one of its ends, so only a real overshoot
  // can move it further.
  float maxOutBack = 0, minInOutElastic = 0, maxInOutElastic = 1, maxOutElastic = 0;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    maxOutBack = std::max(maxOutBack, EaseEval(Ease::OutBack, t));
    minInOutElastic = std::min(minInOutElastic, EaseEval(Ease::InOutElastic, t));
    maxInOutElastic = std::max(maxInOutElastic, EaseEval(Ease::InOutElastic, t));
    maxOutElastic = std::max(maxOutElastic, EaseEval(Ease::OutElastic, t));
    for (Ease e : {Ease::OutBounce, Ease::InBounce, Ease::InOutBounce, Ease::InOutSine, Ease::OutExpo}) {
      // The small slack allows for float rounding; these curves must not leave 0 to 1.
      EXPECT_GE(EaseEval(e, t), -1e-6f) << EaseName(e);
      EXPECT_LE(EaseEval(e, t), 1 + 1e-6f) << EaseName(e);
    }
  }
  EXPECT_NEAR(maxOutBack, 1.1f, 0.01f);  // the classic 10 % overshoot
  EXPECT_LT(minInOutElastic, -0.05f);
  EXPECT_GT(minInOutElastic, -0.15f);
  EXPECT_GT(maxInOutElastic, 1.05f);
  EXPECT_LT(maxInOutElastic, 1.15f);
  EXPECT_GT(maxOutElastic, 1.3f);
  EXPECT_LT(maxOutElastic, 1.4f);
}

TEST(EaseTest, NamesParseInEveryWritingStyle) {
  struct Case {
    const char* name;
    Ease e;
  } cases[] = {
      {"easeOutBounce", Ease::OutBounce},   {"EASEINOUTELASTIC", Ease::InOutElastic}, {"linear", Ease::Linear},
      {"in-out bounce", Ease::InOutBounce}, {"OutSine", Ease::OutSine},              {"out_elastic", Ease::OutElastic},
      {"spring", Ease::Spring},             {"bounce", Ease::OutBounce},             {"easeInBack", Ease::InBack},
  };
  for (auto& c : cases) {
    // Punch is not among the expected results, so a parse that reports success without writing its
    // output still fails.
    Ease e = Ease::Punch;
    ASSERT_TRUE(ParseEase(c.name, e)) << c.name;
    EXPECT_EQ(e, c.e) << c.name;
  }
  for (Ease e : kAll) {
    Ease back = Ease::Punch;
    EXPECT_TRUE(ParseEase(EaseName(e), back) && back == e) << EaseName(e);
  }
  // A failed parse must leave the output as it was, so callers can preset a default.
  Ease untouched = Ease::InQuad;
  EXPECT_FALSE(ParseEase("wobbly", untouched));
  EXPECT_FALSE(ParseEase("ease", untouched));
  EXPECT_FALSE(ParseEase("", untouched));
  EXPECT_EQ(untouched, Ease::InQuad);
}

/*
 * Checks the easing functions against a table of known values, against the mirror rule between In
 * and Out, and through their names. The table drives both the value test and the name test, so a
 * new easing needs a row there to be covered by either.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine::test {
namespace {

// Expected results at t = 0.5 and t = 0.25. The InOut easings all give 0.5 at half time, so for
// them only the quarter value tells one family from another.
struct EaseCase {
  Ease ease;
  float atHalf;
  float atQuarter;
};

// Values of the standard easing formulas, worked out by hand and with a calculator.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f, 0.25f},          {Ease::InSine, 0.292893f, 0.076120f},
    {Ease::OutSine, 0.707107f, 0.382683f}, {Ease::InOutSine, 0.5f, 0.146447f},
    {Ease::InQuad, 0.25f, 0.0625f},        {Ease::OutQuad, 0.75f, 0.4375f},
    {Ease::InOutQuad, 0.5f, 0.125f},       {Ease::InCubic, 0.125f, 0.015625f},
    {Ease::OutCubic, 0.875f, 0.578125f},   {Ease::InOutCubic, 0.5f, 0.0625f},
    {Ease::InQuart, 0.0625f, 0.003906f},   {Ease::OutQuart, 0.9375f, 0.683594f},
    {Ease::InOutQuart, 0.5f, 0.03125f},    {Ease::InQuint, 0.03125f, 0.000977f},
    {Ease::OutQuint, 0.96875f, 0.762695f}, {Ease::InOutQuint, 0.5f, 0.015625f},
    {Ease::InExpo, 0.03125f, 0.005524f},   {Ease::OutExpo, 0.96875f, 0.823223f},
    {Ease::InOutExpo, 0.5f, 0.015625f},    {Ease::InCirc, 0.133975f, 0.031754f},
    {Ease::OutCirc, 0.866025f, 0.661438f}, {Ease::InOutCirc, 0.5f, 0.066987f},
    {Ease::InBack, -0.087698f, -0.064137f}, {Ease::OutBack, 1.087697f, 0.817410f},
    {Ease::InOutBack, 0.5f, -0.099682f},   {Ease::InElastic, -0.015625f, -0.005524f},
    {Ease::OutElastic, 1.015625f, 0.911612f}, {Ease::InOutElastic, 0.5f, 0.011969f},
    {Ease::InBounce, 0.234375f, 0.027344f}, {Ease::OutBounce, 0.765625f, 0.472656f},
    {Ease::InOutBounce, 0.5f, 0.117188f},
};

class Eases : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Eases, HitTheStandardValues) {
  const EaseCase& c = GetParam();
  // The ends must be exact. The plain InExpo formula 2^(10t - 10) gives about 0.00098 at 0, so
  // such an easing needs its ends handled separately.
  EXPECT_EQ(Evaluate(c.ease, 0), 0);
  EXPECT_EQ(Evaluate(c.ease, 1), 1);
  // The table is rounded to six decimals, as with InQuart at a quarter, 0.00390625 written as
  // 0.003906, hence the tolerance.
  EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5);
  EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Standard, Eases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(EaseName(info.param.ease)); });

TEST(Ease, OutIsInPlayedBackwards) {
  // Every family: Out(t) = 1 - In(1 - t).
  for (Ease in : {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InQuart, Ease::InQuint, Ease::InExpo, Ease::InCirc,
                  Ease::InBack, Ease::InElastic, Ease::InBounce}) {
    // Relies on each Out value directly following its In value in the enum; putting another one
    // between them would compare the wrong pair.
    const Ease out = static_cast<Ease>(static_cast<int>(in) + 1);
    // For InQuad at t = 0.3 the right side is 1 - 0.7 * 0.7 = 0.51.
    for (float t : {0.1f, 0.3f, 0.7f, 0.9f})
      EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-5) << EaseName(in) << " at " << t;
  }
}

TEST(Ease, NamesRoundTrip) {
  for (const EaseCase& c : kCases) EXPECT_EQ(EaseFromName(EaseName(c.ease)), c.ease);
  EXPECT_FALSE(EaseFromName("OutWobble").has_value());
}

}  // namespace
}  // namespace engine::test

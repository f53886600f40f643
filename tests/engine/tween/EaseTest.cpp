// Every ease against values of the textbook formulas (computed independently, in double
// precision), the end points, the Flash family and the custom-curve ease.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Tweening.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  std::array<float, 3> at;  // values at t = 0.25, 0.5, 0.75
  float overshoot = EaseManager::kDefaultOvershoot;
};

// Back uses overshoot 1.70158; the elastic eases use the library default amplitude 1.70158 and
// period 0.3 (0.45 for InOut) unless a row gives an amplitude of 1 (the classic form).
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0.25f, 0.5f, 0.75f}},
    {Ease::InSine, "InSine", {0.07612047f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, "OutSine", {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, "InOutSine", {0.1464466f, 0.5f, 0.8535534f}},
    {Ease::InQuad, "InQuad", {0.0625f, 0.25f, 0.5625f}},
    {Ease::OutQuad, "OutQuad", {0.4375f, 0.75f, 0.9375f}},
    {Ease::InOutQuad, "InOutQuad", {0.125f, 0.5f, 0.875f}},
    {Ease::InCubic, "InCubic", {0.015625f, 0.125f, 0.421875f}},
    {Ease::OutCubic, "OutCubic", {0.578125f, 0.875f, 0.984375f}},
    {Ease::InOutCubic, "InOutCubic", {0.0625f, 0.5f, 0.9375f}},
    {Ease::InQuart, "InQuart", {0.00390625f, 0.0625f, 0.3164062f}},
    {Ease::OutQuart, "OutQuart", {0.6835938f, 0.9375f, 0.9960938f}},
    {Ease::InOutQuart, "InOutQuart", {0.03125f, 0.5f, 0.96875f}},
    {Ease::InQuint, "InQuint", {0.0009765625f, 0.03125f, 0.2373047f}},
    {Ease::OutQuint, "OutQuint", {0.7626953f, 0.96875f, 0.9990234f}},
    {Ease::InOutQuint, "InOutQuint", {0.015625f, 0.5f, 0.984375f}},
    {Ease::InExpo, "InExpo", {0.005524272f, 0.03125f, 0.1767767f}},
    {Ease::OutExpo, "OutExpo", {0.8232233f, 0.96875f, 0.9944757f}},
    {Ease::InOutExpo, "InOutExpo", {0.015625f, 0.5f, 0.984375f}},
    {Ease::InCirc, "InCirc", {0.03175416f, 0.1339746f, 0.3385622f}},
    {Ease::OutCirc, "OutCirc", {0.6614378f, 0.8660254f, 0.9682458f}},
    {Ease::InOutCirc, "InOutCirc", {0.0669873f, 0.5f, 0.9330127f}},
    {Ease::InBack, "InBack", {-0.06413656f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, "OutBack", {0.8174097f, 1.0876975f, 1.064137f}},
    {Ease::InOutBack, "InOutBack", {-0.09968184f, 0.5f, 1.099682f}},
    {Ease::InBounce, "InBounce", {0.02734375f, 0.234375f, 0.5273438f}},
    {Ease::OutBounce, "OutBounce", {0.4726562f, 0.765625f, 0.9726562f}},
    {Ease::InOutBounce, "InOutBounce", {0.1171875f, 0.5f, 0.8828125f}},
    {Ease::InElastic, "InElastic", {-0.005524272f, -0.05288374f, -0.1223789f}},
    {Ease::OutElastic, "OutElastic", {0.7008444f, 0.9783663f, 1.005524f}},
    {Ease::InOutElastic, "InOutElastic", {0.02579667f, 0.5f, 1.001858f}},
    {Ease::OutElastic, "OutElastic amplitude 1", {0.9116117f, 1.015625f, 1.005524f}, 1.0f},
    {Ease::InElastic, "InElastic amplitude 1", {-0.005524272f, -0.015625f, 0.08838835f}, 1.0f},
};

TEST(Ease, MatchesTheStandardFormulas) {
  const float ts[] = {0.25f, 0.5f, 0.75f};
  for (const EaseCase& c : kCases) {
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(EaseManager::Evaluate01(c.ease, ts[i], c.overshoot), c.at[static_cast<size_t>(i)], 2e-6f)
          << c.name << " at " << ts[i];
    EXPECT_NEAR(EaseManager::Evaluate01(c.ease, 0.0f, c.overshoot), 0.0f, 1e-6f) << c.name << " at 0";
    EXPECT_NEAR(EaseManager::Evaluate01(c.ease, 1.0f, c.overshoot), 1.0f, 1e-6f) << c.name << " at 1";
  }
}

TEST(Ease, TakesTimeAndDurationInSeconds) {
  // The same shape over 4 s: OutQuad at 2 of 4 s is OutQuad at 0.5.
  EXPECT_FLOAT_EQ(EaseManager::Evaluate(Ease::OutQuad, 2.0f, 4.0f), 0.75f);
  EXPECT_FLOAT_EQ(EaseManager::Evaluate(Ease::InOutCubic, 1.0f, 4.0f), 0.0625f);
  // An elastic period is in seconds: the default (0) is 0.3 of the duration, so over 2 s it is 0.6 s
  // and an explicit 0.6 s gives the same shape; 0.3 s on a 2 s tween wobbles faster.
  float half = EaseManager::Evaluate01(Ease::OutElastic, 0.5f);
  EXPECT_NEAR(EaseManager::Evaluate(Ease::OutElastic, 1.0f, 2.0f), half, 1e-6f);
  EXPECT_NEAR(EaseManager::Evaluate(Ease::OutElastic, 1.0f, 2.0f, 1.70158f, 0.6f), half, 1e-6f);
  EXPECT_GT(std::fabs(EaseManager::Evaluate(Ease::OutElastic, 1.0f, 2.0f, 1.70158f, 0.3f) - half), 1e-3f);
  // Unset reads as the default ease, and no duration means "at the end".
  EXPECT_FLOAT_EQ(EaseManager::Evaluate01(Ease::Unset, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EaseManager::Evaluate(Ease::InQuad, 0.0f, 0.0f), 1.0f);
}

TEST(Ease, FlashAlternatesBetweenStartAndEndCountTimes) {
  struct FlashCase {
    Ease ease;
    float count;
    float t;
    float expected;
  };
  const FlashCase cases[] = {
      // 5 flashes of 0.2 each: up in the 1st, down in the 2nd, ... up in the 5th.
      {Ease::Flash, 5, 0.1f, 0.5f},      {Ease::Flash, 5, 0.2f, 1.0f},   {Ease::Flash, 5, 0.25f, 0.75f},
      {Ease::Flash, 5, 0.4f, 0.0f},      {Ease::Flash, 5, 1.0f, 1.0f},   // odd count ends at the end value
      {Ease::Flash, 4, 1.0f, 0.0f},                                      // even count ends at the start
      {Ease::InFlash, 5, 0.25f, 0.5625f}, {Ease::OutFlash, 5, 0.25f, 0.9375f},
      {Ease::InOutFlash, 5, 0.25f, 0.875f}, {Ease::InFlash, 5, 0.1f, 0.25f},
  };
  for (const FlashCase& c : cases)
    EXPECT_NEAR(EaseManager::Evaluate01(c.ease, c.t, c.count, 0.0f), c.expected, 1e-5f)
        << EaseManager::Name(c.ease) << " x" << c.count << " at " << c.t;
}

TEST(Ease, FlashPeriodDampsLaterFlashes) {
  // 4 flashes peak at 0.25 and 0.75; with a positive period the later peak is lower.
  float first = EaseManager::Evaluate01(Ease::Flash, 0.25f, 4.0f, 1.0f);
  float second = EaseManager::Evaluate01(Ease::Flash, 0.75f, 4.0f, 1.0f);
  EXPECT_LT(second, first);
  EXPECT_FLOAT_EQ(EaseManager::Evaluate01(Ease::Flash, 0.75f, 4.0f, 0.0f), 1.0f);
}

TEST(Ease, EasedValueReadsCurvesOverTheirKeyedSpan) {
  EXPECT_FLOAT_EQ(VirtualTween::EasedValue(10.0f, 20.0f, 0.5f, Ease::OutQuad), 17.5f);
  // A curve keyed over 0..2 is stretched over the 0..1 fraction.
  AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
  EXPECT_FLOAT_EQ(VirtualTween::EasedValue(0.0f, 10.0f, 0.25f, curve), 2.5f);
}

}  // namespace

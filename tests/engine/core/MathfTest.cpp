/*
 * Pins down the scalar helpers of Mathf with tables of inputs and expected results, and with frame
 * loops for the damping functions. The tests share no state; the table tests stream the input into
 * the failure message so that the failing row can be found. In the damping loops the caller's
 * velocity variable carries the motion from one step to the next, so it is declared outside the
 * loop and must not be reset between frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

TEST(Mathf, RoundSendsHalvesToEven) {
  struct Case {
    float in;
    float out;
  };
  // A tie goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The 2.49 and 2.51 rows show
  // that only exact halves are treated this way. For -0.5 a result of -0 would also pass, as it
  // compares equal to 0.
  const Case cases[] = {{0.5f, 0.0f},  {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},   {-0.5f, 0.0f},
                        {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.49f, 2.0f}, {2.51f, 3.0f}, {-2.51f, -3.0f},
                        {1e9f, 1e9f}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
  }
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  // There is no dead zone around zero: even -1e-30 counts as negative.
  EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(Mathf, RepeatAndPingPongWrapIntoRange) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // Repeat leaves out the length itself, so 4 over 2 gives 0, and it lifts negatives into range,
  // so -10 over 360 gives 350. PingPong runs up and back with a period of twice the length: 3 over
  // 2.5 has gone 0.5 past the top and reads 2.
  const Case cases[] = {
      {370.0f, 360.0f, 10.0f, 350.0f}, {-10.0f, 360.0f, 350.0f, 10.0f}, {3.0f, 2.5f, 0.5f, 2.0f},
      {3.0f, 2.0f, 1.0f, 1.0f},        {5.0f, 2.0f, 1.0f, 1.0f},         {-1.0f, 2.0f, 1.0f, 1.0f},
      {0.0f, 2.0f, 0.0f, 0.0f},        {4.0f, 2.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-4f) << c.t << " " << c.length;
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-4f) << c.t << " " << c.length;
  }
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
  struct Delta {
    float current, target, delta;
  };
  // The result lies above -180 and up to 180, so a half turn is reported as +180 whichever sign
  // the target has. From 10 to 350 the short way is -20, not +340.
  const Delta deltas[] = {{10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},   {0.0f, 180.0f, 180.0f},
                          {0.0f, -180.0f, 180.0f}, {0.0f, 540.0f, 180.0f},   {1080.0f, 90.0f, 90.0f},
                          {-170.0f, 170.0f, -20.0f}};
  for (const auto& d : deltas) EXPECT_NEAR(Mathf::DeltaAngle(d.current, d.target), d.delta, 1e-4f) << d.current;

  struct Lerp {
    float a, b, t, out;
  };
  // The result is start plus t times the short delta and is not wrapped into 0 to 360: 350 to 10
  // has delta 20, so halfway is 360, and 0 to 270 has delta -90, so halfway is -45.
  const Lerp lerps[] = {{350.0f, 10.0f, 0.5f, 360.0f},
                        {10.0f, 350.0f, 0.5f, 0.0f},
                        {0.0f, 270.0f, 0.5f, -45.0f},
                        {0.0f, 90.0f, 2.0f, 90.0f},  // t clamped
                        {0.0f, 90.0f, -1.0f, 0.0f}};
  for (const auto& l : lerps) EXPECT_NEAR(Mathf::LerpAngle(l.a, l.b, l.t), l.out, 1e-4f) << l.a << "->" << l.b;

  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
  // The step of 30 exceeds the 20 degrees left, so the target comes back as it was given, 10 and
  // not 370.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  // Only 1 unit is left, so a step of 3 must land on the target rather than at 12.
  EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -1.0f), -1.0f);  // negative delta moves away
}

TEST(Mathf, InterpolationClampsAndInverts) {
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  // Equal ends would divide by zero; the result is defined as 0.
  EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
  // The smoothed fraction is t * t * (3 - 2t): for t = 0.25 that is 0.0625 * 2.5 = 0.15625, and
  // over a span of 10 it gives 1.5625.
  EXPECT_NEAR(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f, 1e-5f);
  EXPECT_NEAR(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f, 1e-5f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  const float dt = 1.0f / 60.0f;
  // Both directions are run, because a clamp against overshoot has to work from either side.
  // Comparing magnitudes lets the same two asserts serve both signs, as the motion starts at 0.
  for (float target : {10.0f, -10.0f}) {
    float current = 0.0f;
    float velocity = 0.0f;
    float previous = current;
    for (int frame = 0; frame < 120; ++frame) {  // 2 s, several smoothTimes
      current = Mathf::SmoothDamp(current, target, velocity, 0.3f, Mathf::Infinity, dt);
      ASSERT_LE(std::fabs(current), std::fabs(target)) << "overshoot at frame " << frame;
      ASSERT_GE(std::fabs(current), std::fabs(previous)) << "moved back at frame " << frame;
      previous = current;
    }
    EXPECT_NEAR(current, target, 0.01f);
  }
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
  const float dt = 1.0f / 60.0f;
  float current = 0.0f;
  float velocity = 0.0f;
  // 600 frames of 1/60 s make ten seconds. At the cap of 5 units/s that covers at most 50 of the
  // 100 units, and passing 40 shows that the motion keeps close to the cap instead of stalling.
  for (int frame = 0; frame < 600; ++frame) {
    float before = current;
    current = Mathf::SmoothDamp(current, 100.0f, velocity, 0.3f, 5.0f, dt);
    ASSERT_LE((current - before) / dt, 5.0f + 1e-3f) << frame;
  }
  // Ten seconds at no more than 5 units/s.
  EXPECT_GT(current, 40.0f);
  EXPECT_LT(current, 50.0f);
}

TEST(Mathf, SmoothDampAngleCrossesZeroTheShortWay) {
  float angle = 350.0f;
  float velocity = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    float next = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_GE(next, angle) << frame;  // rising through 360, never back down through 180
    angle = next;
  }
  // The angle is left unwrapped, so the target of 10 is reached as 370, which is 350 plus the
  // short delta of 20.
  EXPECT_NEAR(angle, 370.0f, 0.01f);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // The tolerance grows with the values: a gap of 0.5 passes at a million, while a gap of 0.00001
  // fails at 1. Around zero a tiny absolute floor remains, which lets 1e-45 through but not 1e-30.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, PowersOfTwo) {
  struct Case {
    int value, next, closest;
  };
  // An exact power maps to itself in both functions. 6 is equally far from 4 and 8 and goes up to
  // 8, while 5 goes down to 4.
  const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 4, 4}, {5, 8, 4}, {6, 8, 8}, {7, 8, 8}, {1024, 1024, 1024}, {1025, 2048, 1024}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
  }
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
}

TEST(Mathf, MinMaxOfEmptyListIsZero) {
  // The list type is spelled out because a bare {} has no element type to deduce.
  EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3, -1, 7, 2}), 7);
}

TEST(Mathf, GammaAndLinearSpaceAreInverse) {
  EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
  EXPECT_NEAR(Mathf::LinearToGammaSpace(0.214041f), 0.5f, 1e-5f);
  // 0.04045 is where the sRGB curve passes from its straight part to its power part, so the values
  // check the round trip on both sides of the join and at both ends.
  for (float v : {0.0f, 0.01f, 0.04045f, 0.2f, 0.7f, 1.0f})
    EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f) << v;
}

TEST(Mathf, PerlinNoiseIsSmoothDeterministicAndInRange) {
  // The bounds start at the wrong ends of the range so that the samples pull them apart.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 50; ++j) {
      // Fractional steps put most samples between whole coordinates, and the offset of -7 brings
      // in negative x as well.
      float x = i * 0.173f - 7.0f;
      float y = j * 0.291f + 3.0f;
      float n = Mathf::PerlinNoise(x, y);
      lo = Mathf::Min(lo, n);
      hi = Mathf::Max(hi, n);
      // A step of 0.001 may change the value by less than 0.01, which rules out jumps at cell
      // borders.
      ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f) << x << "," << y;
      ASSERT_EQ(Mathf::PerlinNoise(x, y), n);
    }
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi - lo, 0.5f);  // it varies
}

}  // namespace
}  // namespace engine

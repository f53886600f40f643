/*
 * Checks the two-, three- and four-component float vectors on inputs whose answers can be worked
 * out by hand, such as right angles between axes and 3-4-5 triangles. Results that pass through
 * rounding are compared with a tolerance, and a tolerance of 0 marks those expected to be exact.
 * Smooth damping is tested as a loop, because its velocity is state that the caller must carry
 * from one frame to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

using testing_math::Near;

TEST(Vector, EqualityIsApproximate) {
  // A difference of about 1e-6 counts as equal and one of 1e-4 does not, so == cannot be used to
  // detect tiny changes.
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.000001f, 2, 3));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1.0001f, 2, 3));
  EXPECT_TRUE(Vector2(1, 2) != Vector2(1, 2.0001f));
  EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000001f));
}

TEST(Vector, NormalisingATinyVectorGivesZero) {
  // Single components are compared because == on whole vectors would let a small remainder pass as
  // zero. For Vector3 the cut-off lies between lengths 1e-6 and 2e-5.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized().x, 0.0f);
  EXPECT_EQ(Vector3(2e-5f, 0, 0).normalized().x, 1.0f);
  EXPECT_EQ(Vector2(0, 5e-6f).normalized().y, 0.0f);
  Vector3 v(0, 3, 4);
  v.Normalize();
  EXPECT_TRUE(Near(v, {0, 0.6f, 0.8f}, 1e-6f));
}

TEST(Vector, CrossFollowsTheLeftHandedAxes) {
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward(), 0));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right(), 0));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up(), 0));
}

TEST(Vector, AnglesAreUnsignedUnlessAskedForASign) {
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3(1, 0, 1)), 45.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-4f);
  // A zero vector has no direction; the answer is 0 rather than NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::forward()), 0.0f);

  struct Case {
    Vector3 from, to, axis;
    float angle;
  };
  // The sign is that of the axis against Cross(from, to). Forward cross right is up, so the turn
  // is positive about up and negative about down.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
      {Vector3::forward(), Vector3::left(), Vector3::up(), -90.0f},
      {Vector3::forward(), Vector3::right(), Vector3::down(), -90.0f},
      {Vector3::forward(), Vector3(1, 0, 1), Vector3(0, 2, 0), 45.0f},  // axis length does not matter
      {Vector3::up(), Vector3::forward(), Vector3::right(), 90.0f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.angle, 1e-4f) << c.from << "->" << c.to;

  // In two dimensions counter-clockwise is positive.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
}

TEST(Vector, ProjectionsAndReflection) {
  // The dot product and the squared length are both 4, so the target is scaled by 1. A zero target
  // would mean dividing by 0; it gives zero here, and a zero plane normal leaves the vector as it
  // was.
  EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, {0, 2, 0}), {0, 2, 0}));
  EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, Vector3::zero()), Vector3::zero(), 0));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero()), {1, 2, 3}, 0));
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
  EXPECT_TRUE(Near(Vector2::Reflect({1, -1}, Vector2::up()), {1, 1}));
}

TEST(Vector, MoveTowardsAndClampMagnitudeNeverOvershoot) {
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
  // The distance is 5 and the step 20, so the result must be the target itself, with no rounding
  // left over.
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 20), {0, 3, 4}, 0));
  EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, 10}, 4), {0, 4}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 3, 4}, 10), {0, 3, 4}, 0));
}

TEST(Vector, SlerpTurnsDirectionAndLerpsLength) {
  // Length and direction are blended separately: halfway from 2 to 4 is 3, and halfway through 90
  // degrees is 45. A straight lerp would give a length of about 2.24.
  Vector3 mid = Vector3::Slerp(Vector3::right() * 2.0f, Vector3::forward() * 4.0f, 0.5f);
  EXPECT_NEAR(mid.magnitude(), 3.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(mid, Vector3::right()), 45.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(mid, Vector3::forward()), 45.0f, 1e-3f);

  Vector3 quarter = Vector3::Slerp(Vector3::right(), Vector3::forward(), 0.25f);
  EXPECT_TRUE(Near(quarter, {std::cos(22.5f * Mathf::Deg2Rad), 0, std::sin(22.5f * Mathf::Deg2Rad)}));

  // Opposite vectors still go round a great circle.
  Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
  // Many great circles join opposite vectors, so only the length and the right angle are checked,
  // not which way the turn went.
  EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(half, Vector3::right()), 0.0f, 1e-5f);

  // The blend factor is clamped to 1.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right(), Vector3::forward(), 3.0f), Vector3::forward()));
}

TEST(Vector, RotateTowardsLimitsAngleAndLength) {
  float c = std::cos(Mathf::PI / 4);
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::right(), Vector3::forward(), Mathf::PI / 4, 0), {c, 0, c}));
  // Angle and length have separate limits. Half a turn is more than the 90 degrees needed, so the
  // direction arrives, but the length may grow only from 1 to 2 of the wanted 3.
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::right(), Vector3::forward() * 3.0f, Mathf::PI, 1.0f), {0, 0, 2}));
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::right(), Vector3::forward() * 3.0f, Mathf::PI, 5.0f), {0, 0, 3}));
}

TEST(Vector, SmoothDampConvergesWithoutOvershoot) {
  const Vector3 target(3, -4, 12);  // 13 away
  Vector3 current = Vector3::zero();
  Vector3 velocity = Vector3::zero();
  float previousDistance = Vector3::Distance(current, target);
  for (int frame = 0; frame < 120; ++frame) {
    current = Vector3::SmoothDamp(current, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    float distance = Vector3::Distance(current, target);
    ASSERT_LE(distance, previousDistance) << frame;
    // The motion starts at the origin, so this dot product is negative on the near side of the
    // target and turns positive beyond it.
    ASSERT_LT(Vector3::Dot(target, current - target), 1e-4f) << "passed the target at frame " << frame;
    previousDistance = distance;
  }
  EXPECT_LT(previousDistance, 0.02f);

  // The speed limit applies to the length of the motion, not per axis.
  current = Vector3::zero();
  velocity = Vector3::zero();
  for (int frame = 0; frame < 60; ++frame) {
    Vector3 before = current;
    current = Vector3::SmoothDamp(current, {100, 100, 0}, velocity, 0.3f, 2.0f, 1.0f / 60.0f);
    // Distance per frame times 60 is the speed. A limit of 2 on each axis would allow about 2.83
    // along this diagonal.
    ASSERT_LE(Vector3::Distance(before, current) * 60.0f, 2.0f + 1e-3f) << frame;
  }

  Vector2 c2 = Vector2::zero();
  Vector2 v2 = Vector2::zero();
  for (int frame = 0; frame < 120; ++frame) c2 = Vector2::SmoothDamp(c2, {5, 5}, v2, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
  EXPECT_TRUE(Near(c2, {5, 5}, 0.01f));
}

TEST(Vector, OrthoNormalizeGivesAnOrthonormalBasis) {
  Vector3 n(0, 2, 0), t(1, 1, 0), b(0.3f, 0.2f, 5);
  // The vectors are changed in place and in order: n only gets unit length, t loses its part along
  // n, and b its parts along both. So (1, 1, 0) becomes (1, 0, 0).
  Vector3::OrthoNormalize(n, t, b);
  EXPECT_TRUE(Near(n, Vector3::up()));
  EXPECT_TRUE(Near(t, Vector3::right()));
  EXPECT_TRUE(Near(b, Vector3::forward()));

  Vector3 n2 = Vector3::forward(), t2 = Vector3::forward() * 3.0f;  // tangent parallel to normal
  Vector3::OrthoNormalize(n2, t2);
  // Nothing is left of the tangent once its part along the normal is removed, so some
  // perpendicular must stand in; which one is not fixed here.
  EXPECT_NEAR(t2.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(n2, t2), 0.0f, 1e-5f);
}

TEST(Vector, ConversionsBetweenDimensions) {
  EXPECT_TRUE(Near(Vector3(Vector2(1, 2)), {1, 2, 0}, 0));
  EXPECT_TRUE(Near(Vector2(Vector3(1, 2, 3)), {1, 2}, 0));
  Vector4 h(Vector3(1, 2, 3), 1.0f);
  EXPECT_EQ(h.w, 1.0f);
  EXPECT_TRUE(Near(Vector3(h), {1, 2, 3}, 0));
  EXPECT_TRUE(Near(Vector2(2, 3) * Vector2(4, 5), {8, 15}, 0));  // component-wise for Vector2
}

}  // namespace
}  // namespace engine

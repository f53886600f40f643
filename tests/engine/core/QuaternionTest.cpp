/*
 * Fixes the conventions of Quaternion: the Euler order and the form angles read back in, the
 * operand order of products, the sign rules of equality, and the interpolating and aiming
 * functions. Most checks go through SameRotation, which accepts q and -q alike, or turn a vector
 * and compare where it lands. The operator == is stricter about sign, so it appears only where the
 * sign is known or is itself under test. Euler angles are in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

using testing_math::Near;
using testing_math::SameRotation;

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 set, read;
  };
  // Each row pairs the angles set with the ones read back. For x = 100 the equivalent is 180 - 100
  // = 80 with 180 added to y and z, so (100, 10, 20) reads (80, 190, 200). At the lock (90, 30,
  // 20) reads y = 30 - 20 = 10, and (270, 0, 45) reads y = 0 + 45 = 45.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 400, 0}, {0, 40, 0}},
      {{10, 20, 370}, {10, 20, 10}},
      {{45, 350, -10}, {45, 350, 350}},
      {{-720, 725, -715}, {0, 5, 5}},
      // x beyond +-90 comes back as the equivalent with y and z turned half round.
      {{120, 0, 0}, {60, 180, 180}},
      {{180, 0, 0}, {0, 180, 180}},
      {{100, 10, 20}, {80, 190, 200}},
      // Gimbal lock: z reads 0 and y carries the combined turn (y - z at +90, y + z at -90).
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
      {{270, 0, 45}, {270, 45, 0}},
      // Close to the lock is not the lock.
      {{89.9f, 30, 20}, {89.9f, 30, 20}},
  };
  for (const auto& c : cases) {
    Vector3 read = Quaternion::Euler(c.set).eulerAngles();
    // Compares the angles themselves, since many triples give the same rotation and the exact one
    // returned is part of the contract.
    EXPECT_TRUE(Near(read, c.read, 2e-3f)) << "Euler" << c.set;
  }
}

TEST(Quaternion, EulerAnglesRebuildTheSameRotation) {
  // Includes angles a hair from the gimbal lock, where the split between y and z is ill-defined
  // but the rotation must still be right.
  const Vector3 inputs[] = {{12, 34, 56},   {-80, 170, -170}, {89.99f, 30, 20}, {-89.999f, 45, 60},
                            {90.01f, 5, 7}, {359, 359, 359},  {0, 180, 0},      {200, -300, 400}};
  for (const auto& e : inputs) {
    Quaternion q = Quaternion::Euler(e);
    Vector3 read = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      // The lower bound leaves room for rounding just under 0, while 360 itself must read as 0.
      EXPECT_GT(read[i], -0.01f) << e;
      EXPECT_LT(read[i], 360.0f) << e;
    }
    // Compares rotations, not angles: near the lock the angles may differ widely from those set
    // and still be right.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q)) << e;
  }
}

TEST(Quaternion, EulerComposesZThenXThenY) {
  Vector3 e(25, 40, 65);
  // Read from right to left, this applies z, then x, then y. The three angles differ and none is
  // zero, so another order would give another rotation.
  Quaternion composed = Quaternion::Euler(0, e.y, 0) * Quaternion::Euler(e.x, 0, 0) * Quaternion::Euler(0, 0, e.z);
  EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed, 1e-3f));

  // Left-handed turns: +y turns forward to the right, +x pitches forward down, +z turns right up.
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
}

TEST(Quaternion, RightOperandActsFirst) {
  Quaternion yaw = Quaternion::Euler(0, 90, 0);
  Quaternion pitch = Quaternion::Euler(90, 0, 0);
  // pitch first: forward -> down, then yaw leaves down alone.
  EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward(), Vector3::down()));
  // yaw first: forward -> right, then pitch leaves right alone.
  EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward(), Vector3::right()));

  Quaternion a = Quaternion::Euler(10, 70, -30);
  Quaternion b = Quaternion::Euler(-45, 5, 100);
  Vector3 v(0.3f, -2, 5);
  // Turning by the product equals turning by b and then by a, here for angles with no symmetry
  // that could hide a swapped order.
  EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
}

TEST(Quaternion, InverseUndoesTheRotation) {
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(-170, 80, 45), Vector3(90, 0, 0)}) {
    Quaternion q = Quaternion::Euler(e);
    // A rotation times its inverse has w = +1, not -1, so the sign-sensitive == is fit for use
    // here.
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity()) << e;
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity()) << e;
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}));
  }
}

TEST(Quaternion, EqualityIsByDotProduct) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  // The dot product is the cosine of half the angle between the two. For 0.01 degrees it is 1 to
  // float precision, while for 1 degree it is about 0.99996, which already counts as different.
  EXPECT_TRUE(q == Quaternion::Euler(10.01f, 20, 30));
  EXPECT_FALSE(q == Quaternion::Euler(11, 20, 30));
  // -q is the same rotation but not ==, as in the original.
  EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
  EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
}

TEST(Quaternion, AngleAxisMatchesEuler) {
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30, Vector3::up()), Quaternion::Euler(0, 30, 0), 1e-3f));
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30, Vector3::right()), Quaternion::Euler(30, 0, 0), 1e-3f));
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30, Vector3::forward()), Quaternion::Euler(0, 0, 30), 1e-3f));
  // The axis has length 5 and is expected to act like the unit axis; without normalising, the
  // angle would come out wrong.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(-50, {0, 5, 0}), Quaternion::Euler(0, -50, 0), 1e-3f));
  // A zero axis gives no direction to turn about, so the result is no rotation instead of NaN.
  EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero()) == Quaternion::identity());

  float angle = 0;
  Vector3 axis;
  Quaternion::AngleAxis(123, Vector3(1, 2, -2)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 123.0f, 1e-3f);
  // The axis comes back at unit length: (1, 2, -2) has length 3.
  EXPECT_TRUE(Near(axis, Vector3(1, 2, -2) / 3.0f));
  // The variables still hold the last result, so both must be overwritten. The identity has no
  // axis of its own, and right is reported so that callers get a unit vector.
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(Near(axis, Vector3::right(), 0));
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward()) == Quaternion::identity());
  // A zero direction cannot be looked along and yields the identity.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1, 0, 1}), Quaternion::Euler(0, 45, 0)));

  // Looking straight up with the default up: a pure pitch up, no roll or yaw.
  Quaternion up = Quaternion::LookRotation(Vector3::up());
  EXPECT_TRUE(Near(up * Vector3::forward(), Vector3::up()));
  // Looking up is a pitch of -90, which reads back as 270. The direction is parallel to the up
  // hint here, so their cross product gives no right axis.
  EXPECT_TRUE(Near(up.eulerAngles(), {270, 0, 0}, 1e-3f));

  // The up hint rolls the rotation.
  Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
  EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3::right()));

  // Forward is exact, up is only as close as it can be.
  Vector3 dir(1, 2, 3);
  Quaternion q = Quaternion::LookRotation(dir, Vector3::up());
  EXPECT_TRUE(Near(q * Vector3::forward(), dir.normalized()));
  // Right stays level, so there is no roll, and the next check rules out the upside-down solution.
  EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);
  EXPECT_GT((q * Vector3::up()).y, 0.0f);
}

TEST(Quaternion, FromToRotationTurnsFromIntoTo) {
  struct Case {
    Vector3 from, to;
  };
  // Lengths do not matter, as up to four times up shows. Opposite vectors are the hard rows: their
  // cross product is zero and any perpendicular axis gives a valid half turn, so the checks below
  // look at where the vector lands and how large the turn is, not at the axis.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right()}, {{1, 2, 3}, {-3, 0.5f, 2}}, {Vector3::up(), Vector3::up() * 4.0f},
      {Vector3::up(), Vector3::down()},       {Vector3::forward(), Vector3::back()}, {{1, 1, 0}, {-1, -1, 0}},
      {{1, 0, 0}, {1, 1e-4f, 0}},
  };
  for (const auto& c : cases) {
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << "->" << c.to;
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
  }
}

TEST(Quaternion, SlerpAndLerpFollowTheShorterArc) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  // The same rotation as b, but its dot product with a is negative. Interpolating without flipping
  // the sign would go the long way round.
  Quaternion minusB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  // Twice the 90 degree turn is 180; the clamped version above stops at b.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));

  Quaternion l = Quaternion::Lerp(a, minusB, 0.5f);
  // The plain midpoint of two quaternions 90 degrees of turn apart has a squared length of about
  // 0.85, so a value of 1 shows that Lerp normalises.
  EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, 1e-5f);
  EXPECT_TRUE(SameRotation(l, Quaternion::Euler(0, 45, 0)));
}

TEST(Quaternion, AngleAndRotateTowards) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // From 10 to 350 degrees is 20 across zero, not 340.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);

  Quaternion target = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 30), Quaternion::Euler(0, 30, 0)));
  // The step of 200 is more than the 90 degrees left, so it stops on the target.
  EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity(), target, 200) == target);
}

}  // namespace
}  // namespace engine

/*
 * Checks Matrix4x4 against the vector and quaternion code: composing, inverting and decomposing
 * transforms, the storage layout, the projections and LookAt. One table of position, Euler angles
 * and scale feeds the first three tests, so a row added there has to hold for the inverse, the
 * point transform and the decomposition alike. Tolerances widen where large coordinates cost float
 * precision.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

using testing_math::Near;
using testing_math::NearMatrix;
using testing_math::SameRotation;

struct TrsCase {
  Vector3 pos;
  Vector3 euler;
  Vector3 scale;
};

// The rows go from the identity through a plain rotation and uneven scales to a pitch of exactly
// 90 degrees with a small scale. Scales here are positive and non-zero: a zero one has no inverse,
// and a mirrored one has its own check.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, -2, 3}, {10, 20, 30}, {1, 1, 1}},
    {{-5, 0.5f, 12}, {-80, 170, 45}, {2, 0.5f, 3}},
    {{10, 20, -30}, {90, 30, 0}, {0.1f, 0.1f, 0.1f}},
};

TEST(Matrix4x4, TrsTimesInverseIsIdentity) {
  for (const auto& c : kTrsCases) {
    Matrix4x4 m = Matrix4x4::TRS(c.pos, Quaternion::Euler(c.euler), c.scale);
    EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-4f)) << c.euler;
    EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity(), 1e-4f)) << c.euler;
    // Rotation and translation leave the determinant alone, so it is the product of the scales,
    // for example 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
  }
  // Far from the origin the round trip is still good to float precision.
  Matrix4x4 far = Matrix4x4::TRS({5000, -2000, 300}, Quaternion::Euler(33, -71, 12), {0.5f, 2, 1});
  EXPECT_TRUE(Near(far.inverse().MultiplyPoint(far.MultiplyPoint({1, 2, 3})), {1, 2, 3}, 2e-3f));
  // The y scale of 0 cannot be undone. The inverse is then the zero matrix, not NaN or infinity,
  // so callers can detect it.
  EXPECT_TRUE(NearMatrix(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero(), 0));  // singular
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
  for (const auto& c : kTrsCases) {
    Quaternion q = Quaternion::Euler(c.euler);
    Matrix4x4 m = Matrix4x4::TRS(c.pos, q, c.scale);
    Vector3 p(0.7f, -1.3f, 2.1f);
    Vector3 expected = c.pos + q * Vector3::Scale(c.scale, p);
    EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-3f));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-3f));
    // A direction takes scale and rotation but no translation, so c.pos is absent here.
    EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p), 1e-4f));
    Vector4 h = m * Vector4(p, 1.0f);
    EXPECT_TRUE(Near(Vector3(h), expected, 1e-3f));
    EXPECT_EQ(h.w, 1.0f);
    EXPECT_TRUE(NearMatrix(Matrix4x4::Translate(c.pos) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale), m, 1e-4f));
  }
}

TEST(Matrix4x4, DecomposesBackIntoPositionRotationAndScale) {
  for (const auto& c : kTrsCases) {
    Quaternion q = Quaternion::Euler(c.euler);
    Matrix4x4 m = Matrix4x4::TRS(c.pos, q, c.scale);
    EXPECT_TRUE(Near(m.GetPosition(), c.pos, 0));
    EXPECT_TRUE(SameRotation(m.rotation(), q));
    EXPECT_TRUE(Near(m.lossyScale(), c.scale, 1e-4f));
  }
  // A negative x scale mirrors the axes, which no rotation can express. The same matrix could also
  // be read as a flip on another axis with a different rotation; the decomposition is held to
  // putting the sign on x.
  Matrix4x4 mirrored = Matrix4x4::TRS({}, Quaternion::Euler(0, 30, 0), {-2, 1, 1});
  EXPECT_TRUE(Near(mirrored.lossyScale(), {-2, 1, 1}, 1e-5f));
  EXPECT_TRUE(SameRotation(mirrored.rotation(), Quaternion::Euler(0, 30, 0)));
}

TEST(Matrix4x4, StorageIsColumnMajor) {
  Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
  // Row 0 of column 3 sits at index 3 * 4 + 0 = 12, so the translation fills 12 to 14. The
  // two-argument access takes the row first, then the column.
  EXPECT_EQ(m.data()[12], 7.0f);
  EXPECT_EQ(m.data()[13], 8.0f);
  EXPECT_EQ(m.data()[14], 9.0f);
  EXPECT_EQ(m(0, 3), 7.0f);
  EXPECT_TRUE(m.GetColumn(3) == Vector4(7, 8, 9, 1));
  EXPECT_TRUE(m.GetRow(0) == Vector4(1, 0, 0, 7));
  EXPECT_TRUE(m.transpose().GetRow(3) == Vector4(7, 8, 9, 1));
  m.SetRow(1, {0, 2, 0, 5});
  EXPECT_EQ(m.m11, 2.0f);
  EXPECT_EQ(m.m13, 5.0f);
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoClipSpace) {
  const float fov = 60, aspect = 2, n = 0.5f, f = 100;
  Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
  // The view space looks down -z.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -n}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -f}).z, 1.0f, 1e-4f);
  // At depth 10 with a 60 degree vertical field of view the half height is 10 * tan(30), about
  // 5.77, and the aspect of 2 doubles it for x. That corner must land on 1, 1.
  float halfHeight = 10.0f * std::tan(fov * 0.5f * Mathf::Deg2Rad);
  Vector3 corner = p.MultiplyPoint({halfHeight * aspect, halfHeight, -10});
  EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
  EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
  Vector4 clip = p * Vector4(0, 0, -10, 1);
  // Clip w carries the distance in front of the eye, which the perspective divide relies on.
  EXPECT_NEAR(clip.w, 10.0f, 1e-5f);

  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
  EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, -1}), {1, 1, -1}, 1e-5f));
  EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, -11}), {-1, -1, 1}, 1e-5f));

  Matrix4x4 fr = Matrix4x4::Frustum(-1, 1, -1, 1, 1, 10);
  EXPECT_TRUE(Near(fr.MultiplyPoint({1, 1, -1}), {1, 1, -1}, 1e-5f));
}

TEST(Matrix4x4, LookAtPlacesAndTurnsTowardsTheTarget) {
  // The target is offset by (3, 0, 4), a distance of exactly 5, so 5 units along local forward
  // must reach it. The offset is level, so up stays up. The matrix places an object in the world
  // with +z forward; it is not a view matrix.
  Vector3 from(1, 2, 3), to(4, 2, 7);
  Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
  EXPECT_TRUE(Near(m.GetPosition(), from, 0));
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), (to - from).normalized()));
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up()), Vector3::up()));
  EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward() * 5.0f), to));
}

}  // namespace
}  // namespace engine

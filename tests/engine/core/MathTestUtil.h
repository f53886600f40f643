// Tolerance comparisons for the maths tests, with readable failure messages.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/Math.h"

namespace engine::testing_math {

// Each component is compared on its own and the bound is inclusive, so tol = 0 accepts only equal
// values. A NaN component fails, since its comparison is false.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
      std::fabs(actual.z - expected.z) <= tol)
    return ::testing::AssertionSuccess();
  std::ostringstream os;
  os << actual << " is not within " << tol << " of " << expected;
  return ::testing::AssertionFailure() << os.str();
}

// Compares through Vector3, so a failure message shows the widened values.
inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tol = 1e-4f) {
  return Near(Vector3(actual), Vector3(expected), tol);
}

// Same rotation (q and -q count as equal).
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolDegrees = 1e-2f) {
  // The tolerance is in degrees of turn between the two rotations, not a difference per component.
  float angle = Quaternion::Angle(actual, expected);
  if (angle <= tolDegrees) return ::testing::AssertionSuccess();
  std::ostringstream os;
  os << actual << " differs from " << expected << " by " << angle << " degrees";
  return ::testing::AssertionFailure() << os.str();
}

// Stops at the first element out of tolerance and names its flat index, 0 to 15, then prints both
// matrices whole. The bound is inclusive, so tol = 0 asks for equal elements.
inline ::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tol = 1e-4f) {
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(actual[i] - expected[i]) > tol) {
      std::ostringstream os;
      os << "element " << i << " differs:\n" << actual << "vs\n" << expected;
      return ::testing::AssertionFailure() << os.str();
    }
  }
  return ::testing::AssertionSuccess();
}

// Alpha counts like the other channels, so colours that differ only in opacity are not near.
inline ::testing::AssertionResult NearColor(Color actual, Color expected, float tol = 1e-4f) {
  if (std::fabs(actual.r - expected.r) <= tol && std::fabs(actual.g - expected.g) <= tol &&
      std::fabs(actual.b - expected.b) <= tol && std::fabs(actual.a - expected.a) <= tol)
    return ::testing::AssertionSuccess();
  std::ostringstream os;
  os << actual << " is not within " << tol << " of " << expected;
  return ::testing::AssertionFailure() << os.str();
}

}  // namespace engine::testing_math

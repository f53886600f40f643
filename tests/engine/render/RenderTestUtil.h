// Shared helpers of the render tests: a fresh engine with an active scene, and tolerant compares.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace rendertest {

// RenderTest creates a scene before each test body, so a fixture that overrides SetUp has to call
// it before making objects. The Near overloads compare component by component and put both values
// into the failure text.
class RenderTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::CreateScene("RenderTest");
  }
};

inline ::testing::AssertionResult Near(engine::Vector3 a, engine::Vector3 b, float tol = 1e-3f) {
  // The limit applies to each axis, not to the distance, and is inclusive; a NaN component fails
  // every comparison and so the check.
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  std::ostringstream os;
  os << a << " is not within " << tol << " of " << b;
  return ::testing::AssertionFailure() << os.str();
}

inline ::testing::AssertionResult Near(engine::Vector2 a, engine::Vector2 b, float tol = 1e-3f) {
  return Near(engine::Vector3(a.x, a.y, 0), engine::Vector3(b.x, b.y, 0), tol);
}

// The default tolerance is one step of an 8-bit channel, about 0.0039.
inline ::testing::AssertionResult Near(engine::Color a, engine::Color b, float tol = 1.0f / 255.0f) {
  if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
      std::fabs(a.a - b.a) <= tol)
    return ::testing::AssertionSuccess();
  std::ostringstream os;
  os << a << " is not within " << tol << " of " << b;
  return ::testing::AssertionFailure() << os.str();
}

}  // namespace rendertest

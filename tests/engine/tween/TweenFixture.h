// A fresh engine with one scene; helpers to build and read simple tween subjects.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

class TweenTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::CreateScene("Test");
  }

  engine::Transform* NewTransform(const std::string& name = "subject") {
    return engine::GameObject::Create(name)->transform();
  }

  // A linear float tween 0 -> end over duration, writing into value.
  engine::Tweener Linear(float& value, float end, float duration) {
    return engine::Tweening::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(engine::Ease::Linear);
  }

  // Calls recorded in order, for callback-order tests.
  std::vector<std::string> calls;
  engine::TweenCallback Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tol = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
      std::fabs(actual.z - expected.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

}  // namespace tween_test

// The spline path: it passes through its points at even fractions, wraps or limits the fraction,
// follows its object's transform and reads its points from scene data.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class SplinePathTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
  }
  SplinePath* Square(bool closed) {
    auto* path = GameObject::Create("Path")->AddComponent<SplinePath>();
    path->points = {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {0, 0, -10}};
    path->closed = closed;
    return path;
  }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(SplinePathTest, AClosedPathPassesItsPointsAtEvenFractionsAndWraps) {
  SplinePath* path = Square(true);
  const struct { float t; Vector3 at; } cases[] = {
      {0.0f, {10, 0, 0}}, {0.25f, {0, 0, 10}}, {0.5f, {-10, 0, 0}}, {0.75f, {0, 0, -10}},
      {1.0f, {10, 0, 0}}, {1.25f, {0, 0, 10}}, {-0.25f, {0, 0, -10}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectNear(path->EvaluatePosition(c.t), c.at);
  }
  // Between the points the curve bulges outwards, round like the circle through them.
  const Vector3 mid = path->EvaluatePosition(0.125f);
  EXPECT_GT(mid.magnitude(), 7.07f);
  EXPECT_LT(mid.magnitude(), 10.5f);
  // The direction of travel at the first point is towards the second (along +z).
  ExpectNear(path->EvaluateTangent(0.0f), {0, 0, 1});
}

TEST_F(SplinePathTest, AnOpenPathEndsAtItsLastPointAndLimitsTheFraction) {
  SplinePath* path = Square(false);
  ExpectNear(path->EvaluatePosition(1.0f), {0, 0, -10});
  ExpectNear(path->EvaluatePosition(2.0f), {0, 0, -10});
  ExpectNear(path->EvaluatePosition(-1.0f), {10, 0, 0});
  ExpectNear(path->EvaluatePosition(1.0f / 3.0f), {0, 0, 10});
}

TEST_F(SplinePathTest, PointsAreInTheObjectsSpaceAndDegenerateListsStandStill) {
  SplinePath* path = Square(true);
  path->transform()->SetPosition({0, 5, 0});
  path->transform()->SetLocalScale({2, 2, 2});
  ExpectNear(path->EvaluatePosition(0.25f), {0, 5, 20});
  path->points = {{1, 2, 3}};
  ExpectNear(path->EvaluatePosition(0.7f), {2, 9, 6});
  ExpectNear(path->EvaluateTangent(0.7f), {0, 0, 0});
  path->points.clear();
  ExpectNear(path->EvaluatePosition(0.7f), {0, 5, 0});
}

}  // namespace

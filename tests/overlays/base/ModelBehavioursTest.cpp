// The small behaviours of the overlays' models: the orbit line of RotateObjectCorvel (101 points,
// the circle a target describes about the turning axis), its turning, SoloRotationCorvel's 10
// degrees a second either way and rocketAnimationCorvel's unit axis.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "overlays/base/RotateObjectCorvel.h"
#include "overlays/base/SoloRotationCorvel.h"

using namespace engine;
using globe::RotateObjectCorvel;
using globe::SoloRotationCorvel;

namespace {

// Builds small pivots and planets in an empty scene and checks how far they turn and which points
// the orbit line holds. Time advances by a fixed frameTime for each stepped frame, so every
// expected angle is speed times frames times frameTime.
class ModelBehavioursTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
  }
  // A pivot at p carrying a target child at local offset, with an orbit component added.
  RotateObjectCorvel* Orbit(Vector3 p, Vector3 offset, bool showLine = true) {
    // Kept inactive until the fields are filled in, because the component adds its line when it is
    // enabled and reads ShowLine for that.
    GameObject* pivot = GameObject::Create("Pivot");
    pivot->SetActive(false);
    pivot->transform()->SetPosition(p);
    target = GameObject::Create("Target");
    // The pivot has no rotation or scale, so the target ends up at p + offset in the world.
    target->transform()->SetParent(pivot->transform(), false);
    target->transform()->SetLocalPosition(offset);
    auto* orbit = pivot->AddComponent<RotateObjectCorvel>();
    orbit->ShowLine = showLine;
    orbit->ShowOnLoad = true;
    orbit->LineWidth = 0.01f;
    orbit->targetTrans = target->transform();
    pivot->SetActive(true);
    return orbit;
  }
  // Target of the latest Orbit call; each call overwrites it.
  GameObject* target = nullptr;
};

TEST_F(ModelBehavioursTest, TheOrbitLineOfAnUpwardAxisIsAHorizontalCircleThroughTheTarget) {
  RotateObjectCorvel* orbit = Orbit({1, 2, 3}, {0.5f, 0.25f, 0});
  LineRenderer* line = orbit->line();
  ASSERT_NE(line, nullptr) << "added when enabled";
  EXPECT_EQ(line->positionCount(), 101);
  EXPECT_TRUE(line->enabled()) << "ShowOnLoad";
  EXPECT_FLOAT_EQ(line->startWidth(), 0.01f);
  // Pivot (1, 2, 3) plus the offset gives (1.5, 2.25, 3), so the circle has radius 0.5 around (1,
  // 2.25, 3).
  const Vector3 targetAt = target->transform()->position();
  const Quaternion pose = orbit->transform()->rotation();
  orbit->DrawLine();
  // Point i lies 4 * (i + 1) degrees past the target: point 0 is already one step on, point 89
  // closes the circle at 360, and points 90 to 100 run over the first eleven again.
  for (int i = 0; i < 101; ++i) {
    Vector3 p = line->GetPosition(i);
    EXPECT_NEAR(p.y, targetAt.y, 1e-4f) << i;
    EXPECT_NEAR(Vector2::Distance({p.x, p.z}, {1, 3}), 0.5f, 1e-4f) << i;
    if (i > 0) {
      // Angles are taken from the centre at the target's height; from the pivot itself, 0.25
      // lower, they would come out smaller than 4 degrees.
      EXPECT_NEAR(Vector3::Angle(line->GetPosition(i - 1) - Vector3(1, 2.25f, 3), p - Vector3(1, 2.25f, 3)), 4.0f, 0.05f) << i;
    }
  }
  // 90 steps of 4 degrees come round to the target's own point; the pose is put back.
  EXPECT_NEAR((line->GetPosition(89) - targetAt).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(orbit->transform()->rotation(), pose), 0.0f, 1e-3f);
  EXPECT_NEAR((target->transform()->position() - targetAt).magnitude(), 0.0f, 1e-5f);
}

TEST_F(ModelBehavioursTest, TheOrbitTurnsBySpeedDegreesASecondAndDrawsNothingWithoutATarget) {
  RotateObjectCorvel* orbit = Orbit({0, 0, 0}, {1, 0, 0});
  // Two frames of 0.25 s make half a second, hence 10 degrees at 20 a second.
  frameTime = 0.25;
  StepFrames(2);
  EXPECT_NEAR(orbit->transform()->eulerAngles().y, 10.0f, 1e-3f) << "20 degrees a second";
  orbit->SetEnabled(false);
  StepFrames(2);
  EXPECT_NEAR(orbit->transform()->eulerAngles().y, 10.0f, 1e-3f) << "disabled, it stops";

  RotateObjectCorvel* lone = Orbit({0, 0, 0}, {1, 0, 0});
  lone->targetTrans = nullptr;
  // The line got its points while the target was still set; drawing without one must leave them as
  // they are.
  const Vector3 before = lone->line()->GetPosition(0);
  lone->DrawLine();
  EXPECT_EQ(lone->line()->GetPosition(0), before);
  EXPECT_EQ(Orbit({0, 0, 0}, {1, 0, 0}, false)->line(), nullptr) << "no line without ShowLine";
}

TEST_F(ModelBehavioursTest, SoloRotationTurnsTenDegreesASecondLeftOrRight) {
  for (bool left : {true, false}) {
    GameObject* planet = GameObject::Create("Planet");
    planet->AddComponent<SoloRotationCorvel>()->LeftRotation = left;
    frameTime = 0.25;
    StepFrames(2);
    // Half a second at 10 degrees a second is 5 degrees; the other direction gives -5, which
    // eulerAngles reports as 355.
    EXPECT_NEAR(planet->transform()->eulerAngles().y, left ? 5.0f : 355.0f, 1e-3f) << left;
  }
}

}  // namespace

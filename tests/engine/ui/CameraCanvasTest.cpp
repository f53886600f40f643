// A canvas placed in front of a camera: positioned and scaled through the camera, and hit-tested
// through the camera's rays.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

using namespace engine::uitest;

// Places a canvas ten units in front of a camera and checks where it sits, how far it is scaled
// down and which screen points hit its panel. SetUp fixes the screen at 1000 by 800, on which the
// expected scale depends, and makes the event system that the raycasts go through. One frame is
// stepped before the checks.
class CameraCanvasTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1000, 800);
    SceneManager::CreateScene("Test");
    es = MakeEventSystem();
  }
  EventSystem* es = nullptr;
};

TEST_F(CameraCanvasTest, ScreenSpaceCameraCanvasSitsAtPlaneDistanceAndIsHitThroughTheCamera) {
  GameObject* camGo = GameObject::Create("Camera");
  Camera* cam = camGo->AddComponent<Camera>();
  cam->SetFieldOfView(60);
  Canvas* canvas = MakeCanvas();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  canvas->SetPlaneDistance(10);
  MakeImage(canvas->transform(), "Panel", Rect(100, 100, 200, 200));
  StepFrames(1);

  Transform* root = canvas->transform();
  EXPECT_NEAR(root->position().z, 10, 1e-3);
  // A 60 degree view is 2 * 10 * tan(30°) = 11.55 units high at distance 10. Spread over 800
  // pixels, that is about 0.0144 units per canvas unit.
  float expectedScale = 2 * 10 * Mathf::Tan(30 * Mathf::Deg2Rad) / 800;
  EXPECT_NEAR(root->lossyScale().x, expectedScale, 1e-5);

  PointerEventData data(es);
  std::vector<RaycastResult> results;
  data.position = {150, 150};
  es->RaycastAll(data, results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].gameObject->name(), "Panel");
  data.position = {50, 50};
  results.clear();
  es->RaycastAll(data, results);
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace engine

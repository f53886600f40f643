// The 3-D viewer under injected touches: one finger turns, two fingers zoom within the limits,
// touches over the UI, while tracked or before the content do nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "tests/ar/tracking/TrackingScene.h"

namespace trackingtest {
namespace {

class ViewerTest : public TrackingTest {
 protected:
  void SetUp() override {
    TrackingTest::SetUp();
    LoadGlobeScene();
    StepFrames(1);
  }
  // The globe in 3-D mode, settled at the view centre.
  GameObject* EnterThreeDMode() {
    GameObject* globe = SetGlobe();
    handler->SetToLostMode();
    StepFrames(12);
    return globe;
  }
  // Two fingers from a and b, moving da and db each frame for `frames` frames, then lifted.
  void TwoFingers(Vector2 a, Vector2 b, Vector2 da, Vector2 db, int frames) {
    InputInjector::Press(a, 0);
    InputInjector::Press(b, 1);
    for (int k = 1; k <= frames; ++k) {
      InputInjector::Wait(1);
      InputInjector::Move(a + da * static_cast<float>(k), 0);
      InputInjector::Move(b + db * static_cast<float>(k), 1);
    }
    InputInjector::Wait(1);
    InputInjector::Release(0);
    InputInjector::Release(1);
    StepFrames(frames + 3);
  }
  float DistanceFromCamera(GameObject* globe) const {
    return Vector3::Distance(globe->transform()->position(), camera->transform()->position());
  }
};

TEST_F(ViewerTest, OneFingerTurnsTheContentAboutTheCamerasAxes) {
  struct Case {
    Vector2 drag;
    Vector3 axis;  // in the camera's frame, which is the world's here
    float degrees;
  };
  // Mouse X/Y are 0.1 per pixel; the viewer turns by -0.5 x 10 degrees per unit.
  for (const Case& c : {Case{{100, 0}, Vector3::up(), -50}, Case{{-60, 0}, Vector3::up(), 30},
                        Case{{0, 100}, Vector3::right(), 50}}) {
    SCOPED_TRACE(c.degrees);
    GameObject* globe = EnterThreeDMode();
    const Quaternion before = globe->transform()->rotation();
    InputInjector::Drag({640, 360}, Vector2(640, 360) + c.drag, 10);
    StepFrames(12);
    const Quaternion want = Quaternion::AngleAxis(c.degrees, c.axis) * before;
    EXPECT_LT(Quaternion::Angle(globe->transform()->rotation(), want), 0.05f);
    // Every step keeps the content at the view centre, followLength in front of the camera.
    EXPECT_TRUE(Near(globe->transform()->position(), ViewCentre(0.55f)));
    EXPECT_NEAR(DistanceFromCamera(globe), 0.55f, 1e-4f);
  }
}

TEST_F(ViewerTest, TwoFingersMovingApartBringTheContentNearerWithinTheLimits) {
  struct Case {
    const char* what;
    Vector2 a, b, da, db;
    int frames;
    float lo, hi;  // where followLength ends up
  };
  const Vector2 l(600, 360), r(680, 360), left(-5, 0), right(5, 0);
  for (const Case& c : {
           Case{"spread long", l, r, left, right, 60, 0.3f, 0.3f},
           Case{"pinch long", Vector2(300, 360), Vector2(980, 360), right * 0.5f, left * 0.5f, 120, 1.5f, 1.5f},
           Case{"spread a little", l, r, left, right, 6, 0.35f, 0.54f},
           Case{"pinch a little", l, r, right, left, 6, 0.56f, 0.75f},
           Case{"both the same way", l, r, right, right, 6, 0.55f, 0.55f},
           Case{"one finger still", l, r, Vector2(0, 0), right, 6, 0.55f, 0.55f},
           // Fingers that went down on one spot: the first step only records the distance.
           Case{"from one spot", l, l, left, right, 6, 0.35f, 0.5f},
       }) {
    SCOPED_TRACE(c.what);
    GameObject* globe = EnterThreeDMode();
    TwoFingers(c.a, c.b, c.da, c.db, c.frames);
    ASSERT_TRUE(std::isfinite(viewer->followLength));
    EXPECT_GE(viewer->followLength, c.lo - 1e-6f);
    EXPECT_LE(viewer->followLength, c.hi + 1e-6f);
    EXPECT_NEAR(DistanceFromCamera(globe), viewer->followLength, 1e-4f);
  }
}

TEST_F(ViewerTest, TouchesOverTheUIDoNothing) {
  GameObject* es = GameObject::Create("EventSystem");
  es->AddComponent<ui::EventSystem>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<ui::GraphicRaycaster>();
  GameObject* panel = GameObject::Create("Panel");
  auto* rt = panel->AddComponent<RectTransform>();
  rt->SetParent(canvas->transform(), false);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  panel->AddComponent<ui::Image>();

  GameObject* globe = EnterThreeDMode();
  const Quaternion before = globe->transform()->rotation();
  InputInjector::Drag({640, 360}, {740, 360}, 10);
  StepFrames(12);
  TwoFingers({600, 360}, {680, 360}, {-5, 0}, {5, 0}, 6);
  EXPECT_LT(Quaternion::Angle(globe->transform()->rotation(), before), 1e-3f);
  EXPECT_FLOAT_EQ(viewer->followLength, 0.55f);

  panel->SetActive(false);  // the same gesture off the UI turns it
  InputInjector::Drag({640, 360}, {740, 360}, 10);
  StepFrames(12);
  EXPECT_GT(Quaternion::Angle(globe->transform()->rotation(), before), 40.0f);
}

TEST_F(ViewerTest, WhileTrackedTouchesDoNothingAndALossRestoresTheStartingView) {
  GameObject* globe = EnterThreeDMode();
  handler->SetModelTarget(MakeTarget());
  handler->HandleFound();
  StepSeconds(0.5);
  const Quaternion local = globe->transform()->localRotation();
  InputInjector::Drag({640, 360}, {740, 420}, 10);
  StepFrames(12);
  TwoFingers({600, 360}, {680, 360}, {-5, 0}, {5, 0}, 30);
  EXPECT_EQ(globe->transform()->localRotation(), local);
  EXPECT_EQ(globe->transform()->localPosition(), Vector3::zero());
  EXPECT_FLOAT_EQ(viewer->followLength, 0.55f);

  // Zoomed and turned in 3-D mode, then found and lost: back to the starting angles and distance.
  handler->HandleLost();
  TwoFingers({600, 360}, {680, 360}, {-5, 0}, {5, 0}, 30);
  InputInjector::Drag({640, 360}, {700, 400}, 6);
  StepFrames(8);
  ASSERT_LT(viewer->followLength, 0.5f);
  handler->HandleFound();
  handler->HandleLost();
  EXPECT_FALSE(viewer->trackingStatus);
  EXPECT_FLOAT_EQ(viewer->followLength, 0.55f);
  EXPECT_TRUE(Near(globe->transform()->localEulerAngles(), Vector3(0, 270, 25)));
}

TEST_F(ViewerTest, TouchesBeforeTheGlobeModelHasArrivedDoNothing) {
  handler->SetToLostMode();
  const Vector3 rig = camera->transform()->position();
  InputInjector::Drag({640, 360}, {740, 360}, 10);
  StepFrames(12);
  TwoFingers({600, 360}, {680, 360}, {-5, 0}, {5, 0}, 6);
  EXPECT_EQ(CountLogOfType(LogType::Exception) + CountLogOfType(LogType::Error), 0) << LogText();
  EXPECT_EQ(camera->transform()->position(), rig);
  EXPECT_FLOAT_EQ(viewer->followLength, 0.55f);
}

TEST_F(ViewerTest, ADestroyedViewerLeavesNoSubscriberOnTheHub) {
  const size_t loaded = handler->LoadCompleted.Count(), found = handler->OnFound.Count(), lost = handler->OnLost.Count();
  Object::DestroyImmediate(viewer.get());
  EXPECT_EQ(handler->LoadCompleted.Count(), loaded - 1);
  EXPECT_EQ(handler->OnFound.Count(), found - 1);
  EXPECT_EQ(handler->OnLost.Count(), lost - 1);
}

}  // namespace
}  // namespace trackingtest

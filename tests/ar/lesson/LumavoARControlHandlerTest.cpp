// The lesson viewer: its distance and angles on every lost, the zoom limits, and the touches it
// must ignore.
#include <gtest/gtest.h>

#include <cmath>

#include "ar/lesson/DynamicLoadModelDatasetLumavo.h"
#include "ar/lesson/LumavoARControlHandler.h"
#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/input/Input.h"
#include "tests/ar/lesson/ArSceneTestSupport.h"

using namespace engine;
using artwin::Near;
using globe::LumavoARControlHandler;
using globe::LumavoModelTrackableHandler;

namespace {

// The viewer is fetched from the object after the loader has been added, since the loader is what
// creates it; asking earlier would give null. Content is left out of SetUp so that tests can also
// send touches before there is anything to turn.
class LessonViewerTest : public artwin::ArSceneTest {
 protected:
  void SetUp() override {
    ArSceneTest::SetUp();
    cam = MakeARCamera();
    GameObject* objectTarget = GameObject::Create("ObjectTarget");
    hub = objectTarget->AddComponent<LumavoModelTrackableHandler>();
    objectTarget->AddComponent<globe::DynamicLoadModelDatasetLumavo>();
    viewer = objectTarget->GetComponent<LumavoARControlHandler>();
    globe = MakeGlobe();
    StepFrames(1);
  }

  void EnterThreeD() {
    hub->polySurface = Surface(globe);
    hub->SetModelContent(globe);
    hub->SetToLostMode();
    // The slide into view lasts about 0.15 seconds, so 0.3 leaves the content at rest in the
    // centre at distance 0.55 before any gesture starts.
    StepSeconds(0.3);
  }

  ar::ARCameraBehaviour* cam = nullptr;
  LumavoModelTrackableHandler* hub = nullptr;
  LumavoARControlHandler* viewer = nullptr;
  GameObject* globe = nullptr;
};

TEST_F(LessonViewerTest, TheLoaderAddsTheViewerWhichFollowsTheHub) {
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->FollowCamera.get(), cam->gameObject());
  EXPECT_FLOAT_EQ(viewer->lenMin, 0.25f);
  EXPECT_FLOAT_EQ(viewer->lenMax, 1.5f);
  hub->SetModelContent(globe);
  EXPECT_EQ(viewer->EarthTransform.get(), globe->transform());
  // The event is raised directly instead of through HandleFound, so this checks the viewer's own
  // subscription and needs no target.
  hub->OnFound("");
  EXPECT_TRUE(viewer->trackingStatus);
}

TEST_F(LessonViewerTest, EveryLostPutsTheContentBackAtTheStartingDistanceAndAngles) {
  EnterThreeD();
  // Distance and angles are both moved away from their starting values first; otherwise the checks
  // after the lost would pass even if nothing had been reset.
  viewer->followLength = 1.2f;
  globe->transform()->SetLocalEulerAngles(Vector3(10, 20, 30));
  hub->HandleFound();
  EXPECT_TRUE(viewer->trackingStatus);
  hub->HandleLost();
  EXPECT_FALSE(viewer->trackingStatus);
  EXPECT_FLOAT_EQ(viewer->followLength, 0.55f);
  EXPECT_EQ(globe->transform()->parent(), cam->transform());
  EXPECT_TRUE(Near(globe->transform()->localEulerAngles(), Vector3(0, 270, 25)));
}

TEST_F(LessonViewerTest, ZoomStopsAtItsLimitsHoweverLongTheGestureGoesOn) {
  struct Case {
    const char* gesture;
    // Spreading the fingers from 100 to 900 pixels brings the content closer, down to lenMin;
    // pinching from 900 to 100 pushes it away, up to lenMax.
    float from, to, limit;
  } cases[] = {{"spread", 100, 900, 0.25f}, {"pinch", 900, 100, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gesture);
    // Entering 3-D mode again raises a lost, which puts the distance back to 0.55. The second
    // gesture therefore does not start from the limit the first one reached.
    EnterThreeD();
    ASSERT_FLOAT_EQ(viewer->followLength, 0.55f);
    InputInjector::Pinch(Vector2(640, 360), c.from, c.to, 180);  // three seconds
    StepFrames(183);
    EXPECT_FLOAT_EQ(viewer->followLength, c.limit);
    // The content itself must stop at the limit too, still in the middle of the view, and not just
    // the stored distance.
    EXPECT_TRUE(Near(globe->transform()->position(), Viewport(Vector3(0.5f, 0.5f, c.limit)), 1e-3f));
  }
}

TEST_F(LessonViewerTest, APinchFirstSeenAfterItsStartBeginsThereInsteadOfJumping) {
  EnterThreeD();
  viewer->trackingStatus = true;  // the fingers go down while the globe is tracked
  InputInjector::Press(Vector2(600, 360), 0);
  InputInjector::Press(Vector2(680, 360), 1);
  // The fingers are 80 pixels apart in this frame, but the viewer ignores touches while tracked
  // and records no distance, so lastTouchDistance is still 0 when tracking ends.
  StepFrames(1);
  viewer->trackingStatus = false;  // lost, fingers still down and now moving apart
  ASSERT_FLOAT_EQ(viewer->lastTouchDistance, 0);
  InputInjector::Move(Vector2(590, 360), 0);
  InputInjector::Move(Vector2(690, 360), 1);
  StepFrames(1);
  // The first frame the viewer pays attention to measures 690 - 590 = 100 pixels and just stores
  // it. Treating the stored 0 as a real distance would turn this into a sudden 100 pixel spread.
  EXPECT_FLOAT_EQ(viewer->followLength, 0.55f);
  EXPECT_FLOAT_EQ(viewer->lastTouchDistance, 100);
  InputInjector::Move(Vector2(580, 360), 0);
  InputInjector::Move(Vector2(700, 360), 1);
  StepFrames(1);
  // Now there is a previous distance to compare with: 700 - 580 = 120 against 100. A spread of 20
  // pixels brings the content a little closer, by less than 0.05.
  EXPECT_LT(viewer->followLength, 0.55f);
  EXPECT_GT(viewer->followLength, 0.5f);
  EXPECT_TRUE(std::isfinite(globe->transform()->position().z));
}

TEST_F(LessonViewerTest, TouchesBeforeTheContentArrivesAndWhileTrackedDoNothing) {
  const Vector3 rig = cam->transform()->position();
  InputInjector::Drag(Vector2(300, 300), Vector2(700, 400), 10);
  InputInjector::Pinch(Vector2(640, 360), 100, 600, 10);
  // No content has been set yet, so both gestures run while the viewer has nothing to turn or
  // move. The camera rig must stay put and no error may be logged.
  StepFrames(30);
  EXPECT_TRUE(Near(cam->transform()->position(), rig));
  EXPECT_EQ(CountLogOfType(LogType::Error) + CountLogOfType(LogType::Exception), 0);

  EnterThreeD();
  // Raising the event marks the viewer as tracked without moving the globe to a target, so any
  // change of rotation below could come from the drag alone.
  hub->OnFound("");
  const Quaternion before = globe->transform()->rotation();
  InputInjector::Drag(Vector2(300, 300), Vector2(700, 400), 10);
  StepFrames(14);
  EXPECT_TRUE(Quaternion::Angle(before, globe->transform()->rotation()) < 0.01f);
}

TEST_F(LessonViewerTest, OneFingerTurnsTheContent) {
  EnterThreeD();
  const Quaternion before = globe->transform()->rotation();
  InputInjector::Drag(Vector2(300, 300), Vector2(700, 300), 10);
  StepFrames(14);
  EXPECT_GT(Quaternion::Angle(before, globe->transform()->rotation()), 1.0f);
  // A one-finger drag changes the rotation but neither the distance nor the place in the view.
  EXPECT_TRUE(Near(globe->transform()->position(), Viewport(Vector3(0.5f, 0.5f, 0.55f)), 1e-3f));
}

TEST_F(LessonViewerTest, AViewerThatJoinsAfterTheContentTurnsItWithoutAnotherLoad) {
  EnterThreeD();
  Object::DestroyImmediate(viewer);
  auto* late = hub->gameObject()->AddComponent<LumavoARControlHandler>();
  // The content was loaded before this viewer existed and LoadCompleted is not raised again, so
  // the viewer has to take the current content from the hub when it joins.
  EXPECT_EQ(late->EarthTransform.get(), globe->transform());
  const Quaternion before = globe->transform()->rotation();
  InputInjector::Drag(Vector2(300, 300), Vector2(700, 300), 10);
  StepFrames(14);
  EXPECT_GT(Quaternion::Angle(before, globe->transform()->rotation()), 1.0f);
  // The destroyed viewer's subscribers went with it; the late one follows the next lost.
  late->followLength = 1.2f;
  hub->HandleLost();
  EXPECT_FLOAT_EQ(late->followLength, 0.55f);
  // The fixture adds no subscriber to OnLost, so a count above 1 would mean that the destroyed
  // viewer had left its own behind.
  EXPECT_EQ(hub->OnLost.Count(), 1u);
}

}  // namespace

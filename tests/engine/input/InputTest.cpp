// Per-frame sampling of touches, mouse, keys and axes, driven through the injector.
#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Feeds touches, mouse, keys and simulated sensors in through InputInjector and checks what Input
// reports after each stepped frame. Injected events are queued and show up only once StepFrames
// has sampled them, so the tests inject first, step, and then read. Touches and the mouse can each
// drive the other, and switches on Input turn either direction off. Phase() gives the touch tests
// a short way to name the state of the first touch.
class InputTest : public testing::EngineTest {
 protected:
  // The phase of the only touch, or "none".
  std::string Phase() {
    // Must come before the read below, because GetTouch(0) throws OutOfRangeError when there is no
    // touch.
    if (Input::touchCount() == 0) return "none";
    // The order has to match the numeric values of TouchPhase, since the phase is cast straight to
    // an index.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(Input::GetTouch(0).phase)];
  }
};

TEST_F(InputTest, TouchPhasesAdvanceOneFrameAtATimeAndEndedTouchesDisappear) {
  InputInjector::Press({100, 200});
  StepFrames();
  EXPECT_EQ(Phase(), "Began");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
  StepFrames();
  // A finger that is held without a new event turns Stationary on the frame after Began.
  EXPECT_EQ(Phase(), "Stationary");
  InputInjector::Move({130, 190});
  StepFrames();
  EXPECT_EQ(Phase(), "Moved");
  // The delta is taken from the previous frame's position: (130, 190) - (100, 200) = (30, -10).
  // rawPosition stays at the point of the press.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
  EXPECT_EQ(Input::GetTouch(0).rawPosition, Vector2(100, 200));
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, frameTime, 1e-6);
  InputInjector::Release();
  StepFrames();
  EXPECT_EQ(Phase(), "Ended");
  // The release is given no position here, so the ended touch keeps the last one it had.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(130, 190));
  StepFrames();
  EXPECT_EQ(Phase(), "none");
  // Ended lasts one frame; after it the touch is gone and index 0 is out of range.
  EXPECT_THROW(Input::GetTouch(0), OutOfRangeError);
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreStillSeenAsBeganThenEnded) {
  InputEvent down;
  down.type = InputEvent::Type::TouchDown;
  down.position = {5, 5};
  InputEvent up;
  up.type = InputEvent::Type::TouchUp;
  InputInjector::Push(down);
  InputInjector::Push(up);
  StepFrames();
  // Both events were waiting before this one frame, yet the up is held back to the next, so a very
  // short touch is not lost.
  EXPECT_EQ(Phase(), "Began");
  StepFrames();
  EXPECT_EQ(Phase(), "Ended");

  InputEvent kd;
  kd.type = InputEvent::Type::KeyDown;
  kd.key = KeyCode::Escape;
  // Copying kd keeps the same key in both events; only the type differs.
  InputEvent ku = kd;
  ku.type = InputEvent::Type::KeyUp;
  InputInjector::Push(kd);
  InputInjector::Push(ku);
  StepFrames();
  // Keys follow the same rule as touches: a down and an up queued together are spread over two
  // frames, so the two edges are not reported at once.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  StepFrames();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, KeyAndButtonEdgesLastExactlyOneFrame) {
  InputInjector::KeyDown(KeyCode::A);
  InputInjector::MouseDown(1);
  StepFrames();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // Mouse buttons can also be read as keys: button 1 answers to KeyCode::Mouse1.
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_TRUE(Input::anyKeyDown());
  // After further frames the edge has passed, while GetKey and GetMouseButton go on reporting the
  // held state.
  StepFrames(3);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  InputInjector::KeyUp(KeyCode::A);
  InputInjector::MouseUp(1);
  StepFrames();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  StepFrames();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, GesturesQueueOneAfterAnotherWhilePrimitivesShareAFrame) {
  InputInjector::Tap({10, 10});
  InputInjector::Tap({50, 60});
  InputInjector::Press({1, 1}, 3);
  InputInjector::Press({2, 2}, 4);
  // Each tap needs one frame for Began and one for Ended, and the two presses share a single
  // frame: 2 + 2 + 1 = 5.
  EXPECT_EQ(InputInjector::pendingFrames(), 5);
  std::vector<std::string> seen;
  // One frame more than is queued, to see the two held fingers turn Stationary.
  for (int f = 0; f < 6; ++f) {
    StepFrames();
    std::string frame;
    // Each touch becomes "finger:x:phase", so "3:1:2 " is finger 3 at x = 1, Stationary.
    for (auto& t : Input::touches())
      frame += std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.position.x)) + ":" +
               std::to_string(static_cast<int>(t.phase)) + " ";
    seen.push_back(frame);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0:10:0 ", "0:10:3 ", "0:50:0 ", "0:50:3 ", "3:1:0 4:2:0 ",
                                            "3:1:2 4:2:2 "}));
  EXPECT_EQ(InputInjector::pendingFrames(), 0);
}

TEST_F(InputTest, DragAndPinchMoveInEqualStepsAndReleaseInTheirOwnFrame) {
  InputInjector::Drag({0, 0}, {40, 20}, 4);
  std::vector<Vector2> positions;
  std::vector<TouchPhase> phases;
  // One frame for the press, four for the steps of (10, 5) and one for the release make six.
  for (int f = 0; f < 6; ++f) {
    StepFrames();
    ASSERT_EQ(Input::touchCount(), 1);
    positions.push_back(Input::GetTouch(0).position);
    phases.push_back(Input::GetTouch(0).phase);
  }
  // (40, 20) appears twice because the last move and the release have separate frames; phases[4]
  // is still Moved.
  EXPECT_EQ(positions, (std::vector<Vector2>{{0, 0}, {10, 5}, {20, 10}, {30, 15}, {40, 20}, {40, 20}}));
  EXPECT_EQ(phases.back(), TouchPhase::Ended);
  EXPECT_EQ(phases[4], TouchPhase::Moved);
  // Lets the ended drag touch disappear, so that the pinch below starts with just its own two
  // fingers.
  StepFrames();

  // The finger distance grows from 100 to 300 in two steps of 100, giving three frames of
  // positions and then a frame for the release.
  InputInjector::Pinch({100, 100}, 100, 300, 2);
  std::vector<float> distances;
  for (int f = 0; f < 3; ++f) {
    StepFrames();
    ASSERT_EQ(Input::touchCount(), 2);
    distances.push_back(Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position));
  }
  EXPECT_EQ(distances, (std::vector<float>{100, 200, 300}));
  StepFrames();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(InputTest, TheMouseActsAsFingerZeroOnTheDesktopAndNotWhenSwitchedOff) {
  // The move and the button press are sampled in the same frame, so the touch begins at the new
  // pointer position.
  InputInjector::MouseMove({300, 400});
  InputInjector::MouseDown(0);
  StepFrames();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 400));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  InputInjector::MouseMove({310, 400});
  StepFrames();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  InputInjector::MouseUp(0);
  StepFrames();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  StepFrames();
  EXPECT_EQ(Input::touchCount(), 0);

  Input::SetMouseActsAsTouch(false);
  InputInjector::Click({5, 5});
  StepFrames();
  EXPECT_EQ(Input::touchCount(), 0);
  // The switch affects only the touch list; the mouse button itself is still reported.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  // On Android the mouse counts as absent, so the click produces no touch even with the switch
  // turned back on.
  Application::SetPlatformForTests(RuntimePlatform::Android);
  Input::SetMouseActsAsTouch(true);
  EXPECT_TRUE(Input::touchSupported());
  EXPECT_FALSE(Input::mousePresent());
  InputInjector::Click({5, 5});
  StepFrames();
  EXPECT_EQ(Input::touchCount(), 0) << "no mouse on a phone";
}

TEST_F(InputTest, TheFirstTouchDrivesTheMouseUnlessSimulationIsOff) {
  InputInjector::Tap({640, 100});
  StepFrames();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(640, 100, 0));
  // The pointer is placed at (640, 100) by the touch, but that jump is not counted as movement.
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a tap far away does not jump the axis";
  StepFrames();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  StepFrames();
  EXPECT_EQ(Input::mousePosition(), Vector3(640, 100, 0)) << "the pointer stays where the finger lifted";

  Input::SetSimulateMouseWithTouches(false);
  InputInjector::Tap({10, 10});
  StepFrames();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // With simulation off the tap at (10, 10) moves nothing, so the pointer is still where the
  // earlier tap left it.
  EXPECT_EQ(Input::mousePosition(), Vector3(640, 100, 0));
}

TEST_F(InputTest, AxesFollowMouseMovementScrollAndKeys) {
  InputInjector::MouseMove({100, 100});
  // A frame of its own for the first move makes (100, 100) the starting point for the movement
  // measured next.
  StepFrames();
  InputInjector::MouseMove({130, 80});
  InputInjector::Scroll({0, 2});
  StepFrames();
  // The axes scale movement by 0.1: 30 across gives 3.0 and -20 gives -2.0. Scrolling by 2 gives
  // 0.2 on the axis, while mouseScrollDelta stays unscaled.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
  StepFrames();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());

  frameTime = 0.1;
  InputInjector::KeyDown(KeyCode::RightArrow);
  StepFrames();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  // The smoothed axis moves 3 units per second towards the raw value: 3 * 0.1 = 0.3 after one
  // frame. Five more frames would pass 1, so it stops there.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
  StepFrames(5);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  InputInjector::KeyUp(KeyCode::RightArrow);
  InputInjector::KeyDown(KeyCode::A);
  StepFrames();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  // Without the snap the value would only fall from 1 to 0.7; instead it restarts at 0 and reaches
  // -0.3.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5) << "reversing snaps through zero";

  // An axis name that Input does not know is an error, not a silent zero.
  EXPECT_THROW(Input::GetAxis("Jump"), ArgumentError);
}

TEST_F(InputTest, TapCountRisesForQuickTapsAtOnePlaceAndSingleTouchModeHidesOtherFingers) {
  std::vector<int> counts;
  // The second tap is only 2 away from the first and counts as 2; the third is far off and starts
  // again at 1.
  for (Vector2 p : {Vector2(10, 10), Vector2(12, 10), Vector2(300, 300)}) {
    InputInjector::Tap(p);
    StepFrames();
    counts.push_back(Input::GetTouch(0).tapCount);
    StepFrames();
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));

  Input::SetMultiTouchEnabled(false);
  InputInjector::Press({1, 1}, 0);
  InputInjector::Press({2, 2}, 1);
  StepFrames();
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, TheSimulatedSensorsAnswerAsTheDevicesWould) {
  EXPECT_FALSE(Input::gyro().supported());
  EXPECT_EQ(Input::gyro().attitude(), Quaternion::identity());
  Quaternion tilted = Quaternion::Euler(30, 0, 0);
  InputInjector::SetGyro(true, tilted);
  EXPECT_EQ(Input::gyro().attitude(), Quaternion::identity()) << "not enabled yet";
  Input::gyro().SetEnabled(true);
  // Enabling takes effect at once, with no frame in between.
  EXPECT_EQ(Input::gyro().attitude(), tilted);

  LocationService& loc = Input::location();
  loc.Start();
  StepFrames(3);
  EXPECT_EQ(loc.status(), LocationServiceStatus::Initializing) << "no fix simulated";
  loc.Stop();
  LocationInfo beijing;
  beijing.latitude = 39.9f;
  beijing.longitude = 116.4f;
  // Ten frames are too few for the delay of 0.5 and forty are enough, so a change to the fixture's
  // frame time can break the two checks below.
  InputInjector::SetLocationFix(beijing, 0.5f);
  loc.Start();
  StepFrames(10);
  EXPECT_EQ(loc.status(), LocationServiceStatus::Initializing);
  StepFrames(30);
  EXPECT_EQ(loc.status(), LocationServiceStatus::Running);
  EXPECT_EQ(loc.lastData().latitude, 39.9f);
  loc.Stop();
  InputInjector::SetLocationEnabledByUser(false);
  EXPECT_FALSE(loc.isEnabledByUser());
  loc.Start();
  StepFrames();
  EXPECT_EQ(loc.status(), LocationServiceStatus::Failed);
  loc.Stop();
  // Location is allowed again, so the failure expected below can come only from SetLocationFails.
  // The fix set earlier is still in place.
  InputInjector::SetLocationEnabledByUser(true);
  InputInjector::SetLocationFails(true);
  loc.Start();
  StepFrames();
  EXPECT_EQ(loc.status(), LocationServiceStatus::Failed) << "a failing service fails even with a fix";
}

}  // namespace
}  // namespace engine

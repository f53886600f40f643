// The steps the AR twins share (ar/shared), where their rules are sharper than a scene shows:
// the two-finger zoom step of the viewers and the lost-tracking view, and the slide's points
// under clocks and durations no scene should have.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ar/shared/HubSteps.h"
#include "ar/shared/ViewerSteps.h"

namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using globe::ardetail::PinchStep;
using globe::ardetail::StepPinch;
using globe::ardetail::ViewportSlide;

// Feeds tables of cases to two steps that need no scene. StepPinch takes two touches, a rate and
// two limits, updates the last distance and the follow length in place, and returns whether the
// pinch started, zoomed or did nothing. ViewportSlide turns a duration and a frame time into a
// number of points that At reads by index. The touches, distances and slide are built afresh for
// each case, so the order of the rows does not matter.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(SharedStepsTest, ThePinchStepStartsZoomsOrLeavesTheDistance) {
  // The limits cut off a full step: 0.31 - 0.125 = 0.185 becomes 0.3, and 1.49 + 0.083 = 1.573
  // becomes 1.5.
  constexpr float kLenMin = 0.3f, kLenMax = 1.5f, kRate = 0.1f;
  // The first finger is on the left, so moving right brings it nearer to the second. The second
  // finger uses the negated vectors for the same gesture.
  const Vector2 in(5, 0), out(-5, 0), still(0, 0);
  struct Case {
    const char* what;
    TouchPhase firstPhase, secondPhase;
    Vector2 firstDelta, secondDelta;  // the right-hand finger is the second
    float distance;                   // between the fingers now
    // The last distance is the divisor of the step, so only a positive, finite value can zoom.
    float last, follow, rate;         // lastTouchDistance, followLength and rate before the step
    PinchStep result;
    // Started and Zoomed store the present distance for the next step, while None keeps the old
    // one. A zoom changes followLength by distance / last * rate: spreading from 80 to 100 gives
    // 0.55 - 1.25 * 0.1 = 0.425.
    float lastAfter, followAfter;
  } cases[] = {
      {"the second finger goes down", TouchPhase::Moved, TouchPhase::Began, in, still, 100, 80, 0.55f, kRate,
       PinchStep::Started, 100, 0.55f},
      {"neither finger moved", TouchPhase::Stationary, TouchPhase::Stationary, still, still, 100, 80, 0.55f, kRate,
       PinchStep::None, 80, 0.55f},
      {"both move the same way", TouchPhase::Moved, TouchPhase::Moved, in, in, 100, 80, 0.55f, kRate, PinchStep::None,
       80, 0.55f},
      {"one finger holds still", TouchPhase::Moved, TouchPhase::Stationary, out, still, 100, 80, 0.55f, kRate,
       PinchStep::None, 80, 0.55f},
      {"spreading draws nearer", TouchPhase::Moved, TouchPhase::Moved, out, -out, 100, 80, 0.55f, kRate,
       PinchStep::Zoomed, 100, 0.55f - 100.0f / 80 * kRate},
      {"pinching pushes away", TouchPhase::Moved, TouchPhase::Moved, in, -in, 100, 120, 0.55f, kRate, PinchStep::Zoomed,
       100, 0.55f + 100.0f / 120 * kRate},
      {"never nearer than lenMin", TouchPhase::Moved, TouchPhase::Moved, out, -out, 100, 80, 0.31f, kRate,
       PinchStep::Zoomed, 100, kLenMin},
      {"never farther than lenMax", TouchPhase::Moved, TouchPhase::Moved, in, -in, 100, 120, 1.49f, kRate,
       PinchStep::Zoomed, 100, kLenMax},
      // Nothing to divide by: the pinch starts here instead of stepping.
      {"no last distance", TouchPhase::Moved, TouchPhase::Moved, out, -out, 100, 0, 0.55f, kRate, PinchStep::Started,
       100, 0.55f},
      {"a negative last distance", TouchPhase::Moved, TouchPhase::Moved, out, -out, 100, -4, 0.55f, kRate,
       PinchStep::Started, 100, 0.55f},
      {"a NaN last distance", TouchPhase::Moved, TouchPhase::Moved, out, -out, 100, kNaN, 0.55f, kRate,
       PinchStep::Started, 100, 0.55f},
      {"an infinite last distance", TouchPhase::Moved, TouchPhase::Moved, out, -out, 100, kInf, 0.55f, kRate,
       PinchStep::Started, 100, 0.55f},
      // A broken rate must not carry NaN into the distance.
      {"a NaN rate", TouchPhase::Moved, TouchPhase::Moved, out, -out, 100, 80, 0.55f, kNaN, PinchStep::Zoomed, 100,
       0.55f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Touch first, second;
    first.fingerId = 0;
    second.fingerId = 1;
    // The fingers lie at equal height on both sides of x = 640, so a distance of 100 puts them at
    // 590 and 690.
    first.position = Vector2(640 - c.distance / 2, 360);
    second.position = Vector2(640 + c.distance / 2, 360);
    first.phase = c.firstPhase;
    second.phase = c.secondPhase;
    first.deltaPosition = c.firstDelta;
    second.deltaPosition = c.secondDelta;
    // Copies, because StepPinch writes to both and the case is const.
    float last = c.last, follow = c.follow;
    EXPECT_EQ(StepPinch(first, second, c.rate, kLenMin, kLenMax, last, follow), c.result);
    EXPECT_FLOAT_EQ(last, c.lastAfter);
    EXPECT_FLOAT_EQ(follow, c.followAfter);
  }
}

TEST(SharedStepsTest, ASlideWithABrokenClockOrDurationIsTheTargetAlone) {
  const Vector3 start(1, 1, 1.1f), target(0.5f, 0.5f, 0.55f);
  struct Case {
    const char* what;
    float duration, frameTime;
    // The whole frames that fit, plus one: 0.15 s at 60 frames per second holds nine, giving 10.
    // Values that cannot be divided sensibly give 1. The vanishing frame time would ask for about
    // 1e9 points and is held at 1000001.
    int count;
  } cases[] = {
      {"60 frames per second", 0.15f, 1.0f / 60, 10},
      {"a frame longer than the slide", 0.15f, 0.2f, 1},
      {"a paused clock", 0.15f, 0, 1},
      {"a clock running backwards", 0.15f, -0.02f, 1},
      {"a NaN frame time", 0.15f, kNaN, 1},
      {"an infinite frame time", 0.15f, kInf, 1},
      {"no duration", 0, 1.0f / 60, 1},
      {"a negative duration", -1, 1.0f / 60, 1},
      {"a NaN duration", kNaN, 1.0f / 60, 1},
      {"an infinite duration", kInf, 1.0f / 60, 1},
      // A frame time far below any real clock: the walk stays bounded.
      {"a vanishing frame time", 1, 1e-9f, 1000001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ViewportSlide slide(start, target, c.duration, c.frameTime);
    // Stops the test on a wrong count, because the indices below are derived from it.
    ASSERT_EQ(slide.count(), c.count);
    // Compared exactly: the last point is the target itself, with no rounding left over from the
    // interpolation.
    EXPECT_EQ(slide.At(slide.count() - 1), target);
    EXPECT_EQ(slide.At(slide.count() + 5), target) << "points beyond the end stay at the target";
    // A slide of one point has the target at index 0, so the start appears only in longer ones.
    if (c.count > 1) {
      EXPECT_EQ(slide.At(0), start);
    }
  }
}

}  // namespace

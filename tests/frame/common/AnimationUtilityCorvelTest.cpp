// The frame-stepped interpolators and the transform animations built on them. Frames are 0.25 s
// so that the progress values are exact.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/AnimationUtilityCorvel.h"

using namespace engine;
using globe::AnimationUtilityCorvel;

namespace {

// Drives the interpolators with fixed frames and records which value arrives in which frame. The
// first step runs inside the call that starts an animation, and later ones follow one per frame.
// Completion comes in a frame of its own after the last step. The transform animations run on the
// owner component, so they end with it, while losing the target does not end them.
class AnimationUtilityTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A quarter is exact in binary, so the elapsed time adds up to exactly 1 after four steps.
    frameTime = 0.25;
    owner = GameObject::Create("Utility")->AddComponent<AnimationUtilityCorvel>();
    StepFrames(1);  // the tasks below start with a frame time of 0.25
  }

  struct Trace {
    std::vector<float> values;
    std::vector<int64_t> frames;
    // -1 means that completion has not been called.
    int64_t completedIn = -1;
  };
  AnimationUtilityCorvel::Progress Record(Trace& t) {
    // The trace is held by reference and has to outlive the coroutine that writes to it.
    return [&t](float v) {
      t.values.push_back(v);
      t.frames.push_back(Time::frameCount());
    };
  }
  AnimationUtilityCorvel::Completion Done(Trace& t) {
    return [&t] { t.completedIn = Time::frameCount(); };
  }

  AnimationUtilityCorvel* owner = nullptr;
};

TEST_F(AnimationUtilityTest, InterpolatorStepsOncePerFrameAndCompletesAFrameAfterReachingOne) {
  struct Case {
    const char* what;
    float duration;
    AnimationCurve curve;
    std::vector<float> values;
  };
  // For 0.6 the elapsed times 0.25, 0.5 and 0.75 give the fractions 0.417, 0.833 and 1.25, and the
  // last is cut to 1. The curve is applied to the fraction, so 0.25 on a line from 0 to 10 yields
  // 2.5.
  const Case cases[] = {
      {"no curve: linear", 1.0f, AnimationCurve(), {0.25f, 0.5f, 0.75f, 1.0f}},
      {"shaped by the curve", 1.0f, AnimationCurve::Linear(0, 0, 1, 10), {2.5f, 5.0f, 7.5f, 10.0f}},
      {"the fraction is clamped at 1", 0.6f, AnimationCurve(), {0.25f / 0.6f, 0.5f / 0.6f, 1.0f}},
      {"a duration of 0 is one step at 1", 0.0f, AnimationCurve(), {1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Trace t;
    const int64_t start = Time::frameCount();
    owner->StartCoroutine(AnimationUtilityCorvel::AnimateInterpolator(c.duration, c.curve, Record(t), Done(t)));
    // One frame more than completion needs, so a surplus step would show up as an extra value. It
    // also ends the coroutine before t goes out of scope.
    StepFrames(static_cast<int>(c.values.size()) + 2);
    ASSERT_EQ(t.values.size(), c.values.size());
    for (size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_FLOAT_EQ(t.values[i], c.values[i]);
      EXPECT_EQ(t.frames[i], start + static_cast<int64_t>(i)) << "the first step runs in the starting frame";
    }
    EXPECT_EQ(t.completedIn, t.frames.back() + 1);
  }
}

TEST_F(AnimationUtilityTest, CuteInterpolatorSwitchesCallbacksAfterHalfWayAndEndsPastOne) {
  Trace first, second, done;
  owner->StartCoroutine(
      AnimationUtilityCorvel::AnimateCuteInterpolator(1.0f, AnimationCurve(), Record(first), Record(second), Done(done)));
  StepFrames(8);
  // Progress reached before each step: 0, 0.25, 0.5 (still the first half), 0.75, 1 (not past 1).
  EXPECT_EQ(first.values, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  // The loop ends only once progress is past 1, so a step is still made from exactly 1. Its value
  // is held at 1, which is why 1 arrives twice.
  EXPECT_EQ(second.values, (std::vector<float>{1.0f, 1.0f}));
  EXPECT_EQ(done.completedIn, second.frames.back() + 1);
}

TEST_F(AnimationUtilityTest, TransformAnimationsRunFromTheValueNowToTheTarget) {
  Transform* target = GameObject::Create("Target")->transform();
  target->SetLocalPosition({1, 0, 0});
  target->SetLocalScale({1, 1, 1});
  Trace done;
  // The three animations run side by side on one owner and target. A quarter of the way from (1,
  // 0, 0) to (3, 4, 0) is (1.5, 1, 0).
  owner->AniPosition(target, {3, 4, 0}, 1.0f, Done(done));
  owner->AniScale(target, {2, 2, 2}, 1.0f);
  owner->AniRotation(target, Quaternion::Euler(0, 90, 0), 1.0f);
  // The first step ran at once with a quarter of the way.
  EXPECT_EQ(target->localPosition(), Vector3(1.5f, 1, 0));
  EXPECT_EQ(target->localScale(), Vector3(1.25f, 1.25f, 1.25f));
  EXPECT_NEAR(Quaternion::Angle(target->localRotation(), Quaternion::Euler(0, 22.5f, 0)), 0.0f, 0.01f);
  // Three steps are left after the immediate one, then the completion frame.
  StepFrames(5);
  EXPECT_EQ(target->localPosition(), Vector3(3, 4, 0));
  EXPECT_EQ(target->localScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(Quaternion::Angle(target->localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
  EXPECT_NE(done.completedIn, -1);
}

TEST_F(AnimationUtilityTest, CurveValuesOutsideZeroToOneAreClampedForTransforms) {
  Transform* target = GameObject::Create("Target")->transform();
  // Overshoots to 2 at the end: the position stops at the target.
  owner->AniPosition(target, {1, 0, 0}, 1.0f, {}, AnimationCurve::Linear(0, 0, 1, 2));
  // The curve gives 0.5 at a quarter of the time and 1 at half. After that it climbs to 1.5 and 2,
  // which unclamped would carry x past the target to 2.
  EXPECT_EQ(target->localPosition(), Vector3(0.5f, 0, 0));
  StepFrames(4);
  EXPECT_EQ(target->localPosition(), Vector3(1, 0, 0));
}

TEST_F(AnimationUtilityTest, AnimationsStopWithTheirComponentAndSkipADestroyedTarget) {
  Transform* target = GameObject::Create("Target")->transform();
  Trace done;
  owner->AniPosition(target, {4, 0, 0}, 1.0f, Done(done));
  // Only the immediate first step has run, so the target stays a quarter of the way to 4, at x =
  // 1, and completion never comes.
  Object::DestroyImmediate(owner->gameObject());
  StepFrames(6);
  EXPECT_EQ(target->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(done.completedIn, -1);

  auto* other = GameObject::Create("Other")->AddComponent<AnimationUtilityCorvel>();
  EXPECT_EQ(AnimationUtilityCorvel::Instance(), other) << "the last one created";
  Trace done2;
  other->AniScale(target, {3, 3, 3}, 1.0f, Done(done2));
  // Here the target goes and the owner stays: the steps have nothing left to scale, yet the timing
  // carries on to its completion call.
  Object::DestroyImmediate(target->gameObject());
  StepFrames(6);
  EXPECT_NE(done2.completedIn, -1) << "the animation runs out without its target";
}

TEST_F(AnimationUtilityTest, LerpsAreNotClamped) {
  // 0 + 2 * 1.5 = 3 and 1 + 2 * 1.5 = 4: the factor goes in as given, so callers needing a limit
  // must clamp it themselves.
  EXPECT_EQ(AnimationUtilityCorvel::Vector2Lerp({0, 1}, {2, 3}, 1.5f), Vector2(3, 4));
  EXPECT_FLOAT_EQ(AnimationUtilityCorvel::FloatLerp(1, 3, -0.5f), 0.0f);
}

}  // namespace

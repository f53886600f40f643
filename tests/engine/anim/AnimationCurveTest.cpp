// AnimationCurve: Hermite evaluation, wrap modes, key editing and the scene-file form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Error.h"
#include "engine/scene/Codecs.h"

using namespace engine;

namespace {

// A slope is multiplied by its segment's length before it is weighted. At t = 0.5 in the first
// segment s is 0.25 and the length is 2, so the slopes 2 and -1 count as 4 and -2: 0.140625 * 4 +
// 0.15625 * 1 + 0.046875 * 2 = 0.8125. Leaving out the scaling would go unnoticed in the last
// segment, whose length is 1.
TEST(AnimationCurve, EvaluatesCubicHermiteSegmentsWithTangentsInValuePerSecond) {
  // Values computed by hand from the Hermite basis with slopes scaled by each segment's length.
  AnimationCurve curve{Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0.5f), Keyframe(3, 3, 0, 0)};
  struct Case {
    float t, value;
  };
  const Case cases[] = {{0, 0}, {0.5f, 0.8125f}, {1, 1.25f}, {1.5f, 1.3125f}, {2, 1},
                        {2.5f, 2.0625f}, {2.75f, 2.7109375f}, {3, 3}};
  for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << "t = " << c.t;
}

TEST(AnimationCurve, ConstructorsMakeTheNamedShapes) {
  // Arguments are start time, start value, end time, end value. The slope is (20 - 10) / (3 - 1) =
  // 5, and both keys carry it on their inner side, so the Hermite form comes out as a straight
  // line.
  AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 20);
  EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 12.5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(2.0f), 15.0f);
  EXPECT_FLOAT_EQ(linear[0].outTangent, 5.0f);
  EXPECT_FLOAT_EQ(linear[1].inTangent, 5.0f);

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);  // smoothstep: 3t^2 - 2t^3
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);

  // Here the order differs from Linear: start time, end time, then the one value.
  AnimationCurve constant = AnimationCurve::Constant(0, 2, 7);
  EXPECT_FLOAT_EQ(constant.Evaluate(1.3f), 7.0f);
}

TEST(AnimationCurve, EmptyCurveIsDetectableAndOneKeyIsConstant) {
  AnimationCurve empty;
  EXPECT_EQ(empty.length(), 0);
  // Evaluating with no keys gives 0 and no error, so a caller that must tell an empty curve from a
  // flat zero has to look at length().
  EXPECT_FLOAT_EQ(empty.Evaluate(0.5f), 0.0f);

  // The slopes of 3 must have no effect: with one key there is no segment to apply them to, before
  // or after it.
  AnimationCurve one{Keyframe(1, 4, 3, 3)};
  for (float t : {-5.0f, 1.0f, 9.0f}) EXPECT_FLOAT_EQ(one.Evaluate(t), 4.0f);
}

TEST(AnimationCurve, WrapModesContinueOutsideTheKeys) {
  struct Case {
    WrapMode mode;
    float t, value;
  };
  // A ramp 0 -> 1 over 0..2.
  const Case post[] = {{WrapMode::Clamp, 3, 1},       {WrapMode::Once, 9, 1},       {WrapMode::ClampForever, 3, 1},
                       {WrapMode::Default, 3, 1},     {WrapMode::Loop, 2.5f, 0.25f}, {WrapMode::Loop, 5, 0.5f},
                       {WrapMode::PingPong, 2.5f, 0.75f}, {WrapMode::PingPong, 4.5f, 0.25f}};
  // Loop takes the remainder of the ramp's length: 5 becomes 1, halfway up, so 0.5. PingPong runs
  // every second pass backwards: 2.5 reflects to 1.5, giving 0.75, while 4.5 is on a forward pass
  // again at 0.5, giving 0.25.
  for (const Case& c : post) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 1);
    curve.postWrapMode = c.mode;
    EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << WrapModeName(c.mode) << " at " << c.t;
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0.0f) << "pre-wrap stays Clamp";
  }
  // Before the first key the time wraps up from the end: Loop turns -0.5 into 1.5 (0.75), PingPong
  // mirrors it to 0.5 (0.25).
  const Case pre[] = {{WrapMode::Clamp, -1, 0}, {WrapMode::Loop, -0.5f, 0.75f}, {WrapMode::PingPong, -0.5f, 0.25f}};
  for (const Case& c : pre) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 1);
    curve.preWrapMode = c.mode;
    EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << WrapModeName(c.mode) << " at " << c.t;
  }
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite slope put through the Hermite sum would yield infinities or NaN, so the segment
  // has to hold its left value until the next key's time is reached.
  AnimationCurve curve{Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)};
  EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, EditingKeysKeepsThemSortedAndUnique) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1, 1), 0);
  // The return value is the index the key landed on, so a key put in front of the first also
  // answers 0 and shifts the others up.
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(1, 9), -1) << "a key already sits at 1";
  EXPECT_EQ(curve.length(), 2);
  // A key between two others gets the slope between its neighbours; end keys are flat.
  EXPECT_EQ(curve.AddKey(0.5f, 3), 1);
  // The slope comes from the neighbours (0, 0) and (1, 1) alone: (1 - 0) / (1 - 0) = 1. The new
  // key's own value of 3 plays no part.
  EXPECT_FLOAT_EQ(curve[1].inTangent, 1.0f);
  EXPECT_FLOAT_EQ(curve[1].outTangent, 1.0f);
  EXPECT_FLOAT_EQ(curve[0].outTangent, 0.0f);

  // The keys are now at 0.5, 1 and 2. An index held from before a move may name another key
  // afterwards, so go on with the returned one.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 7)), 2) << "moved past the others";
  EXPECT_FLOAT_EQ(curve[0].time, 0.5f);
  EXPECT_EQ(curve.MoveKey(0, Keyframe(1, 0)), 0) << "time taken: not moved";
  EXPECT_FLOAT_EQ(curve[0].time, 0.5f);

  curve.RemoveKey(1);
  EXPECT_EQ(curve.length(), 2);
  EXPECT_FLOAT_EQ(curve[1].value, 7.0f);
  EXPECT_THROW(curve.RemoveKey(2), OutOfRangeError);
  EXPECT_THROW((void)curve[-1], OutOfRangeError);

  // SetKeys sorts; of two keys at one time the later one stays.
  curve.SetKeys({Keyframe(1, 1), Keyframe(0, 0), Keyframe(1, 2)});
  ASSERT_EQ(curve.length(), 2);
  EXPECT_FLOAT_EQ(curve[1].value, 2.0f);
}

TEST(AnimationCurve, ReadsAndWritesTheSceneFileForm) {
  Json j = Json::parse(R"({"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":2},
                                   {"time":2,"value":1,"inTangent":-1,"outTangent":"Infinity"}],
                           "preWrapMode":"Clamp","postWrapMode":"pingpong"})");
  SerialContext ctx;
  AnimationCurve curve;
  FieldCodec<AnimationCurve>::Read(curve, j, ctx);
  EXPECT_TRUE(ctx.errors.empty());
  ASSERT_EQ(curve.length(), 2);
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.8125f, 1e-5f);
  EXPECT_EQ(curve.postWrapMode, WrapMode::PingPong);
  // JSON has no number for infinity, so the file spells it as a string. The mode name "pingpong"
  // shows that case does not matter on reading.
  EXPECT_TRUE(std::isinf(curve[1].outTangent));

  AnimationCurve back;
  FieldCodec<AnimationCurve>::Read(back, FieldCodec<AnimationCurve>::Write(curve, ctx), ctx);
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_EQ(back, curve);
}

TEST(AnimationCurve, BadSceneValuesAreReportedAndLeaveTheCurve) {
  const char* bad[] = {R"([1,2])", R"({"keys":{}})", R"({"keys":[{"time":"x"}]})", R"({"postWrapMode":"Sideways"})"};
  // A fresh context for each text keeps the error count to that text. The ramp must come through
  // whole, so a value that fails partway may not leave a half-read curve.
  for (const char* text : bad) {
    SerialContext ctx;
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    FieldCodec<AnimationCurve>::Read(curve, Json::parse(text), ctx);
    EXPECT_EQ(ctx.errors.size(), 1u) << text;
    EXPECT_EQ(curve, AnimationCurve::Linear(0, 0, 1, 1)) << text;
  }
  SerialContext ctx;
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  FieldCodec<AnimationCurve>::Read(curve, Json(nullptr), ctx);
  EXPECT_EQ(curve.length(), 0) << "null is the empty curve";
}

}  // namespace

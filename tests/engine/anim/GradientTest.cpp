// Gradient: blended and fixed evaluation, defaults and the scene-file form.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Gradient.h"
#include "engine/scene/Codecs.h"

using namespace engine;

namespace {

::testing::AssertionResult SameColor(Color actual, Color expected) {
  // Compares the four channels on their own with a tolerance for rounding. A NaN fails, because a
  // comparison with NaN is false.
  if (std::fabs(actual.r - expected.r) < 1e-5f && std::fabs(actual.g - expected.g) < 1e-5f &&
      std::fabs(actual.b - expected.b) < 1e-5f && std::fabs(actual.a - expected.a) < 1e-5f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not " << expected;
}

Gradient RedToBlue(GradientMode mode) {
  Gradient g;
  // The colour keys are given last one first, so the tests below also need SetKeys to sort. An
  // alpha key is alpha, then time: 1 at 0 and 0 at 0.5, at other times than the colour keys.
  g.SetKeys({{Color(0, 0, 1), 1.0f}, {Color(1, 0, 0), 0.25f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
  g.mode = mode;
  return g;
}

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
  Gradient g = RedToBlue(GradientMode::Blend);
  struct Case {
    float t;
    Color expected;
  };
  // Position 0.625 lies halfway between the colour keys at 0.25 and 1, hence half red and half
  // blue, while alpha has been 0 since 0.5. At 0.25 it is alpha that is halfway.
  const Case cases[] = {
      {0.0f, {1, 0, 0, 1}},       // before the first colour key: its colour
      {0.25f, {1, 0, 0, 0.5f}},   // on a key
      {0.625f, {0.5f, 0, 0.5f, 0}},
      {1.0f, {0, 0, 1, 0}},       // after the last alpha key: its alpha
      {-3.0f, {1, 0, 0, 1}},      // clamped
      {7.0f, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) EXPECT_TRUE(SameColor(g.Evaluate(c.t), c.expected)) << "t = " << c.t;
}

TEST(Gradient, FixedTakesTheFirstKeyAtOrAfterThePosition) {
  Gradient g = RedToBlue(GradientMode::Fixed);
  EXPECT_TRUE(SameColor(g.Evaluate(0.1f), {1, 0, 0, 0}));   // alpha key at 0.5 reaches back to 0.1
  EXPECT_TRUE(SameColor(g.Evaluate(0.25f), {1, 0, 0, 0}));
  // Just past the red key the next one at or after the position is blue at 1, so the colour jumps
  // with no mixing.
  EXPECT_TRUE(SameColor(g.Evaluate(0.26f), {0, 0, 1, 0}));
  EXPECT_TRUE(SameColor(g.Evaluate(0.0f), {1, 0, 0, 1}));
}

TEST(Gradient, NewAndEmptyGradientsAreOpaqueWhite) {
  EXPECT_TRUE(SameColor(Gradient().Evaluate(0.3f), Color::white()));
  Gradient g;
  // Setting two empty lists must give the same white as a new gradient, not black or an error.
  g.SetKeys({}, {});
  EXPECT_TRUE(SameColor(g.Evaluate(0.3f), Color::white()));
}

TEST(Gradient, ReadsAndWritesTheSceneFileForm) {
  Json j = Json::parse(R"({"colorKeys":[{"color":{"r":1,"g":0,"b":0,"a":1},"time":0},
                                        {"color":"#0000FF","time":1}],
                           "alphaKeys":[{"alpha":1,"time":0},{"alpha":0.5,"time":1}],
                           "mode":"Blend"})");
  SerialContext ctx;
  Gradient g;
  FieldCodec<Gradient>::Read(g, j, ctx);
  EXPECT_TRUE(ctx.errors.empty());
  // The two colour forms, object and hex string, mix in one list. The hex string has no alpha, and
  // alpha comes from its own keys anyway: halfway from 1 to 0.5 is 0.75.
  EXPECT_TRUE(SameColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.75f}));

  Gradient back;
  FieldCodec<Gradient>::Read(back, FieldCodec<Gradient>::Write(g, ctx), ctx);
  EXPECT_TRUE(ctx.errors.empty());
  for (float t : {0.0f, 0.3f, 1.0f}) EXPECT_TRUE(SameColor(back.Evaluate(t), g.Evaluate(t)));

  // The mode may also be a number, where 1 stands for Fixed.
  FieldCodec<Gradient>::Read(back, Json::parse(R"({"mode":1})"), ctx);
  EXPECT_EQ(back.mode, GradientMode::Fixed);
  FieldCodec<Gradient>::Read(back, Json(nullptr), ctx);
  EXPECT_TRUE(SameColor(back.Evaluate(0.5f), Color::white())) << "null is a new gradient";
  EXPECT_TRUE(ctx.errors.empty());
}

TEST(Gradient, BadSceneValuesAreReportedAndLeaveTheGradient) {
  const char* bad[] = {R"(3)", R"({"colorKeys":[{"time":0}]})", R"({"alphaKeys":[{"alpha":"x"}]})",
                       R"({"mode":"Smooth"})", R"({"colorKeys":[{"color":{"r":1},"time":0}]})"};
  for (const char* text : bad) {
    SerialContext ctx;
    Gradient g = RedToBlue(GradientMode::Blend);
    FieldCodec<Gradient>::Read(g, Json::parse(text), ctx);
    EXPECT_EQ(ctx.errors.size(), 1u) << text;
    // A telling position: Fixed mode would give pure blue here and a gradient reset to its default
    // would give white, so either change would show.
    EXPECT_TRUE(SameColor(g.Evaluate(0.625f), {0.5f, 0, 0.5f, 0})) << text;
  }
}

}  // namespace

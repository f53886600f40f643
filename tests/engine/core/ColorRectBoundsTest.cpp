/*
 * Pins down colour conversions and the geometry of rectangles, boxes and planes against values
 * worked out by hand. Larger sets of inputs sit in local tables that a loop runs through,
 * streaming the input into the failure message. Near and NearColor compare with a tolerance, which
 * is given as 0 where the numbers are exact in binary. The tests share no state, but within the
 * edge setter, Bounds growth and Plane tests each step builds on the result of the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "MathTestUtil.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

using testing_math::Near;
using testing_math::NearColor;

TEST(ColorUtility, ParsesHtmlColourStrings) {
  struct Case {
    const char* text;
    bool ok;
    Color32 color;
  };
  // A row without alpha digits expects alpha 255. In the short forms each digit is doubled: the 8
  // in "#F008" becomes 0x88, which is 136.
  const Case cases[] = {
      {"#FF0000", true, {255, 0, 0, 255}},
      {"#ff8000", true, {255, 128, 0, 255}},
      {"#f00", true, {255, 0, 0, 255}},
      {"#F008", true, {255, 0, 0, 136}},
      {"#12345678", true, {0x12, 0x34, 0x56, 0x78}},
      {"#aBcDeF", true, {0xAB, 0xCD, 0xEF, 255}},
      {"red", true, {255, 0, 0, 255}},
      {"RED", true, {255, 0, 0, 255}},
      {"darkblue", true, {0, 0, 160, 255}},
      {"lightblue", true, {173, 216, 230, 255}},
      {"yellow", true, {255, 255, 0, 255}},
      {"grey", true, {128, 128, 128, 255}},
      {"orange", true, {255, 165, 0, 255}},
      {"brown", true, {165, 42, 42, 255}},
      {"teal", true, {0, 128, 128, 255}},
      {"#GG0000", false, {}},
      {"#12345", false, {}},
      {"#123456789", false, {}},
      {"#", false, {}},
      {"", false, {}},
      {"FF0000", false, {}},  // hex needs the '#'
      {"reddish", false, {}},
      {" red", false, {}},
  };
  for (const auto& c : cases) {
    // Starting from white makes the failing rows check the output as well: the parse must leave
    // the colour that {} converts to, not the caller's old value.
    Color color = Color::white();
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, color), c.ok) << c.text;
    EXPECT_TRUE(NearColor(color, static_cast<Color>(c.color), 1e-6f)) << c.text;
  }
}

TEST(ColorUtility, PrintsUppercaseHexRoundedAndClamped) {
  // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 1)), "336699FF");
  // Out-of-range channels are clamped first: 2 prints as FF and -1 as 00.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2, -1, 0.5f, 0)), "FF008000");
  for (const char* text : {"#0A1B2C", "#FFFFFF", "#7F8081"}) {
    Color c;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(text, c));
    EXPECT_EQ("#" + ColorUtility::ToHtmlStringRGB(c), text);
  }
}

TEST(Color, Color32ConversionTruncatesAndClamps) {
  // Here 127.5 is cut to 127, unlike the hex printing above, which rounds. 0.999 * 255 is 254.745
  // and becomes 254.
  Color32 c(Color(0.5f, 1.2f, -0.1f, 0.999f));
  EXPECT_EQ(c, Color32(127, 255, 0, 254));
  EXPECT_TRUE(NearColor(static_cast<Color>(Color32(255, 0, 51, 128)), Color(1, 0, 0.2f, 128 / 255.0f), 1e-6f));
  // Lerp truncates too: halfway from 0 to 255 is 127.5, stored as 127.
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f), Color32(127, 50, 5, 127));
}

TEST(Color, HsvRoundTrips) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Hue is a fraction of the full circle. For (1, 0, 0.5) red is the largest channel, so the hue
  // is (0 - 0.5) / 6 = -1/12, which wraps to 11/12. Grey has no hue of its own and reports 0 for
  // hue and saturation.
  const Case cases[] = {
      {Color::red(), 0.0f, 1.0f, 1.0f},         {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
      {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f}, {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
      {Color(1, 0, 0.5f), 11.0f / 12.0f, 1.0f, 1.0f}, {Color(0.3f, 0.3f, 0.3f), 0.0f, 0.0f, 0.3f},
  };
  for (const auto& c : cases) {
    float h, s, v;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb;
    EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb;
    EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb;
    EXPECT_TRUE(NearColor(Color::HSVToRGB(h, s, v), c.rgb, 1e-5f));
  }
  EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red()));  // hue 1 wraps to red
  // A value above 1 is kept by default, giving a red of 2; the extra false argument clamps it to
  // 1.
  EXPECT_TRUE(NearColor(Color::HSVToRGB(0.0f, 1.0f, 2.0f), Color(2, 0, 0)));
  EXPECT_TRUE(NearColor(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false), Color::red()));
}

TEST(Rect, ContainsTheMinimumEdgesButNotTheMaximumOnes) {
  Rect r(10, 20, 30, 40);
  struct Case {
    Vector2 p;
    bool inside;
  };
  // The rectangle spans x 10 to 40 and y 20 to 60, so x = 40 and y = 60 are already outside.
  const Case cases[] = {{{10, 20}, true},  {{25, 40}, true},  {{40, 40}, false}, {{25, 60}, false},
                        {{9.9f, 30}, false}, {{39.9f, 59.9f}, true}};
  for (const auto& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;

  Rect inverted(40, 20, -30, 40);  // x from 40 down to 10
  // With a negative width the minimum x (40) lies above the maximum (10), so no point passes the
  // plain test. The extra true argument accepts the swapped edges.
  EXPECT_FALSE(inverted.Contains(Vector3(25, 30, 0)));
  EXPECT_TRUE(inverted.Contains(Vector3(25, 30, 0), true));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
  Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edges
  EXPECT_FALSE(r.Overlaps(Rect(15, 5, -3, 2)));
  // This one runs from x = 15 down to 8 and so reaches into 0 to 10. The one above stops at 12 and
  // would miss even with its edges swapped.
  EXPECT_TRUE(r.Overlaps(Rect(15, 5, -7, 2), true));
}

TEST(Rect, EdgeSettersKeepTheOppositeEdge) {
  Rect r = Rect::MinMaxRect(0, 0, 10, 20);
  r.SetXMin(4);
  EXPECT_EQ(r, Rect(4, 0, 6, 20));
  r.SetYMax(25);
  EXPECT_EQ(r, Rect(4, 0, 6, 25));
  // The far corner (10, 25) stays put, so the size becomes (8, 20).
  r.SetMin({2, 5});
  EXPECT_EQ(r, Rect(2, 5, 8, 20));
  // Unlike the edge setters this moves the whole rectangle and keeps its size: 0 - 8 / 2 = -4 and
  // 0 - 20 / 2 = -10.
  r.SetCenter({0, 0});
  EXPECT_EQ(r, Rect(-4, -10, 8, 20));
}

TEST(Rect, NormalisedCoordinatesRoundTripAndClamp) {
  Rect r(10, 20, 30, 40);
  EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, {0.5f, 0.25f}), {25, 30}));
  EXPECT_TRUE(Near(Rect::PointToNormalized(r, {25, 30}), {0.5f, 0.25f}));
  // Inputs are clamped to 0..1, so (2, -1) acts as (1, 0) and gives the corner (40, 20).
  EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, {2, -1}), {40, 20}));
  EXPECT_TRUE(Near(Rect::PointToNormalized(r, {0, 100}), {0, 1}));
}

TEST(Bounds, ContainsIncludesTheFacesAndEncapsulateGrows) {
  // The second argument is the full size, so the box reaches 1, 2 and 3 from its centre.
  Bounds b({0, 0, 0}, {2, 4, 6});
  EXPECT_TRUE(b.Contains({1, 2, 3}));
  EXPECT_TRUE(b.Contains({-1, -2, -3}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_TRUE(Near(b.min(), {-1, -2, -3}, 0));
  EXPECT_TRUE(Near(b.max(), {5, 2, 3}, 0));
  // A box of height 1 centred at y = 10 raises the maximum to 10.5.
  b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
  EXPECT_TRUE(Near(b.max(), {5, 10.5f, 3}, 0));
  // The amount is added to the whole size, so each face moves out by 1 and the maximum x goes from
  // 5 to 6. The next two boxes start at x = 6, which touches, and at 7.5, which does not.
  b.Expand(2);
  EXPECT_TRUE(Near(b.min(), {-2, -3, -4}, 0));
  EXPECT_TRUE(b.Intersects(Bounds({7, 0, 0}, {2, 2, 2})));   // touching
  EXPECT_FALSE(b.Intersects(Bounds({8, 0, 0}, {1, 1, 1})));
}

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
  Bounds box({0, 0, 10}, {2, 2, 2});
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float distance;
  };
  // Distances are in world units along the normalised direction: the last row covers 4 in x and 4
  // in z, so 4 * sqrt(2) = 5.6568542. From inside, the entry face lies behind the origin and the
  // distance is negative.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, true, 9.0f},
      {{0, 0, 0}, {0, 0, -1}, false, 0.0f},      // box behind
      {{0, 5, 0}, {0, 0, 1}, false, 0.0f},       // passes above
      {{0, 0, 10}, {1, 0, 0}, true, -1.0f},      // starts inside
      {{1, 0, 0}, {0, 0, 1}, true, 9.0f},        // grazing a face, parallel to it
      {{-5, 0, 5.5f}, {1, 0, 1}, true, 5.6568542f},  // enters through the x face at (-1, 0, 9.5)
  };
  for (const auto& c : cases) {
    float distance = 123.0f;
    Ray ray(c.origin, c.direction);
    EXPECT_EQ(box.IntersectRay(ray, distance), c.hit) << c.origin << " " << c.direction;
    // The distance is compared only for hits; the 0 in the rows that miss is a filler.
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4f) << c.origin << " " << c.direction;
    }
  }
}

TEST(Bounds, ClosestPointAndSqrDistance) {
  Bounds box({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(Near(box.ClosestPoint({3, 0.5f, -4}), {1, 0.5f, -1}, 0));
  EXPECT_TRUE(Near(box.ClosestPoint({0.5f, 0.5f, 0.5f}), {0.5f, 0.5f, 0.5f}, 0));
  // The point is 2 outside in x, 3 outside in z and within the box in y, hence 4 + 9.
  EXPECT_FLOAT_EQ(box.SqrDistance({3, 0.5f, -4}), 4.0f + 9.0f);
  EXPECT_EQ(box.SqrDistance({0.2f, 0, 0}), 0.0f);
}

TEST(Plane, RaycastAndSides) {
  // The normal is passed with length 3 and must be normalised, or the distance from y = 7 would
  // come out as 15 instead of 5.
  Plane ground(Vector3::up() * 3.0f, Vector3(0, 2, 0));  // y = 2, facing up
  EXPECT_NEAR(ground.GetDistanceToPoint({5, 7, 1}), 5.0f, 1e-6f);
  EXPECT_TRUE(ground.GetSide({0, 3, 0}));
  EXPECT_FALSE(ground.GetSide({0, 1, 0}));
  EXPECT_TRUE(Near(ground.ClosestPointOnPlane({4, 9, -1}), {4, 2, -1}));

  float enter = 0;
  EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -2, 0}), enter));
  EXPECT_NEAR(enter, 8.0f, 1e-5f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));  // parallel
  // A parallel ray overwrites the 8 from the call before with 0, while a plane behind the ray
  // returns false but still reports its negative distance.
  EXPECT_EQ(enter, 0.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));  // plane behind
  EXPECT_NEAR(enter, -8.0f, 1e-5f);

  // Three points: the normal faces the side from which they run clockwise.
  Plane p3(Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5));
  // The edges from the first point are (1, 0, 0) and (0, 1, 0), and their cross product is (0, 0,
  // 1). The distance is minus the dot product of normal and point, so -5.
  EXPECT_TRUE(Near(p3.normal, Vector3::forward()));
  EXPECT_NEAR(p3.distance, -5.0f, 1e-6f);
  EXPECT_TRUE(Near(p3.flipped().normal, Vector3::back()));
}

}  // namespace
}  // namespace engine

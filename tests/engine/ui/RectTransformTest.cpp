// Layout maths: anchors, pivots and sizes to rectangles, under canvases scaled to the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

using namespace engine::uitest;

// Checks the arithmetic that turns anchors, pivot, size and anchored position into rectangles, and
// the scale factor that a canvas gets from its scaler. Tests set the screen size first, build a
// canvas and rectangles under it, and compare screen or parent-space edges with values worked out
// by hand. The tables run the same elements or setters through several situations. The later tests
// change a live tree and check which values are kept and which are worked out again.
class RectTransformTest : public testing::EngineTest {};

// The size is the anchor span times the parent's size, plus sizeDelta. The pivot point lies at the
// pivot's fraction of that span, shifted by anchoredPosition. For topBand in 1080 x 1920 this
// gives a width of 1080 - 100 = 980 and a pivot at (540, 1900), so x runs from 50 to 1030 and y
// from 1820 to 1900.
struct ElementCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

// The order matters: entry i is checked against expected[i] of each screen below, so an element
// added here needs a rectangle in every screen case.
const ElementCase kElements[] = {
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
    {"topLeft", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {50, -40}},
    {"bottomRight", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 10}},
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {0, 0}},
    {"topBand", {0, 1}, {1, 1}, {0.5f, 1}, {-100, 80}, {0, -20}},
    {"rightHalfInset", {0.5f, 0}, {1, 1}, {0, 0.5f}, {-20, -40}, {10, 0}},
};

TEST_F(RectTransformTest, AnchorsAndPivotsGiveTheOriginalRectanglesOnScaledCanvases) {
  // Reference resolution 1080x1920; expected screen rectangles (xMin, yMin, xMax, yMax) per element.
  struct ScreenCase {
    int width, height;
    // 0 follows the width ratio, 1 the height ratio, and values between blend the two.
    float match;
    // Screen pixels per canvas unit.
    float scale;
    Rect expected[6];
  };
  // For 1920 x 1080 the width ratio is 1920 / 1080 = 1.7778 and the height ratio 1080 / 1920 =
  // 0.5625; match picks one or the other. Offsets and fixed sizes scale with the factor while
  // anchors stay on the screen's edges: at 0.5625 topLeft starts at 50 * 0.5625 = 28.125 and its
  // top is 1080 - 40 * 0.5625 = 1057.5.
  const ScreenCase screens[] = {
      {1080, 1920, 0.5f, 1.0f,
       {Rect::MinMaxRect(0, 0, 1080, 1920), Rect::MinMaxRect(50, 1780, 250, 1880), Rect::MinMaxRect(970, 10, 1070, 60),
        Rect::MinMaxRect(390, 860, 690, 1060), Rect::MinMaxRect(50, 1820, 1030, 1900),
        Rect::MinMaxRect(550, 20, 1070, 1900)}},
      {540, 960, 0.5f, 0.5f,
       {Rect::MinMaxRect(0, 0, 540, 960), Rect::MinMaxRect(25, 890, 125, 940), Rect::MinMaxRect(485, 5, 535, 30),
        Rect::MinMaxRect(195, 430, 345, 530), Rect::MinMaxRect(25, 910, 515, 950), Rect::MinMaxRect(275, 10, 535, 950)}},
      {1920, 1080, 1.0f, 0.5625f,
       {Rect::MinMaxRect(0, 0, 1920, 1080), Rect::MinMaxRect(28.125f, 1001.25f, 140.625f, 1057.5f),
        Rect::MinMaxRect(1858.125f, 5.625f, 1914.375f, 33.75f), Rect::MinMaxRect(875.625f, 483.75f, 1044.375f, 596.25f),
        Rect::MinMaxRect(28.125f, 1023.75f, 1891.875f, 1068.75f),
        Rect::MinMaxRect(965.625f, 11.25f, 1914.375f, 1068.75f)}},
      {1920, 1080, 0.0f, 1.777778f,
       {Rect::MinMaxRect(0, 0, 1920, 1080), Rect::MinMaxRect(88.8889f, 831.1111f, 444.4444f, 1008.8889f),
        Rect::MinMaxRect(1724.4444f, 17.7778f, 1902.2222f, 106.6667f),
        Rect::MinMaxRect(693.3333f, 362.2222f, 1226.6667f, 717.7778f),
        Rect::MinMaxRect(88.8889f, 902.2222f, 1831.1111f, 1044.4444f),
        Rect::MinMaxRect(977.7778f, 35.5556f, 1902.2222f, 1044.4444f)}},
      // Twice the reference width, the reference height: the log-space blend gives sqrt(2).
      {2160, 1920, 0.5f, 1.414214f,
       {Rect::MinMaxRect(0, 0, 2160, 1920), Rect::MinMaxRect(70.7107f, 1722.0101f, 353.5534f, 1863.4315f),
        Rect::MinMaxRect(2004.4365f, 14.1421f, 2145.8579f, 84.8528f),
        Rect::MinMaxRect(867.868f, 818.5786f, 1292.132f, 1101.4214f),
        Rect::MinMaxRect(70.7107f, 1778.5786f, 2089.2893f, 1891.7157f),
        Rect::MinMaxRect(1094.1421f, 28.2843f, 2145.8579f, 1891.7157f)}},
  };
  for (const ScreenCase& sc : screens) {
    SCOPED_TRACE(std::to_string(sc.width) + "x" + std::to_string(sc.height) + " match " + std::to_string(sc.match));
    Screen::SetResolution(sc.width, sc.height);
    Canvas* canvas = MakeCanvas("Canvas", {1080, 1920}, sc.match);
    // Applies the scaler before anything is measured. The elements made below are then placed
    // against a canvas that already has its scaled size.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor(), sc.scale, 1e-5);
    // Whatever the factor, the canvas must cover the whole screen: its size in units times the
    // scale gives the resolution back.
    Rect whole = ScreenRect(canvas->rectTransform());
    EXPECT_NEAR(whole.width, static_cast<float>(sc.width), 1e-2);
    EXPECT_NEAR(whole.height, static_cast<float>(sc.height), 1e-2);
    for (int i = 0; i < 6; ++i) {
      const ElementCase& e = kElements[i];
      SCOPED_TRACE(e.name);
      RectTransform* rt = MakeRect(canvas->transform(), e.name, e.anchorMin, e.anchorMax, e.pivot, e.sizeDelta,
                                   e.anchoredPosition);
      Rect got = ScreenRect(rt);
      const Rect& want = sc.expected[i];
      EXPECT_NEAR(got.xMin(), want.xMin(), 2e-3);
      EXPECT_NEAR(got.yMin(), want.yMin(), 2e-3);
      EXPECT_NEAR(got.xMax(), want.xMax(), 2e-3);
      EXPECT_NEAR(got.yMax(), want.yMax(), 2e-3);
      // Compared exactly, unlike the edges, because the value should come back as it was given and
      // not be worked out again from the rectangle.
      EXPECT_EQ(rt->anchoredPosition(), e.anchoredPosition) << "placing must not change the stored position";
    }
    Object::DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(RectTransformTest, ScaleModesGiveTheOriginalFactors) {
  Screen::SetResolution(1920, 1080);
  // Matters to the physical size case: with 72 points to the inch, 144 dpi gives 144 / 72 = 2.
  Screen::SetDpi(144);
  struct Case {
    const char* name;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float constant;
    float expected;
  };
  // The screen's ratios to the reference are 1.7778 across and 0.5625 down. Expand takes the
  // smaller, so the canvas is never smaller than the reference, and shrink takes the larger. The
  // empty braces give a match mode that the two constant modes do not depend on.
  const Case cases[] = {
      {"expand", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Expand, 1, 0.5625f},
      {"shrink", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Shrink, 1, 1.777778f},
      {"constant pixel size", CanvasScaler::ScaleMode::ConstantPixelSize, {}, 2, 2.0f},
      {"physical size in points at 144 dpi", CanvasScaler::ScaleMode::ConstantPhysicalSize, {}, 1, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas* canvas = MakeCanvas();
    auto* s = canvas->gameObject()->AddComponent<CanvasScaler>();
    s->uiScaleMode = c.mode;
    s->screenMatchMode = c.match;
    s->referenceResolution = {1080, 1920};
    s->scaleFactor = c.constant;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5);
    // The canvas shrinks in units as the factor grows: at factor 2 it is 960 units wide, at 0.5625
    // about 3413.
    EXPECT_NEAR(canvas->rectTransform()->rect().width, 1920 / c.expected, 1e-2);
    Object::DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(RectTransformTest, OffsetAndEdgeSettersKeepTheOppositeEdgesWhereTheyWere) {
  Screen::SetResolution(1000, 800);
  Canvas* canvas = MakeCanvas();
  // Stretched over the canvas with a central pivot, so its local origin is the middle of a 1000 x
  // 800 area.
  RectTransform* panel = MakeRect(canvas->transform(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  struct Case {
    const char* name;
    std::function<void(RectTransform*)> act;
    Rect local;  // the child's rectangle in the panel's space (panel spans -500..500, -400..400)
  };
  // Insets count inwards from the named edge: 15 from the left starts at -500 + 15 = -485 and ends
  // 100 further on, at -385. The other axis keeps its full stretch. Setting the size to 600 keeps
  // the anchors and grows around the central pivot, hence -300 to 300.
  const Case cases[] = {
      {"offsetMin on a stretched child", [](RectTransform* r) { r->SetOffsetMin({10, 20}); },
       Rect::MinMaxRect(-490, -380, 500, 400)},
      {"offsetMax on a stretched child", [](RectTransform* r) { r->SetOffsetMax({-30, -40}); },
       Rect::MinMaxRect(-500, -400, 470, 360)},
      {"inset from the left edge", [](RectTransform* r) { r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 15, 100); },
       Rect::MinMaxRect(-485, -400, -385, 400)},
      {"inset from the top edge", [](RectTransform* r) { r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 50); },
       Rect::MinMaxRect(-500, 345, 500, 395)},
      {"inset from the right edge", [](RectTransform* r) { r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0, 200); },
       Rect::MinMaxRect(300, -400, 500, 400)},
      {"size with current anchors", [](RectTransform* r) { r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600); },
       Rect::MinMaxRect(-300, -400, 300, 400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new child, since the setters change the very values that the next case
    // starts from.
    RectTransform* child = MakeRect(panel, "Child", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    c.act(child);
    auto corners = child->GetWorldCorners();
    // Opposite corners, bottom left and top right, are enough to fix the rectangle. They are
    // brought into the panel's space, where the origin is its pivot.
    Vector3 lo = panel->InverseTransformPoint(corners[0]);
    Vector3 hi = panel->InverseTransformPoint(corners[2]);
    EXPECT_NEAR(lo.x, c.local.xMin(), 1e-3);
    EXPECT_NEAR(lo.y, c.local.yMin(), 1e-3);
    EXPECT_NEAR(hi.x, c.local.xMax(), 1e-3);
    EXPECT_NEAR(hi.y, c.local.yMax(), 1e-3);
    Object::DestroyImmediate(child->gameObject());
  }
}

// Counts the rectangle's size notifications.
class DimensionCounter : public ui::UIBehaviour {
 public:
  int count = 0;
  void OnRectTransformDimensionsChange() override { ++count; }
};

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleAndKeepTheirAnchoredPosition) {
  Screen::SetResolution(1000, 800);
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect(canvas->transform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
  RectTransform* corner = MakeRect(panel, "Corner", {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-5, -5});
  RectTransform* band = MakeRect(panel, "Band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40});
  // Added once the band has its size, so the count below reflects the panel's later changes.
  auto* counter = band->gameObject()->AddComponent<DimensionCounter>();

  // The panel stays centred on (500, 400) and now spans 200 to 800 and 150 to 650. The corner's
  // pivot sits at (800 - 5, 650 - 5) = (795, 645), and the band takes the new width of 600.
  panel->SetSizeDelta({600, 500});
  EXPECT_RECT_NEAR(ScreenRect(corner), Rect::MinMaxRect(745, 595, 795, 645));
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));
  EXPECT_RECT_NEAR(ScreenRect(band), Rect::MinMaxRect(200, 150, 800, 190));
  EXPECT_EQ(counter->count, 1) << "the stretched band was resized once";
  // A shift of 100 moves the panel's left edge, and the band's with it, from 200 to 300.
  panel->SetAnchoredPosition({100, 0});
  EXPECT_EQ(counter->count, 1) << "moving the parent does not resize the band";
  EXPECT_EQ(ScreenRect(band).xMin(), 300.0f);

  // Moving through the Transform moves the anchored position.
  corner->SetPosition(Vector3(700, 500, 0));
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-200, -150));

  // Reparenting: with worldPositionStays the world place is kept, without it the anchored position.
  RectTransform* other = MakeRect(canvas->transform(), "Other", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10});
  // The anchors stay at the parent's top right, which for the new parent is (110, 110). Keeping
  // the world place therefore needs a new anchored position of (590, 390).
  corner->SetParent(other, true);
  EXPECT_EQ(corner->position(), Vector3(700, 500, 0));
  EXPECT_EQ(corner->anchoredPosition(), Vector2(590, 390));
  // Here the numbers stay and the place moves: (900 + 590, 650 + 390) = (1490, 1040) is the new
  // top right. It lies outside the 1000 x 800 screen, and nothing pulls it back.
  corner->SetParent(panel, false);
  EXPECT_EQ(corner->anchoredPosition(), Vector2(590, 390));
  EXPECT_RECT_NEAR(ScreenRect(corner), Rect::MinMaxRect(1440, 990, 1490, 1040));
}

TEST_F(RectTransformTest, TogglingTheScalerOrResizingTheScreenRelaysTheCanvasOut) {
  Screen::SetResolution(1080, 1920);
  // The reference is half the screen both ways, so the scale is 2 and the 100-unit badge covers
  // 200 px.
  Canvas* canvas = MakeCanvas("Canvas", {540, 960}, 0.5f);
  RectTransform* badge = MakeRect(canvas->transform(), "Badge", {1, 1}, {1, 1}, {1, 1}, {100, 100});
  Canvas::ForceUpdateCanvases();
  EXPECT_RECT_NEAR(ScreenRect(badge), Rect::MinMaxRect(880, 1720, 1080, 1920));

  auto* scaler = canvas->GetComponent<CanvasScaler>();
  // Without the scaler the canvas goes back to a factor of 1, and the badge shrinks to 100 px in
  // the same corner.
  scaler->SetEnabled(false);
  EXPECT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_RECT_NEAR(ScreenRect(badge), Rect::MinMaxRect(980, 1820, 1080, 1920));  // at once, without a frame
  scaler->SetEnabled(true);
  EXPECT_RECT_NEAR(ScreenRect(badge), Rect::MinMaxRect(880, 1720, 1080, 1920));

  Screen::SetResolution(540, 960);
  // The toggles above took effect at once; after a change of resolution the test steps a frame
  // first. The screen then equals the reference, so the factor is 1 with the scaler still enabled.
  StepFrames();
  EXPECT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_RECT_NEAR(ScreenRect(badge), Rect::MinMaxRect(440, 860, 540, 960));
}

}  // namespace
}  // namespace engine

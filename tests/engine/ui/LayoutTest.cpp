// Layout groups, layout elements, content size fitters and aspect ratio fitters.
#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/TestFont.h"
#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

using namespace engine::uitest;

// Checks where layout components put their children and how large fitters make their own
// rectangles. A test builds a small tree under the fixture's canvas, sets the components' fields,
// has the layout run, and compares the resulting cells with numbers worked out by hand. Layout is
// run either at once, by forcing a canvas update or a rebuild, or by stepping frames where the
// order of layout and deferred destruction matters. Cells are read from world corners relative to
// the group, so they do not depend on where the group stands on the canvas.
class LayoutTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1000, 800);
    canvas = MakeCanvas();
  }
  void TearDown() override {
    // Drops the font that a test may have installed, so that it does not stay the default for
    // later tests.
    SetDefaultFont(nullptr);
    EngineTest::TearDown();
  }
  // The child's rectangle in its group's space, measured from the group's top-left corner
  // (x right, y down), as layout groups count.
  static Rect CellOf(RectTransform* child, RectTransform* group) {
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. Subtracting from the
    // group's top edge turns y downwards: with the group's top at 200, a child from 105 to 195
    // gives 5 to 95. Differences of world positions are taken as layout units, which holds while
    // the canvas is not scaled.
    auto c = child->GetWorldCorners();
    auto g = group->GetWorldCorners();
    return Rect::MinMaxRect(c[0].x - g[1].x, g[1].y - c[1].y, c[2].x - g[1].x, g[1].y - c[0].y);
  }
  Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, AHorizontalGroupSharesItsWidthAsTheOriginalDoes) {
  struct Child {
    // ownWidth is the width the box is made with. It shows in the result just where the group does
    // not control widths.
    float min, preferred, flexible, ownWidth;
  };
  struct Case {
    const char* name;
    float width;
    bool controlWidth, expandWidth, expandHeight;
    TextAnchor alignment;
    float prefHeight;
    Rect cells[3];  // x from the left, y from the top
  };
  // With 20 of padding and 20 of spacing, the minimum widths add up to 120 and the preferred
  // widths to 240. At width 400 that leaves 160 to spare, which force-expand splits into 53.333
  // for each child: 50 becomes 103.333 and 100 becomes 153.333. At width 150 the share is (150 -
  // 120) / (240 - 120) = 0.25, so the first child gets 20 + 0.25 * 30 = 27.5.
  const Child children[3] = {{20, 50, -1, 30}, {40, 100, -1, 60}, {20, 50, -1, 30}};
  // Alignment places the block of children inside the padding. Centred, 220 of content in 380
  // starts at 10 + 80 = 90, and a height of 40 in 90 starts at 5 + 25 = 30. Aligned right with own
  // widths, 30 + 60 + 30 plus 20 of spacing is 140, so the block starts at 390 - 140 = 250.
  const Case cases[] = {
      {"preferred sizes, no expansion", 400, true, false, true, TextAnchor::UpperLeft, -1,
       {Rect(10, 5, 50, 90), Rect(70, 5, 100, 90), Rect(180, 5, 50, 90)}},
      {"spare room shared by force-expand", 400, true, true, true, TextAnchor::UpperLeft, -1,
       {Rect(10, 5, 103.333f, 90), Rect(123.333f, 5, 153.333f, 90), Rect(286.667f, 5, 103.333f, 90)}},
      {"centred without expansion", 400, true, false, false, TextAnchor::MiddleCenter, 40,
       {Rect(90, 30, 50, 40), Rect(150, 30, 100, 40), Rect(260, 30, 50, 40)}},
      {"narrower than preferred: a quarter of the way from min", 150, true, false, true, TextAnchor::UpperLeft, -1,
       {Rect(10, 5, 27.5f, 90), Rect(47.5f, 5, 55, 90), Rect(112.5f, 5, 27.5f, 90)}},
      {"sizes not controlled: own widths", 400, false, false, true, TextAnchor::LowerRight, -1,
       {Rect(250, 5, 30, 90), Rect(290, 5, 60, 90), Rect(360, 5, 30, 90)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* group = MakeBox(canvas->transform(), "Group", Rect(100, 100, c.width, 100));
    auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding = RectOffset(10, 10, 5, 5);
    h->spacing = 10;
    h->childControlWidth = c.controlWidth;
    h->childForceExpandWidth = c.expandWidth;
    h->childForceExpandHeight = c.expandHeight;
    h->childAlignment = c.alignment;
    std::vector<RectTransform*> rts;
    for (int i = 0; i < 3; ++i) {
      RectTransform* rt = MakeBox(group, "C" + std::to_string(i), Rect(0, 0, children[i].ownWidth, 20));
      auto* le = rt->gameObject()->AddComponent<LayoutElement>();
      le->SetMinWidth(children[i].min);
      le->SetPreferredWidth(children[i].preferred);
      le->SetFlexibleWidth(children[i].flexible);
      // In the cases that pass -1, the expanded height fills the 90 px between the paddings. The
      // centred case has no expansion and gets its 40 from here.
      le->SetPreferredHeight(c.prefHeight);
      rts.push_back(rt);
    }
    // Runs the layout now, so the cells can be read without stepping a frame.
    Canvas::ForceUpdateCanvases();
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_RECT_NEAR(CellOf(rts[i], group), c.cells[i]);
    }
    // Removed at once, so that each case has the canvas to itself.
    Object::DestroyImmediate(group->gameObject());
  }
}

TEST_F(LayoutTest, AVerticalListWithAFitterGrowsWithItsRowsAndSkipsIgnoredAndInactiveOnes) {
  // Anchored across the canvas's top edge with the pivot on that edge: the width follows the
  // canvas's 1000 px, and a change of height moves only the bottom edge.
  RectTransform* content = MakeRect(canvas->transform(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
  auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->padding = RectOffset(0, 0, 10, 0);
  v->spacing = 5;
  v->childForceExpandHeight = false;
  auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
  // The fitter takes its height from the preferred height that the layout group on the same object
  // works out from its rows, so the two have to sit together.
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 4; ++i) {
    RectTransform* row = MakeBox(content, "Row" + std::to_string(i), Rect(0, 0, 10, 10));
    row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
    rows.push_back(row);
  }
  RectTransform* floating = MakeBox(content, "Floating", Rect(0, 0, 10, 10));
  // Takes the box out of both the placing and the sum. Counted as a fifth row, it would add at
  // least one more spacing to the height.
  floating->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  StepFrames();
  EXPECT_FLOAT_EQ(content->rect().height, 10 + 4 * 40 + 3 * 5);
  // Two rows and two gaps lie above the third row: 10 + 2 * (40 + 5) = 100.
  EXPECT_RECT_NEAR(CellOf(rows[2], content), Rect(0, 100, 1000, 40));
  EXPECT_EQ(floating->sizeDelta(), Vector2(10, 10)) << "ignored by the layout";

  // An inactive row gives up its spacing along with its height, so the third row moves up by 45,
  // from 100 to 55.
  rows[1]->gameObject()->SetActive(false);
  StepFrames();
  EXPECT_FLOAT_EQ(content->rect().height, 10 + 3 * 40 + 2 * 5);
  EXPECT_RECT_NEAR(CellOf(rows[2], content), Rect(0, 55, 1000, 40));

  // A destroyed row leaves the list too (it is detached before its hooks run).
  Object::Destroy(rows[0]->gameObject());
  // Two frames are needed: Destroy takes effect at the end of the first, and the second lays out
  // the rows that remain.
  StepFrames(2);
  EXPECT_FLOAT_EQ(content->rect().height, 10 + 2 * 40 + 1 * 5);
  EXPECT_RECT_NEAR(CellOf(rows[2], content), Rect(0, 10, 1000, 40));
}

TEST_F(LayoutTest, AListRebuiltInTheFrameItsRowsAreDestroyedIsLaidOutAgainOnceTheyAreGone) {
  // A list refilled as screens do it: every row destroyed (at the end of the frame), then the new
  // rows made, in the same frame. The rows that go are detached after that frame's layout, and
  // the list must be laid out again without them.
  RectTransform* content = MakeRect(canvas->transform(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
  auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->spacing = 5;
  v->childForceExpandHeight = false;
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto fill = [&](int n) {
    // Destroy is deferred, so the old rows are still children while the new ones are added behind
    // them. Going from 4 rows to 2, the content holds 6 children until the frame ends. On an empty
    // list the loop does nothing.
    for (int i = content->childCount() - 1; i >= 0; --i) Object::Destroy(content->GetChild(i)->gameObject());
    std::vector<RectTransform*> rows;
    for (int i = 0; i < n; ++i) {
      RectTransform* row = MakeBox(content, "Row" + std::to_string(i), Rect(0, 0, 10, 10));
      row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
      rows.push_back(row);
    }
    return rows;
  };
  const struct {
    int before, after;
  } cases[] = {{4, 2}, {3, 3}, {2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " rows, then " + std::to_string(c.after));
    // Also clears the rows left by the case before, since the content is shared by all cases. The
    // two frames let that settle before the refill under test.
    fill(c.before);
    StepFrames(2);
    std::vector<RectTransform*> rows = fill(c.after);
    StepFrames(2);
    // Stops here if old rows are still attached, as the height and the cells below would then be
    // wrong for that reason.
    ASSERT_EQ(content->childCount(), c.after);
    // An empty list needs its own branch, as the formula would give -5 for it. Two rows give 2 *
    // 40 + 5 = 85.
    EXPECT_FLOAT_EQ(content->rect().height, c.after ? c.after * 40 + (c.after - 1) * 5 : 0);
    for (int i = 0; i < c.after; ++i) {
      SCOPED_TRACE(i);
      EXPECT_RECT_NEAR(CellOf(rows[i], content), Rect(0, i * 45.0f, 1000, 40));
    }
  }
}

TEST_F(LayoutTest, AGridFillsRowsFromItsStartCorner) {
  RectTransform* gridRect = MakeBox(canvas->transform(), "Grid", Rect(0, 0, 400, 400));
  auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  std::vector<RectTransform*> cells;
  // The boxes are made 1 x 1 so that a cell of 100 x 50 can only come from the grid.
  for (int i = 0; i < 5; ++i) cells.push_back(MakeBox(gridRect, "Cell" + std::to_string(i), Rect(0, 0, 1, 1)));
  LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
  // Cell i goes to column i % 2 and row i / 2, in steps of 110 across and 60 down. Cell 3 is thus
  // at (110, 60).
  const Rect expected[5] = {Rect(0, 0, 100, 50), Rect(110, 0, 100, 50), Rect(0, 60, 100, 50), Rect(110, 60, 100, 50),
                            Rect(0, 120, 100, 50)};
  for (int i = 0; i < 5; ++i) EXPECT_RECT_NEAR(CellOf(cells[static_cast<size_t>(i)], gridRect), expected[i]);
  // Five cells in two columns need three rows: 3 * 50 + 2 * 10 = 170.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(gridRect), 170);

  grid->startCorner = GridLayoutGroup::Corner::UpperRight;
  // startCorner is assigned as a plain field, so the test asks for the new layout itself.
  LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
  // The start corner reverses the columns inside the block of cells but does not move the block.
  // The first cell lands in the second column, at 110, and not against the right edge of the 400
  // px grid.
  EXPECT_RECT_NEAR(CellOf(cells[0], gridRect), Rect(110, 0, 100, 50));
  EXPECT_RECT_NEAR(CellOf(cells[4], gridRect), Rect(110, 120, 100, 50));
}

// A list refilled in one frame: the old rows, destroyed at the end of the frame, still take their
// cells in that frame's layout; once they are gone the new rows move up into them.
TEST_F(LayoutTest, RowsDestroyedAtTheEndOfTheFrameGiveUpTheirCells) {
  RectTransform* gridRect = MakeBox(canvas->transform(), "Grid", Rect(0, 0, 400, 400));
  auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  std::vector<RectTransform*> old;
  for (int i = 0; i < 3; ++i) old.push_back(MakeBox(gridRect, "Old" + std::to_string(i), Rect(0, 0, 1, 1)));
  // Gives the old rows their cells at 0, 50 and 100 before they are destroyed.
  StepFrames(1);
  for (RectTransform* row : old) Object::Destroy(row->gameObject());
  RectTransform* fresh = MakeBox(gridRect, "New", Rect(0, 0, 1, 1));
  // Layout comes before the deferred destruction in this frame, so the new row is fourth, at 3 *
  // 50 = 150. The next frame finds it alone.
  StepFrames(1);
  EXPECT_RECT_NEAR(CellOf(fresh, gridRect), Rect(0, 150, 100, 50));
  StepFrames(1);
  EXPECT_RECT_NEAR(CellOf(fresh, gridRect), Rect(0, 0, 100, 50));
}

TEST_F(LayoutTest, ImagesAndTextsReportTheirNaturalSizes) {
  SetDefaultFont(std::make_shared<TestFont>());
  Texture* tex = Texture::Create(256, 256);
  // The sprite covers just part of the 256 x 256 texture. The preferred size has to be that of the
  // sprite, not of the texture or of the 10 x 10 box.
  Sprite* sprite = Sprite::Create(tex, Rect(0, 0, 200, 100), {0.5f, 0.5f});
  Image* img = MakeImage(canvas->transform(), "Icon", Rect(0, 0, 10, 10));
  img->SetSprite(sprite);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(img->rectTransform()), 200);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(img->rectTransform()), 100);
  // The native size scales with this value: at 50 units the 200 x 100 sprite comes out as 100 x
  // 50.
  canvas->SetReferencePixelsPerUnit(50);
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(100, 50));

  RectTransform* label = MakeBox(canvas->transform(), "Label", Rect(0, 0, 10, 10));
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("Hello");
  auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Canvas::ForceUpdateCanvases();
  // At size 20 the test font is 10 px per character and 24 px per line, so five characters give 50
  // x 24.
  EXPECT_EQ(label->rect().size(), Vector2(50, 24));
  auto* le = label->gameObject()->AddComponent<LayoutElement>();
  le->SetPreferredWidth(80);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(label->rect().width, 80) << "a LayoutElement outranks the text";
}

TEST_F(LayoutTest, AnAspectRatioFitterKeepsItsRatioByItsModeAndFollowsItsParent) {
  struct Case {
    const char* name;
    AspectRatioFitter::AspectMode mode;
    float ratio;
    Vector2 expected;  // the rectangle's size in a 400 x 300 parent, its own box 100 x 80
  };
  using M = AspectRatioFitter::AspectMode;
  // The parent's own ratio is 400 / 300 = 1.333. Fitting a ratio of 2 is limited by the width,
  // giving 400 x 200, and a ratio of 1 by the height, giving 300 x 300. Enveloping takes the other
  // limit: the full height of 300 needs a width of 600, which overhangs the parent.
  const Case cases[] = {
      {"none", M::None, 2, {100, 80}},
      {"width controls height", M::WidthControlsHeight, 2, {100, 50}},
      {"height controls width", M::HeightControlsWidth, 2, {160, 80}},
      {"fit in a parent taller than the ratio", M::FitInParent, 2, {400, 200}},
      {"fit in a parent wider than the ratio", M::FitInParent, 1, {300, 300}},
      {"envelope a parent taller than the ratio", M::EnvelopeParent, 2, {600, 300}},
      {"a ratio of 0 leaves it alone", M::FitInParent, 0, {100, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* parent = MakeBox(canvas->transform(), "Parent", Rect(100, 100, 400, 300));
    RectTransform* map = MakeBox(parent, "Map", Rect(10, 10, 100, 80));
    auto* fitter = map->gameObject()->AddComponent<AspectRatioFitter>();
    fitter->aspectMode = c.mode;
    fitter->aspectRatio = c.ratio;
    StepFrames();
    EXPECT_NEAR(map->rect().width, c.expected.x, 1e-3f);
    EXPECT_NEAR(map->rect().height, c.expected.y, 1e-3f);
    Object::DestroyImmediate(parent->gameObject());
  }
  // A fitted rectangle follows its parent's later size and, with a centred pivot, stays centred.
  RectTransform* parent = MakeBox(canvas->transform(), "Parent", Rect(100, 100, 400, 300));
  RectTransform* map = MakeBox(parent, "Map", Rect(0, 0, 10, 10));
  map->SetPivot({0.5f, 0.5f});
  auto* fitter = map->gameObject()->AddComponent<AspectRatioFitter>();
  fitter->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
  fitter->aspectRatio = 2;
  StepFrames();
  // The parent's ratio is now 4, so the limit changes from width to height and the map goes from
  // 400 x 200 to 200 x 100.
  parent->SetSizeDelta({400, 100});
  StepFrames();
  EXPECT_NEAR(map->rect().width, 200, 1e-3f);
  EXPECT_NEAR(map->rect().height, 100, 1e-3f);
  const auto corners = map->GetWorldCorners();
  const auto outer = parent->GetWorldCorners();
  // Equal gaps left and right, 100 px each, show that it is centred.
  EXPECT_NEAR(corners[0].x - outer[0].x, outer[2].x - corners[2].x, 1e-3f);
}

}  // namespace
}  // namespace engine

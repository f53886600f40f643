// Screen-aligned boards and the background fitters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "frame/lessonkit/AdaptiveImageBackground.h"
#include "frame/lessonkit/BGLayoutFixerCorvel.h"
#include "frame/lessonkit/UIAlignUtil.h"

using namespace engine;
using globe::UIAlignUtil;
using Hole = UIAlignUtil::HoleData;

namespace {

// Compares with a tolerance, because positions pass through scaled parents and back and pick up
// rounding errors. `what` names the failing case.
void ExpectNear(Vector3 got, Vector3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

// Fixture with a canvas, a board on it and a UIAlignUtil with no holes yet. Tests add holes
// through AddHole, run the layout and compare the result in the board's own space.
class BoardTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A world-space canvas 1000 x 600 holding a board picture 400 x 300, off-centre and scaled,
    // so that local and world positions differ.
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvas = canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetSizeDelta(Vector2(1000, 600));
    board = Rect(canvas, "Board", Vector2(400, 300), Vector2(50, -20));
    // With half scale, 100 units on the board are 50 on the canvas. A layout that mixed up the two
    // spaces would miss the expected positions.
    board->SetLocalScale(Vector3(0.5f, 0.5f, 1));
    GameObject* go = GameObject::Create("BoardManager");
    align = go->AddComponent<UIAlignUtil>();
  }

  static RectTransform* Rect(Transform* parent, const std::string& name, Vector2 size, Vector2 pos = {}) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    // The false keeps the local values instead of the world position, so size and position set
    // next are relative to the parent.
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }

  // Adds a hole aligned to the board, authored when the board was `authoredHeight` high.
  RectTransform* AddHole(const std::string& name, Vector2 offset, Vector2 size, float authoredHeight,
                         bool isUpdate = false, Transform* parent = nullptr) {
    RectTransform* e = Rect(parent ? parent : board, name, Vector2(1, 1));
    Hole h;
    h.alignRectTransform = board;
    h.offset = offset;
    h.size = size;
    h.adaptiveHeight = authoredHeight;
    h.isUpdate = isUpdate;
    // holes and holeUIElements belong together by index: entry i of one describes element i of the
    // other. Both must therefore be appended to, and cleared, as a pair.
    align->holes.push_back(h);
    align->holeUIElements.emplace_back(e);
    return e;
  }

  // The element's position in the board's local space.
  Vector3 OnBoard(RectTransform* e) { return board->InverseTransformPoint(e->position()); }

  RectTransform* canvas = nullptr;
  RectTransform* board = nullptr;
  UIAlignUtil* align = nullptr;
};

TEST_F(BoardTest, HolesFollowTheBoardsHeight) {
  struct Case {
    float authoredHeight;
    Vector3 position;
    Vector2 size;
  };
  // The board is 300 high now: authored at 300 nothing moves, authored at 200 everything is 1.5x.
  const std::vector<Case> cases = {
      {300, {100, 40, 0}, {60, 20}},
      {200, {150, 60, 0}, {90, 30}},
  };
  for (const Case& c : cases) {
    // Both lists are emptied so that index 0 is this case's hole. The element of the earlier case
    // stays on the board but is no longer laid out.
    align->holes.clear();
    align->holeUIElements.clear();
    RectTransform* e = AddHole("Hole", Vector2(100, 40), Vector2(60, 20), c.authoredHeight);
    align->AdaptiveUI();
    ExpectNear(OnBoard(e), c.position, "authored at " + std::to_string(c.authoredHeight));
    EXPECT_EQ(e->sizeDelta(), c.size);
    // The factor is the present height over the authored one: 300 / 200 = 1.5, which turns the
    // offset (100, 40) into (150, 60) and the size (60, 20) into (90, 30).
    EXPECT_FLOAT_EQ(align->holes[0].adaptiveScale, 300 / c.authoredHeight);
  }
}

TEST_F(BoardTest, AHoleOfTypeWidthTakesTheCanvasWidth) {
  RectTransform* e = AddHole("Banner", Vector2(0, 0), Vector2(60, 20), 200);
  align->holes[0].adaptiveType = UIAlignUtil::AdaptiveType::Width;
  align->AdaptiveUI();
  // The width is the canvas's 1000, not multiplied by the factor; the height still follows the
  // board: 20 * 1.5 = 30.
  EXPECT_EQ(e->sizeDelta(), Vector2(1000, 30));
}

TEST_F(BoardTest, EveryCanvasGetsARaycaster) {
  GameObject* other = GameObject::Create("Other");
  // A canvas that neither the board nor any hole refers to, so the layout has to look beyond its
  // own elements.
  other->AddComponent<RectTransform>();
  other->AddComponent<Canvas>();
  align->AdaptiveUI();
  EXPECT_NE(canvas->GetComponent<ui::GraphicRaycaster>(), nullptr);
  EXPECT_NE(other->GetComponent<ui::GraphicRaycaster>(), nullptr);
  EXPECT_EQ(other->GetComponents<ui::GraphicRaycaster>().size(), 1u);
}

TEST_F(BoardTest, ALineRunsThroughTheActiveRectanglesBelowIt) {
  // Authored at 300 and therefore at factor 1, while its points are authored at 200 and get 1.5.
  // Each hole is scaled by its own authored height, not by its parent's.
  RectTransform* route = AddHole("Route", Vector2(0, 0), Vector2(10, 10), 300);
  auto* lr = route->gameObject()->AddComponent<LineRenderer>();
  std::vector<RectTransform*> points;
  for (auto [name, x] : std::vector<std::pair<std::string, float>>{{"P1", -100}, {"P2", 20}, {"P3", 90}})
    points.push_back(AddHole(name, Vector2(x, x / 2), Vector2(4, 4), 200, false, route));
  RectTransform* hidden = Rect(route, "Hidden", Vector2(4, 4), Vector2(7, 7));
  // Were the inactive rectangle counted, the line would have four points instead of three.
  hidden->gameObject()->SetActive(false);
  align->AdaptiveUI();
  ASSERT_EQ(lr->positionCount(), 3);
  // The line holds world positions, in the order of the children, taken after the children
  // themselves were moved; a line built before that would show their old places.
  for (int k = 0; k < 3; ++k) ExpectNear(lr->GetPosition(k), points[k]->position(), "point " + std::to_string(k));
  // The points are where the holes were placed: 1.5 times their authored offsets on the board.
  ExpectNear(board->InverseTransformPoint(lr->GetPosition(2)), Vector3(135, 67.5f, 0), "last point");
}

TEST_F(BoardTest, ZoomKeepsLineWidthAndTilingInProportionFromTheRecordedBase) {
  RectTransform* route = AddHole("Route", Vector2(0, 0), Vector2(10, 10), 200, true);
  auto* lr = route->gameObject()->AddComponent<LineRenderer>();
  // Widths 4 and 2 and the tiling of 3 are the base from which later values are worked out.
  lr->SetWidths(4, 2);
  lr->SetSharedMaterial(Material::Create(Shader::Find("Standard"), "Dashes"));
  lr->material()->SetMainTextureScale(Vector2(3, 3));
  AddHole("P1", Vector2(10, 0), Vector2(4, 4), 200, true, route);

  // Before the start-up layout there is nothing recorded: the line is left as it is.
  align->RealUpdate(2);
  EXPECT_FLOAT_EQ(lr->startWidth(), 4);

  align->AdaptiveUI();  // scale 1.5
  // Widths grow with the factor, 4 * 1.5 = 6 and 2 * 1.5 = 3, while the tiling shrinks by it, 3 /
  // 1.5 = 2.
  EXPECT_FLOAT_EQ(lr->startWidth(), 6);
  EXPECT_FLOAT_EQ(lr->endWidth(), 3);
  EXPECT_FLOAT_EQ(lr->material()->mainTextureScale().x, 2);
  EXPECT_FLOAT_EQ(lr->material()->mainTextureScale().y, 2);
  for (int i = 0; i < 3; ++i) align->RealUpdate(2);  // repeated calls do not compound
  // Zoom and layout factor multiply to 2 * 1.5 = 3, giving widths 12 and 6 and a tiling of 3 / 3 =
  // 1. Starting from the current values instead of the base would enlarge the line with each call.
  EXPECT_FLOAT_EQ(lr->startWidth(), 12);
  EXPECT_FLOAT_EQ(lr->endWidth(), 6);
  EXPECT_EQ(lr->material()->mainTextureScale(), Vector2(1, 1));
  EXPECT_EQ(lr->positionCount(), 1);
}

TEST_F(BoardTest, AMeshInAZoomedHoleIsScaledFromItsBaseEveryTime) {
  RectTransform* globe = AddHole("Globe", Vector2(0, 0), Vector2(10, 10), 200, true);
  globe->gameObject()->AddComponent<MeshFilter>();
  globe->SetLocalScale(Vector3(2, 2, 2));
  align->AdaptiveUI();
  // The authored scale of 2 times the factor 1.5.
  EXPECT_EQ(globe->localScale(), Vector3(3, 3, 3));
  for (int i = 0; i < 5; ++i) align->RealUpdate(1.3f);
  // The zoom of 1.3 does not enter the mesh's scale; only the board's height does.
  EXPECT_EQ(globe->localScale(), Vector3(3, 3, 3));
  board->SetSizeDelta(Vector2(400, 400));  // the board grows: scale 2
  align->RealUpdate(1);
  // The factor is worked out anew from the board's present height: 400 / 200 = 2, applied to the
  // base scale 2 and not to the current 3.
  EXPECT_EQ(globe->localScale(), Vector3(4, 4, 4));
}

TEST_F(BoardTest, UpdateDataAlignsEachElementToItsFirstPlacedAncestor) {
  RectTransform* group = Rect(board, "Group", Vector2(50, 50));  // centred, at zero: passed over
  RectTransform* marker = Rect(group, "Marker", Vector2(5, 6), Vector2(30, 40));
  RectTransform* line = Rect(board, "Line", Vector2(10, 10), Vector2(3, 3));  // not centred, but a line
  line->gameObject()->AddComponent<LineRenderer>();
  RectTransform* point = Rect(line, "Point", Vector2(2, 2), Vector2(-8, 9));
  // Only the elements are given; `holes` is empty at this point and UpdateData fills it, one entry
  // per element in the same order.
  align->holeUIElements = {marker, point};
  align->UpdateData();
  ASSERT_EQ(align->holes.size(), 2u);
  for (const Hole& h : align->holes) {
    EXPECT_EQ(h.alignRectTransform.get(), board);
    // The authored height is the board's present one, so the factor right after this call is 1 and
    // nothing would move.
    EXPECT_FLOAT_EQ(h.adaptiveHeight, 300);
    EXPECT_EQ(h.adaptiveType, UIAlignUtil::AdaptiveType::None);
    EXPECT_FALSE(h.isUpdate);
  }
  EXPECT_EQ(align->holes[0].offset, Vector2(30, 40));
  EXPECT_EQ(align->holes[0].size, Vector2(5, 6));
  // This is the point's own position within the line; the line's (3, 3) is not added, which would
  // have given (-5, 12).
  EXPECT_EQ(align->holes[1].offset, Vector2(-8, 9));
}

// --- fitters ---------------------------------------------------------------------------------------

using FitterTest = BoardTest;

TEST_F(FitterTest, TheRenderedViewShowsTheMainBackgroundBehindTheRawImage) {
  RectTransform* raw = Rect(canvas, "RawImage", Vector2(400, 300), Vector2(10, -20));
  RectTransform* bgLeft = Rect(canvas, "BgLeft", Vector2(300, 50));
  RectTransform* view = Rect(canvas, "ViewBackground", Vector2(1, 1));
  // Kept inactive until the three references are set, because the fixer works from them when it
  // starts.
  view->gameObject()->SetActive(false);
  auto* fixer = view->gameObject()->AddComponent<globe::BGLayoutFixerCorvel>();
  fixer->rawImage = raw;
  fixer->mainCanvas = canvas;
  fixer->bgLeft = bgLeft;
  view->gameObject()->SetActive(true);
  StepFrames(1);  // it fixes itself when it starts: k = 800 / 400
  // The test never assigned finalTransform; the fixer filled in its own rectangle.
  EXPECT_EQ(fixer->finalTransform.get(), view);
  // The raw image's position (10, -20) times -2: the background moves against the image's offset,
  // enlarged by k.
  EXPECT_EQ(view->anchoredPosition(), Vector2(-20, 40));
  EXPECT_EQ(view->sizeDelta(), Vector2(600, 1200));
}

TEST_F(FitterTest, ABackgroundCoversItsParentAndTheFirstSizeIsKeptForTheProcess) {
  struct Case {
    Vector2 parent, own, expected;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {{1080, 1920}, {1600, 900}, {3413.333f, 1920}, "------------------ AdaptiveImageBackground: (3413.33, 1920.00)"},
      {{1920, 1080}, {900, 1600}, {1920, 3413.333f}, "------------------ AdaptiveImageBackground: (1920.00, 3413.33)"},
  };
  for (const Case& c : cases) {
    // The size is static and outlives the objects of a case; without this line the second case
    // would take over the first one's result.
    globe::AdaptiveImageBackground::_SizeDelta = Vector2();  // as in a fresh process
    RectTransform* parent = Rect(canvas, "Screen", c.parent);
    RectTransform* bg = Rect(parent, "Background", c.own);
    bg->gameObject()->AddComponent<globe::AdaptiveImageBackground>();
    StepFrames(1);
    // The larger of the two ratios wins, so the parent is covered with the proportions kept. In
    // the first case 1080 / 1600 = 0.675 and 1920 / 900 = 2.133, hence 1600 * 2.133 = 3413.33 by
    // 1920.
    EXPECT_NEAR(bg->sizeDelta().x, c.expected.x, 0.01f);
    EXPECT_NEAR(bg->sizeDelta().y, c.expected.y, 0.01f);
    EXPECT_TRUE(LogContains(c.logged)) << LogText();
    // Another background, of another shape, in another parent, takes the same size.
    RectTransform* other = Rect(Rect(canvas, "Other", Vector2(500, 500)), "Square", Vector2(100, 100));
    other->gameObject()->AddComponent<globe::AdaptiveImageBackground>();
    StepFrames(1);
    // Worked out by itself, a square in a 500 x 500 parent would become 500 x 500; equality with
    // the first background shows that the stored size is used instead.
    EXPECT_EQ(other->sizeDelta(), bg->sizeDelta());
  }
}

}  // namespace

// Canvases as drawn: overlays over the 3-D world, colours through tints and canvas groups,
// masks, filled images, the immediate-mode GUI, 3-D text labels.
#include <functional>

#include "engine/text/TextMesh.h"
#include "tests/engine/gl/GlTestUtil.h"

namespace gltest {
namespace {

// Builds small canvas, GUI and world-text scenes in code, steps the engine a frame or two, reads
// the screen back and compares chosen pixels. Objects must exist and be set up before StepFrames,
// and Screen() comes after it, since the picture holds what that frame drew. Rectangles and probe
// points share one space, screen pixels from the bottom-left of a 128x96 picture, except inside
// OnGUI, which counts from the top. The tests that loop over cases reset the engine for each one
// and rebuild the scene.
class GuiDrawer : public MonoBehaviour {
 public:
  std::function<void()> draw;
  void OnGUI() override {
    // The component exists before its callback is assigned, and calling an empty std::function
    // throws.
    if (draw) draw();
  }
};

class CanvasDrawTest : public GlTest {
 protected:
  // Leaves the render mode at its default, which these tests rely on being a screen overlay.
  Canvas* Overlay() {
    GameObject* go = GameObject::Create("Canvas");
    return go->AddComponent<Canvas>();
  }
  // An element at r (screen pixels) under parent.
  GameObject* Box(Transform* parent, Rect r, const std::string& name = "Box") {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    // With both anchors and the pivot at zero, the anchored position is the offset from the
    // parent's bottom-left corner to this element's own. Nested boxes therefore add up: a child at
    // (0, 0) in a group at (50, 10) starts at pixel (50, 10).
    rt->SetAnchorMin(Vector2::zero());
    rt->SetAnchorMax(Vector2::zero());
    rt->SetPivot(Vector2::zero());
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.position());
    return go;
  }
  ui::Image* ImageAt(Transform* parent, Rect r, Color c) {
    auto* img = Box(parent, r, "Image")->AddComponent<ui::Image>();
    img->SetColor(c);
    return img;
  }
  // Counts pixels with red, green and blue all above 128, so pure blue or green does not count.
  // The upper edges are exclusive, and Picture::at does not check bounds, so r must lie inside the
  // picture.
  static int CountLight(const Picture& p, Rect r) {
    int n = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
        Color32 c = p.at(x, y);
        n += c.r > 128 && c.g > 128 && c.b > 128;
      }
    return n;
  }
};

TEST_F(CanvasDrawTest, AnOverlayDrawsOverTheWorldInItsColours) {
  Camera* cam = MakeCamera(Vector3::zero(), Color::black());
  MakeQuad(Vector3(0, 0, 0.5f), 10, UnlitColor(Color(0, 0, 1, 1)));  // fills the view, close by
  Canvas* c = Overlay();
  ImageAt(c->transform(), Rect(10, 10, 20, 20), Color(1, 0, 0, 1));
  // The graphic's colour times its renderer's tint; alpha times the canvas groups above.
  GameObject* group = Box(c->transform(), Rect(50, 10, 20, 20), "Group");
  group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  ui::Image* faded = ImageAt(group->transform(), Rect(0, 0, 20, 20), Color(1, 1, 1, 1));
  // White times this green tint gives green. The group's alpha of 0.5 then blends it with the blue
  // quad behind, hence about (0, 128, 128) at (60, 20).
  faded->canvasRenderer()->SetColor(Color(0, 1, 0, 1));
  StepFrames(1);
  Picture p = Screen();
  EXPECT_TRUE(Close(p.at(20, 20), {255, 0, 0, 255}));
  EXPECT_TRUE(Close(p.at(60, 20), {0, 128, 128, 255}, 4)) << "green at half over blue";
  EXPECT_TRUE(Close(p.at(100, 80), {0, 0, 255, 255})) << "the world";
  (void)cam;
}

TEST_F(CanvasDrawTest, ACanvasUploadsItsGeometryOnceAndDrawsItInOrder) {
  MakeCamera(Vector3::zero(), Color::black());
  Canvas* c = Overlay();
  // Images, a text, a shadowed image and a masked child: one upload for all of them, and what
  // comes later in the hierarchy still lies on top.
  for (int i = 0; i < 6; ++i) ImageAt(c->transform(), Rect(4 + i * 12, 4, 10, 10), Color(1, 0, 0, 1));
  // Same rectangle as the first red image, so pixel (8, 8) tells which of the two was drawn later.
  ImageAt(c->transform(), Rect(4, 4, 10, 10), Color(0, 0, 1, 1));
  auto* label = Box(c->transform(), Rect(4, 60, 100, 30), "Label")->AddComponent<ui::Text>();
  label->SetText("Globe");
  label->SetFontSize(20);
  ui::Image* shadowed = ImageAt(c->transform(), Rect(90, 30, 20, 20), Color(0, 1, 0, 1));
  shadowed->gameObject()->AddComponent<ui::Shadow>();
  ui::Image* frame = ImageAt(c->transform(), Rect(30, 30, 20, 20), Color(1, 1, 1, 1));
  frame->gameObject()->AddComponent<ui::Mask>()->SetShowMaskGraphic(false);
  // Covers (20, 20)-(60, 60) on the screen while its mask covers (30, 30)-(50, 50). Pixel (25, 40)
  // lies in the child but outside the mask, so it must stay black.
  ImageAt(frame->transform(), Rect(-10, -10, 40, 40), Color(1, 1, 0, 1));
  StepFrames(1);
  // Read after a first frame, so that uploads made while the scene is first drawn are left out.
  // The count must then grow by exactly one in the next frame, although nothing in the scene
  // changed.
  int64_t before = gl::Graphics::geometryUploads();
  StepFrames(1);
  EXPECT_EQ(gl::Graphics::geometryUploads() - before, 1);
  Picture p = Screen();
  EXPECT_TRUE(Close(p.at(8, 8), {0, 0, 255, 255})) << "the later image on top";
  EXPECT_TRUE(Close(p.at(20, 8), {255, 0, 0, 255}));
  EXPECT_TRUE(Close(p.at(40, 40), {255, 255, 0, 255})) << "inside the mask";
  EXPECT_TRUE(Close(p.at(25, 40), {0, 0, 0, 255})) << "the masked child outside its mask";
  EXPECT_TRUE(Close(p.at(100, 40), {0, 255, 0, 255}));
}

TEST_F(CanvasDrawTest, MasksClipTheirChildren) {
  struct Case {
    const char* name;
    bool stencilMask;
  } cases[] = {{"Mask", true}, {"RectMask2D", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Repeats the fixture's preparation, so that nothing from the previous case is left in the
    // picture; the resolution and scene have to follow the reset.
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("Masks");
    MakeCamera(Vector3::zero(), Color::black());
    Canvas* c = Overlay();
    // The masking element (its own graphic hidden) covers (30, 30)-(70, 60); its child covers
    // the whole screen but shows only inside.
    ui::Image* frame = ImageAt(c->transform(), Rect(30, 30, 40, 30), Color(1, 0, 0, 1));
    // Each kind of mask hides its own graphic differently: Mask has a switch for it, while the
    // RectMask2D frame is made transparent. The comma keeps both calls of the else branch in one
    // statement; as two statements, the second would also run for the Mask case.
    if (k.stencilMask) frame->gameObject()->AddComponent<ui::Mask>()->SetShowMaskGraphic(false);
    else frame->SetColor(Color(0, 0, 0, 0)), frame->gameObject()->AddComponent<ui::RectMask2D>();
    // The offset of -30 cancels the frame's position, so the child spans (0, 0)-(128, 96). The
    // black probes at (10, 10) and (80, 45) are thus covered by the child and dark only through
    // clipping.
    ui::Image* child = ImageAt(frame->transform(), Rect(-30, -30, kWidth, kHeight), Color(0, 1, 0, 1));
    // A sibling after the mask is not clipped.
    ImageAt(c->transform(), Rect(100, 70, 10, 10), Color(1, 1, 0, 1));
    StepFrames(1);
    Picture p = Screen();
    EXPECT_TRUE(Close(p.at(50, 45), {0, 255, 0, 255})) << "inside";
    EXPECT_TRUE(Close(p.at(10, 10), {0, 0, 0, 255})) << "outside";
    EXPECT_TRUE(Close(p.at(80, 45), {0, 0, 0, 255})) << "outside";
    EXPECT_TRUE(Close(p.at(105, 75), {255, 255, 0, 255})) << "the sibling";
    (void)child;
  }
}

TEST_F(CanvasDrawTest, FilledImagesShowTheirFillAmount) {
  struct Case {
    const char* name;
    ui::Image::FillMethod method;
    // What the number means depends on the method: 0 is left for Horizontal but bottom for
    // Radial360, and 1 is right for Horizontal but top for Vertical.
    int origin;
    // For example, a quarter filled vertically from the top covers y 50 to 60 of the image's 20 to
    // 60, so (40, 55) is white and (40, 35) black. A quarter turn clockwise from the top fills the
    // upper right quadrant, which holds (50, 50) but not (30, 50).
    float amount;
    Vector2 filled, empty;  // points inside the 40x40 image at (20, 20)
  } cases[] = {
      {"horizontal from the left", ui::Image::FillMethod::Horizontal, 0, 0.5f, {25, 40}, {55, 40}},
      {"horizontal from the right", ui::Image::FillMethod::Horizontal, 1, 0.5f, {55, 40}, {25, 40}},
      {"vertical from the top", ui::Image::FillMethod::Vertical, 1, 0.25f, {40, 55}, {40, 35}},
      {"radial 360 from the top, clockwise", ui::Image::FillMethod::Radial360, 2, 0.25f, {50, 50}, {30, 50}},
      {"radial 360 from the bottom, clockwise", ui::Image::FillMethod::Radial360, 0, 0.5f, {25, 40}, {55, 40}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("Fill");
    MakeCamera(Vector3::zero(), Color::black());
    ui::Image* img = ImageAt(Overlay()->transform(), Rect(20, 20, 40, 40), Color(1, 1, 1, 1));
    img->SetType(ui::Image::Type::Filled);
    // The direction is not set here, so the radial cases depend on clockwise being the default.
    img->SetFillMethod(k.method);
    img->SetFillOrigin(k.origin);
    img->SetFillAmount(k.amount);
    StepFrames(1);
    Picture p = Screen();
    EXPECT_TRUE(Close(p.at(static_cast<int>(k.filled.x), static_cast<int>(k.filled.y)), {255, 255, 255, 255}));
    EXPECT_TRUE(Close(p.at(static_cast<int>(k.empty.x), static_cast<int>(k.empty.y)), {0, 0, 0, 255}));
  }
}

TEST_F(CanvasDrawTest, TheGuiIsDrawnLastAndReadsBackAtTheEndOfTheFrame) {
  MakeCamera(Vector3::zero(), Color::black());
  // An opaque image over the whole screen: if the GUI were drawn before the canvas, neither the
  // box nor the label would show.
  ImageAt(Overlay()->transform(), Rect(0, 0, kWidth, kHeight), Color(0, 0, 1, 1));
  auto* gui = GameObject::Create("Console")->AddComponent<GuiDrawer>();
  gui->draw = [] {
    // Four pixels from the top and 20 high means picture rows 72 to 91, so the probe at kHeight -
    // 14 = 82 falls in the middle.
    GUI::Box(Rect(4, 4, 40, 20), "");       // GUI coordinates: from the top-left corner
    GUI::Label(Rect(4, 60, 60, 30), "地球 OK");
  };
  StepFrames(1);
  Picture p = Screen();
  // The box darkens the overlay's blue at the top-left; the label's glyphs are light.
  Color32 box = p.at(20, kHeight - 14);
  // Below 200 shows that the box darkened the blue, above 60 that the blue still shows through.
  EXPECT_TRUE(box.b > 60 && box.b < 200) << Str(box);
  EXPECT_TRUE(Close(p.at(100, 10), {0, 0, 255, 255})) << "outside the GUI";
  // The label spans 60 to 90 from the top, which is rows 6 to 35 from the bottom. The blue
  // background has no red or green, so it adds nothing to the count.
  EXPECT_GT(CountLight(p, Rect(4, kHeight - 90, 60, 30)), 10);
}

TEST_F(CanvasDrawTest, ATextLabelInTheWorldShowsItsGlyphs) {
  Camera* cam = MakeCamera(Vector3::zero(), Color::black());
  auto* label = GameObject::Create("Label")->AddComponent<TextMesh>();
  label->SetText("地球");
  label->SetFontSize(32);
  label->SetCharacterSize(0.5f);
  // Centres the text on its position, which the search rectangle below is built around.
  label->SetAnchor(TextAnchor::MiddleCenter);
  label->transform()->SetPosition(Vector3(0, 0, 5));
  StepFrames(1);
  Picture p = Screen();
  Vector3 c = cam->WorldToScreenPoint(Vector3(0, 0, 5));
  // The point lies on the camera's axis and projects to the screen centre (64, 48), so the search
  // covers about x 34 to 93 and y 33 to 62. The bottom 20 rows must hold no light pixel, which
  // catches glyphs that are misplaced or far too large.
  EXPECT_GT(CountLight(p, Rect(c.x - 30, c.y - 15, 60, 30)), 20);
  EXPECT_EQ(CountLight(p, Rect(0, 0, kWidth, 20)), 0);
  EXPECT_TRUE(label->isVisible());
}

}  // namespace
}  // namespace gltest

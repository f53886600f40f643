// A camera's background texture (the AR camera picture): drawn over the clear, under the scene,
// filling the camera's viewport with the picture's aspect kept by cropping.
#include "tests/engine/gl/GlTestUtil.h"

namespace gltest {
namespace {

class CameraBackgroundTest : public GlTest {};

// Stripes of distinct colours, one per column (or row), sampled without filtering.
Texture2D* Stripes(const std::vector<Color32>& colours, bool vertical) {
  int n = static_cast<int>(colours.size());
  Texture2D* t = Texture2D::Create(vertical ? 1 : n, vertical ? n : 1, TextureFormat::RGBA32, false);
  std::vector<Color32> px(colours.begin(), colours.end());
  t->SetPixels32(px);
  t->SetFilterMode(FilterMode::Point);
  t->SetWrapMode(TextureWrapMode::Clamp);
  t->Apply();
  return t;
}

const std::vector<Color32> kSix = {{255, 0, 0, 255},   {255, 255, 0, 255}, {0, 255, 0, 255},
                                   {0, 255, 255, 255}, {0, 0, 255, 255},   {255, 0, 255, 255}};

TEST_F(CameraBackgroundTest, ThePictureFillsTheViewportCroppedToItsAspect) {
  // The screen is 128x96 (4:3). A picture 6 wide and 1 high keeps its aspect by showing only
  // its middle: columns 2 and 3 at the left and right edges, never column 0 or 5. A picture
  // 1 wide and 4 high shows rows 1 and 2 at the bottom and top.
  struct Case {
    const char* name;
    bool vertical;
    int stripes;
    Rect viewport;
    Color32 first, last;  // at the viewport's left/bottom edge and right/top edge
  } cases[] = {
      {"wide picture, full screen", false, 6, Rect(0, 0, 1, 1), kSix[2], kSix[3]},
      {"wide picture, left half", false, 6, Rect(0, 0, 0.5f, 1), kSix[2], kSix[3]},
      {"tall picture, full screen", true, 4, Rect(0, 0, 1, 1), kSix[1], kSix[2]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("Background");
    Camera* cam = MakeCamera(Vector3::zero(), Color(0.5f, 0.5f, 0.5f, 1));
    cam->SetRect(c.viewport);
    std::vector<Color32> colours(kSix.begin(), kSix.begin() + c.stripes);
    cam->SetBackgroundTexture(Stripes(colours, c.vertical));
    StepFrames(1);
    Picture p = Screen();
    int w = static_cast<int>(kWidth * c.viewport.width), h = kHeight;
    if (c.vertical) {
      EXPECT_TRUE(Close(p.at(w / 2, 1), c.first)) << "bottom edge";
      EXPECT_TRUE(Close(p.at(w / 2, h - 2), c.last)) << "top edge";
    } else {
      EXPECT_TRUE(Close(p.at(1, h / 2), c.first)) << "left edge";
      EXPECT_TRUE(Close(p.at(w - 2, h / 2), c.last)) << "right edge";
    }
    if (w < kWidth) {
      EXPECT_TRUE(Close(p.at(kWidth - 2, h / 2), {0, 0, 0, 255})) << "outside the viewport";
    }
  }
}

TEST_F(CameraBackgroundTest, TheSceneDrawsOverThePictureAndClearingItShowsTheClearAgain) {
  Color clear(0.5f, 0.5f, 0.5f, 1);
  Camera* cam = MakeCamera(Vector3::zero(), clear);
  Color32 desk = {160, 110, 60, 255};
  cam->SetBackgroundTexture(Solid(desk, 16, 12));
  MeshRenderer* quad = MakeQuad(Vector3(0, 0, 3), 1, UnlitColor(Color(0, 0, 1, 1)));
  // A DepthMask in front shows the picture through the geometry behind it.
  MakeQuad(Vector3(0.15f, 0, 2), 0.2f, Material::Create(Shader::Find("DepthMask")), "Mask");
  StepFrames(1);
  Picture p = Screen();
  Vector3 centre = cam->WorldToScreenPoint(quad->transform()->position());
  Vector3 masked = cam->WorldToScreenPoint(Vector3(0.15f, 0, 2));
  EXPECT_TRUE(Close(p.at(2, 2), desk)) << "the picture replaces the clear colour";
  EXPECT_TRUE(Close(p.at(centre), {0, 0, 255, 255})) << "geometry on top";
  EXPECT_TRUE(Close(p.at(masked), desk)) << "the picture shows where a DepthMask hides geometry";

  cam->SetBackgroundTexture(nullptr);
  StepFrames(1);
  EXPECT_TRUE(Close(Screen().at(2, 2), ToBytes(clear)));
}

}  // namespace
}  // namespace gltest

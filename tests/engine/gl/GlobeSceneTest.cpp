// The backend draws the test scene headless: the textured globe's two materials on its two
// halves, the DepthMask's hole, the camera canvas's image and CJK text; the screenshot is a PNG
// of the same pixels, and Texture2D::ReadPixels reads them too.

#include "engine/platform/Files.h"
#include "tests/engine/gl/GlTestUtil.h"

namespace gltest {
namespace {

class GlobeSceneTest : public GlTest {};

TEST_F(GlobeSceneTest, DrawsTheGlobeTheMaskHoleAndTheCanvas) {
  GlobeScene s = BuildGlobeScene();
  StepFrames(1);
  ExpectGlobePicture(Screen(), s);
  // Every renderer the camera drew reports itself visible.
  for (Renderer* r : Renderer::allRenderers()) EXPECT_TRUE(r->isVisible()) << r->name();
}

TEST_F(GlobeSceneTest, DesktopGlAndGlesDrawTheSamePicture) {
  for (bool es : {false, true}) {
    SCOPED_TRACE(es ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("Api");
    gl::GraphicsOptions o;
    o.preferGles = es;
    std::string why;
    ASSERT_TRUE(gl::Graphics::Open(o, &why)) << why;
    EXPECT_EQ(gl::Graphics::gles(), es) << gl::Graphics::description();
    GlobeScene s = BuildGlobeScene();
    StepFrames(1);
    ExpectGlobePicture(Screen(), s);
  }
  gl::Graphics::Open();
}

TEST_F(GlobeSceneTest, ScreenshotIsAPngOfTheScreen) {
  BuildGlobeScene();
  std::string path = dataDir() + "/shots/globe.png";
  gl::Graphics::ScreenshotAtEndOfFrame(path);
  StepFrames(1);
  Picture p = Screen();
  std::string png = engine::ReadFile(path).ValueOr("");
  ASSERT_FALSE(png.empty()) << LogText();
  auto* shot = Texture2D::FromImage(png, "shot");
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->width(), kWidth);
  ASSERT_EQ(shot->height(), kHeight);
  // Same pixels, same orientation (both bottom row first here).
  std::vector<Color32> file = shot->GetPixels32();
  int differing = 0;
  for (size_t i = 0; i < file.size(); ++i)
    differing += file[i].r != p.px[i].r || file[i].g != p.px[i].g || file[i].b != p.px[i].b || file[i].a != 255;
  EXPECT_EQ(differing, 0);
}

TEST_F(GlobeSceneTest, ReadPixelsCopiesTheScreenAtTheEndOfTheFrame) {
  GlobeScene s = BuildGlobeScene();
  StepFrames(1);
  // The photo capture's read: the whole screen into an RGB24 texture, and a block of it
  // placed at an offset of a smaller texture.
  auto* photo = Texture2D::Create(kWidth, kHeight, TextureFormat::RGB24, false);
  photo->ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
  Picture p = Screen();
  EXPECT_TRUE(Close(ToBytes(photo->GetPixel(kWidth - 4, kHeight - 4)), ToBytes(s.background)));
  Vector3 n = s.northProbe;
  EXPECT_TRUE(Close(ToBytes(photo->GetPixel(static_cast<int>(n.x), static_cast<int>(n.y))), p.at(n), 1));

  auto* block = Texture2D::Create(16, 16, TextureFormat::RGBA32, false);
  Rect img = s.imageRect;
  block->ReadPixels(Rect(img.x, img.y, 8, 8), 4, 4);
  EXPECT_TRUE(Close(ToBytes(block->GetPixel(6, 6)), ToBytes(s.imageColor)));
  EXPECT_EQ(block->GetPixel(6, 6).a, 1.0f) << "the screen reads opaque";
  EXPECT_TRUE(Close(block->GetPixels32()[0], Color32(205, 205, 205, 205), 0)) << "outside the block: untouched";
}

}  // namespace
}  // namespace gltest

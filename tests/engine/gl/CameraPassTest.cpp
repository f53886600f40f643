// Cameras: clear flags, viewports, depth order and culling masks; render-texture targets and
// their read-back and pixels written into them; the panoramic skybox; the order of transparent geometry.
#include "tests/engine/gl/GlTestUtil.h"

namespace gltest {
namespace {

class CameraPassTest : public GlTest {};

const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1), kYellow(1, 1, 0, 1), kBlack(0, 0, 0, 1);

MeshRenderer* Wall(Vector3 at, Vector3 scale, Color c, int layer) {
  MeshRenderer* r = MakeQuad(at, 1, UnlitColor(c));
  r->transform()->SetLocalScale(scale);
  r->gameObject()->SetLayer(layer);
  return r;
}

TEST_F(CameraPassTest, ASecondCameraClearsItsViewportByItsClearFlags) {
  // Camera A (depth 0) fills the screen: red clear, a yellow wall over the top half at z = 5,
  // drawing layer 8 only. Camera B (depth 1) covers the right half and draws layer 9: a green
  // wall over the top half at z = 6, behind A's wall, and a magenta wall A must not draw.
  struct Case {
    CameraClearFlags flags;
    Color32 topRight, bottomRight;
  } cases[] = {
      {CameraClearFlags::SolidColor, {0, 255, 0, 255}, {0, 0, 255, 255}},
      {CameraClearFlags::Depth, {0, 255, 0, 255}, {255, 0, 0, 255}},
      {CameraClearFlags::Nothing, {255, 255, 0, 255}, {255, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("Cameras");
    Camera* a = MakeCamera(Vector3::zero(), kRed, 0);
    a->SetCullingMask(1 << 8);
    Camera* b = MakeCamera(Vector3::zero(), kBlue, 1);
    b->SetCullingMask(1 << 9);
    b->SetRect(Rect(0.5f, 0, 0.5f, 1));
    b->SetClearFlags(c.flags);
    Wall(Vector3(0, 1.5f, 5), Vector3(10, 3, 1), kYellow, 8);
    Wall(Vector3(0, 1.8f, 6), Vector3(10, 3.6f, 1), kGreen, 9);
    Wall(Vector3(-2, 1.5f, 4), Vector3(1, 1, 1), Color::magenta(), 9);
    StepFrames(1);
    Picture p = Screen();
    EXPECT_TRUE(Close(p.at(100, 80), c.topRight)) << "top right";
    EXPECT_TRUE(Close(p.at(100, 16), c.bottomRight)) << "bottom right";
    EXPECT_TRUE(Close(p.at(20, 80), ToBytes(kYellow))) << "left: camera A only, layer 8 only";
    EXPECT_TRUE(Close(p.at(20, 16), ToBytes(kRed))) << "left: A's clear colour";
  }
}

TEST_F(CameraPassTest, ACameraDrawsIntoItsRenderTextureWhichReadsBackAndSamples) {
  // A 2x1 texture (red | blue) fills the render texture's camera; the screen's camera shows
  // the render texture on a quad.
  RenderTexture* rt = RenderTexture::Create(32, 32, 24);
  Camera* off = MakeCamera(Vector3(0, 0, -100), kBlack, -1);
  off->SetTargetTexture(rt);
  off->SetCullingMask(1 << 8);
  off->SetOrthographic(true);
  off->SetOrthographicSize(0.5f);
  Texture2D* halves = Texture2D::Create(2, 1, TextureFormat::RGBA32, false);
  halves->SetPixel(0, 0, kRed);
  halves->SetPixel(1, 0, kBlue);
  halves->SetFilterMode(FilterMode::Point);
  halves->Apply();
  Material* tex = Material::Create(Shader::Find("Unlit/Texture"));
  tex->SetMainTexture(halves);
  MakeQuad(Vector3(0, 0, -99), 1, tex)->gameObject()->SetLayer(8);

  Camera* main = MakeCamera(Vector3::zero(), kGreen, 0);
  main->SetCullingMask(1 << 0);
  Material* shows = Material::Create(Shader::Find("Unlit/Texture"));
  shows->SetMainTexture(rt);
  MakeQuad(Vector3(0, 0, 1), 1, shows);
  StepFrames(1);

  RenderTexture::SetActive(rt);
  auto* read = Texture2D::Create(32, 32, TextureFormat::RGBA32, false);
  read->ReadPixels(Rect(0, 0, 32, 32), 0, 0);
  RenderTexture::SetActive(nullptr);
  EXPECT_TRUE(Close(ToBytes(read->GetPixel(4, 16)), ToBytes(kRed)));
  EXPECT_TRUE(Close(ToBytes(read->GetPixel(28, 16)), ToBytes(kBlue)));
  EXPECT_EQ(read->GetPixel(4, 16).a, 1.0f);

  Picture p = Screen();
  Vector3 left = main->WorldToScreenPoint(Vector3(-0.3f, 0, 1)), right = main->WorldToScreenPoint(Vector3(0.3f, 0, 1));
  EXPECT_TRUE(Close(p.at(left), ToBytes(kRed))) << "the render texture on the screen";
  EXPECT_TRUE(Close(p.at(right), ToBytes(kBlue)));
  EXPECT_TRUE(Close(p.at(2, 2), ToBytes(kGreen))) << "the screen camera's own clear";
}

TEST_F(CameraPassTest, ARenderTextureNoCameraDrewReadsItsOwnPixels) {
  RenderTexture* rt = RenderTexture::Create(4, 4, 0);
  rt->Create();
  std::fill(rt->cpuPixels().begin(), rt->cpuPixels().end(), Color32(10, 20, 30, 40));
  StepFrames(1);
  RenderTexture::SetActive(rt);
  auto* read = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
  read->ReadPixels(Rect(0, 0, 4, 4), 0, 0);
  RenderTexture::SetActive(nullptr);
  EXPECT_TRUE(Close(read->GetPixels32()[5], Color32(10, 20, 30, 40), 0));
}

// Pixels written on the CPU side (a video frame) reach the GPU texture before it is next drawn,
// each time they change; a render texture first made while a pass samples it leaves the pass
// drawing where it drew.
TEST_F(CameraPassTest, PixelsWrittenIntoARenderTextureShowWhereItIsDrawn) {
  RenderTexture* rt = RenderTexture::Create(4, 4, 0);
  Camera* main = MakeCamera(Vector3::zero(), kGreen, 0);
  Material* shows = Material::Create(Shader::Find("Unlit/Texture"));
  shows->SetMainTexture(rt);
  MakeQuad(Vector3(0, 0, 1), 1, shows);
  const Vector3 centre = main->WorldToScreenPoint(Vector3(0, 0, 1));
  for (Color c : {kRed, kBlue}) {
    ASSERT_TRUE(rt->WritePixels(std::vector<Color32>(16, ToBytes(c))));
    StepFrames(1);
    EXPECT_TRUE(Close(Screen().at(centre), ToBytes(c)));
  }
  EXPECT_FALSE(rt->WritePixels(std::vector<Color32>(15))) << "a picture of another size";
}

TEST_F(CameraPassTest, ThePanoramicSkyboxWrapsAroundTheCamera) {
  // Four columns: looking along +z the camera sees the seam between the second and the third,
  // along +x the one between the third and the fourth (the panorama runs left to right as the
  // view turns right).
  Color32 cols[4] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {200, 200, 0, 255}};
  Texture2D* pano = Texture2D::Create(4, 2, TextureFormat::RGBA32, false);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) pano->SetPixel(x, y, Color(cols[x]));
  pano->SetFilterMode(FilterMode::Point);
  pano->Apply();
  Material* sky = Material::Create(Shader::Find("Skybox/Panoramic"));
  sky->SetTexture("_MainTex", pano);
  RenderSettings::SetSkybox(sky);
  Camera* cam = MakeCamera(Vector3(5, 5, 5), kBlack);  // the sky does not move with the camera
  cam->SetClearFlags(CameraClearFlags::Skybox);

  struct Case {
    float yaw;
    int left, right;
  } cases[] = {{0, 1, 2}, {90, 2, 3}, {-90, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    cam->transform()->SetRotation(Quaternion::Euler(0, c.yaw, 0));
    StepFrames(1);
    Picture p = Screen();
    // _Tint defaults to mid grey, which the shader doubles: the texture's own colours.
    EXPECT_TRUE(Close(p.at(kWidth / 2 - 8, kHeight / 2), cols[c.left]));
    EXPECT_TRUE(Close(p.at(kWidth / 2 + 8, kHeight / 2), cols[c.right]));
  }

  // The camera's own Skybox component wins over the global one.
  Texture2D* plain = Solid({50, 100, 150, 255});
  Material* own = Material::Create(Shader::Find("Skybox/Panoramic"));
  own->SetTexture("_MainTex", plain);
  cam->gameObject()->AddComponent<Skybox>()->SetMaterial(own);
  StepFrames(1);
  EXPECT_TRUE(Close(Screen().at(10, 10), {50, 100, 150, 255}));
}

TEST_F(CameraPassTest, TransparentGeometryDrawsBackToFrontWhateverTheOrderOfCreation) {
  MakeCamera(Vector3::zero(), kBlack);
  auto halfAlpha = [](Color c) {
    Material* m = Material::Create(Shader::Find("Unlit/Transparent"));
    m->SetMainTexture(Solid(ToBytes(Color(c.r, c.g, c.b, 0.5f))));
    return m;
  };
  // The near one first: drawing in creation order would blend the far one over it.
  MakeQuad(Vector3(0, 0, 3), 1, halfAlpha(kRed), "Near");
  MakeQuad(Vector3(0, 0, 4), 2, halfAlpha(kBlue), "Far");
  // An opaque quad behind both, created last, still draws first.
  MakeQuad(Vector3(0, 0, 8), 20, UnlitColor(Color(0, 1, 0, 1)), "Back");
  StepFrames(1);
  // green, then blue at half, then red at half: (0.5, 0.25, 0.25)
  EXPECT_TRUE(Close(Screen().at(kWidth / 2, kHeight / 2), {128, 64, 64, 255}, 4));
}

}  // namespace
}  // namespace gltest

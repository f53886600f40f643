// Shared pieces of the GPU backend's tests: a fixture with a headless device and a tiny screen,
// pixel reads, and the test scene (a textured globe with two materials, a DepthMask in front of
// it, a camera-space canvas with an image and a CJK text).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/Render.h"
#include "engine/render/gl/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/UI.h"

namespace gltest {

using namespace engine;

constexpr int kWidth = 128;
constexpr int kHeight = 96;

// A picture read from the screen or a render texture: RGBA, bottom row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<Color32> px;
  Color32 at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
  Color32 at(Vector3 screen) const {
    return at(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
  }
};

inline std::string Str(Color32 c) {
  std::ostringstream os;
  os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
  return os.str();
}

inline Color32 ToBytes(Color c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Within tol of each colour channel (alpha ignored).
inline ::testing::AssertionResult Close(Color32 got, Color32 want, int tol = 3) {
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Str(got) << " is not within " << tol << " of " << Str(want);
}

// A fresh engine, a 128x96 screen and an open headless device (opened once per test program;
// the window test closes it and the next test opens it again).
class GlTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (!gl::Graphics::IsOpen() || gl::Graphics::windowed()) {
      std::string why;
      if (!gl::Graphics::Open({}, &why)) GTEST_SKIP() << "no EGL device can be created: " << why;
    }
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("GlTest");
  }

  Picture Screen() const {
    Picture p;
    EXPECT_TRUE(gl::Graphics::ReadScreen(p.px, p.width, p.height));
    return p;
  }
};

inline Texture2D* Solid(Color32 c, int w = 4, int h = 4) {
  Texture2D* t = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
  t->Fill(c);
  t->Apply();
  return t;
}

inline Camera* MakeCamera(Vector3 at, Color background, float depth = 0) {
  GameObject* go = GameObject::Create("Camera");
  go->transform()->SetPosition(at);
  auto* cam = go->AddComponent<Camera>();
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(background);
  cam->SetDepth(depth);
  return cam;
}

// A quad facing the camera (which looks down +z from the origin) at `at`, size s, drawn with m.
inline MeshRenderer* MakeQuad(Vector3 at, float s, Material* m, const std::string& name = "Quad") {
  GameObject* go = CreatePrimitive(PrimitiveType::Quad);
  go->SetName(name);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale(Vector3(s, s, s));
  auto* r = go->GetComponent<MeshRenderer>();
  r->SetSharedMaterial(m);
  return r;
}

inline Material* UnlitColor(Color c) {
  Material* m = Material::Create(Shader::Find("Unlit/Color"));
  m->SetColor(c);
  return m;
}

// The sphere primitive split into a northern (y >= 0) and a southern submesh, as the globe
// model is made.
inline Mesh* GlobeMesh() {
  Mesh* sphere = GetPrimitiveMesh(PrimitiveType::Sphere);
  Mesh* m = Mesh::CreateCopy(*sphere, "Globe");
  std::vector<int> all = sphere->triangles(), north, south;
  const auto& v = sphere->vertices();
  for (size_t i = 0; i + 2 < all.size(); i += 3) {
    float y = v[all[i]].y + v[all[i + 1]].y + v[all[i + 2]].y;
    auto& into = y >= 0 ? north : south;
    into.insert(into.end(), {all[i], all[i + 1], all[i + 2]});
  }
  m->SetSubMeshCount(2);
  m->SetTriangles(north, 0);
  m->SetTriangles(south, 1);
  return m;
}

// Where the test scene's parts are, for the checks.
struct GlobeScene {
  Camera* camera = nullptr;
  Color background = Color(0.1f, 0.2f, 0.3f, 1.0f);
  Color32 north = {230, 40, 30, 255};
  Color32 south = {30, 60, 220, 255};
  Color imageColor = Color(0.1f, 0.9f, 0.2f, 1.0f);
  Vector3 globeCenter = Vector3(0, 0, 4);
  Vector3 maskCenter = Vector3(0.5f, 0.3f, 2.5f);
  Rect imageRect = Rect(4, 4, 24, 16);   // canvas units = screen pixels (scale factor 1)
  Rect textRect = Rect(2, 68, 40, 24);
  // Screen points to check, projected when the scene is built.
  Vector3 northProbe, southProbe, holeProbe, besideHoleProbe;
};

// Builds the test scene in the active scene (see GlobeScene).
inline GlobeScene BuildGlobeScene() {
  GlobeScene s;
  s.camera = MakeCamera(Vector3::zero(), s.background);
  s.camera->gameObject()->SetTag("MainCamera");

  GameObject* sun = GameObject::Create("Sun");
  auto* light = sun->AddComponent<Light>();
  light->SetType(LightType::Directional);  // shining along +z, as the camera looks

  GameObject* globe = GameObject::Create("Globe");
  globe->transform()->SetPosition(s.globeCenter);
  globe->transform()->SetLocalScale(Vector3(2.4f, 2.4f, 2.4f));
  globe->AddComponent<MeshFilter>()->SetSharedMesh(GlobeMesh());
  auto* north = Material::Create(Shader::Find("Standard"), "North");
  north->SetMainTexture(Solid(s.north));
  auto* south = Material::Create(Shader::Find("Standard"), "South");
  south->SetMainTexture(Solid(s.south));
  globe->AddComponent<MeshRenderer>()->SetSharedMaterials({north, south});

  // In front of the globe's north-east: it hides the globe there, the background shows through.
  MakeQuad(s.maskCenter, 0.4f, Material::Create(Shader::Find("DepthMask")), "Mask");

  GameObject* cgo = GameObject::Create("Canvas");
  auto* canvas = cgo->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(s.camera);
  canvas->SetPlaneDistance(1.0f);
  auto box = [&](const std::string& name, Rect r) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(cgo->transform(), false);
    rt->SetAnchorMin(Vector2::zero());
    rt->SetAnchorMax(Vector2::zero());
    rt->SetPivot(Vector2::zero());
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.position());
    return go;
  };
  box("Image", s.imageRect)->AddComponent<ui::Image>()->SetColor(s.imageColor);
  auto* text = box("Text", s.textRect)->AddComponent<ui::Text>();
  text->SetText("地球");
  text->SetFontSize(16);
  text->SetColor(Color::white());

  s.northProbe = s.camera->WorldToScreenPoint(s.globeCenter + Vector3(-0.4f, 0.6f, -1.0f));
  s.southProbe = s.camera->WorldToScreenPoint(s.globeCenter + Vector3(-0.4f, -0.6f, -1.0f));
  s.holeProbe = s.camera->WorldToScreenPoint(s.maskCenter);
  s.besideHoleProbe = s.camera->WorldToScreenPoint(s.maskCenter + Vector3(-0.3f, 0, 0));
  return s;
}

// The checks of the test scene's picture (headless and in a window alike).
inline void ExpectGlobePicture(const Picture& p, const GlobeScene& s) {
  ASSERT_EQ(p.width, kWidth);
  ASSERT_EQ(p.height, kHeight);
  Color32 bg = ToBytes(s.background);

  // A corner where nothing is drawn shows the camera's clear colour.
  EXPECT_TRUE(Close(p.at(kWidth - 4, kHeight - 4), bg)) << "clear colour";

  // The northern half shows the northern texture, the southern half the southern one, lit by
  // the light behind the camera (the texture's colour, or brighter).
  Color32 n = p.at(s.northProbe), so = p.at(s.southProbe);
  EXPECT_TRUE(n.r > 180 && n.b < 90) << "north: " << Str(n);
  EXPECT_TRUE(so.b > 180 && so.r < 90) << "south: " << Str(so);

  // The DepthMask lies in front of the globe: where it is the background shows, while the globe
  // is drawn right next to it.
  EXPECT_TRUE(Close(p.at(s.holeProbe), bg)) << "DepthMask hole";
  EXPECT_GT(p.at(s.besideHoleProbe).r, 180) << "next to the hole: " << Str(p.at(s.besideHoleProbe));

  // The canvas: the image in its colour, the text's glyphs as light pixels on the background.
  Vector2 ic = s.imageRect.center();
  EXPECT_TRUE(Close(p.at(static_cast<int>(ic.x), static_cast<int>(ic.y)), ToBytes(s.imageColor))) << "image";
  int ink = 0, stray = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      Color32 c = p.at(x, y);
      bool light = c.r > 128 && c.g > 128 && c.b > 128;
      bool inText = s.textRect.Contains(Vector2(x + 0.5f, y + 0.5f));
      ink += light && inText;
      stray += light && !inText;
    }
  EXPECT_GT(ink, 20) << "the text's glyphs";
  EXPECT_EQ(stray, 0) << "light pixels outside the text's rectangle";
}

}  // namespace gltest

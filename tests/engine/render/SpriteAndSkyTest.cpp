// Sprite renderers (the quad from rect, pivot and pixels per unit; flips) and which skybox a
// camera draws.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Skybox.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using rendertest::Near;

namespace {

class SpriteAndSkyTest : public rendertest::RenderTest {};

TEST_F(SpriteAndSkyTest, SpriteQuadComesFromRectPivotAndPixelsPerUnit) {
  Texture2D* tex = Texture2D::Create(256, 128);
  // The right half of the texture, pivot at its bottom-left corner, 64 pixels per unit.
  Sprite* sprite = Sprite::Create(tex, Rect(128, 0, 128, 128), Vector2(0, 0), 64);
  GameObject* go = GameObject::Create("Flag");
  go->transform()->SetPosition(Vector3(10, 0, 0));
  auto* sr = go->AddComponent<SpriteRenderer>();
  EXPECT_EQ(sr->sharedMaterial()->shader()->name(), "Sprites/Default");
  sr->SetSprite(sprite);
  sr->SetColor(Color(1, 1, 1, 0.5f));

  DynamicGeometry g;
  sr->BuildGeometry(g);
  ASSERT_EQ(g.positions.size(), 4u);
  EXPECT_TRUE(Near(g.positions[0], Vector3(10, 0, 0)));  // bottom-left at the pivot
  EXPECT_TRUE(Near(g.positions[2], Vector3(12, 2, 0)));  // 128 px / 64 = 2 units
  EXPECT_TRUE(Near(g.uv[0], Vector2(0.5f, 0)));
  EXPECT_TRUE(Near(g.uv[2], Vector2(1, 1)));
  EXPECT_FLOAT_EQ(g.colors[1].a, 0.5f);
  // Seen from -z (a camera looking down +z), the quad faces the viewer.
  Vector3 face = Vector3::Cross(g.positions[g.indices[1]] - g.positions[g.indices[0]],
                                g.positions[g.indices[2]] - g.positions[g.indices[0]]);
  EXPECT_LT(face.z, 0);
  EXPECT_TRUE(Near(sr->bounds().center, Vector3(11, 1, 0)));

  sr->SetFlipX(true);  // mirrored about the pivot
  sr->BuildGeometry(g);
  EXPECT_TRUE(Near(g.positions[0], Vector3(8, 0, 0)));
  EXPECT_TRUE(Near(g.uv[0], Vector2(1, 0)));
  EXPECT_TRUE(Near(sr->bounds().center, Vector3(9, 1, 0)));

  sr->SetSprite(nullptr);
  sr->BuildGeometry(g);
  EXPECT_TRUE(g.positions.empty());
}

TEST_F(SpriteAndSkyTest, ACamerasOwnSkyboxWinsOverTheGlobalOne) {
  Material* global = Material::Create(Shader::Find("Skybox/Panoramic"), "Stars");
  Material* own = Material::Create(Shader::Find("Skybox/Panoramic"), "Sun");
  EXPECT_FLOAT_EQ(global->GetFloat("_Exposure"), 1.0f);
  EXPECT_TRUE(global->HasProperty("_Rotation"));
  Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  EXPECT_EQ(RenderSettings::SkyboxFor(cam), nullptr);
  RenderSettings::SetSkybox(global);
  EXPECT_EQ(RenderSettings::SkyboxFor(cam), global);
  auto* sky = cam->gameObject()->AddComponent<Skybox>();
  sky->SetMaterial(own);
  EXPECT_EQ(RenderSettings::SkyboxFor(cam), own);
  sky->SetEnabled(false);
  EXPECT_EQ(RenderSettings::SkyboxFor(cam), global);
}

}  // namespace

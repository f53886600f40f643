// Animation clips reach UI and render properties: a UI image's colour part, fill amount and
// sprite (a reference held from key to key), a canvas group's alpha, and a renderer's own copy of
// its material.
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

using namespace engine::uitest;

// Samples one clip at two times and checks what it wrote to an image, a canvas group and a mesh
// renderer under the same canvas. The clip is parsed from text, handed to the object registry and
// then applied to the canvas object, from which its curve paths lead to the animated children.
// Number curves blend between keys, while the sprite curve holds its last key.
class UIAnimationTest : public testing::EngineTest {};

TEST_F(UIAnimationTest, ClipsAnimateUIFieldsSpritesAndARenderersOwnMaterial) {
  Canvas* canvas = MakeCanvas();
  Image* img = MakeImage(canvas->transform(), "Panel", Rect(0, 0, 100, 100));
  img->SetColor(Color(1, 0.5f, 0.25f, 1));
  auto* group = img->gameObject()->AddComponent<CanvasGroup>();
  GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
  // The clip's paths are "Panel" and "Cube" relative to the canvas, so this name and the parent
  // set next must match them for the curve to find its target.
  cube->SetName("Cube");
  cube->transform()->SetParent(canvas->transform());
  Material* shared = Material::Create(Shader::Find("Standard"), "Shared");
  auto* renderer = cube->GetComponent<MeshRenderer>();
  renderer->SetSharedMaterial(shared);

  auto clip = AnimationClip::FromText(R"({
    "curves": [
      {"path": "Panel", "type": "Image", "property": "color.a", "keys": [[0, 1], [1, 0]]},
      {"path": "Panel", "type": "Image", "property": "fillAmount", "keys": [[0, 0], [1, 1]]},
      {"path": "Panel", "type": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [1, 1]]},
      {"path": "Cube", "type": "MeshRenderer", "property": "material._Color.g", "keys": [[0, 0], [1, 1]]},
      {"path": "Panel", "type": "Image", "property": "sprite",
       "objects": [{"time": 0, "value": {"asset": "Prefabs/ScanEffect/Frames/scan_01"}}, {"time": 0.5, "value": null}]}
    ]})", "Fade", "Fade.anim");
  ASSERT_TRUE(clip) << clip.Error();
  // The parsed clip is moved out of the result into the registry, so only the returned pointer is
  // used from here on.
  AnimationClip* c = ObjectRegistry::Adopt(std::move(*clip));
  c->SampleAnimation(canvas->gameObject(), 0.25f);
  // A quarter of the way from 1 to 0 is 0.75; the rising curves give 0.25 at the same time.
  EXPECT_FLOAT_EQ(img->color().a, 0.75f);
  EXPECT_FLOAT_EQ(img->color().r, 1) << "the other parts of the colour stay";
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  // The sprite key at 0 still holds at 0.25, as the next key comes at 0.5.
  ASSERT_NE(img->sprite(), nullptr);
  EXPECT_FLOAT_EQ(renderer->sharedMaterial()->color().g, 0.25f);
  // Sampling a material property gives the renderer a material of its own, so other users of the
  // shared one don't change with it.
  EXPECT_NE(renderer->sharedMaterial(), shared) << "the renderer's own copy";
  EXPECT_FLOAT_EQ(shared->color().g, 1) << "the shared material keeps its colour";
  c->SampleAnimation(canvas->gameObject(), 0.75f);
  // At 0.75 the null key is in force, and it clears the sprite rather than leaving the earlier
  // one.
  EXPECT_EQ(img->sprite(), nullptr);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.75f);
}

}  // namespace
}  // namespace engine

// The render components as scene data names them: registered under their class names, their
// fields set from a scene file in the forms people write, and carried over by Instantiate.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "RenderTestUtil.h"
#include "engine/content/Resources.h"
#include "engine/render/Render.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"

using namespace engine;
using rendertest::Near;
namespace fs = std::filesystem;

namespace {

// Scene data is turned into live components here and then checked through their getters: JSON text
// goes into SceneFile::LoadText, the type registry supplies the types it names, and
// GameObject::Find or Camera::main reaches the result. The registry test covers what that path
// rests on, namely that a type can be found by name and added. One test loads good values and then
// clones an object with Instantiate, another loads bad values and expects diagnostics plus
// untouched defaults. Material assets have to be on disk, and the resource root set, before a
// scene that refers to them is loaded.
class RenderSceneFileTest : public rendertest::RenderTest {};

TEST_F(RenderSceneFileTest, EveryComponentIsRegisteredUnderItsName) {
  for (const char* name : {"Camera", "Light", "MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "LineRenderer",
                           "TrailRenderer", "SpriteRenderer", "ParticleSystem", "ParticleSystemRenderer", "Skybox"}) {
    const TypeInfo* t = TypeRegistry::Find(name);
    ASSERT_NE(t, nullptr) << name;
    // A type can be registered and still have no add function, as Renderer below shows, so finding
    // the name is not enough for scene data to create the component.
    EXPECT_TRUE(static_cast<bool>(t->add)) << name << " can be added by scene data";
  }
  const TypeInfo* renderer = TypeRegistry::Find("Renderer");
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(static_cast<bool>(renderer->add));  // abstract
  EXPECT_NE(TypeRegistry::Find("MeshRenderer")->FindField("materials"), nullptr);  // inherited
}

TEST_F(RenderSceneFileTest, FieldsReadFromASceneFile) {
  // The material is written and the root set before loading, because the scene names it as
  // "Materials/Red", relative to that root and without the .mat extension.
  fs::path root = fs::path(dataDir()) / "res";
  fs::create_directories(root / "Materials");
  std::ofstream(root / "Materials" / "Red.mat") << R"({"shader": "Unlit/Color", "colors": {"_Color": "#FF0000"}})";
  Resources::SetRoot(root.string());

  // The fields mix the accepted spellings: enums by name, colours as hex text or as a number
  // array, vectors as arrays, a rect as an object. A particle value may be one number
  // (rateOverTime 25, a constant) or a pair (startLifetime [1, 2], a range between two constants).
  SceneFile::Loaded r = SceneFile::LoadText(R"({"objects": [
    {"id": 1, "name": "ARCamera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": "#000000", "fieldOfView": 45,
                                    "nearClipPlane": 0.05, "cullingMask": -5, "depth": 2, "rect": {"x": 0, "y": 0, "width": 0.5, "height": 1}}},
      {"type": "Skybox", "fields": {"material": {"asset": "Materials/Red"}}}]},
    {"id": 2, "name": "Sun", "components": [
      {"type": "Light", "fields": {"type": "Directional", "color": [1, 0.9, 0.8], "intensity": 1.5}}]},
    {"id": 3, "name": "Box", "components": [
      {"type": "MeshFilter", "fields": {}},
      {"type": "MeshRenderer", "enabled": false, "fields": {"materials": [{"asset": "Materials/Red"}], "sortingOrder": 3}}]},
    {"id": 4, "name": "Path", "components": [
      {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 0, 0], [1, 1, 0]], "loop": true, "useWorldSpace": false,
                                          "textureMode": "Tile", "widthMultiplier": 0.1,
                                          "colorGradient": {"colorKeys": [{"color": "#00FF00", "time": 0}, {"color": "#0000FF", "time": 1}]}}}]},
    {"id": 5, "name": "Sparks", "components": [
      {"type": "ParticleSystem", "fields": {"main": {"startLifetime": [1, 2], "startColor": "#FFFF00", "playOnAwake": false,
                                                     "simulationSpace": "World"},
                                            "emission": {"rateOverTime": 25, "bursts": [{"time": 0.5, "count": 12}]},
                                            "shape": {"shapeType": "Sphere", "radius": 0.25}}}]}
  ]})",
                                            "render.scene");
  ASSERT_TRUE(r.Ok());
  // The streamed front() is evaluated just when the check fails, which means the list has an
  // entry; on an empty list front() would be undefined.
  EXPECT_TRUE(r.Diagnostics().empty()) << r.Diagnostics().front();

  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->clearFlags(), CameraClearFlags::SolidColor);
  EXPECT_TRUE(Near(cam->backgroundColor(), Color::black()));
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 45);
  EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.05f);
  // In two's complement -5 is every bit set except bit 2 (value 4), so layer 2 is left out and
  // layer 0 is drawn.
  EXPECT_EQ(cam->cullingMask(), -5);
  EXPECT_FALSE(cam->DrawsLayer(2));
  EXPECT_TRUE(cam->DrawsLayer(0));
  EXPECT_FLOAT_EQ(cam->rect().width, 0.5f);
  Material* red = Resources::Load<Material>("Materials/Red");
  // Comparing pointers shows that the scene's asset reference and the Load call above yield one
  // shared Material, here reached through the camera's own Skybox component.
  EXPECT_EQ(RenderSettings::SkyboxFor(cam), red);

  Light* sun = GameObject::Find("Sun")->GetComponent<Light>();
  EXPECT_EQ(sun->type(), LightType::Directional);
  EXPECT_FLOAT_EQ(sun->intensity(), 1.5f);

  auto* box = GameObject::Find("Box")->GetComponent<MeshRenderer>();
  // "enabled" stands beside "fields" in the scene data, not inside it, because it belongs to the
  // component entry itself.
  EXPECT_FALSE(box->enabled());
  EXPECT_EQ(box->sharedMaterial(), red);
  EXPECT_EQ(box->sortingOrder(), 3);
  std::vector<Renderer*> drawn = Renderer::allRenderers();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), box), 0);  // disabled: not drawn

  auto* line = GameObject::Find("Path")->GetComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_TRUE(line->loop());
  EXPECT_FALSE(line->useWorldSpace());
  EXPECT_EQ(line->textureMode(), LineTextureMode::Tile);
  // The scene gives no width of its own, so the 0.1 comes from widthMultiplier applied to a
  // default width of 1.
  EXPECT_FLOAT_EQ(line->startWidth(), 0.1f);
  // The end colour is the gradient key at time 1, #0000FF; the key at time 0 is green.
  EXPECT_TRUE(Near(line->endColor(), Color::blue()));

  auto* ps = GameObject::Find("Sparks")->GetComponent<ParticleSystem>();
  EXPECT_EQ(ps->main().startLifetime.mode, ParticleSystemCurveMode::TwoConstants);
  EXPECT_FLOAT_EQ(ps->main().startLifetime.constantMax, 2);
  EXPECT_TRUE(Near(ps->main().startColor.color(), Color(1, 1, 0, 1)));
  EXPECT_EQ(ps->main().simulationSpace, ParticleSystemSimulationSpace::World);
  EXPECT_FALSE(ps->isPlaying());  // playOnAwake false, read before the object woke
  EXPECT_FLOAT_EQ(ps->emission().rateOverTime.constant(), 25);
  ASSERT_EQ(ps->emission().bursts.size(), 1u);
  EXPECT_FLOAT_EQ(ps->emission().bursts[0].count.constant(), 12);
  EXPECT_EQ(ps->shape().shapeType, ParticleSystemShapeType::Sphere);

  // A copy carries the declared state.
  GameObject* copy = Instantiate(GameObject::Find("Sparks"));
  auto* ps2 = copy->GetComponent<ParticleSystem>();
  EXPECT_EQ(ps2->main().startLifetime.mode, ParticleSystemCurveMode::TwoConstants);
  EXPECT_EQ(ps2->emission().bursts.size(), 1u);
  // The scene lists no ParticleSystemRenderer for Sparks, so the one found here comes along with
  // the ParticleSystem. Cloning must not both add that companion and copy the source's.
  EXPECT_EQ(copy->GetComponents<ParticleSystemRenderer>().size(), 1u);  // not a second renderer
}

TEST_F(RenderSceneFileTest, BadValuesAreReportedWithTheField) {
  SceneFile::Loaded r = SceneFile::LoadText(R"({"objects": [
    {"id": 1, "name": "Cam", "components": [{"type": "Camera", "fields": {"clearFlags": "Sky", "fieldOfView": "wide"}}]}
  ]})",
                                            "bad.scene");
  // Both bad fields are reported in the order they are written, so a failure in the first does not
  // stop the second from being read. The size is asserted because the next lines index the list.
  ASSERT_EQ(r.Diagnostics().size(), 2u);
  EXPECT_NE(r.Diagnostics()[0].find("clearFlags"), std::string::npos);
  EXPECT_NE(r.Diagnostics()[1].find("fieldOfView"), std::string::npos);
  Camera* cam = GameObject::Find("Cam")->GetComponent<Camera>();
  // The component is still created, and a rejected value leaves the field at its default: Skybox
  // and 60 degrees.
  EXPECT_EQ(cam->clearFlags(), CameraClearFlags::Skybox);
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 60);
}

}  // namespace

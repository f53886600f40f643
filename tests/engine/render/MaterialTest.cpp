// Shaders by name and materials: properties with the shader's defaults, shared materials versus a
// renderer's own copies, render state, the unknown-shader fallback and material files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderTestUtil.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using rendertest::Near;

namespace {

// Looks up shaders by name, builds materials on them and checks how values are stored, copied and
// turned into render state. A material keeps its own values and falls back on its shader's
// defaults, so most tests set a few properties and read them back by another route. The later
// tests give materials to renderers, where reading one makes a private copy, and load them from
// JSON files written into the test's data directory. Problems show up as log lines or as errors in
// a SerialContext, and the tests count those too.
class MaterialTest : public rendertest::RenderTest {};

TEST_F(MaterialTest, FindKnowsTheBuiltInNamesAndWarnsAboutOthers) {
  for (const char* name : {"Standard", "Unlit/Texture", "Unlit/Color", "Unlit/Transparent", "Sprites/Default",
                           "UI/Default", "DepthMask", "Skybox/Panoramic", "Particles/Standard Unlit",
                           "Legacy Shaders/Diffuse"}) {
    Shader* s = Shader::Find(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->name(), name);
    EXPECT_EQ(Shader::Find(name), s) << "one shader object per name";
  }
  // Checked before the first unknown name is asked for, as that lookup logs a warning of its own.
  EXPECT_EQ(CountLogOfType(LogType::Warning), 0);
  EXPECT_EQ(Shader::Find("Custom/Globe"), nullptr);
  EXPECT_TRUE(LogContains("Custom/Globe"));

  // Unlike Find, this never leaves the caller without a shader for an unknown name: it gives the
  // error shader, which reports itself as unsupported.
  Shader* fallback = Shader::FindOrFallback("Custom/Globe");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->name(), "Hidden/InternalErrorShader");
  EXPECT_FALSE(fallback->isSupported());
  // One message from Find and one from FindOrFallback, so a name that was reported once is
  // reported again.
  EXPECT_EQ(CountLog("Custom/Globe"), 2);
}

TEST_F(MaterialTest, DepthMaskWritesDepthOnlyBeforeTheContent) {
  // With a colour mask of 0 it changes no pixel but still fills the depth buffer, so content drawn
  // later behind it is hidden. That works only if its queue comes before the ordinary shaders; it
  // comes after the skybox, which therefore stays visible there.
  const ShaderRenderState& mask = Shader::Find("DepthMask")->state();
  EXPECT_EQ(mask.colorMask, 0);
  EXPECT_TRUE(mask.zWrite);
  EXPECT_LT(mask.queue, Shader::Find("Standard")->renderQueue());
  EXPECT_LT(mask.queue, Shader::Find("Unlit/Texture")->renderQueue());
  EXPECT_GT(mask.queue, Shader::Find("Skybox/Panoramic")->renderQueue());
  EXPECT_TRUE(Shader::Find("Standard")->state().lit);
  EXPECT_FALSE(Shader::Find("Unlit/Texture")->state().lit);
}

TEST_F(MaterialTest, UnsetPropertiesReadAsTheShadersDefaults) {
  Material* m = Material::Create(Shader::Find("Standard"), "Globe");
  EXPECT_TRUE(Near(m->color(), Color::white()));
  // Nothing has been set, so this 0.5 comes from the shader's declaration and not from the
  // material.
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.5f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Metallic"), 0.0f);
  EXPECT_EQ(m->mainTexture(), nullptr);
  EXPECT_TRUE(Near(m->mainTextureScale(), Vector2(1, 1)));
  EXPECT_TRUE(Near(m->mainTextureOffset(), Vector2(0, 0)));
  EXPECT_TRUE(m->HasProperty("_MainTex"));
  // HasProperty answers for what the shader declares, and "Standard" has no "_Tex".
  EXPECT_FALSE(m->HasProperty("_Tex"));
  // An undeclared property reads as zero until set, then as set.
  EXPECT_FLOAT_EQ(m->GetFloat("_Custom"), 0.0f);
  m->SetFloat("_Custom", 3);
  EXPECT_FLOAT_EQ(m->GetFloat("_Custom"), 3.0f);
  EXPECT_EQ(m->renderQueue(), RenderQueue::Geometry);
}

TEST_F(MaterialTest, PropertiesSetAndReadBack) {
  Material* m = Material::Create(Shader::Find("Standard"));
  Texture2D* tex = Texture2D::Create(4, 4);
  // The version is a change counter. The test asks only that it grows over the setters below, not
  // by how much.
  uint64_t v0 = m->version();
  m->SetColor("_Color", Color(1, 0, 0, 0.5f));
  m->SetFloat("_Glossiness", 0.25f);
  m->SetInt("_Mode", 2);
  m->SetVector("_Params", Vector4(1, 2, 3, 4));
  m->SetTexture("_MainTex", tex);
  m->SetTextureScale("_MainTex", Vector2(2, 1));
  m->SetTextureOffset("_MainTex", Vector2(0.5f, 0));
  EXPECT_GT(m->version(), v0);
  EXPECT_TRUE(Near(m->color(), Color(1, 0, 0, 0.5f)));
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.25f);
  EXPECT_EQ(m->GetInt("_Mode"), 2);
  EXPECT_FLOAT_EQ(m->GetFloat("_Mode"), 2.0f);  // ints are floats
  Vector4 v = m->GetVector("_Params");
  EXPECT_FLOAT_EQ(v.z, 3.0f);
  Vector4 c = m->GetVector("_Color");  // colours and vectors share one store
  EXPECT_FLOAT_EQ(c.w, 0.5f);
  EXPECT_EQ(m->mainTexture(), tex);
  EXPECT_TRUE(Near(m->mainTextureScale(), Vector2(2, 1)));
  EXPECT_TRUE(Near(m->mainTextureOffset(), Vector2(0.5f, 0)));
  Vector4 st = m->GetVector("_MainTex_ST");  // scale and offset as the shader's _ST vector
  EXPECT_FLOAT_EQ(st.x, 2.0f);
  EXPECT_FLOAT_EQ(st.z, 0.5f);
  // The vector and the scale and offset calls work on the same values: x and y are the scale, z
  // and w the offset, so this write moves the offset to (0.25, 0.75).
  m->SetVector("_MainTex_ST", Vector4(1, 1, 0.25f, 0.75f));
  EXPECT_TRUE(Near(m->mainTextureOffset(), Vector2(0.25f, 0.75f)));
  m->SetRenderQueue(3100);
  EXPECT_EQ(m->renderQueue(), 3100);
  m->EnableKeyword("_EMISSION");
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
  m->DisableKeyword("_EMISSION");
  EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, ChangingTheShaderKeepsValuesAndANullShaderIsIgnored) {
  Material* m = Material::Create(Shader::Find("Standard"), "Surface");
  Texture2D* map = Texture2D::Create(2, 2);
  m->SetMainTexture(map);
  // Set so that its loss can be seen: once the shader changes, the queue is the new shader's and
  // no longer 2100.
  m->SetRenderQueue(2100);
  m->SetShader(Shader::Find("DepthMask"));
  EXPECT_EQ(m->shader()->name(), "DepthMask");
  EXPECT_EQ(m->renderQueue(), Shader::Find("DepthMask")->renderQueue());  // the custom queue goes
  m->SetShader(Shader::Find("No/Such Shader"));                           // a failed lookup...
  EXPECT_EQ(m->shader()->name(), "DepthMask");                            // ...changes nothing
  // The texture was set under the first shader and is still there after a spell with another, so
  // values belong to the material and changing shaders may not clear them.
  m->SetShader(Shader::Find("Standard"));
  EXPECT_EQ(m->mainTexture(), map);  // the values survived the round trip
}

TEST_F(MaterialTest, CopiesAreIndependent) {
  Material* a = Material::Create(Shader::Find("Unlit/Color"), "Red");
  a->SetColor(Color::red());
  a->EnableKeyword("K");
  // A full copy takes the name, shader and keywords as well as the values. The later change to
  // blue must reach b alone, as a shared store would turn a blue too.
  Material* b = Material::Create(*a);
  EXPECT_EQ(b->name(), "Red");
  EXPECT_EQ(b->shader(), a->shader());
  EXPECT_TRUE(b->IsKeywordEnabled("K"));
  b->SetColor(Color::blue());
  EXPECT_TRUE(Near(a->color(), Color::red()));

  Material* c = Material::Create(Shader::Find("Standard"));
  // Copies values into a material that keeps its own shader. The colour carries over from
  // "Unlit/Color" to "Standard".
  c->CopyPropertiesFromMaterial(*b);
  EXPECT_TRUE(Near(c->color(), Color::blue()));
  EXPECT_EQ(c->shader()->name(), "Standard");  // the shader is not copied
}

TEST_F(MaterialTest, RenderStateFollowsTheStandardShadersBlendProperties) {
  Material* m = Material::Create(Shader::Find("Standard"));
  // Held by value, so the checks on it do not depend on the changes made to the material
  // afterwards.
  ShaderRenderState opaque = m->renderState();
  EXPECT_FALSE(opaque.blend);
  EXPECT_TRUE(opaque.zWrite);
  EXPECT_EQ(opaque.cull, CullMode::Back);
  // Render state is worked out from ordinary float properties, so the blend factors are stored as
  // the numbers of their enum values. Source alpha with one minus source alpha turns blending on,
  // and 0 in _ZWrite and _Cull means no depth writes and no culling.
  m->SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
  m->SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
  m->SetFloat("_ZWrite", 0);
  m->SetFloat("_Cull", 0);
  // The queue is set on its own, apart from the blend properties. The state then reports this
  // queue and asks for transparent sorting.
  m->SetRenderQueue(RenderQueue::Transparent);
  ShaderRenderState fade = m->renderState();
  EXPECT_TRUE(fade.blend);
  EXPECT_EQ(fade.srcBlend, BlendFactor::SrcAlpha);
  EXPECT_FALSE(fade.zWrite);
  EXPECT_EQ(fade.cull, CullMode::Off);
  EXPECT_EQ(fade.queue, RenderQueue::Transparent);
  EXPECT_TRUE(fade.transparentSort);
}

// The original's rule: shared materials are the assets; reading material(s) gives the renderer
// its own copies, once.
TEST_F(MaterialTest, RendererMaterialsAreCopiedOnceOnFirstRead) {
  Material* north = Material::Create(Shader::Find("Standard"), "mapn");
  Material* south = Material::Create(Shader::Find("Standard"), "maps");
  GameObject* a = CreatePrimitive(PrimitiveType::Sphere);
  GameObject* b = CreatePrimitive(PrimitiveType::Sphere);
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  // Both renderers start with the same two materials, so that a change leaking from one to the
  // other would show.
  ra->SetSharedMaterials({north, south});
  rb->SetSharedMaterials({north, south});

  std::vector<Material*> own = ra->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], north);
  EXPECT_EQ(own[0]->name(), "mapn (Instance)");
  EXPECT_EQ(own[1]->name(), "maps (Instance)");
  EXPECT_EQ(ra->sharedMaterials(), own);  // the copies took the slots
  EXPECT_EQ(ra->materials(), own);        // no second copy
  EXPECT_EQ(ra->material(), own[0]);

  // Changes the copy in the first renderer's slot. Had materials() returned the shared object, the
  // asset and the second renderer would now have the mask shader as well.
  own[0]->SetShader(Shader::Find("DepthMask"));
  EXPECT_EQ(north->shader()->name(), "Standard");  // the asset and the other renderer are untouched
  EXPECT_EQ(rb->sharedMaterial(), north);

  Material* given = Material::Create(Shader::Find("Unlit/Color"), "given");
  rb->SetMaterial(given);
  EXPECT_EQ(rb->material(), given);  // given as its own: not copied again
  // A shared material replaces the renderer's own one, so the next read of material() makes a
  // fresh copy. The copy-once rule holds for what is in the slot, not for the renderer's whole
  // life.
  rb->SetSharedMaterial(north);
  EXPECT_NE(rb->material(), north);
}

TEST_F(MaterialTest, MaterialFilesLoadFromResources) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(dataDir()) / "res";
  fs::create_directories(root / "Materials");
  fs::create_directories(root / "Textures");
  {
    Texture2D* t = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    // Binary mode keeps newline bytes in the PNG from being translated on some platforms. The
    // stream is a temporary and closes with the statement, so the file is complete before it is
    // loaded.
    std::ofstream(root / "Textures" / "earth.png", std::ios::binary) << t->EncodeToPNG();
  }
  // The two texture entries show both accepted forms: an object with asset, scale and offset, and
  // a plain path. Paths are relative to the resource root and leave out the extension.
  std::ofstream(root / "Materials" / "Globe.mat") << R"({
    "shader": "Standard", "renderQueue": 2010, "keywords": ["_EMISSION"],
    "colors": {"_Color": "#FF8000", "_EmissionColor": [0, 0, 1, 1]},
    "floats": {"_Glossiness": 0.2}, "ints": {"_Mode": 1}, "vectors": {"_Params": [1, 2, 3, 4]},
    "textures": {"_MainTex": {"texture": {"asset": "Textures/earth"}, "scale": [2, 1], "offset": [0.5, 0]},
                 "_BumpMap": "Textures/earth"} })";
  std::ofstream(root / "Materials" / "Odd.mat") << R"({"shader": "Custom/Rim", "colors": {"_Color": [0, 1, 0]}})";
  // Has to come before the first Load, since "Materials/Globe" and the texture paths inside the
  // files are looked up under this root.
  Resources::SetRoot(root.string());

  Material* m = Resources::Load<Material>("Materials/Globe");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name(), "Globe");
  EXPECT_EQ(m->shader()->name(), "Standard");
  EXPECT_EQ(m->renderQueue(), 2010);
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
  // "#FF8000" is 255, 128 and 0, so green is 128 / 255. With no alpha digits given, alpha is 1.
  EXPECT_TRUE(Near(m->color(), Color(1, 128 / 255.0f, 0, 1)));
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.2f);
  EXPECT_EQ(m->GetInt("_Mode"), 1);
  Texture2D* earth = Resources::Load<Texture2D>("Textures/earth");
  // Compares pointers: the material's two textures and the direct load must be one object, so
  // loading the same path again may not make a second texture.
  EXPECT_EQ(m->mainTexture(), earth);
  EXPECT_EQ(m->GetTexture("_BumpMap"), earth);
  EXPECT_TRUE(Near(m->mainTextureScale(), Vector2(2, 1)));
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();

  // An unknown shader still gives a material: magenta, warned, its values kept.
  Material* odd = Resources::Load<Material>("Materials/Odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->shader()->name(), "Hidden/InternalErrorShader");
  EXPECT_TRUE(LogContains("Custom/Rim"));
  // The file gives three numbers for this colour, and the missing alpha is read as 1.
  EXPECT_TRUE(Near(odd->color(), Color::green()));
}

TEST_F(MaterialTest, BrokenMaterialFilesAreReportedWithTheField) {
  SerialContext ctx;
  ctx.file = "Bad.mat";
  // One field the format does not know and one value that is not a colour. Neither stops the load:
  // the material is still made, and each adds one error that names its field.
  auto m = Material::FromText(R"({"shader": "Unlit/Color", "colors": {"_Color": "not a colour"}, "extra": 1})", "Bad", ctx);
  ASSERT_NE(m, nullptr);
  // An assertion, because the next lines index both errors. The unknown field is reported first,
  // although it stands last in the text.
  ASSERT_EQ(ctx.errors.size(), 2u);
  EXPECT_NE(ctx.errors[0].find("extra"), std::string::npos);
  EXPECT_NE(ctx.errors[1].find("_Color"), std::string::npos);
  EXPECT_TRUE(Near(m->color(), Color::white()));  // the bad value left the default
  SerialContext broken;
  // Text that is not JSON at all leaves nothing to build from, so the result is null, with a
  // single error.
  EXPECT_EQ(Material::FromText("{ nope", "Broken", broken), nullptr);
  EXPECT_EQ(broken.errors.size(), 1u);
}

}  // namespace

// The continents and oceans lesson on its own scene (content/continentsandoceans/) with a small
// globe whose highlight layer has two materials and one-colour highlight textures in a content
// pack: the model's arrival (layer, materials, the sight-line relay aimed at the layer), the table's
// halves on the two materials, an area held for many frames loading its pair once, an id outside
// the table remembered without painting, and the latest area winning over an earlier slow load.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "frame/lessonkit/HighlightEventDelegation.h"
#include "lessons/ContinentsAndOceans/HighlightHandler.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::HighlightEventDelegation;
using globe::LumavoModelTrackableHandler;
using namespace globe::continentsandoceans;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Png(Color c) {
  Texture2D* t = Texture2D::Create(4, 2);
  t->SetPixels(std::vector<Color>(8, c));
  t->Apply();
  return t->EncodeToPNG();
}

constexpr const char* kGlobe = R"({ "objects": [
  { "id": 1, "name": "Earth" },
  { "id": 2, "name": "Earth002", "parent": 1 },
  { "id": 3, "name": "polySurface4", "parent": 2, "components": [ { "id": 31, "type": "MeshRenderer" } ] },
  { "id": 4, "name": "EarthArea", "parent": 2, "components": [ { "id": 41, "type": "MeshRenderer",
    "fields": { "materials": [ { "address": "Test/Area.mat" }, { "address": "Test/Area.mat" } ] } } ] } ] })";

// A colour per texture name: its index in a list of every name of the table.
Color ColourOf(std::string_view name) {
  std::vector<std::string_view> names;
  for (const AreaTextures& a : kAreas)
    for (std::string_view n : {a.north, a.south})
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  // Whole 8-bit steps, so the colour survives the PNG.
  const auto i = static_cast<float>(std::find(names.begin(), names.end(), name) - names.begin());
  return {i * 10 / 255.0f, (255 - i * 10) / 255.0f, 128 / 255.0f, 1};
}

class HighlightHandlerTest : public servicetest::ServiceTest {
 protected:
  void Serve(const std::vector<std::string>& held = {}) {
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    pack.Add("Test/Area.mat", "t/area.mat", R"({ "shader": "Unlit/Texture" })", "Material")
        .Add("ContinentsAndOceansModel/TargetModels/Earth.prefab", "t/earth.prefab", kGlobe, "Prefab", {"Test/Area.mat"})
        .Add("CorvelCommonPrefabs/StuARModeMask.prefab", "common/mask.prefab",
             Read(GLOBE_SOURCE_DIR "/content/arcommon/StuARModeMask.prefab"), "Prefab");
    std::vector<std::string> added;
    for (const AreaTextures& a : kAreas)
      for (std::string_view n : {a.north, a.south}) {
        const std::string name(n);
        if (std::find(added.begin(), added.end(), name) != added.end()) continue;
        added.push_back(name);
        pack.Add("ContinentsAndOceansModel/" + name + ".png", "t/" + name + ".png", Png(ColourOf(name)), "Texture2D");
      }
    server = std::make_unique<storetest::PackServer>(pack);
    for (const std::string& f : held) server->SetMode(f, storetest::Serve::HoldBack);
    InitStore(server->Base());
    SceneManager::RegisterScene("ContinentsAndOceans",
                                SceneFile::Builder(GLOBE_SOURCE_DIR "/content/continentsandoceans/ContinentsAndOceans.scene"));
    SceneManager::LoadScene("ContinentsAndOceans");
    ASSERT_TRUE(StepUntil([] { return Hub() && Hub()->ModelContent() && Handler()->highLightControl; }));
  }
  void TearDown() override {
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }
  static LumavoModelTrackableHandler* Hub() { return FindObjectOfType<LumavoModelTrackableHandler>(); }
  static HighlightHandler* Handler() { return FindObjectOfType<HighlightHandler>(); }
  static Color Slot(int i) {
    auto* tex = dynamic_cast<Texture2D*>(Handler()->materials[i]->mainTexture());
    return tex ? tex->GetPixel(0, 0) : Color{1, 1, 1, 1};
  }
  static bool Shows(std::string_view typeId) {
    const AreaTextures* a = AreaOf(typeId);
    return Slot(0) == ColourOf(a->north) && Slot(1) == ColourOf(a->south);
  }
  // The relay's reports for one area over some frames.
  void Report(const std::string& typeId, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      HighlightEventDelegation::HandleEmit(typeId);
      StepFrames(1);
    }
  }

  std::unique_ptr<storetest::PackServer> server;
};

TEST_F(HighlightHandlerTest, TheArrivingModelsLayerBecomesTheTargetOfTheSightLineAndItsMaterialsArePainted) {
  Serve();
  HighlightHandler* h = Handler();
  Transform* layer = Hub()->ModelContent()->transform()->Find("Earth002/EarthArea");
  EXPECT_EQ(h->highlightMesh.get(), layer->GetComponent<MeshRenderer>());
  ASSERT_EQ(h->materials.size(), 2u);
  EXPECT_EQ(h->highLightControl->target.get(), layer);
  EXPECT_EQ(h->highLightControl->gameObject(), h->gameObject());
  // Europe has nothing south of the equator, Oceania and Antarctica nothing north of it.
  for (const char* id : {"PacificOcean", "Europe", "Oceania", "Antarctica"}) {
    Report(id);
    ASSERT_TRUE(StepUntil([&] { return Shows(id); })) << id;
  }
  EXPECT_EQ(Slot(0), ColourOf("gr_transparecy"));
}

TEST_F(HighlightHandlerTest, OneAreaHeldForManyFramesLoadsOnceAndAnIdOutsideTheTableIsRememberedWithoutPainting) {
  Serve();
  Report("Asia", 30);
  ASSERT_TRUE(StepUntil([] { return Shows("Asia"); }));
  EXPECT_EQ(Handler()->painter().selection(), 1u);
  Report("asia", 10);  // ids are case-sensitive: outside the table
  EXPECT_EQ(Handler()->preTypeId, "asia");
  EXPECT_EQ(Handler()->painter().selection(), 1u);
  EXPECT_TRUE(Shows("Asia"));
  Report("Asia");
  EXPECT_EQ(Handler()->painter().selection(), 2u) << "back from another id, the pair loads again";
}

TEST_F(HighlightHandlerTest, TheLatestAreasTexturesStayWhenAnEarlierAreasLoadsEndLater) {
  Serve({"t/YaZhou_n.png", "t/YaZhou_s.png"});
  Report("Asia");
  Report("Africa");
  ASSERT_TRUE(StepUntil([] { return Shows("Africa"); }));
  server->server.gate.Open();
  StepSeconds(1);
  EXPECT_TRUE(Shows("Africa"));
}

}  // namespace

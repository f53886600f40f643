// The content-pack builder, run as a program on a tiny manifest (fixtures/tiny): copied files, a
// clip made by sox and the globe model made in code. The pack it writes must be one the engine's
// content store accepts, with sizes and digests that match the files, the same bytes on every
// build, no work redone for what did not change, and faults that name the file, the command and
// the package to install.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <set>

#include "engine/content/Catalogue.h"
#include "engine/content/Sha256.h"
#include "engine/render/Material.h"
#include "engine/render/ModelImporter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "tests/tools/ToolTestSupport.h"

using namespace tooltest;
using Json = nlohmann::json;

namespace {

const fs::path kFixture = fs::path(GLOBE_TEST_DIR) / "fixtures" / "tiny";

class ContentBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(kFixture, source(), fs::copy_options::recursive); }

  fs::path source() const { return temp_ / "src"; }
  fs::path out() const { return temp_ / "pack"; }

  Finished Build(const fs::path& outDir, const std::map<std::string, std::string>& env = {}) {
    return RunProgram({GLOBE_CONTENT_BUILDER, "--source", source().string(), "--out", outDir.string()}, env);
  }
  Finished Build() { return Build(out()); }

  Json Manifest() const { return Json::parse(ReadFile(source() / "manifest.json"), nullptr, true, true); }
  void SetManifest(const Json& m) { WriteFile(source() / "manifest.json", m.dump(2)); }

  engine::Catalogue Catalogue(const fs::path& outDir) const {
    auto c = engine::Catalogue::Parse(ReadFile(outDir / "catalogue.json"));
    EXPECT_TRUE(c) << c.Error();
    return c.ValueOr(engine::Catalogue{});
  }

  TempDir temp_;
};

// Every regular file below a folder but the builder's own .build folder: relative path -> bytes.
std::map<std::string, std::string> PackFiles(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path().filename() == ".build") {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files[fs::relative(it->path(), dir).generic_string()] = ReadFile(it->path());
  }
  return files;
}

TEST_F(ContentBuilderTest, CatalogueListsEveryFileWithItsSizeDigestTypeAndDependencies) {
  Finished r = Build();
  ASSERT_EQ(r.status, 0) << r.err;
  engine::Catalogue c = Catalogue(out());
  EXPECT_EQ(c.version(), "tiny-1");

  // Labels keep the manifest's order; an address may belong to several labels.
  ASSERT_NE(c.Label("first"), nullptr);
  ASSERT_NE(c.Label("second"), nullptr);
  EXPECT_EQ(*c.Label("first"), (std::vector<std::string>{"Tiny", "TinyData/ConfigTinySet.xml", "TinyAudios/cn/beep.ogg"}));
  EXPECT_EQ(*c.Label("second"), (std::vector<std::string>{"TinyModels/TargetModels/Earth.prefab", "TinyModels/mapn.png",
                                                           "TinyModels/maps.png", "TinyData/ConfigTinySet.xml"}));

  struct Expected {
    const char* address;
    const char* file;
    const char* type;
  };
  const Expected expected[] = {
      {"Tiny", "first/Tiny.scene", "Scene"},
      {"TinyData/ConfigTinySet.xml", "first/TinyData/ConfigTinySet.xml", "TextAsset"},
      {"TinyAudios/cn/beep.ogg", "first/TinyAudios/cn/beep.ogg", "AudioClip"},
      {"TinyModels/TargetModels/Earth.prefab", "second/Earth.glb", "Model"},
      {"TinyModels/mapn.png", "second/TinyModels/mapn.png", "Texture2D"},
      {"TinyModels/maps.png", "second/TinyModels/maps.png", "Texture2D"},
  };
  EXPECT_EQ(c.entries().size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.address);
    const engine::CatalogueEntry* entry = c.Find(e.address);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->file, e.file);
    EXPECT_EQ(entry->type, e.type);
    std::string bytes = ReadFile(out() / entry->file);
    ASSERT_TRUE(fs::is_regular_file(out() / entry->file));
    EXPECT_EQ(entry->size, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(entry->sha256, engine::Sha256::Hex(bytes));
  }
  // The scene's {"address": ...} reference makes the clip its dependency.
  EXPECT_EQ(c.Find("Tiny")->dependencies, std::vector<std::string>{"TinyAudios/cn/beep.ogg"});
  EXPECT_EQ(ReadFile(out() / "first/Tiny.scene"), ReadFile(source() / "Tiny.scene"));
  EXPECT_EQ(ReadFile(out() / "first/TinyAudios/cn/beep.ogg").substr(0, 4), "OggS");
  EXPECT_EQ(ReadFile(out() / "second/Earth.glb").substr(0, 4), "glTF");
  // The globe is made after the textures it embeds; progress counts every file.
  EXPECT_NE(r.out.find("[3/6] synth first/TinyAudios/cn/beep.ogg"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[6/6] globe second/Earth.glb"), std::string::npos) << r.out;
}

TEST_F(ContentBuilderTest, SameSourcesGiveTheSamePackByteForByte) {
  ASSERT_EQ(Build(temp_ / "one").status, 0);
  ASSERT_EQ(Build(temp_ / "two").status, 0);
  auto one = PackFiles(temp_ / "one"), two = PackFiles(temp_ / "two");
  EXPECT_EQ(one.size(), 7u);  // six assets and the catalogue
  EXPECT_TRUE(one == two);
}

// A label moved into its own folder's label.json builds the same pack; given in both, it is a fault.
TEST_F(ContentBuilderTest, ALabelInItsOwnFolderJoinsTheManifest) {
  ASSERT_EQ(Build(temp_ / "one").status, 0);
  Json m = Manifest();
  Json second = m["labels"]["second"];
  m["labels"].erase("second");
  SetManifest(m);
  fs::create_directories(source() / "second");
  WriteFile(source() / "second" / "label.json", Json{{"labels", {{"second", second}}}}.dump(2));
  Finished r = Build(temp_ / "two");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(PackFiles(temp_ / "one") == PackFiles(temp_ / "two"));

  m["labels"]["second"] = second;
  SetManifest(m);
  r = Build(temp_ / "three");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("label \"second\": given twice (again in "), std::string::npos) << r.err;
}

TEST_F(ContentBuilderTest, RebuildMakesOnlyWhatChangedAndDeletesWhatLeftTheManifest) {
  ASSERT_EQ(Build().status, 0);
  const std::string glb = ReadFile(out() / "second/Earth.glb");

  Finished again = Build();
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("(0 made, 6 up to date)"), std::string::npos) << again.out;
  EXPECT_EQ(again.out.find("["), std::string::npos) << again.out;

  // A changed source: that file only.
  WriteFile(source() / "ConfigTinySet.xml", "<TinySetCorvel><Tinys/></TinySetCorvel>\n");
  Finished edited = Build();
  ASSERT_EQ(edited.status, 0) << edited.err;
  EXPECT_NE(edited.out.find("(1 made, 5 up to date)"), std::string::npos) << edited.out;
  EXPECT_EQ(Catalogue(out()).Find("TinyData/ConfigTinySet.xml")->sha256,
            engine::Sha256::Hex("<TinySetCorvel><Tinys/></TinySetCorvel>\n"));

  // A changed recipe, and an input of another recipe: the texture and the model that embeds it.
  Json m = Manifest();
  m["labels"]["second"][1] = Json{{"address", "TinyModels/mapn.png"}, {"type", "Texture2D"}, {"copy", "south.png"}};
  SetManifest(m);
  Finished recipe = Build();
  ASSERT_EQ(recipe.status, 0) << recipe.err;
  EXPECT_NE(recipe.out.find("(2 made, 4 up to date)"), std::string::npos) << recipe.out;
  EXPECT_NE(ReadFile(out() / "second/Earth.glb"), glb);

  // A damaged output is made again, whatever its stamp says.
  WriteFile(out() / "first/Tiny.scene", "damaged");
  Finished damaged = Build();
  ASSERT_EQ(damaged.status, 0) << damaged.err;
  EXPECT_NE(damaged.out.find("(1 made, 5 up to date)"), std::string::npos) << damaged.out;
  EXPECT_EQ(ReadFile(out() / "first/Tiny.scene"), ReadFile(source() / "Tiny.scene"));

  // An asset that left the manifest leaves the pack, with the folder it emptied.
  m = Manifest();
  m["labels"]["first"].erase(1);
  m["labels"]["second"].erase(3);
  SetManifest(m);
  Finished removed = Build();
  ASSERT_EQ(removed.status, 0) << removed.err;
  EXPECT_FALSE(fs::exists(out() / "first/TinyData"));
  EXPECT_EQ(Catalogue(out()).Find("TinyData/ConfigTinySet.xml"), nullptr);
  EXPECT_EQ(PackFiles(out()).size(), 6u);
}

// What each fault must tell: the file or asset, and what to do about it. A failed build writes
// no catalogue.
TEST_F(ContentBuilderTest, FilesBesideThePackAreMadeAtTheirPathsOutsideTheCatalogue) {
  // An AR data package of three sections (json, xml, data), each length, flag 0 and body.
  WriteFile(source() / "pkg/app.json", "{}");
  WriteFile(source() / "pkg/app.xml", "");
  WriteFile(source() / "pkg/app.dat", "abc");
  Json m = Manifest();
  m["files"] = Json::array({{{"file", "Service/KM120.k"},
                             {"arPackage", {{"json", "pkg/app.json"}, {"xml", "pkg/app.xml"}, {"data", "pkg/app.dat"}}}},
                            {{"file", "Service/answer.txt"}, {"copy", "ConfigTinySet.xml"}}});
  SetManifest(m);
  Finished r = Build();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(out() / "Service/KM120.k"), std::string("\x02\0\0\0\0{}", 7) + std::string("\0\0\0\0\0", 5) +
                                                      std::string("\x03\0\0\0\0abc", 8));
  EXPECT_EQ(ReadFile(out() / "Service/answer.txt"), ReadFile(source() / "ConfigTinySet.xml"));
  engine::Catalogue c = Catalogue(out());
  for (const auto& [address, entry] : c.entries()) EXPECT_EQ(entry.file.rfind("Service/", 0), std::string::npos) << address;

  // Without labels only the files are made, and no catalogue is written.
  SetManifest(Json{{"format", 1}, {"version", "files-only"}, {"files", m["files"]}});
  Finished files = Build(temp_ / "files");
  ASSERT_EQ(files.status, 0) << files.err;
  EXPECT_TRUE(fs::is_regular_file(temp_ / "files/Service/KM120.k"));
  EXPECT_FALSE(fs::exists(temp_ / "files/catalogue.json"));
}

// A picture is a template of one UI object whose Image shows a sprite of the pack by address; the
// sprite becomes its dependency, so the store brings it along.
TEST_F(ContentBuilderTest, APictureIsATemplateOfOneImageShowingItsSprite) {
  Json m = Manifest();
  m["labels"]["first"].push_back({{"address", "TinyPictures/flag.png"}, {"type", "Sprite"}, {"copy", "north.png"}});
  m["labels"]["first"].push_back({{"address", "TinyPrefabs/q1_a.prefab"}, {"type", "Prefab"},
                                  {"picture", {{"sprite", "TinyPictures/flag.png"}}}});
  SetManifest(m);
  Finished r = Build();
  ASSERT_EQ(r.status, 0) << r.err;
  const engine::Catalogue catalogue = Catalogue(out());
  const engine::CatalogueEntry* entry = catalogue.Find("TinyPrefabs/q1_a.prefab");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->type, "Prefab");
  EXPECT_EQ(entry->dependencies, std::vector<std::string>{"TinyPictures/flag.png"});
  Json doc = Json::parse(ReadFile(out() / entry->file));
  ASSERT_EQ(doc["objects"].size(), 1u);
  const Json& root = doc["objects"][0];
  EXPECT_EQ(root["name"], "q1_a");
  bool shown = false;
  for (const Json& c : root["components"])
    if (c["type"] == "Image") shown = c["fields"]["sprite"] == Json{{"address", "TinyPictures/flag.png"}};
  EXPECT_TRUE(shown) << doc.dump();
}

TEST_F(ContentBuilderTest, FaultsNameTheFileTheCommandAndThePackage) {
  struct Case {
    const char* name;
    std::function<void(Json& manifest, const fs::path& source)> change;
    std::map<std::string, std::string> env;
    std::vector<std::string> expected;
  };
  TempDir emptyPath;
  auto first = [](Json& m) -> Json& { return m["labels"]["first"]; };
  const std::vector<Case> cases = {
      {"a tool that is not installed", nullptr, {{"PATH", emptyPath.path().string()}},
       {"first/TinyAudios/cn/beep.ogg", "\"sox\" is not installed", "command: sox -R",
        "apt-get install -y sox libsox-fmt-base"}},
      {"a tool that fails",
       [&](Json& m, const fs::path&) { first(m)[2]["synth"]["synth"] = {"nosuchwave"}; },
       {},
       {"first/TinyAudios/cn/beep.ogg", "sox exited with status", "nosuchwave"}},
      {"a file of a package that is not installed",
       [&](Json& m, const fs::path&) {
         first(m).push_back({{"address", "Flags/cn.png"}, {"type", "Texture2D"},
                             {"copy", "/nonexistent/globe-test/cn.png"}, {"package", "famfamfam-flag-png"}});
       },
       {},
       {"Flags/cn.png", "/nonexistent/globe-test/cn.png", "apt-get install -y famfamfam-flag-png"}},
      {"a dependency outside the pack",
       [&](Json& m, const fs::path&) { first(m)[1]["dependencies"] = {"Nope/x.ogg"}; },
       {},
       {"TinyData/ConfigTinySet.xml", "dependency \"Nope/x.ogg\" is not in the pack"}},
      {"a scene reference outside the pack",
       [](Json&, const fs::path& src) {
         WriteFile(src / "Tiny.scene", R"({"objects": [{"id": 1, "components": [{"id": 2, "type": "AudioSource",
                   "fields": {"clip": {"address": "TinyAudios/cn/missing.ogg"}}}]}]})");
       },
       {},
       {"Tiny.scene", "refers to \"TinyAudios/cn/missing.ogg\""}},
      {"an address made twice", [&](Json& m, const fs::path&) { m["labels"]["second"].push_back(first(m)[0]); }, {},
       {"asset \"Tiny\": made twice"}},
      {"a file path that leaves the label's folder",
       [&](Json& m, const fs::path&) { first(m)[1]["file"] = "../elsewhere.xml"; },
       {},
       {"\"../elsewhere.xml\" is not a plain relative path"}},
      {"XML that is not well-formed",
       [](Json&, const fs::path& src) { WriteFile(src / "ConfigTinySet.xml", "<TinySetCorvel><Tinys></TinySetCorvel>"); },
       {},
       {"ConfigTinySet.xml is not well-formed XML"}},
      {"two recipes for one asset",
       [&](Json& m, const fs::path&) { first(m)[1]["narration"] = {{"voice", "en"}, {"say", "x"}}; },
       {},
       {"TinyData/ConfigTinySet.xml", "more than one recipe"}},
      {"a picture whose sprite is not in the pack",
       [&](Json& m, const fs::path&) {
         first(m).push_back({{"address", "TinyPrefabs/q1_a.prefab"}, {"type", "Prefab"}, {"picture", {{"sprite", "Nope/x.png"}}}});
       },
       {},
       {"asset \"TinyPrefabs/q1_a.prefab\"", "its sprite \"Nope/x.png\" is not in the pack"}},
      {"a label naming an address that nothing makes",
       [](Json& m, const fs::path&) { m["labels"]["second"].push_back("Nowhere/x.png"); },
       {},
       {"\"Nowhere/x.png\" is made by no label"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(source());
    fs::copy(kFixture, source(), fs::copy_options::recursive);
    if (c.change) {
      Json m = Manifest();
      c.change(m, source());
      SetManifest(m);
    }
    fs::path packDir = temp_ / "failed";
    fs::remove_all(packDir);
    Finished r = Build(packDir, c.env);
    EXPECT_EQ(r.status, 1);
    for (const std::string& text : c.expected) EXPECT_NE(r.err.find(text), std::string::npos) << text << "\n" << r.err;
    EXPECT_FALSE(fs::exists(packDir / "catalogue.json"));
  }
}

// The model as the engine imports it: "Earth002/polySurface4" with the northern hemisphere in
// submesh 0 drawn with material 0 (the "n" texture) and the southern one in submesh 1, texture v
// running from each half's top edge to its bottom, faces turned outwards.
class GlobeModelTest : public engine::testing::EngineTest {
 protected:
  TempDir temp_;
};

TEST_F(GlobeModelTest, ImportsWithTheNorthernHalfAsMaterialZero) {
  fs::copy(kFixture, temp_ / "src", fs::copy_options::recursive);
  Finished r = RunProgram({GLOBE_CONTENT_BUILDER, "--quiet", "--source", (temp_ / "src").string(), "--out", (temp_ / "pack").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  auto model = engine::ModelImporter::Import(ReadFile(temp_ / "pack/second/Earth.glb"), "Earth", {});
  ASSERT_TRUE(model) << model.Error();
  engine::GameObject* globe = engine::Instantiate(model->get());
  ASSERT_NE(globe, nullptr);
  engine::Transform* surface = globe->transform()->Find("Earth002/polySurface4");
  ASSERT_NE(surface, nullptr);
  auto* renderer = surface->gameObject()->GetComponent<engine::MeshRenderer>();
  auto* filter = surface->gameObject()->GetComponent<engine::MeshFilter>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(filter, nullptr);
  engine::Mesh* mesh = filter->sharedMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->subMeshCount(), 2);
  auto materials = renderer->sharedMaterials();
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[0]->name(), "mapn");
  EXPECT_EQ(materials[1]->name(), "maps");
  // The fixture's northern texture is red, the southern one blue.
  auto* north = dynamic_cast<engine::Texture2D*>(materials[0]->mainTexture());
  auto* south = dynamic_cast<engine::Texture2D*>(materials[1]->mainTexture());
  ASSERT_NE(north, nullptr);
  ASSERT_NE(south, nullptr);
  EXPECT_GT(north->GetPixel(0, 0).r, 0.9f);
  EXPECT_GT(south->GetPixel(0, 0).b, 0.9f);

  const auto& v = mesh->vertices();
  const auto& uv = mesh->uv();
  const float radius = 0.5f, eps = 1e-4f;
  for (int sub = 0; sub < 2; ++sub) {
    SCOPED_TRACE(sub == 0 ? "north" : "south");
    std::vector<int> tris = mesh->GetTriangles(sub);
    ASSERT_FALSE(tris.empty());
    bool sawPole = false, sawEquator = false, sawFront = false, sawEast = false;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      const auto& a = v[tris[t]];
      const auto& b = v[tris[t + 1]];
      const auto& c = v[tris[t + 2]];
      // Front faces are clockwise in the engine: their normal cross(b - a, c - a) points outwards.
      engine::Vector3 n = engine::Vector3::Cross(b - a, c - a);
      engine::Vector3 centre = (a + b + c) / 3.0f;
      EXPECT_GT(engine::Vector3::Dot(n, centre), 0.0f) << "triangle " << t / 3;
      for (int k = 0; k < 3; ++k) {
        int i = tris[t + k];
        const auto& p = v[i];
        EXPECT_NEAR(p.magnitude(), radius, eps);
        EXPECT_TRUE(sub == 0 ? p.y >= -eps : p.y <= eps) << p.y;
        // v: 1 at the top edge of each half's image (the north pole, the equator of the south).
        if (std::fabs(p.y) > radius - eps) {
          sawPole = true;
          EXPECT_NEAR(uv[i].y, sub == 0 ? 1.0f : 0.0f, eps);
        }
        if (std::fabs(p.y) < eps) {
          sawEquator = true;
          EXPECT_NEAR(uv[i].y, sub == 0 ? 0.0f : 1.0f, eps);
          // Longitude 0 faces the model's front (+z); 90 degrees east is on the right of someone
          // looking at that front, the engine's -x.
          if (p.z > radius - eps) {
            sawFront = true;
            EXPECT_NEAR(uv[i].x, 0.5f, eps);
          }
          if (p.x < -(radius - eps)) {
            sawEast = true;
            EXPECT_NEAR(uv[i].x, 0.75f, eps);
          }
        }
      }
    }
    EXPECT_TRUE(sawPole && sawEquator && sawFront && sawEast);
  }
}

// The regions of a map: a land region for the eastern half and a sea for the rest, over a map
// whose western half is water-blue and whose eastern half is green. The model holds one patch
// per region, faces outwards, on the globe's axes; the highlight is opaque where the region is.
TEST_F(GlobeModelTest, RegionsOfAMapImportAsOutwardPatchesAndCutTheirHighlight) {
  const fs::path src = temp_ / "regions";
  std::string ppm = "P6\n8 4\n255\n";
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) ppm += x < 4 ? std::string("\x00\x10\x60", 3) : std::string("\x30\x90\x20", 3);
  WriteFile(src / "map.ppm", ppm);
  WriteFile(src / "regions.json", R"({"regions": [{"name": "east", "land": true, "boxes": [[0, -90, 180, 90]]},
                                                 {"name": "sea", "land": false, "boxes": [[-180, -90, 180, 90]]}]})");
  const Json recipe = {{"table", "regions.json"}, {"map", "map.ppm"}, {"width", 8}, {"height", 4}};
  Json model = recipe, highlight = recipe;
  model["radius"] = 0.5;
  highlight["highlight"] = "east";
  highlight["half"] = "north";
  highlight["tint"] = "null";
  WriteFile(src / "manifest.json",
            Json{{"format", 1}, {"version", "r"},
                 {"labels", {{"r", Json::array({{{"address", "Regions.glb"}, {"type", "Model"}, {"regions", model}},
                                                {{"address", "east_n.png"}, {"type", "Texture2D"}, {"regions", highlight}}})}}}}
                .dump());
  Finished r = RunProgram({GLOBE_CONTENT_BUILDER, "--quiet", "--source", src.string(), "--out", (temp_ / "pack").string()});
  ASSERT_EQ(r.status, 0) << r.err;

  auto imported = engine::ModelImporter::Import(ReadFile(temp_ / "pack/r/Regions.glb"), "Regions", {});
  ASSERT_TRUE(imported) << imported.Error();
  engine::GameObject* root = engine::Instantiate(imported->get());
  for (const char* name : {"east", "sea"}) {
    SCOPED_TRACE(name);
    engine::Transform* node = root->transform()->Find(std::string("Regions/") + name);
    ASSERT_NE(node, nullptr);
    engine::Mesh* mesh = node->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    const auto& v = mesh->vertices();
    const std::vector<int>& tris = mesh->triangles();
    ASSERT_EQ(tris.size(), 16u * 6u) << "four columns of four map pixels, two triangles each";
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      const auto& a = v[tris[t]];
      const auto& b = v[tris[t + 1]];
      const auto& c = v[tris[t + 2]];
      engine::Vector3 centre = (a + b + c) / 3.0f;
      if ((b - a).sqrMagnitude() < 1e-12f || (c - a).sqrMagnitude() < 1e-12f || (c - b).sqrMagnitude() < 1e-12f) continue;
      EXPECT_GT(engine::Vector3::Dot(engine::Vector3::Cross(b - a, c - a), centre), 0.0f) << "faces outwards";
      // East of longitude 0 is the engine's -x (see the globe model above).
      EXPECT_TRUE(std::string(name) == "east" ? centre.x < 0 : centre.x > 0) << centre.x;
    }
  }

  auto picture = engine::Texture2D::DecodeUnowned(ReadFile(temp_ / "pack/r/east_n.png"), "east_n.png");
  ASSERT_TRUE(picture);
  ASSERT_EQ((*picture)->width(), 8);
  ASSERT_EQ((*picture)->height(), 2);
  for (int x = 0; x < 8; ++x) EXPECT_NEAR((*picture)->GetPixel(x, 1).a, x < 4 ? 0.0f : 1.0f, 1e-3f) << x;
}

// A shape model's animation with offsets: the node moves away from its own position through the
// keys and back to the first, and a recipe with as many angles as it has not offsets is refused.
TEST_F(GlobeModelTest, AShapeModelsOffsetsLiftItsNodeAndLoopBack) {
  Json rocket = {{"parts", {{{"name", "rocket"}, {"shape", "box"}, {"position", {0, 1, 0}}}}},
                 {"animation", {{"name", "launch"}, {"node", "rocket"}, {"offsets", {{0, 0, 0}, {0, 4, 0}}}, {"seconds", 2}}}};
  auto build = [&](const Json& recipe) {
    Json m = {{"format", 1}, {"version", "shapes"},
              {"labels", {{"m", {{{"address", "M/Rocket.glb"}, {"type", "Model"}, {"shapes", recipe}}}}}}};
    WriteFile(temp_ / "src/manifest.json", m.dump());
    return RunProgram({GLOBE_CONTENT_BUILDER, "--quiet", "--source", (temp_ / "src").string(), "--out", (temp_ / "pack").string()});
  };
  Finished r = build(rocket);
  ASSERT_EQ(r.status, 0) << r.err;
  auto model = engine::ModelImporter::Import(ReadFile(temp_ / "pack/m/M/Rocket.glb"), "Rocket", {});
  ASSERT_TRUE(model) << model.Error();
  engine::GameObject* root = engine::Instantiate(model->get());
  engine::Transform* node = root->transform()->Find("rocket");
  ASSERT_NE(node, nullptr);
  frameTime = 0.25;
  StepFrames(1);
  EXPECT_NEAR(node->localPosition().y, 1.0f, 1e-4f);
  StepFrames(4);
  EXPECT_NEAR(node->localPosition().y, 5.0f, 1e-4f) << "lifted by the second key";
  StepFrames(4);
  EXPECT_NEAR(node->localPosition().y, 1.0f, 1e-4f) << "back on its pad";

  rocket["animation"]["angles"] = {0, 10, 20};
  r = build(rocket);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("as many \"offsets\" as \"angles\""), std::string::npos) << r.err;
}

// The repository's own pack: every reference resolves, every source and package file is there.
TEST(SampleContent, ManifestIsConsistent) {
  Finished r = RunProgram({GLOBE_CONTENT_BUILDER, "--check", "--source", std::string(GLOBE_SOURCE_DIR) + "/content"});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace

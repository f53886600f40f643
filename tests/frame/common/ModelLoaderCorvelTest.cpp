// The detail-model loader: ids and the names they load, models from a content pack (a glTF
// model, as the overlays' detail models are) and from the built-in resources, placement under the
// loader, failures, a loader destroyed before its model arrives, and DestroyModel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "frame/common/ModelLoaderCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "tests/engine/content/store-fixtures/TestPack.h"

using namespace engine;
using globe::ModelLoaderCorvel;
namespace fs = std::filesystem;

namespace {

// Builds a content pack in memory, brings up the content store from it, and checks that a loader
// turns an id into a model instance under its own transform. Base64 serves TriangleGltf, whose
// document goes into the pack beside two posed templates. SetUp has to finish the store's
// initialisation before it creates the loader, since the tests ask for models straight away. Loads
// are asynchronous: a test passes a callback that records the instance, then steps frames until
// something has arrived or the store is idle. The tests that expect nothing step some frames more,
// so that a late callback would still be seen.
std::string Base64(const std::string& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    // Three bytes go into the low 24 bits of n, the first on top. The casts through uint8_t keep a
    // char above 0x7F from being sign-extended over its neighbours. The single byte "M" (77) gives
    // n = 77 << 16, hence the indices 19 and 16 and the text "TQ==".
    uint32_t n = uint32_t(uint8_t(in[i])) << 16;
    if (i + 1 < in.size()) n |= uint32_t(uint8_t(in[i + 1])) << 8;
    if (i + 2 < in.size()) n |= uint8_t(in[i + 2]);
    out += k[n >> 18];
    out += k[(n >> 12) & 63];
    // A missing byte was left as zero bits in n, so the character before the padding is still
    // right. The 44 bytes of the triangle leave a last group of two, which ends in one '='.
    out += i + 1 < in.size() ? k[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? k[n & 63] : '=';
  }
  return out;
}

// A detail model as a self-contained glTF: a root node "ISS" (translation (1, 0, 0) in glTF,
// which is (-1, 0, 0) in the engine's left-handed space) with one triangle mesh child.
std::string TriangleGltf() {
  std::string bin;
  const float pos[] = {0, 0, 0, 2, 0, 0, 0, 2, 0};
  // Three indices are used. The fourth pads the buffer from 42 to 44 bytes, a multiple of four,
  // and lies outside the 6 bytes that the second buffer view covers.
  const uint16_t idx[] = {0, 1, 2, 0};
  // Positions go first and take 9 floats, 36 bytes; the indices follow at offset 36. The buffer
  // views below spell out these numbers, so a change of order or of vertex count must be made
  // there too. The raw copy suits glTF's little-endian data on a little-endian host.
  bin.append(reinterpret_cast<const char*>(pos), sizeof pos);
  bin.append(reinterpret_cast<const char*>(idx), sizeof idx);
  nlohmann::json doc = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"name", "ISS"}, {"children", {1}}, {"translation", {1, 0, 0}}}, {{"name", "hull"}, {"mesh", 0}}}},
      {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}}}}}}},
      {"buffers", {{{"byteLength", bin.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bin)}}}},
      {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                       {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 6}}}},
      {"accessors", {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"},
                      {"min", {0, 0, 0}}, {"max", {2, 2, 0}}},
                     {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
  };
  return doc.dump();
}

// A template whose root has a pose of its own, to see that the instance keeps it locally.
const char* kPosedTemplate = R"({"objects": [{"id": 1, "name": "Probe",
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]}},
    {"id": 2, "name": "part", "parent": 1}]})";

// Holds one loader on a moved and scaled object. Load covers the common case of one request at a
// time; tests that need several requests in flight call the loader directly.
class ModelLoaderCorvelTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    SceneManager::CreateScene("Test");
    // Each address is the group a test passes, then the model name, then ".prefab":
    // "AerospaceModels/LoadModels/ISS/1/" with the id "12_ISS" gives the first one. The file
    // behind an address may be of another kind, as the glTF here shows.
    pack.Add("AerospaceModels/LoadModels/ISS/1/ISS.prefab", "models/ISS.gltf", TriangleGltf(), "Model")
        .Add("SatelliteModels/LoadModels/Prefabs/abc_d.prefab", "models/abc_d.prefab", kPosedTemplate, "Prefab")
        .Add("SatelliteModels/LoadModels/Prefabs/Probe.prefab", "models/Probe.prefab", kPosedTemplate, "Prefab");
    pack.WriteTo(dataDir() + "/remote");
    // Initialisation runs over several frames, so it is stepped to its end before its result is
    // looked at.
    auto init = ContentStore::Initialize(dataDir() + "/remote");
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    ASSERT_FALSE(init->failed()) << init->error();

    GameObject* holder = GameObject::Create("tragetObject");
    // The position and scale differ from the identity so that a local pose can be told from a
    // world pose. An instance that kept its world size under this holder would show a local scale
    // of 1/3.
    holder->transform()->SetPosition({10, 0, 0});
    holder->transform()->SetLocalScale({3, 3, 3});
    loader = holder->AddComponent<ModelLoaderCorvel>();
    oldRoot = Resources::root();
  }
  void TearDown() override {
    // The root is shared by the whole process, and one test below points it at its own folder.
    Resources::SetRoot(oldRoot);
    // Loads that a test left running come to rest here, before the base class takes the
    // environment down.
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  // Loads by id and steps until the callback, or (expectNothing) for a few frames after the
  // load has settled.
  std::vector<GameObject*> Load(const std::string& group, const std::string& id, bool expectNothing = false) {
    std::vector<GameObject*> got;
    // The callback only collects, so a request answered twice shows up as two entries and fails
    // the callers' check for a size of 1.
    loader->DynamicLoadModelInAssetBundleById(group, id, [&](GameObject* go) { got.push_back(go); });
    if (expectNothing) {
      EXPECT_TRUE(StepUntilIdle());
      // Being idle says that the load has settled; the extra frames give a callback delivered
      // afterwards the time to appear.
      StepFrames(5);
    } else {
      EXPECT_TRUE(StepUntil([&] { return !got.empty(); })) << LogText();
      StepFrames(2);
    }
    return got;
  }

  storetest::TestPack pack;
  // Belongs to its game object, so it is not to be used once that object is destroyed.
  ModelLoaderCorvel* loader = nullptr;
  std::string oldRoot;
};

// The split is at the first underscore, so later ones stay in the name: "3_abc_d" gives "abc_d"
// and "12__x" gives "_x". The name is empty when there is no underscore, when nothing stands
// before it, or when nothing follows it.
TEST_F(ModelLoaderCorvelTest, TheModelNameIsWhatFollowsTheFirstUnderscore) {
  const std::pair<const char*, const char*> cases[] = {
      {"12_ISS", "ISS"}, {"3_abc_d", "abc_d"}, {"12__x", "_x"}, {"a_b", "b"},
      {"ISS", ""},       {"_ISS", ""},         {"ISS_", ""},    {"_", ""},   {"", ""},
  };
  for (auto [id, name] : cases) EXPECT_EQ(ModelLoaderCorvel::ModelNameOf(id), name) << id;
}

TEST_F(ModelLoaderCorvelTest, LoadsTheDetailModelByIdAndPlacesItUnderTheLoader) {
  auto got = Load("AerospaceModels/LoadModels/ISS/1/", "12_ISS");
  ASSERT_EQ(got.size(), 1u) << LogText();
  GameObject* model = got[0];
  EXPECT_EQ(model->name(), "12_ISS") << "the instance carries the whole id";
  EXPECT_EQ(model->transform()->parent(), loader->transform());
  EXPECT_EQ(loader->transform()->childCount(), 1);
  EXPECT_EQ(model->transform()->localPosition(), Vector3::zero()) << "the template's pose is kept as the local pose";
  EXPECT_EQ(model->transform()->localScale(), Vector3::one()) << "not shrunk to keep a world size under the scaled loader";
  Transform* node = model->transform()->Find("ISS");
  ASSERT_NE(node, nullptr) << "the model's root node sits under the template root";
  // The translation sits on the model's own node and not on the template root, which is why the
  // instance above is at zero while this node is at -1.
  EXPECT_EQ(node->localPosition(), Vector3(-1, 0, 0));
  EXPECT_NE(model->GetComponentInChildren<Renderer>(), nullptr);
  EXPECT_TRUE(LogContains("Loading ISS"));
  EXPECT_TRUE(LogContains("Loading SuccessISS"));

  // The loaded model is what the overlays then centre on the loader.
  // The triangle spans x -3..-1 (glTF's +x is the engine's -x) and y 0..2 in the model's space;
  // it is measured in world space, so under the loader's scale of 3.
  Bounds box = globe::TransformExtensionsFunctionCorvel::AdjustToParentCenter(model->transform());
  // In model space the centre is (-2, 1); times the scale of 3 that is (-6, 3), and the half width
  // 1 becomes 3. The loader's x of 10 is not part of it, or the centre would be at 4.
  EXPECT_NEAR(box.center.x, -6, 1e-4f);
  EXPECT_NEAR(box.center.y, 3, 1e-4f);
  EXPECT_NEAR(box.extents.x, 3, 1e-4f);
  EXPECT_EQ(model->transform()->localPosition(), -box.center);
}

TEST_F(ModelLoaderCorvelTest, EachLoadAddsItsOwnChildAndDestroyModelClearsThemAtTheEndOfTheFrame) {
  std::vector<GameObject*> got;
  auto keep = [&](GameObject* go) { got.push_back(go); };
  // Both requests are in flight together and either may arrive first, so the instances are looked
  // up by name below and not by their place in got.
  loader->DynamicLoadModelInAssetBundleById("SatelliteModels/LoadModels/Prefabs/", "1_Probe", keep);
  loader->DynamicLoadModelInAssetBundleById("SatelliteModels/LoadModels/Prefabs/", "3_abc_d", keep);
  ASSERT_TRUE(StepUntil([&] { return got.size() == 2; })) << LogText();
  EXPECT_EQ(loader->transform()->childCount(), 2);
  EXPECT_NE(loader->transform()->Find("1_Probe"), nullptr);
  Transform* abc = loader->transform()->Find("3_abc_d");
  ASSERT_NE(abc, nullptr);
  // The template's own pose arrives unchanged as the local pose, although the loader stands at
  // (10, 0, 0) with a scale of 3.
  EXPECT_EQ(abc->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(abc->localScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(abc->localEulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(abc->Find("part") != nullptr, true);

  // A Ref turns false once its object is destroyed, which the raw pointer in got could not tell.
  Ref<GameObject> first(got[0]);
  loader->DestroyModel();
  EXPECT_TRUE(first) << "children go at the end of the frame";
  StepFrames(1);
  EXPECT_FALSE(first);
  EXPECT_EQ(loader->transform()->childCount(), 0);
}

TEST_F(ModelLoaderCorvelTest, IdsWithoutANameLoadNothingAndLogNothing) {
  // The group is one that works with "12_ISS", so only the id can be what stops the load.
  for (const char* id : {"ISS", "_ISS", "ISS_", ""}) {
    ClearLog();
    auto got = Load("AerospaceModels/LoadModels/ISS/1/", id, true);
    EXPECT_TRUE(got.empty()) << id;
    // An empty log shows that the loader gives up before its "Loading" line, unlike a model that
    // is asked for and not found.
    EXPECT_TRUE(logs().empty()) << id << ": " << LogText();
    EXPECT_EQ(loader->transform()->childCount(), 0) << id;
  }
}

TEST_F(ModelLoaderCorvelTest, AModelTheStoreCannotLoadCreatesNothing) {
  // "Nope" is a proper name without an entry in the pack, so the request is logged and sent, and
  // the failure comes from the store.
  auto got = Load("AerospaceModels/LoadModels/ISS/1/", "12_Nope", true);
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(LogContains("Loading Nope"));
  EXPECT_TRUE(LogContains("Asset Load Error: "));
  EXPECT_FALSE(LogContains("Loading Success"));
  EXPECT_EQ(loader->transform()->childCount(), 0);
}

TEST_F(ModelLoaderCorvelTest, ALoaderDestroyedBeforeTheModelArrivesCreatesNothing) {
  // A second loader asks for the same model at the same time, so the model surely arrives.
  auto* other = GameObject::Create("other")->AddComponent<ModelLoaderCorvel>();
  int calls = 0;
  GameObject* arrived = nullptr;
  loader->DynamicLoadModelInAssetBundleById("AerospaceModels/LoadModels/ISS/1/", "12_ISS",
                                            [&](GameObject*) { ++calls; });
  other->DynamicLoadModelInAssetBundleById("AerospaceModels/LoadModels/ISS/1/", "12_ISS",
                                           [&](GameObject* go) { arrived = go; });
  // Destroyed at once and before a frame is stepped, so the load is still under way when its owner
  // goes.
  Object::DestroyImmediate(loader->gameObject());
  ASSERT_TRUE(StepUntil([&] { return arrived != nullptr; }));
  StepFrames(3);
  EXPECT_EQ(calls, 0);
  // Both loaders asked for the model, yet one success line is logged: the destroyed one stops
  // before logging as well as before creating.
  EXPECT_EQ(CountLog("Loading SuccessISS"), 1) << LogText();
  EXPECT_EQ(GameObject::Find("12_ISS"), arrived) << "only the live loader's instance exists";
}

TEST_F(ModelLoaderCorvelTest, DestroyModelCancelsTheLoadsStillRunning) {
  // A second loader asks for the same model at the same time, so the model surely arrives.
  auto* other = GameObject::Create("other")->AddComponent<ModelLoaderCorvel>();
  int calls = 0;
  GameObject* arrived = nullptr;
  loader->DynamicLoadModelInAssetBundleById("AerospaceModels/LoadModels/ISS/1/", "12_ISS",
                                            [&](GameObject*) { ++calls; });
  other->DynamicLoadModelInAssetBundleById("AerospaceModels/LoadModels/ISS/1/", "12_ISS",
                                           [&](GameObject* go) { arrived = go; });
  // No child exists yet, so what this call can do here is cancel the pending load.
  loader->DestroyModel();
  ASSERT_TRUE(StepUntil([&] { return arrived != nullptr; }));
  StepFrames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(loader->transform()->childCount(), 0);
  // The loader still loads what is asked after the clearing.
  EXPECT_EQ(Load("AerospaceModels/LoadModels/ISS/1/", "12_ISS").size(), 1u);
}

TEST_F(ModelLoaderCorvelTest, TheBuiltInVariantLoadsFromThePathPatternWithoutLogging) {
  // The path pattern is Models, the whole id, 1, then the name: "7_Probe" leads to
  // Models/7_Probe/1/Probe.
  fs::create_directories(dataDir() + "/res/Models/7_Probe/1");
  std::ofstream(dataDir() + "/res/Models/7_Probe/1/Probe.prefab") << kPosedTemplate;
  Resources::SetRoot(dataDir() + "/res");

  std::vector<GameObject*> got;
  auto keep = [&](GameObject* go) { got.push_back(go); };
  ClearLog();
  loader->DynamicLoadModelById("7_Probe", keep);
  ASSERT_TRUE(StepUntil([&] { return !got.empty(); })) << LogText();
  EXPECT_EQ(got[0]->name(), "7_Probe");
  EXPECT_EQ(got[0]->transform()->parent(), loader->transform());
  EXPECT_EQ(got[0]->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_FALSE(LogContains("Loading")) << LogText();

  // Emptied so that the check below sees just the two requests that follow.
  got.clear();
  // Two different failures: this id has a name but no file, the next has no underscore and so no
  // name.
  loader->DynamicLoadModelById("8_Missing", keep);
  loader->DynamicLoadModelById("Probe", keep);
  StepFrames(5);
  EXPECT_TRUE(got.empty());
  // The one child is the instance from the first load.
  EXPECT_EQ(loader->transform()->childCount(), 1);
}

}  // namespace

#ifdef GLOBE_CONTENT_BUILDER
// The sample content pack (built here from content/ as ./run.sh builds it) carries the detail
// model of the aerospace item "12_ISS".
TEST_F(ModelLoaderCorvelTest, LoadsTheSampleContentsDetailModel) {
  std::string out = dataDir() + "/sample-pack";
  // GLOBE_SOURCE_DIR is joined to "/content" by the compiler, so it must be defined as a string
  // literal.
  std::string cmd = std::string(GLOBE_CONTENT_BUILDER) + " --quiet --source " + GLOBE_SOURCE_DIR "/content --out " + out;
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  // Replaces the store that SetUp initialised. The group used below has "12_ISS" as a folder,
  // where the fixture's pack has "ISS", so the model can only come from the sample pack.
  auto init = ContentStore::Initialize(out);
  ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
  ASSERT_FALSE(init->failed()) << init->error();
  auto got = Load("AerospaceModels/LoadModels/12_ISS/1/", "12_ISS");
  ASSERT_EQ(got.size(), 1u) << LogText();
  EXPECT_EQ(got[0]->name(), "12_ISS");
  EXPECT_NE(got[0]->GetComponentInChildren<Renderer>(), nullptr);
}
#endif

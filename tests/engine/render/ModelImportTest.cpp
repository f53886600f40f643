// glTF import: the globe's shape of model (a node "Earth002" with a child "polySurface4" whose
// mesh has two primitives and two materials) comes in as a template with the hierarchy, names,
// submeshes and materials in order, converted to the engine's handedness, from .gltf (embedded
// or external buffers) and .glb, through Resources, and copies share its assets.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "RenderTestUtil.h"
#include "engine/content/Resources.h"
#include "engine/render/ModelImporter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SubAssets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"

using namespace engine;
using rendertest::Near;
namespace fs = std::filesystem;

namespace {

// Builds a small two-triangle glTF model in memory, runs it through the importer in several
// packagings and checks the objects that come out. Put writes the binary buffer, Base64 turns
// bytes into data URIs, and GlobeModel joins both to a JSON document that the tests package as it
// is or edit first. The fixture encodes the PNG in SetUp, before a test constructs its GlobeModel
// from it. ExpectGlobe holds the checks that the packagings share. A model returned by Import is
// moved into ObjectRegistry before it is instantiated, while Load and Resources hand out plain
// pointers.
std::string Base64(const std::string& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    // The casts to uint8_t matter: a byte of 0x80 or more in a signed char would sign-extend, set
    // the high bits of n and send k[n >> 18] past the table.
    uint32_t n = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
    out += {k[n >> 18], k[(n >> 12) & 63], k[(n >> 6) & 63], k[n & 63]};
  }
  // One byte left over gives two characters and two '=', two bytes give three and one. The
  // 140-byte buffer is 46 triples plus 2 bytes, so it ends in a single '=' and is 188 characters
  // long.
  if (i + 1 == in.size()) {
    uint32_t n = uint8_t(in[i]) << 16;
    out += {k[n >> 18], k[(n >> 12) & 63], '=', '='};
  } else if (i + 2 == in.size()) {
    uint32_t n = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
    out += {k[n >> 18], k[(n >> 12) & 63], k[(n >> 6) & 63], '='};
  }
  return out;
}

// Appends the raw bytes of the values in the host's byte order, which on a little-endian machine
// is the order glTF uses. Callers name T explicitly, because plain literals such as 0 and 1 would
// otherwise be deduced as int and take the wrong width.
template <typename T>
void Put(std::string& b, std::initializer_list<T> values) {
  for (T v : values) b.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A quad in glTF's xy plane facing +z (counter-clockwise seen from +z), split into two
// triangles, each its own primitive with its own material.
struct GlobeModel {
  // Holds 48 + 48 + 32 + 12 = 140 bytes. The offsets and lengths in the JSON repeat this layout by
  // hand, so a change to one needs a change to the other.
  std::string bin;
  Json doc;

  explicit GlobeModel(const std::string& imagePng) {
    Put<float>(bin, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});  // POSITION, offset 0, 48 bytes
    Put<float>(bin, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});  // NORMAL, offset 48
    Put<float>(bin, {0, 0, 1, 0, 1, 1, 0, 1});              // TEXCOORD_0, offset 96, 32 bytes
    Put<uint16_t>(bin, {0, 1, 2, 0, 2, 3});                 // indices, offset 128, 12 bytes
    // Both primitives name accessors 0 to 2, which is why the imported mesh can have 4 vertices
    // and not 8. Their index accessors share view 3, the second starting at byte 6, after three
    // 2-byte indices. The buffer has no uri here: that is the form a GLB needs, and the .gltf
    // variants add one.
    doc = Json::parse(R"({
      "asset": {"version": "2.0"},
      "scene": 0,
      "scenes": [{"nodes": [0]}],
      "nodes": [
        {"name": "Earth002", "children": [1], "translation": [1, 2, 3], "rotation": [0, 0.70710678, 0, 0.70710678]},
        {"name": "polySurface4", "mesh": 0}
      ],
      "meshes": [{"name": "globeMesh", "primitives": [
        {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3, "material": 0},
        {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 4, "material": 1}
      ]}],
      "materials": [
        {"name": "mapn", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1], "baseColorTexture": {"index": 0},
                                                  "metallicFactor": 0, "roughnessFactor": 0.25}},
        {"name": "maps", "pbrMetallicRoughness": {"baseColorFactor": [0, 0, 1, 1]}, "doubleSided": true}
      ],
      "textures": [{"source": 0, "sampler": 0}],
      "samplers": [{"wrapS": 33071, "wrapT": 10497, "magFilter": 9728}],
      "images": [{"name": "mapn"}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
        {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": 4, "type": "VEC2"},
        {"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"},
        {"bufferView": 3, "byteOffset": 6, "componentType": 5123, "count": 3, "type": "SCALAR"}
      ],
      "bufferViews": [
        {"buffer": 0, "byteOffset": 0, "byteLength": 48},
        {"buffer": 0, "byteOffset": 48, "byteLength": 48},
        {"buffer": 0, "byteOffset": 96, "byteLength": 32},
        {"buffer": 0, "byteOffset": 128, "byteLength": 12}
      ],
      "buffers": [{"byteLength": 140}]
    })");
    doc["images"][0]["uri"] = "data:image/png;base64," + Base64(imagePng);
  }

  // Works on a copy of the document, so that one GlobeModel can be packaged several ways.
  std::string EmbeddedGltf() const {
    Json d = doc;
    d["buffers"][0]["uri"] = "data:application/octet-stream;base64," + Base64(bin);
    return d.dump();
  }
  std::string ExternalGltf(const std::string& binName, const std::string& imageName) const {
    Json d = doc;
    d["buffers"][0]["uri"] = binName;
    // Replaces the whole image entry, since leaving the embedded data in place would hide whether
    // the file was read.
    d["images"][0] = Json{{"uri", imageName}};
    return d.dump();
  }
  std::string Glb() const {
    std::string json = doc.dump();
    while (json.size() % 4) json += ' ';
    // Pads a copy, leaving bin as it is for the other packagings. GLB chunks are multiples of 4
    // bytes: spaces keep the JSON parseable, zeros fill the binary part, and 140 bytes need none.
    std::string b = bin;
    while (b.size() % 4) b += '\0';
    std::string out;
    // The total length counts the 12-byte header, two 8-byte chunk headers and both chunks after
    // padding, so it can be written only once the padding is done.
    Put<uint32_t>(out, {0x46546C67u, 2, static_cast<uint32_t>(12 + 8 + json.size() + 8 + b.size())});
    Put<uint32_t>(out, {static_cast<uint32_t>(json.size()), 0x4E4F534Au});
    out += json;
    Put<uint32_t>(out, {static_cast<uint32_t>(b.size()), 0x004E4942u});
    out += b;
    return out;
  }
};

// Supplies the encoded test image and the common check of an imported globe.
class ModelImportTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A 2 x 2 map: the top row red, the bottom row green (as an image file stores it: top first).
    Texture2D* t = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    // Pixel rows run from the bottom up, so the two greens given first are the bottom row and the
    // reds at indices 2 and 3 are the top one.
    t->SetPixels32({Color32(0, 255, 0, 255), Color32(0, 255, 0, 255), Color32(255, 0, 0, 255), Color32(255, 0, 0, 255)});
    png_ = t->EncodeToPNG();
    // The encoded bytes are what the tests need, so the texture does not stay alive.
    Object::DestroyImmediate(t);
  }

  // Everything the globe's model must have once imported.
  void ExpectGlobe(Model* model, const std::string& rootName) {
    // A failed ASSERT returns from this helper alone and the calling test carries on. The macros
    // also require the helper to return void.
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), rootName);
    GameObject* g = Instantiate(model);
    ASSERT_NE(g, nullptr);
    // The name passed to the importer belongs to an added root, and the glTF scene's node hangs
    // below it.
    EXPECT_EQ(g->name(), rootName + "(Clone)");
    Transform* earth = g->transform()->Find("Earth002");
    ASSERT_NE(earth, nullptr);
    Transform* surface = g->transform()->Find("Earth002/polySurface4");
    ASSERT_NE(surface, nullptr);
    auto* mr = surface->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    std::vector<Material*> mats = mr->sharedMaterials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_EQ(mats[0]->name(), "mapn");
    EXPECT_EQ(mats[1]->name(), "maps");
    Mesh* mesh = surface->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "globeMesh");
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->vertexCount(), 4);  // the primitives share their vertices
    EXPECT_EQ(mesh->GetTriangles(0).size(), 3u);
    EXPECT_EQ(mesh->GetTriangles(1).size(), 3u);

    // Handedness: x mirrored, translation (-x, y, z), rotation (x, -y, -z, w).
    EXPECT_TRUE(Near(mesh->vertices()[1], Vector3(-1, 0, 0)));
    // The node's rotation (0, 0.707, 0, 0.707) becomes (0, -0.707, 0, 0.707), which is what turns
    // forward to -x below.
    EXPECT_TRUE(Near(earth->localPosition(), Vector3(-1, 2, 3)));
    EXPECT_TRUE(Near(earth->forward(), Vector3(-1, 0, 0), 1e-4f));  // glTF's +z turned to its +x, mirrored
    // Fronts stay fronts: each triangle's clockwise normal is the vertex normal (+z kept).
    for (int s = 0; s < 2; ++s) {
      // Mirroring x reverses the winding. With the index order kept, triangle 0, 1, 2 would have
      // edges (-1,0,0) and (-1,1,0) and a face normal of -z, against the +z vertex normal, so the
      // order within each triangle has to be reversed.
      std::vector<int> t = mesh->GetTriangles(s);
      const auto& v = mesh->vertices();
      Vector3 face = Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).normalized();
      EXPECT_TRUE(Near(face, mesh->normals()[t[0]])) << "submesh " << s;
      EXPECT_TRUE(Near(mesh->normals()[t[0]], Vector3::forward()));
    }
    // v becomes 1 - v, so the source's (0, 0) arrives as (0, 1).
    EXPECT_TRUE(Near(mesh->uv()[0], Vector2(0, 1)));  // v flipped

    // Materials: colour, texture, sampler, the PBR factors.
    EXPECT_TRUE(Near(mats[0]->color(), Color::red()));
    EXPECT_TRUE(Near(mats[1]->color(), Color::blue()));
    // Glossiness is the complement of roughness: 1 - 0.25.
    EXPECT_FLOAT_EQ(mats[0]->GetFloat("_Glossiness"), 0.75f);
    // A double-sided material turns culling off, which is the value 0.
    EXPECT_FLOAT_EQ(mats[1]->GetFloat("_Cull"), 0.0f);
    auto* map = dynamic_cast<Texture2D*>(mats[0]->mainTexture());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->width(), 2);
    // Index 2 is the first pixel of the second row from the bottom. Red here shows that the image
    // was not flipped on its way through the PNG.
    EXPECT_EQ(map->GetPixels32()[2], Color32(255, 0, 0, 255));  // the top row is red
    EXPECT_EQ(map->wrapModeU(), TextureWrapMode::Clamp);
    EXPECT_EQ(map->wrapModeV(), TextureWrapMode::Repeat);
    EXPECT_EQ(map->filterMode(), FilterMode::Point);
    EXPECT_EQ(mats[1]->mainTexture(), nullptr);

    // A second copy uses the very same assets.
    GameObject* g2 = Instantiate(model);
    Transform* s2 = g2->transform()->Find("Earth002/polySurface4");
    EXPECT_EQ(s2->GetComponent<MeshFilter>()->sharedMesh(), mesh);
    // Compares pointers, so equal but duplicated materials would fail.
    EXPECT_EQ(s2->GetComponent<MeshRenderer>()->sharedMaterials(), mats);
  }

  // PNG bytes made afresh in SetUp for every test.
  std::string png_;
};

TEST_F(ModelImportTest, EmbeddedGltfKeepsHierarchyNamesSubmeshesAndMaterials) {
  GlobeModel m(png_);
  auto model = ModelImporter::Import(m.EmbeddedGltf(), "Globe", {});
  // The result has to be checked before it is dereferenced, and the error text explains a failure.
  ASSERT_TRUE(model) << model.Error();
  // Ownership passes from the result to the registry; from here on the model is used through a
  // plain pointer.
  Model* owned = ObjectRegistry::Adopt(std::move(*model));
  ExpectGlobe(owned, "Globe");
  EXPECT_EQ(owned->meshes().size(), 1u);
  EXPECT_EQ(owned->materials().size(), 2u);
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(ModelImportTest, GlbAndExternalFilesGiveTheSameModel) {
  GlobeModel m(png_);
  auto glb = ModelImporter::Import(m.Glb(), "GlobeB", {});
  ASSERT_TRUE(glb) << glb.Error();
  ExpectGlobe(ObjectRegistry::Adopt(std::move(*glb)), "GlobeB");

  fs::path dir = fs::path(dataDir()) / "model";
  fs::create_directories(dir / "tex");
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before Load reads them. The %20 in the URI must be decoded to find "map n.png" on disk.
  std::ofstream(dir / "GlobeC.gltf") << m.ExternalGltf("globe.bin", "tex/map%20n.png");
  std::ofstream(dir / "globe.bin", std::ios::binary) << m.bin;
  std::ofstream(dir / "tex" / "map n.png", std::ios::binary) << png_;
  // Load is given no model name: "GlobeC" has to come from the file name without its extension.
  Model* ext = ModelImporter::Load((dir / "GlobeC.gltf").string());
  ExpectGlobe(ext, "GlobeC");
}

TEST_F(ModelImportTest, ModelsLoadThroughResourcesAndWrittenScenesReadBack) {
  GlobeModel m(png_);
  fs::path root = fs::path(dataDir()) / "res";
  fs::create_directories(root / "Models");
  std::ofstream(root / "Models" / "Globe.glb", std::ios::binary) << m.Glb();
  Resources::SetRoot(root.string());

  // The path carries no extension, and the model is asked for as a Prefab; the cast below shows
  // that it is a Model all the same.
  auto* prefab = Resources::Load<Prefab>("Models/Globe");
  ASSERT_NE(prefab, nullptr);
  Model* model = dynamic_cast<Model*>(prefab);
  ASSERT_NE(model, nullptr);
  ExpectGlobe(model, "Globe");
  // An asset inside a model is found by the resource path, then '#', the kind of asset and its
  // index.
  EXPECT_EQ(SubAssets::Find("Models/Globe#meshes/0"), model->meshes()[0].get());

  // A copy of a live copy, and a scene written with one, still name the model's assets.
  GameObject* live = Instantiate(model);
  GameObject* again = Instantiate(live);
  Mesh* mesh = model->meshes()[0].get();
  EXPECT_EQ(again->transform()->Find("Earth002/polySurface4")->GetComponent<MeshFilter>()->sharedMesh(), mesh);
  Json written = SceneFile::Write({live});
  // The scene refers to the mesh by key, which is how reading it back can give the very same
  // pointer.
  EXPECT_NE(written.dump().find("Models/Globe#meshes/0"), std::string::npos);
  SceneFile::Loaded back = SceneFile::Load(written, "written");
  ASSERT_EQ(back.Value().size(), 1u);
  EXPECT_TRUE(back.Diagnostics().empty());
  EXPECT_EQ(back.Value()[0]->transform()->Find("Earth002/polySurface4")->GetComponent<MeshFilter>()->sharedMesh(), mesh);

  // After the cache is gone, reading the key loads the model again by its path.
  Resources::ClearCache();
  Object::DestroyImmediate(model);
  for (const auto& r : std::vector<Ref<Mesh>>{Ref<Mesh>(mesh)})
    if (r) Object::DestroyImmediate(r.get());
  SceneFile::Loaded reloaded = SceneFile::Load(written, "written");
  EXPECT_TRUE(reloaded.Diagnostics().empty()) << (reloaded.Diagnostics().empty() ? "" : reloaded.Diagnostics()[0]);
  // at(0) throws if the scene came back empty, where plain indexing would be undefined.
  Mesh* fresh = reloaded.Value().at(0)->transform()->Find("Earth002/polySurface4")->GetComponent<MeshFilter>()->sharedMesh();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->subMeshCount(), 2);
}

TEST_F(ModelImportTest, ANodeMatrixConvertsLikeItsTranslationRotationAndScale) {
  GlobeModel m(png_);
  Json d = Json::parse(m.EmbeddedGltf());
  // glTF does not allow a matrix beside translation or rotation on one node, so these go first.
  d["nodes"][0].erase("translation");
  d["nodes"][0].erase("rotation");
  // Column-major: 90 degrees about +y (right-handed: z turns to x), scale 2 along y, then (1, 2, 3).
  d["nodes"][0]["matrix"] = Json::array({0, 0, -1, 0, 0, 2, 0, 0, 1, 0, 0, 0, 1, 2, 3, 1});
  auto model = ModelImporter::Import(d.dump(), "Globe", {});
  ASSERT_TRUE(model) << model.Error();
  GameObject* g = Instantiate(ObjectRegistry::Adopt(std::move(*model)));
  Transform* earth = g->transform()->Find("Earth002");
  EXPECT_TRUE(Near(earth->localPosition(), Vector3(-1, 2, 3)));
  EXPECT_TRUE(Near(earth->forward(), Vector3(-1, 0, 0), 1e-4f));
  // The mirroring shows up in position and rotation and leaves the scale positive.
  EXPECT_TRUE(Near(earth->localScale(), Vector3(1, 2, 1), 1e-4f));
}

TEST_F(ModelImportTest, AMissingImageOnlyLosesItsTexture) {
  GlobeModel m(png_);
  // The buffer's uri slot takes a data URI in place of a file name, so the image is the one thing
  // that cannot be found.
  std::string gltf = m.ExternalGltf("data:application/octet-stream;base64," + Base64(m.bin), "missing.png");
  auto model = ModelImporter::Import(gltf, "Globe", {});
  ASSERT_TRUE(model) << model.Error();
  EXPECT_TRUE(LogContains("missing.png"));
  EXPECT_EQ((*model)->materials()[0]->mainTexture(), nullptr);
  // The import succeeds and the material keeps its name and its place in the list.
  EXPECT_EQ((*model)->materials()[0]->name(), "mapn");
}

TEST_F(ModelImportTest, BadFilesFailWithAReasonAndLeaveNothingBehind) {
  GlobeModel m(png_);
  // Parses a fresh document for each change, so that one case's damage does not carry over into
  // the next.
  auto edit = [&](auto&& change) {
    Json d = Json::parse(m.EmbeddedGltf());
    change(d);
    return d.dump();
  };
  // The reason is a piece of text that the error must contain. A count of 400, for example, needs
  // 4800 bytes at 12 per position, far past the 48-byte view. The child list of node 1 naming node
  // 0 forms a cycle. The GLB header is built with an explicit length because its literal contains
  // zero bytes.
  struct Case {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"{ not json", "JSON"},
      {edit([](Json& d) { d["asset"]["version"] = "1.0"; }), "2.0"},
      {edit([](Json& d) { d["accessors"][0]["count"] = 400; }), "runs past"},
      {edit([](Json& d) { d["accessors"][0]["count"] = 1LL << 40; }), "runs past"},  // no overflow, no huge allocation
      {edit([](Json& d) { d["bufferViews"][1]["byteOffset"] = -48; }), "whole number"},
      {edit([](Json& d) { d["buffers"][0]["uri"] = "absent.bin"; }), "absent.bin"},
      {edit([](Json& d) { d["nodes"][1]["children"] = Json::array({0}); }), "twice"},
      {edit([](Json& d) { d["meshes"][0]["primitives"][0]["indices"] = 9; }), "accessor 9"},
      {edit([](Json& d) { d["nodes"][1]["mesh"] = 3; }), "mesh 3"},
      {std::string("glTF\x01\0\0\0", 8) + std::string(8, '\0'), "GLB version"},
  };
  Shader::Find("Standard");  // made on first use: not the import's to clean up
  // The baseline is taken once, after the shader exists. It is not updated in the loop, so objects
  // left by one case make the later ones fail too.
  size_t live = ObjectRegistry::LiveCount();
  for (const Case& c : cases) {
    auto model = ModelImporter::Import(c.bytes, "Bad", {});
    EXPECT_FALSE(model) << c.reason;
    EXPECT_NE(model.Error().find(c.reason), std::string::npos) << "reason: " << model.Error();
    EXPECT_EQ(ObjectRegistry::LiveCount(), live) << c.reason;
  }
}

}  // namespace

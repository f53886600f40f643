#include "tools/content-builder/GlobeModel.h"

#include "tools/content-builder/Glb.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace contentbuilder {
namespace {

using Json = nlohmann::json;

constexpr int kFloat = kGlbFloat;
constexpr int kUnsignedShort = kGlbUnsignedShort;
constexpr int kUnsignedInt = kGlbUnsignedInt;
constexpr int kArrayBuffer = kGlbArrayBuffer;
constexpr int kElementArrayBuffer = kGlbElementArrayBuffer;

struct Hemisphere {
  std::vector<float> positions, normals, uvs;
  std::vector<uint32_t> indices;
};

// One hemisphere as a grid of (segments + 1) x (rings + 1) vertices. north: rings run from the
// pole (v = 0) to the equator (v = 1); south: from the equator (v = 0) to the pole (v = 1).
Hemisphere MakeHemisphere(bool north, int segments, int rings, double radius) {
  Hemisphere h;
  const double pi = 3.14159265358979323846;
  for (int r = 0; r <= rings; ++r) {
    double v = static_cast<double>(r) / rings;
    double latitude = north ? (1.0 - v) * pi / 2 : -v * pi / 2;
    for (int s = 0; s <= segments; ++s) {
      double u = static_cast<double>(s) / segments;
      // At a pole every vertex of the ring is the same point; its u is the middle of the quad it
      // starts, so the pole's triangle fan samples the texture evenly.
      bool atPole = (north && r == 0) || (!north && r == rings);
      double uTex = atPole ? (s + 0.5) / segments : u;
      double longitude = (u * 2.0 - 1.0) * pi;
      double nx = std::cos(latitude) * std::sin(longitude);
      double ny = std::sin(latitude);
      double nz = std::cos(latitude) * std::cos(longitude);
      if (atPole) nx = 0, nz = 0, ny = north ? 1 : -1;
      h.positions.insert(h.positions.end(), {static_cast<float>(nx * radius), static_cast<float>(ny * radius),
                                             static_cast<float>(nz * radius)});
      h.normals.insert(h.normals.end(), {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)});
      h.uvs.insert(h.uvs.end(), {static_cast<float>(uTex), static_cast<float>(v)});
    }
  }
  // Counter-clockwise seen from outside (glTF front faces). With v growing downwards (towards
  // the south) and u growing eastwards, the outward-facing order of a quad a(top-left),
  // b(top-right), c(bottom-left), d(bottom-right) is a, c, b and b, c, d.
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      bool topIsPole = north && r == 0;
      bool bottomIsPole = !north && r == rings - 1;
      if (topIsPole) {
        h.indices.insert(h.indices.end(), {a, c, d});  // a is this quad's own pole vertex
      } else if (bottomIsPole) {
        h.indices.insert(h.indices.end(), {a, c, b});  // c is this quad's own pole vertex
      } else {
        h.indices.insert(h.indices.end(), {a, c, b, b, c, d});
      }
    }
  }
  return h;
}

}  // namespace

std::string MakeGlobeGlb(const GlobeModelInput& in) {
  assert(in.segments >= 3 && in.rings >= 1 && in.radius > 0);
  Json views = Json::array(), accessors = Json::array(), primitives = Json::array();
  GlbBuffer bin;

  for (int half = 0; half < 2; ++half) {
    Hemisphere h = MakeHemisphere(half == 0, in.segments, in.rings, in.radius);
    size_t vertexCount = h.positions.size() / 3;
    float mn[3] = {1e30f, 1e30f, 1e30f}, mx[3] = {-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < vertexCount; ++i)
      for (int k = 0; k < 3; ++k) {
        mn[k] = std::fmin(mn[k], h.positions[i * 3 + k]);
        mx[k] = std::fmax(mx[k], h.positions[i * 3 + k]);
      }
    auto accessor = [&](int view, int componentType, size_t count, const char* type) {
      accessors.push_back({{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
      return static_cast<int>(accessors.size()) - 1;
    };
    int pos = accessor(bin.Add(h.positions.data(), h.positions.size() * 4, views, kArrayBuffer), kFloat, vertexCount, "VEC3");
    accessors[pos]["min"] = {mn[0], mn[1], mn[2]};
    accessors[pos]["max"] = {mx[0], mx[1], mx[2]};
    int nrm = accessor(bin.Add(h.normals.data(), h.normals.size() * 4, views, kArrayBuffer), kFloat, vertexCount, "VEC3");
    int uv = accessor(bin.Add(h.uvs.data(), h.uvs.size() * 4, views, kArrayBuffer), kFloat, vertexCount, "VEC2");
    int idx;
    if (vertexCount <= 0xFFFF) {
      std::vector<uint16_t> small(h.indices.begin(), h.indices.end());
      idx = accessor(bin.Add(small.data(), small.size() * 2, views, kElementArrayBuffer), kUnsignedShort, small.size(), "SCALAR");
    } else {
      idx = accessor(bin.Add(h.indices.data(), h.indices.size() * 4, views, kElementArrayBuffer), kUnsignedInt,
                     h.indices.size(), "SCALAR");
    }
    primitives.push_back({{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}, {"TEXCOORD_0", uv}}},
                          {"indices", idx}, {"material", half}, {"mode", 4}});
  }

  int northView = bin.Add(in.northImage.data(), in.northImage.size(), views, 0);
  int southView = bin.Add(in.southImage.data(), in.southImage.size(), views, 0);

  auto material = [](const char* name, int texture) {
    return Json{{"name", name},
                {"pbrMetallicRoughness",
                 {{"baseColorTexture", {{"index", texture}}}, {"metallicFactor", 0.0}, {"roughnessFactor", 1.0}}}};
  };
  Json gltf{
      {"asset", {{"version", "2.0"}, {"generator", "globe-content-builder"}}},
      {"scene", 0},
      {"scenes", Json::array({{{"nodes", {0}}}})},
      {"nodes", Json::array({{{"name", "Earth002"}, {"children", {1}}}, {{"name", "polySurface4"}, {"mesh", 0}}})},
      {"meshes", Json::array({{{"name", "polySurface4"}, {"primitives", primitives}}})},
      {"materials", Json::array({material("mapn", 0), material("maps", 1)})},
      {"textures", Json::array({{{"sampler", 0}, {"source", 0}}, {{"sampler", 0}, {"source", 1}}})},
      // Repeat around the globe (the date line), clamp at the poles and the equator.
      {"samplers", Json::array({{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 33071}}})},
      {"images", Json::array({{{"name", "mapn"}, {"bufferView", northView}, {"mimeType", in.northMime}},
                              {{"name", "maps"}, {"bufferView", southView}, {"mimeType", in.southMime}}})},
      {"bufferViews", views},
      {"accessors", accessors},
  };

  return PackGlb(std::move(gltf), bin);
}

}  // namespace contentbuilder

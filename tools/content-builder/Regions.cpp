/*
 * Turns a table of longitude/latitude boxes and a map's pixels into region indices, and these into
 * a glTF model or a mask image. ReadRegionTable checks the JSON before anything is built from it.
 * MakeRegionsGlb and MakeRegionMaskPgm both start from ClassifyMap, so the model and the mask
 * agree on who owns a pixel. The table's order matters: where boxes of the same kind overlap, the
 * earlier region wins.
 */
#include "tools/content-builder/Regions.h"

#include <array>
#include <cmath>

#include "tools/content-builder/Glb.h"

namespace contentbuilder {
namespace {

using Json = nlohmann::json;

// The map's oceans are deep blue; land, ice and clouds are not.
bool IsWater(const uint8_t* p) { return p[2] > p[0] + 20 && p[2] > p[1]; }

// A box whose west is greater than its east holds no point, so a region across the date line needs
// two boxes, such as 170 to 180 and -180 to -170.
bool Holds(const Region& r, double lon, double lat) {
  for (const auto& b : r.boxes)
    if (lon >= b[0] && lon <= b[2] && lat >= b[1] && lat <= b[3]) return true;
  return false;
}

// Pass 0 tries the land regions and pass 1 the water regions. A water pixel starts at pass 1 and
// can't end up in a land region, while a land pixel that pass 0 misses falls through to water.
int RegionOf(const RegionTable& t, double lon, double lat, bool water) {
  for (int pass = water ? 1 : 0; pass < 2; ++pass)
    for (size_t i = 0; i < t.regions.size(); ++i)
      if (t.regions[i].land == (pass == 0) && Holds(t.regions[i], lon, lat)) return static_cast<int>(i);
  return -1;
}

// Latitude 0, longitude 0 gives (0, 0, radius); longitude 90 gives (radius, 0, 0).
std::array<float, 3> OnSphere(double lon, double lat, double radius) {
  const double pi = 3.14159265358979323846;
  const double la = lat * pi / 180, lo = lon * pi / 180;
  return {static_cast<float>(std::cos(la) * std::sin(lo) * radius), static_cast<float>(std::sin(la) * radius),
          static_cast<float>(std::cos(la) * std::cos(lo) * radius)};
}

}  // namespace

RegionTable ReadRegionTable(const Json& doc) {
  if (!doc.is_object() || !doc.contains("regions") || !doc["regions"].is_array())
    throw std::invalid_argument("a region table is {\"regions\": [...]}");
  RegionTable t;
  for (const Json& r : doc["regions"]) {
    Region region;
    if (!r.is_object() || !r.contains("name") || !r["name"].is_string())
      throw std::invalid_argument("each region needs a \"name\"");
    region.name = r["name"].get<std::string>();
    region.land = r.value("land", true);
    if (!r.contains("boxes") || !r["boxes"].is_array())
      throw std::invalid_argument("region " + region.name + ": \"boxes\" must be a list");
    for (const Json& b : r["boxes"]) {
      if (!b.is_array() || b.size() != 4) throw std::invalid_argument("region " + region.name + ": a box is [w, s, e, n]");
      std::array<double, 4> box{};
      for (int k = 0; k < 4; ++k) {
        if (!b[k].is_number()) throw std::invalid_argument("region " + region.name + ": box edges are numbers");
        box[k] = b[k].get<double>();
      }
      region.boxes.push_back(box);
    }
    t.regions.push_back(std::move(region));
  }
  return t;
}

// map.rgb has to hold 3 * width * height bytes.
std::vector<int> ClassifyMap(const RegionTable& table, const MapPixels& map) {
  std::vector<int> out(static_cast<size_t>(map.width) * map.height, -1);
  for (int y = 0; y < map.height; ++y) {
    // Samples the pixel's centre: with 180 rows, row 0 is at latitude 89.5 and row 179 at -89.5.
    const double lat = 90.0 - (y + 0.5) * 180.0 / map.height;
    for (int x = 0; x < map.width; ++x) {
      const double lon = -180.0 + (x + 0.5) * 360.0 / map.width;
      const size_t i = static_cast<size_t>(y) * map.width + x;
      out[i] = RegionOf(table, lon, lat, IsWater(&map.rgb[i * 3]));
    }
  }
  return out;
}

std::string MakeRegionsGlb(const RegionTable& table, const MapPixels& map, double radius) {
  const std::vector<int> cells = ClassifyMap(table, map);
  Json views = Json::array(), accessors = Json::array(), meshes = Json::array(), nodes = Json::array();
  GlbBuffer bin;
  Json children = Json::array();
  for (size_t r = 0; r < table.regions.size(); ++r) {
    std::vector<float> positions;
    std::vector<uint32_t> indices;
    // The bounds start inside out, so the first corner replaces both. A region without pixels
    // keeps these values, but they are not written, as it gets no accessor.
    float mn[3] = {1e30f, 1e30f, 1e30f}, mx[3] = {-1e30f, -1e30f, -1e30f};
    for (int y = 0; y < map.height; ++y) {
      // Pixel edges here, not centres, so neighbouring quads meet without gaps: with 360 columns,
      // column 0 spans -180 to -179.
      const double north = 90.0 - y * 180.0 / map.height, south = 90.0 - (y + 1) * 180.0 / map.height;
      for (int x = 0; x < map.width; ++x) {
        if (cells[static_cast<size_t>(y) * map.width + x] != static_cast<int>(r)) continue;
        const double west = -180.0 + x * 360.0 / map.width, east = -180.0 + (x + 1) * 360.0 / map.width;
        // Each quad brings its own four vertices and shares none with its neighbours; a is the
        // first of the four about to be added.
        const uint32_t a = static_cast<uint32_t>(positions.size() / 3);
        for (auto corner : {OnSphere(west, north, radius), OnSphere(east, north, radius), OnSphere(west, south, radius),
                            OnSphere(east, south, radius)}) {
          for (int k = 0; k < 3; ++k) {
            mn[k] = std::fmin(mn[k], corner[k]);
            mx[k] = std::fmax(mx[k], corner[k]);
          }
          positions.insert(positions.end(), corner.begin(), corner.end());
        }
        // a top-left, b top-right, c bottom-left, d bottom-right: outward a, c, b and b, c, d.
        const uint32_t b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, c, b, b, c, d});
      }
    }
    const std::string& name = table.regions[r].name;
    const int node = static_cast<int>(nodes.size());
    children.push_back(node);
    // A region that owns no pixel still gets its named node, so node r stands for region r. It has
    // no mesh, because a glTF accessor can't have a count of zero.
    if (indices.empty()) {
      nodes.push_back({{"name", name}});
      continue;
    }
    const size_t count = positions.size() / 3;
    accessors.push_back({{"bufferView", bin.Add(positions.data(), positions.size() * 4, views, kGlbArrayBuffer)},
                         {"componentType", kGlbFloat}, {"count", count}, {"type", "VEC3"},
                         {"min", {mn[0], mn[1], mn[2]}}, {"max", {mx[0], mx[1], mx[2]}}});
    const int pos = static_cast<int>(accessors.size()) - 1;
    accessors.push_back({{"bufferView", bin.Add(indices.data(), indices.size() * 4, views, kGlbElementArrayBuffer)},
                         {"componentType", kGlbUnsignedInt}, {"count", indices.size()}, {"type", "SCALAR"}});
    const int idx = static_cast<int>(accessors.size()) - 1;
    meshes.push_back({{"name", name}, {"primitives", Json::array({{{"attributes", {{"POSITION", pos}}}, {"indices", idx}, {"mode", 4}}})}});
    nodes.push_back({{"name", name}, {"mesh", static_cast<int>(meshes.size()) - 1}});
  }
  // The parent goes in last, so it doesn't shift the regions' node numbers; the scene finds it as
  // the last node.
  nodes.push_back({{"name", "Regions"}, {"children", children}});
  Json gltf{{"asset", {{"version", "2.0"}, {"generator", "globe-content-builder"}}},
            {"scene", 0},
            {"scenes", Json::array({{{"nodes", {static_cast<int>(nodes.size()) - 1}}}})},
            {"nodes", nodes},
            {"meshes", meshes},
            {"bufferViews", views},
            {"accessors", accessors}};
  return PackGlb(std::move(gltf), bin);
}

std::string MakeRegionMaskPgm(const RegionTable& table, const std::string& region, bool north, const MapPixels& map) {
  int wanted = -1;
  // The loop doesn't stop at a match, so of two regions with the same name the last one counts.
  for (size_t i = 0; i < table.regions.size(); ++i)
    if (table.regions[i].name == region) wanted = static_cast<int>(i);
  if (wanted < 0) throw std::invalid_argument("no region named " + region);
  const std::vector<int> cells = ClassifyMap(table, map);
  // With an odd height the middle row belongs to neither half: 181 rows give 90 per half, starting
  // at 0 or 91, and row 90 is left out.
  const int rows = map.height / 2, first = north ? 0 : map.height - rows;
  std::string out = "P5\n" + std::to_string(map.width) + " " + std::to_string(rows) + "\n255\n";
  for (int y = first; y < first + rows; ++y)
    for (int x = 0; x < map.width; ++x)
      out.push_back(cells[static_cast<size_t>(y) * map.width + x] == wanted ? static_cast<char>(255) : '\0');
  return out;
}

}  // namespace contentbuilder

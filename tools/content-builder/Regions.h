// The regions of a world map: a table of named regions, each a list of longitude/latitude boxes,
// for land or for water, and what the builder makes from it with the map's colours: a glTF model
// of the regions as patches of a sphere (one mesh per region, for colliders) and a region's mask
// over one half of the map (the highlight textures' alpha).
//
//   RegionTable t = ReadRegionTable(json);            // {"regions": [{"name", "land", "boxes"}]}
//   std::string glb = MakeRegionsGlb(t, map, 0.15);   // map: RGB pixels, longitude -180..180
//   std::string pgm = MakeRegionMaskPgm(t, "asia", true, map);
//
// A point of the map belongs to one region: a land point (one that is not water-blue) to the
// first land region whose box holds it, a water point (or land that no land region holds) to
// the first water region whose box holds it; a point no region holds belongs to none. Boxes are
// [west, south, east, north] in degrees, edges included.
//
// The model follows the globe model's axes (GlobeModel.h): north pole +y, latitude 0 longitude 0
// towards +z, east +x, faces counter-clockwise seen from outside. Each map pixel is one quad.
// The output depends only on the inputs.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace contentbuilder {

struct Region {
  std::string name;
  bool land = true;
  std::vector<std::array<double, 4>> boxes;  // west, south, east, north
};

struct RegionTable {
  std::vector<Region> regions;
};

// Map pixels: rows from the north pole down, columns from longitude -180 eastwards, RGB.
struct MapPixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// Throws std::invalid_argument on a malformed table.
RegionTable ReadRegionTable(const nlohmann::json& doc);
// The region index of every pixel (-1: none).
std::vector<int> ClassifyMap(const RegionTable& table, const MapPixels& map);
std::string MakeRegionsGlb(const RegionTable& table, const MapPixels& map, double radius);
// A binary PGM of one half of the map (north: the rows above the equator), 255 inside the region.
std::string MakeRegionMaskPgm(const RegionTable& table, const std::string& region, bool north, const MapPixels& map);

}  // namespace contentbuilder

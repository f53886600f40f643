// Simple models of the sample pack made in code from boxes and balls, as binary glTF 2.0 (".glb"):
// the overlays' detail models and globe markers.
//
//   { "parts": [ { "name": "body", "shape": "box", "position": [0, 1, 0], "scale": [2, 1, 1],
//                  "rotation": [0, 0, 10], "color": [0.4, 0.5, 0.2] },
//                { "name": "neck", "shape": "none", "position": [1, 1.3, 0], "parent": "body" },
//                { "name": "head", "shape": "ball", "position": [0.4, 0, 0], "parent": "neck", ... } ],
//     "animation": { "name": "idle", "node": "neck", "axis": [0, 0, 1], "angles": [0, 15, 0],
//                    "seconds": 2 } }
//
// Each part is a node (glTF axes: +y up, +z the model's front) with its own pose; "box" is a unit
// cube, "ball" a unit sphere (diameter 1), "quad" a unit square facing +z with texture
// coordinates (a screen for a picture or a video), "none" an empty pivot for the parts below it; a part's
// "parent" names an earlier part, else it is a root node. Colours are sRGB; each part gets a
// material of its colour. The optional animation moves one node through evenly spaced keys over its
// length, looping back to the first: "angles" (degrees) turn it about "axis" from its own pose,
// "offsets" ([x, y, z] each) move it away from its own position (a rocket lifting off); either or
// both, as many offsets as angles. Positions, scales
// and angles are checked (finite, scales positive); a fault names the part.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace contentbuilder {

// The .glb bytes of a recipe; throws std::invalid_argument with the reason for a bad recipe.
std::string MakeShapeGlb(const nlohmann::json& recipe);

}  // namespace contentbuilder

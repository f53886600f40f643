// The globe model of the sample pack, made in code as a binary glTF 2.0 file (".glb").
//
//   std::string glb = MakeGlobeGlb({northJpeg, "image/jpeg", southJpeg, "image/jpeg", 64, 16, 0.5});
//
// Node "Earth002" with the child "polySurface4", whose mesh is a UV sphere in two primitives:
// primitive 0 the northern hemisphere with material 0 ("mapn", the northern half of the world
// map), primitive 1 the southern one with material 1 ("maps"). This is the surface the overlays
// look for ("Earth002/polySurface4", material 0 north, 1 south). The two images are embedded in
// the file's binary chunk: a content-store cache names files by digest, so a model cannot count
// on files beside it.
//
// Orientation (glTF axes, right-handed, +y up, +z the model's front): the north pole is +y, the
// point at latitude 0, longitude 0 faces +z, east is +x. Each hemisphere's image spans
// longitudes -180..180 from left to right; the northern image runs from the pole (top) to the
// equator (bottom), the southern one from the equator to the pole. Vertices on the date line and
// at the poles are duplicated so every triangle has its own texture coordinates.
// The bytes depend only on the inputs: same images and numbers, same file.
#pragma once

#include <string>

namespace contentbuilder {

struct GlobeModelInput {
  std::string northImage;  // encoded image bytes (JPEG or PNG)
  std::string northMime;   // "image/jpeg" or "image/png"
  std::string southImage;
  std::string southMime;
  int segments = 64;       // quads around the globe
  int rings = 16;          // quads from the equator to a pole
  double radius = 0.5;
};

std::string MakeGlobeGlb(const GlobeModelInput& in);

}  // namespace contentbuilder

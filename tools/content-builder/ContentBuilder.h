// The content-pack builder: reads content/manifest.json, makes every file of the pack below the
// output folder and writes the pack's catalogue.json (engine/content/Catalogue.h).
//
//   globe-content-builder --source content --out build/content-pack
//
// The manifest (JSON; // and /* */ comments allowed):
//
//   { "format": 1, "version": "sample-1",
//     "labels": {
//       "testoverlay": [
//         { "address": "TestOverlay", "type": "Scene", "file": "TestOverlay.scene",
//           "copy": "testoverlay/TestOverlay.scene" },
//         { "address": "AerospaceAudios/cn/ISS.ogg", "type": "AudioClip",
//           "narration": { "voice": "cmn", "text": "testoverlay/narration/cn/ISS.txt" } },
//         "SharedData/Other.xml"          <- an address that another label makes
//       ] } }
//
// Each asset: "address" (the content address, exactly as the system builds it), "type" (the
// catalogue type), "file" (its path below the label's folder; default: the address, which then
// must be a plain relative path), "dependencies" (addresses; optional) and exactly one recipe:
//   "copy": path                       copies a file as it is
//   "narration": {voice, text | say, speed, pitch}
//                                      espeak-ng speaks the text (a file, or inline "say"),
//                                      sox writes the file's format (.ogg, .mp3, .wav)
//   "synth": {seconds, rate, channels, inputChannels, synth: [...], effects: [...]}
//                                      sox -n ... synth <seconds> <synth...> <effects...>; with
//                                      inputChannels N, N tones sound together, mixed down
//   "video": {source, seconds, size, rate, graph, tone}
//                                      ffmpeg's lavfi test source, or the lavfi "graph" given;
//                                      .mp4 and .mov are H.264 (libx264, or MPEG-4 Visual when
//                                      libx264 is missing), .webm VP8; "tone" adds a sound track,
//                                      a sine of that frequency (AAC)
//   "image": {input, lavfi, filter, quality, pixelFormat}
//                                      one picture through ffmpeg: the input file (a path, or a
//                                      list of candidates of which the first present is taken;
//                                      when none is and "lavfi" is given, that generated source
//                                      stands in), the filter graph, written in the file's
//                                      format (.png, or .jpg at quality 2..31, default 3)
//   "globe": {north, south, segments, rings, radius}
//                                      the glTF globe model (GlobeModel.h) made in code, with
//                                      the images of the two texture addresses embedded
//   "shapes": {parts, animation}       a glTF model of boxes and balls made in code
//                                      (ShapeModel.h), with an optional animation that turns
//                                      and/or moves one part
//   "arPackage": {json, xml, data}     an AR data package: three source files as its sections,
//                                      each a 32-bit little-endian length, the flag byte 0 (the
//                                      body as it is) and the body
//   "animatedModel": {seconds, size}   the animated sample model (AnimatedModel.h): a node
//                                      animation and a skinned arm, made in code
//   "picture": {sprite}                a template (type "Prefab", a .prefab file) of one UI
//                                      object whose Image shows the sprite at that address of
//                                      the pack, which becomes its dependency
//   "regions": {table, map, width, height, radius | highlight, half, tint}
//                                      the regions of a world map (Regions.h): a table of
//                                      longitude/latitude boxes and a map (scaled to width x
//                                      height by ffmpeg) whose blue is water; a .glb has one
//                                      sphere-patch mesh per region at radius, a .png is one
//                                      region's highlight over the "north" or "south" half:
//                                      the map through the ffmpeg filter tint, the region
//                                      opaque, the rest transparent (ffmpeg's alphamerge)
// A label may instead be given in a "label.json" ({"labels": {...}}, same form) in any folder
// directly below the source folder; all are read, and a label given twice is a fault. Paths in
// them are relative to the source folder too.
// Optional "files": [{"file": path, <recipe>}, ...] are made at their path below the output
// folder and are not in the catalogue (the loopback service's stand-ins of outside services). A
// manifest without "labels" makes only its files and writes no catalogue (the built-in sounds
// into resources/).
// A path is relative to the source folder, or absolute for a file of a Debian package; a recipe
// that reads such files names the package in "package" for the error message.
// Scene and template files (types "Scene", "Prefab" from ".scene"/".prefab" files) are read for
// their {"address": ...} references, which must be assets of the pack and become the asset's
// dependencies; XML files must be well-formed.
//
// The build is deterministic: the catalogue's keys are sorted, label lists keep the manifest's
// order, nothing records a time, and the tools run in their repeatable modes (sox -R, ffmpeg's
// bit-exact flags, one thread). It is incremental: <out>/.build/stamps.json keeps each file's
// recipe hash (the recipe, the digests of its inputs and the builder's recipe version); a file
// whose hash and digest are unchanged is not made again, and files of assets that left the
// manifest are deleted. Outside tools run without a shell (Process.h); a missing tool or input
// stops the build with the file, the command and the apt-get line to install it.
#pragma once

#include <iosfwd>
#include <string>

namespace contentbuilder {

struct BuildOptions {
  std::string source;      // the folder holding manifest.json
  std::string out;         // the pack folder
  bool force = false;      // make every file again
  bool checkOnly = false;  // read and check the manifest and its sources; make nothing
  bool quiet = false;      // no progress lines
};

// Builds the pack. 0 when it succeeded; messages go to log (progress) and err (faults).
int Build(const BuildOptions& options, std::ostream& log, std::ostream& err);

}  // namespace contentbuilder

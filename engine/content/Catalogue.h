// Catalogue: what a content pack holds, read from "catalogue.json" at the pack's root.
//
//   {
//     "format": 1,
//     "version": "2024.06.1",
//     "labels": {
//       "testoverlay": ["TestOverlay", "TestOverlayData/ConfigSet.xml"]
//     },
//     "assets": {
//       "TestOverlayData/ConfigSet.xml": {
//         "file": "testoverlay/ConfigSet.xml", "size": 812,
//         "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
//         "type": "TextAsset"
//       },
//       "TestOverlay": {
//         "file": "testoverlay/TestOverlay.scene", "size": 2048, "sha256": "...", "type": "Scene",
//         "dependencies": ["TestOverlayData/ConfigSet.xml"]
//       }
//     }
//   }
//
// - format: must be 1. version: the pack's version text (required, may be empty).
// - assets: content address -> entry. An address is an opaque key (group prefix + asset name
//   with its extension, "AerospaceData/ConfigAerospaceSet.xml"); it is never used as a path.
//   file: the file's path relative to the pack root, "/"-separated; no "..", ".", empty segments,
//   backslashes, leading "/", "~" or a scheme. size: bytes (integer >= 0). sha256: 64 hex digits
//   (stored lower-case). type: the asset kind: "TextAsset", "Prefab", "Texture2D", "Sprite",
//   "Material", "AudioClip", "VideoClip", "Scene" or any kind a loader is registered for.
//   dependencies (optional): addresses this asset needs on the device before it loads (a scene's
//   templates, a template's textures); downloaded with it, counted in its download size.
// - labels: label -> addresses downloaded together. Optional; every listed address must exist.
// Anything else is refused as a whole with a text naming the first fault: a partly valid
// catalogue is never used. Unknown top-level keys and unknown entry keys are ignored.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct CatalogueEntry {
  std::string address;
  std::string file;
  int64_t size = 0;
  std::string sha256;
  std::string type;
  std::vector<std::string> dependencies;
};

class Catalogue {
 public:
  // Reads a catalogue; a fault fails with "Invalid content catalogue: <the first fault>".
  static Result<Catalogue> Parse(const std::string& json);
  // Whether a catalogue file path is a plain relative path below the pack root.
  static bool IsSafeRelativePath(const std::string& path);

  const std::string& version() const { return version_; }
  // The entry of an address, or null (exact match; an address is never resolved as a path).
  const CatalogueEntry* Find(const std::string& address) const;
  // The addresses of a label, or null when there is no such label.
  const std::vector<std::string>* Label(const std::string& label) const;
  // The entries a key (a label, an address, or both) needs: its addresses and, transitively,
  // their dependencies, each once, in first-seen order. Nothing when the key is neither.
  std::optional<std::vector<const CatalogueEntry*>> Resolve(const std::string& key) const;

  const std::map<std::string, CatalogueEntry>& entries() const { return entries_; }
  const std::map<std::string, std::vector<std::string>>& labels() const { return labels_; }

 private:
  std::string version_;
  std::map<std::string, CatalogueEntry> entries_;
  std::map<std::string, std::vector<std::string>> labels_;
};

}  // namespace engine

// The manifest of an overlay's end-to-end run: one sample label with small stand-ins for what
// other labels make.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace runtest {

#ifdef GLOBE_SOURCE_DIR
// The sample label plus a label "common" that makes, small, what the label names but another
// label makes: the shared templates copied from content/arcommon, the globe's map halves from a
// tiny picture and the clips as short tones.
inline std::string OverlayManifest(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path src = GLOBE_SOURCE_DIR;
  nlohmann::json label = SampleLabel(name);
  const nlohmann::json map = {{"input", (src / "tests/tools/fixtures/tiny/north.png").string()}, {"filter", "scale=64:32"}};
  nlohmann::json common = nlohmann::json::array();
  for (const char* address : {"AerospaceModels/Textures/mapn.jpg", "AerospaceModels/Textures/maps.jpg"}) {
    bool own = false;  // the aerospace label makes them itself
    for (const auto& entry : label) own = own || (entry.is_object() && entry.value("address", "") == address);
    if (!own) common.push_back({{"address", address}, {"type", "Texture2D"}, {"image", map}});
  }
  for (const auto& entry : label) {
    if (!entry.is_string()) continue;
    const std::string address = entry.get<std::string>();
    const fs::path file(address);
    if (file.extension() == ".prefab") {
      common.push_back({{"address", address}, {"type", "Prefab"}, {"file", file.filename().string()},
                        {"copy", (src / "content/arcommon" / file.filename()).string()}});
    } else if (file.extension() == ".ogg" || file.extension() == ".wav") {
      common.push_back({{"address", address}, {"type", "AudioClip"},
                        {"synth", {{"seconds", 0.5}, {"synth", {"sine", 440}}}}});
    } else if (file.filename() == "ConfigCountrySet.xml") {
      common.push_back({{"address", address}, {"type", "TextAsset"}, {"file", "ConfigCountrySet.xml"},
                        {"copy", (src / "content/builtin/ConfigCountrySet.xml").string()}});
    } else if (file.extension() == ".jpg") {
      common.push_back({{"address", address}, {"type", "Texture2D"}, {"image", map}});
    } else {
      ADD_FAILURE() << "no stand-in for " << address;
    }
  }
  nlohmann::json manifest = {{"format", 1}, {"version", name + "-run"}, {"labels", {{name, label}, {"common", common}}}};
  return manifest.dump();
}
#endif

}  // namespace runtest

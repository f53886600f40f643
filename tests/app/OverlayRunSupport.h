// Shared pieces of the overlays' end-to-end runs: a manifest of one sample label with stand-ins
// for what other labels make, a walk-through script run against the served pack with its
// screenshots in the test's folder, and the log and pixel checks.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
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
  for (const char* address : {"AerospaceModels/Textures/mapn.jpg", "AerospaceModels/Textures/maps.jpg"})
    common.push_back({{"address", address}, {"type", "Texture2D"}, {"image", map}});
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

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_SOURCE_DIR)
// Runs scripts/<script> with `globe` against the pack, its screenshots written to the pack's
// folder; the run's outcome.
inline tooltest::Finished RunWalkThrough(const ServedPack& pack, const std::string& script) {
  const std::filesystem::path temp = pack.temp().path();
  const std::string text = std::regex_replace(tooltest::ReadFile(std::string(GLOBE_SOURCE_DIR "/scripts/") + script),
                                              std::regex(R"(screenshot (\S+))"), "screenshot " + temp.string() + "/$1");
  tooltest::WriteFile(temp / script, text);
  return tooltest::RunProgram({GLOBE_EXECUTABLE, "--data", (temp / "data").string(), "--content", pack.url(),
                               "--script", (temp / script).string(), "--device", "desktop"});
}
#endif

// Fails for every error line of log but the catalogue's size queries of labels not in the pack,
// and unless the steps appear in log in their order.
inline void ExpectCleanLogWithSteps(const std::string& log, const std::vector<std::string>& steps) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("[Error]", 0) == 0 && line.rfind("[Error] Failed to get download size: ", 0) != 0)
      ADD_FAILURE() << line << "\n" << log;
  EXPECT_EQ(log.find("did not appear"), std::string::npos) << log;
  size_t at = 0;
  for (const std::string& step : steps) {
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << step << "\n" << log;
    at = found;
  }
}

// The colour at a point given as the scripts give it (pixels from the bottom-left corner).
inline engine::Color PixelAt(const std::filesystem::path& shot, int x, int y) {
  auto picture = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(shot), shot.filename().string());
  if (!picture) return {};
  return (*picture)->GetPixel(x, y);
}

}  // namespace runtest

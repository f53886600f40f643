// The aerospace and satellites overlays end to end through the built `globe` executable, run as a
// new user would: each walk-through (scripts/aerospace-demo.script, scripts/satellite-demo.script)
// downloads its label from the catalogue, opens the globe with its craft on their orbits, taps
// one for the detail view (panel texts, detail model, narration), closes it, opens a second one
// and goes back to the catalogue. The pack is the sample content's label as it is, the other
// labels' assets it names, and small generated maps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The sample label, every asset it names that another label makes, and every picture made from
// a tiny one.
std::string Manifest(const std::string& name) {
  const nlohmann::json tiny = {{"input", std::string(GLOBE_SOURCE_DIR "/tests/tools/fixtures/tiny/north.png")},
                               {"filter", "scale=64:32"}};
  nlohmann::json label = runtest::SampleLabel(name);
  nlohmann::json common = nlohmann::json::array();
  std::vector<std::string> named;
  for (const auto& entry : label)
    if (entry.is_string()) named.push_back(entry.get<std::string>());
  for (const char* map : {"AerospaceModels/Textures/mapn.jpg", "AerospaceModels/Textures/maps.jpg"}) named.push_back(map);
  for (const std::string& address : named) {
    bool own = false;
    for (const auto& entry : label) own = own || (entry.is_object() && entry.value("address", "") == address);
    if (!own) common.push_back(runtest::SampleAsset(address));
  }
  for (auto* list : {&label, &common})
    for (auto& entry : *list)
      if (entry.is_object() && entry.contains("image")) entry["image"] = tiny;
  nlohmann::json manifest = {{"format", 1}, {"version", name + "-run"}, {"labels", {{name, label}, {"common", common}}}};
  return manifest.dump();
}

bool Cream(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

struct WalkThrough {
  std::string label;  // also the walk-through scripts/<label>-demo.script
  std::vector<std::string> steps;  // in the order the log must show them
  std::vector<std::string> shots;  // globe, detail, closed, second, back
};

class SpaceOverlaysRunTest : public ::testing::TestWithParam<WalkThrough> {};

TEST_P(SpaceOverlaysRunTest, TheWalkThroughOpensADetailClosesItOpensASecondAndGoesBack) {
  const WalkThrough& w = GetParam();
  runtest::ServedPack pack(Manifest(w.label));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, w.label);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  EXPECT_EQ(runtest::MissingInOrder(run.err, w.steps), "") << run.err;
  for (const std::string& shot : w.shots) EXPECT_EQ(runtest::NotUniform(temp / shot), "");
  // The detail panel covers the right of the screen in the detail views only.
  EXPECT_FALSE(Cream(runtest::PixelAt(temp / w.shots[0], 1000, 200)));
  EXPECT_TRUE(Cream(runtest::PixelAt(temp / w.shots[1], 1000, 200)));
  EXPECT_FALSE(Cream(runtest::PixelAt(temp / w.shots[2], 1000, 200)));
  EXPECT_TRUE(Cream(runtest::PixelAt(temp / w.shots[3], 1000, 200)));
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, SpaceOverlaysRunTest,
    ::testing::Values(
        WalkThrough{"aerospace",
                    {"waitscene Aerospace", "获取到配置的资源了", "GameObject found: Tiangong", "Loading SuccessTiangong",
                     "GameObject found: LongMarch5", "Loading SuccessLongMarch5", "waitscene DownloadManager"},
                    {"aerospace-globe.png", "aerospace-detail.png", "aerospace-closed.png", "aerospace-rocket.png",
                     "aerospace-back.png"}},
        WalkThrough{"satellite",
                    {"waitscene Satellite", "GameObject found: DFH1", "Loading SuccessDFH1", "GameObject found: Sputnik1",
                     "Loading SuccessSputnik1", "waitscene DownloadManager"},
                    {"satellite-globe.png", "satellite-detail.png", "satellite-closed.png", "satellite-second.png",
                     "satellite-back.png"}}),
    [](const ::testing::TestParamInfo<WalkThrough>& info) { return info.param.label; });

#endif

}  // namespace

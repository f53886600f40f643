// The countries overlay's walk-through (scripts/state-demo.script) run by the globe executable
// against the sample content's "state" label served on loopback: the globe with its flags, a flag
// tap opening China's panels with its 3-D flag, the overview, cities and sights tabs, "UIClose",
// Asia's flag cards and a card opening its country, the country list opening a country and its
// Europe tab, and back to the catalogue, with nothing logged at error level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The sample label with the shared assets it names: the mode mask and the scan effect as they
// are, the maps from a tiny picture, the country names other labels make as those labels make them.
std::string Manifest() {
  const fs::path src = GLOBE_SOURCE_DIR;
  nlohmann::json label = runtest::SampleLabel("state");
  const nlohmann::json map = {{"input", (src / "tests/tools/fixtures/tiny/north.png").string()}, {"filter", "scale=64:32"}};
  nlohmann::json common = nlohmann::json::array();
  common.push_back({{"address", "CorvelCommonPrefabs/ARModeMask.prefab"}, {"type", "Prefab"}, {"file", "ARModeMask.prefab"},
                    {"copy", (src / "content/arcommon/ARModeMask.prefab").string()}});
  common.push_back({{"address", "CorvelCommonPrefabs/scaneffect.prefab"}, {"type", "Prefab"}, {"file", "scaneffect.prefab"},
                    {"copy", (src / "content/arcommon/scaneffect.prefab").string()}});
  for (const char* address : {"AerospaceModels/Textures/mapn.jpg", "AerospaceModels/Textures/maps.jpg",
                              "CorvelCommonTexture/9131/mapn.jpg", "CorvelCommonTexture/9131/maps.jpg"})
    common.push_back({{"address", address}, {"type", "Texture2D"}, {"image", map}});
  for (const auto& entry : label) {
    if (!entry.is_string()) continue;
    const std::string address = entry.get<std::string>();
    if (address.rfind("StateAudios/", 0) == 0) common.push_back(runtest::SampleAsset(address));
  }
  nlohmann::json manifest = {{"format", 1}, {"version", "state-run"}, {"labels", {{"state", label}, {"common", common}}}};
  return manifest.dump();
}

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(StateRunTest, TheWalkThroughOpensCountriesByFlagCardAndListAndGoesBack) {
  runtest::ServedPack pack(Manifest());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "state");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene State", "state-china.png", "state-list-europe.png", "waitscene DownloadManager"}), "")
      << log;

  for (const char* shot : {"state-catalogue.png", "state-globe.png", "state-china.png", "state-overview.png",
                           "state-cities.png", "state-sights.png", "state-closed.png", "state-cards.png",
                           "state-card-country.png", "state-list.png", "state-list-country.png", "state-list-europe.png",
                           "state-list-closed.png", "state-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;
  // China's 3-D flag is red where the globe stood; the sights picture is blue; the first flag card is China's.
  const engine::Color flag = runtest::PixelAt(temp / "state-china.png", 560, 360);
  EXPECT_GT(flag.r, 0.6f);
  EXPECT_LT(flag.g, 0.3f);
  const engine::Color sights = runtest::PixelAt(temp / "state-sights.png", 300, 470);
  EXPECT_GT(sights.b, sights.r + 0.2f);
  const engine::Color card = runtest::PixelAt(temp / "state-cards.png", 110, 580);
  EXPECT_GT(card.r, 0.6f);
  EXPECT_LT(card.g, 0.3f);
  // The Asia and Europe tabs list different countries.
  EXPECT_NE(tooltest::ReadFile(temp / "state-list.png"), tooltest::ReadFile(temp / "state-list-europe.png"));
}

#endif

}  // namespace

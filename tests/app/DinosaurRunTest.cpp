// The dinosaur overlay end to end through the built `globe` executable, run as a new user would:
// the walk-through scripts/dinosaur-demo.script downloads the label "dinosaur" from the catalogue,
// opens the globe with its markers, taps a marker for the detail view (panel texts, detail model,
// narration), closes it, opens a second one and goes back to the catalogue. The pack is the
// sample content's label as it is, with small generated maps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;

// The sample content's "dinosaur" label, its copies read from the source tree, and the shared
// assets it names made small: the mode mask as it is and the maps from a tiny picture.
std::string Manifest() {
  const fs::path src = GLOBE_SOURCE_DIR;
  nlohmann::json label = runtest::SampleLabel("dinosaur");
  const nlohmann::json map = {{"input", (src / "tests/tools/fixtures/tiny/north.png").string()}, {"filter", "scale=64:32"}};
  nlohmann::json common = nlohmann::json::array();
  common.push_back({{"address", "CorvelCommonPrefabs/ARModeMask.prefab"}, {"type", "Prefab"}, {"file", "ARModeMask.prefab"},
                    {"copy", (src / "content/arcommon/ARModeMask.prefab").string()}});
  for (const char* address : {"AerospaceModels/Textures/mapn.jpg", "AerospaceModels/Textures/maps.jpg",
                              "CorvelCommonTexture/9131/mapn.jpg", "CorvelCommonTexture/9131/maps.jpg"})
    common.push_back({{"address", address}, {"type", "Texture2D"}, {"image", map}});
  nlohmann::json manifest = {{"format", 1}, {"version", "dinosaur-run"}, {"labels", {{"dinosaur", label}, {"common", common}}}};
  return manifest.dump();
}

bool Reddish(engine::Color c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; }
bool Cream(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(DinosaurRunTest, TheWalkThroughOpensAMarkersDetailClosesItAndGoesBack) {
  runtest::ServedPack pack(Manifest());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "dinosaur");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;

  // Nothing goes wrong; only the catalogue's items without a label in this pack answer errors.
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("did not appear"), std::string::npos) << log;

  // In order: the marker picked, its model loaded, the second marker, back in the catalogue.
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene Dinosaur", "GameObject found: Velociraptor",
                                          "Loading SuccessVelociraptor", "GameObject found: Mamenchisaurus",
                                          "Loading SuccessMamenchisaurus", "waitscene DownloadManager"}),
            "")
      << log;

  for (const char* shot : {"dinosaur-catalogue.png", "dinosaur-globe.png", "dinosaur-detail.png", "dinosaur-closed.png",
                           "dinosaur-second.png", "dinosaur-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "");
  // The velociraptor's marker is red on the globe; the detail view covers the right of the screen
  // with its panel; closing it brings the globe and its marker back.
  EXPECT_TRUE(Reddish(PixelAt(temp / "dinosaur-globe.png", 669, 438)));
  EXPECT_FALSE(Cream(PixelAt(temp / "dinosaur-globe.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "dinosaur-detail.png", 1000, 200)));
  EXPECT_TRUE(Reddish(PixelAt(temp / "dinosaur-closed.png", 669, 438)));
  EXPECT_FALSE(Cream(PixelAt(temp / "dinosaur-closed.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "dinosaur-second.png", 1000, 200)));
}

#endif

}  // namespace

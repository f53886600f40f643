// The continents overlay end to end through the built `globe` executable, run as a new user would:
// the walk-through scripts/continents-demo.script downloads the label "continentssystem" from the
// catalogue, opens the globe, whose continent in the camera's line of sight lights up, turns it
// so the highlight follows to another continent, taps that continent for its picture detail,
// closes it, turns the globe to an ocean (no highlight) and goes back to the catalogue. The pack
// is the sample content's label as it is, with small generated maps for the globe itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;

// The highlight's colour: the map recoloured to gold.
bool Lit(engine::Color c) { return c.r > 0.55f && c.g > 0.45f && c.b < 0.3f; }
bool Cream(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(ContinentsRunTest, TheHighlightFollowsTheLineOfSightAndARegionTapOpensItsPictureDetail) {
  runtest::ServedPack pack(runtest::OverlayManifest("continentssystem"));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "continents");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;

  // Nothing goes wrong; only the catalogue's items without a label in this pack answer errors.
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("did not appear"), std::string::npos) << log;
  EXPECT_EQ(log.find("no record for region"), std::string::npos) << log;
  // In order: the overlay, the detector touching regions, back in the catalogue.
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene ContinentsSystem", "_----------------------- collider",
                                          "waitscene DownloadManager"}),
            "")
      << log;

  for (const char* shot : {"continents-catalogue.png", "continents-globe.png", "continents-turned.png",
                           "continents-detail.png", "continents-closed.png", "continents-ocean.png", "continents-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "");
  // The continent at the centre of the view is lit, before and after the turn, and still after the
  // detail closed; turned to the ocean, the centre is not. The detail view shows its panel.
  EXPECT_TRUE(Lit(PixelAt(temp / "continents-globe.png", 640, 360)));
  EXPECT_TRUE(Lit(PixelAt(temp / "continents-turned.png", 640, 360)));
  EXPECT_TRUE(Cream(PixelAt(temp / "continents-detail.png", 1000, 200)));
  EXPECT_FALSE(Cream(PixelAt(temp / "continents-globe.png", 1000, 200)));
  EXPECT_TRUE(Lit(PixelAt(temp / "continents-closed.png", 640, 360)));
  EXPECT_FALSE(Lit(PixelAt(temp / "continents-ocean.png", 640, 360)));
}

#endif

}  // namespace

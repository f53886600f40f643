// The famous-buildings overlay end to end through the built `globe` executable, run as a new user
// would: the walk-through scripts/buildings-demo.script downloads the label "buildings" from the
// catalogue, opens the globe with its buildings, taps one for the detail view (panel texts, the
// country's flag and name, detail model, narration), taps the flag, closes the view, opens a
// second building and goes back to the catalogue.
#include <gtest/gtest.h>

#include "tests/app/OverlayRunSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;

bool Golden(engine::Color c) { return c.r > 0.45f && c.g > 0.35f && c.b < 0.2f; }
bool Cream(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }
bool Red(engine::Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(BuildingsRunTest, TheWalkThroughOpensABuildingWithItsCountryClosesItAndGoesBack) {
  runtest::ServedPack pack(runtest::OverlayManifest("buildings"));
  ASSERT_EQ(pack.error(), "");
  tooltest::Finished run = runtest::RunWalkThrough(pack, "buildings");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  EXPECT_EQ(run.err.find("did not appear"), std::string::npos) << run.err;
  EXPECT_EQ(runtest::MissingInOrder(run.err, {"waitscene Buildings", "Loading Process Success1_GreatWall",
                                             "Loading Process Success5_TajMahal", "waitscene DownloadManager"}), "")
      << run.err;

  const fs::path temp = pack.temp().path();
  for (const char* shot : {"buildings-catalogue.png", "buildings-globe.png", "buildings-detail.png",
                           "buildings-closed.png", "buildings-second.png", "buildings-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "");
  // The Great Wall's block is golden on the globe; the detail view covers the right of the screen
  // with its panel and shows China's red flag at its top; closing it brings the globe back.
  EXPECT_TRUE(Golden(PixelAt(temp / "buildings-globe.png", 717, 427)));
  EXPECT_FALSE(Cream(PixelAt(temp / "buildings-globe.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "buildings-detail.png", 1000, 200)));
  EXPECT_TRUE(Red(PixelAt(temp / "buildings-detail.png", 840, 660)));
  EXPECT_TRUE(Golden(PixelAt(temp / "buildings-closed.png", 717, 427)));
  EXPECT_FALSE(Cream(PixelAt(temp / "buildings-closed.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "buildings-second.png", 1000, 200)));
  EXPECT_FALSE(Red(PixelAt(temp / "buildings-second.png", 840, 660))) << "India's flag";
}

#endif

}  // namespace

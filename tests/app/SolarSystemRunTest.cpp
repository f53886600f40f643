// The solar-system overlay end to end through the built `globe` executable, run as a new user
// would: the walk-through scripts/solarsystem-demo.script downloads the label "solarsystem" from
// the catalogue, opens the globe with the planets on their orbits, taps Saturn onto the stage
// (panel, narration, the summary), closes it so that it is back on its orbit, shows the sun on
// the stage and goes back to the catalogue. The pack is the sample label as it is, with small
// stand-ins for the other labels' templates and maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Texture2D.h"
#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;

bool Cream(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }
// Saturn's pale gold bands, and the sun's yellows and oranges.
bool Gold(engine::Color c) { return c.r > 0.5f && c.g > 0.4f && c.b < c.r - 0.1f; }
bool Fiery(engine::Color c) { return c.r > 0.85f && c.g > 0.3f && c.b < 0.45f; }
std::string Rgb(engine::Color c) {
  return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(SolarSystemRunTest, APlanetGoesOnTheStageWithItsPanelComesBackToItsOrbitAndBackReturns) {
  runtest::ServedPack pack(runtest::OverlayManifest("solarsystem"));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "solarsystem");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene SolarSystem", "picked Saturn", "picked Sun", "waitscene DownloadManager"}),
            "")
      << log;

  for (const char* shot : {"solarsystem-catalogue.png", "solarsystem-globe.png", "solarsystem-saturn.png",
                           "solarsystem-closed.png", "solarsystem-sun.png", "solarsystem-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "");
  // The panel covers the right of the screen on the stage only.
  EXPECT_FALSE(Cream(PixelAt(temp / "solarsystem-globe.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "solarsystem-saturn.png", 1000, 200)));
  EXPECT_FALSE(Cream(PixelAt(temp / "solarsystem-closed.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "solarsystem-sun.png", 1000, 200)));
  // Saturn fills the middle of the stage, and so does the sun; closed, Saturn is on its orbit
  // again, a little further along.
  EXPECT_TRUE(Gold(PixelAt(temp / "solarsystem-saturn.png", 384, 340))) << Rgb(PixelAt(temp / "solarsystem-saturn.png", 384, 340));
  EXPECT_TRUE(Fiery(PixelAt(temp / "solarsystem-sun.png", 384, 410))) << Rgb(PixelAt(temp / "solarsystem-sun.png", 384, 410));
  EXPECT_FALSE(Gold(PixelAt(temp / "solarsystem-globe.png", 660, 215))) << Rgb(PixelAt(temp / "solarsystem-globe.png", 660, 215));
  EXPECT_TRUE(Gold(PixelAt(temp / "solarsystem-closed.png", 660, 215))) << Rgb(PixelAt(temp / "solarsystem-closed.png", 660, 215));
}

#endif

}  // namespace

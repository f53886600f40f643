// The terrain types and plate movement boards' walk-throughs (scripts/<label>-demo.script) run by
// the globe executable against their sample labels served on loopback, each opening from the
// lesson catalogue and going home with nothing logged at error level: the terrain board grows the
// plateaus' badges in, swaps them for the mountain ranges with the buttons' tints following, and
// zooms; the plate board labels its plates at their anchors over the world map and shows and hides
// its arrows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/Texture2D.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

bool Near(const engine::Color& c, const engine::Color& want, float tolerance = 0.1f) {
  return std::fabs(c.r - want.r) < tolerance && std::fabs(c.g - want.g) < tolerance && std::fabs(c.b - want.b) < tolerance;
}

TEST(TerrainPlateBoardsRunTest, TheTerrainBoardGrowsOneTerrainTypeAtATimeTintsItsButtonsZoomsAndGoesHome) {
  const std::string label = "overviewandmaintypesofterraininchina";
  runtest::LabelWalk walk(label);
  ASSERT_EQ(walk.Failure(), "");
  const std::string& log = walk.log();
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene OverviewAndMainTypesOfTerrainInChina", label + "-plateau.png",
                                          label + "-mountain.png", label + "-zoomed.png", "waitscene StudentDownloadManager",
                                          label + "-home.png"}),
            "")
      << log;
  auto shot = [&](const std::string& name) { return walk.shot(label + "-" + name + ".png"); };
  EXPECT_EQ(walk.Blank({label + "-board.png", label + "-plateau.png", label + "-mountain.png", label + "-zoomed.png",
                        label + "-home.png"}),
            "");

  // The badges' own colours at the Qinghai-Tibet plateau's and the Himalaya's badges.
  const engine::Color plateau(0.86f, 0.5f, 0.12f), mountain(0.55f, 0.33f, 0.18f);
  const int plateauX = 322, plateauY = 251, mountainX = 245, mountainY = 187;
  EXPECT_FALSE(Near(runtest::PixelAt(shot("board"), plateauX, plateauY), plateau)) << "out of view at first";
  EXPECT_FALSE(Near(runtest::PixelAt(shot("board"), mountainX, mountainY), mountain));
  EXPECT_TRUE(Near(runtest::PixelAt(shot("plateau"), plateauX, plateauY), plateau));
  EXPECT_FALSE(Near(runtest::PixelAt(shot("plateau"), mountainX, mountainY), mountain));
  EXPECT_TRUE(Near(runtest::PixelAt(shot("mountain"), mountainX, mountainY), mountain));
  EXPECT_FALSE(Near(runtest::PixelAt(shot("mountain"), plateauX, plateauY), plateau)) << "shrunk away";

  // The buttons (mountains, plateaus, basins, plains, hills from the left): all white at first,
  // then only the pressed one.
  const auto white = [](const engine::Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const int x = 240 + 170 * i, y = 52;
    EXPECT_TRUE(white(runtest::PixelAt(shot("board"), x, y)));
    EXPECT_EQ(white(runtest::PixelAt(shot("plateau"), x, y)), i == 1);
    EXPECT_EQ(white(runtest::PixelAt(shot("mountain"), x, y)), i == 0);
  }
  // The zoom moved the map under a fixed point.
  EXPECT_FALSE(Near(runtest::PixelAt(shot("mountain"), 640, 400), runtest::PixelAt(shot("zoomed"), 640, 400), 0.03f));
}

TEST(TerrainPlateBoardsRunTest, ThePlateBoardLabelsItsPlatesShowsAndHidesItsArrowsAndGoesHome) {
  const std::string label = "platemovement";
  runtest::LabelWalk walk(label);
  ASSERT_EQ(walk.Failure(), "");
  const std::string& log = walk.log();
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene PlateMovement", label + "-board.png", label + "-arrows.png",
                                          label + "-hidden.png", "waitscene StudentDownloadManager", label + "-home.png"}),
            "")
      << log;
  auto shot = [&](const std::string& name) { return walk.shot(label + "-" + name + ".png"); };
  EXPECT_EQ(walk.Blank({label + "-board.png", label + "-arrows.png", label + "-hidden.png", label + "-home.png"}), "");
  // The Eurasian plate's label, white bold letters over the land at its anchor.
  int white = 0;
  if (auto picture = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(shot("board")), "board"))
    for (int y = 480; y <= 520; ++y)
      for (int x = 790; x <= 950; ++x)
        if (const engine::Color c = (*picture)->GetPixel(x, y); c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
  EXPECT_GT(white, 150);
  // The arrows come and go with the direction button; the labels stay.
  EXPECT_GT(runtest::ChangedPixels(shot("board"), shot("arrows"), 0, 100, 1280, 620), 200);
  EXPECT_LT(runtest::ChangedPixels(shot("board"), shot("hidden"), 0, 100, 1280, 620), 20);
}

#endif

}  // namespace

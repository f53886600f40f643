// The terrain of China lesson's walk-through (scripts/terrainofchina-demo.script) run by the globe
// executable against its sample label served on loopback: it opens from the lesson catalogue,
// unfolds section 32 (a press on 36 meanwhile only clicks), folds the background, switches to
// section 36, drags the map, closes the section and goes home with nothing logged at error level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::ColourDifference;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(TerrainOfChinaRunTest, TheSectionsUnfoldInTurnTheBackgroundFoldsTheMapMovesAndItGoesHome) {
  const std::string label = "terrainofchina";
  runtest::LabelWalk w(label);
  ASSERT_EQ(w.Failure(), "");
  const std::string& log = w.log();
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene TerrainOfChina", label + "-section32.png", label + "-section36.png",
                                          "waitscene StudentDownloadManager", label + "-home.png"}),
            "")
      << log;
  auto shot = [&](const std::string& name) { return w.shot(label + "-" + name + ".png"); };
  for (const char* name : {"map", "drawing", "section32", "folded", "section36", "dragged", "closed", "home"})
    EXPECT_EQ(runtest::NotUniform(shot(name)), "") << name;
  const auto orange = [](const engine::Color& c) { return c.r > 0.9f && c.g > 0.5f && c.g < 0.75f && c.b < 0.35f; };
  // Section 32 chosen while it is open, section 36 after the switch, neither after closing.
  EXPECT_FALSE(orange(runtest::PixelAt(shot("map"), 1160, 480)));
  EXPECT_TRUE(orange(runtest::PixelAt(shot("section32"), 1160, 480)));
  EXPECT_FALSE(orange(runtest::PixelAt(shot("section32"), 1160, 400))) << "the press during the animation only clicked";
  EXPECT_TRUE(orange(runtest::PixelAt(shot("section36"), 1160, 400)));
  EXPECT_FALSE(orange(runtest::PixelAt(shot("closed"), 1160, 400)));
  // The other button's half-transparent look differs from its normal one.
  EXPECT_GT(ColourDifference(runtest::PixelAt(shot("map"), 1100, 400), runtest::PixelAt(shot("section32"), 1100, 400)), 0.1f);
  // The background: shown with section 32, folded to its strip, gone with section 36.
  const auto dark = [](const engine::Color& c) { return c.r + c.g + c.b < 0.5f; };
  EXPECT_TRUE(dark(runtest::PixelAt(shot("section32"), 200, 100)));
  EXPECT_FALSE(dark(runtest::PixelAt(shot("folded"), 200, 100)));
  EXPECT_TRUE(dark(runtest::PixelAt(shot("folded"), 200, 20)));
  EXPECT_FALSE(dark(runtest::PixelAt(shot("section36"), 200, 20)));
  // The unfolded profile replaces the map's north piece; the drag moved the picture.
  EXPECT_GT(ColourDifference(runtest::PixelAt(shot("map"), 640, 560), runtest::PixelAt(shot("section32"), 640, 560)), 0.05f);
  EXPECT_GT(ColourDifference(runtest::PixelAt(shot("section36"), 200, 450), runtest::PixelAt(shot("dragged"), 200, 450)), 0.05f);
}

#endif

}  // namespace

// The board lessons' walk-throughs (scripts/<label>-demo.script) run by the globe executable
// against their sample labels served on loopback, each opening from the lesson catalogue and going
// home with nothing logged at error level: the terrain-and-topography board plays its plane and
// section views with their texts, closes the panel, hides the area overlay, zooms and pans; the
// climate-types board shows one region and then all, opens a city's climate graph, keeps it over
// a region press and closes it; the Jianghuai front board plays its plane view from start-up,
// shows its section with the tips, and closes its panel; the Kunming front board does the same
// and keeps its front's line in proportion to the zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/Texture2D.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::ColourDifference;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(BoardLessonsRunTest, TheTerrainBoardPlaysItsViewsTogglesItsPanelAndAreaZoomsAndGoesHome) {
  const std::string label = "theinfluenceofterrainandtopography";
  runtest::LabelWalk w(label);
  ASSERT_EQ(w.Failure(), "");
  const std::string& log = w.log();
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene TheInfluenceOfTerrainAndTopography", label + "-plane.png",
                                          label + "-zoomed.png", "waitscene StudentDownloadManager", label + "-home.png"}),
            "")
      << log;
  auto shot = [&](const std::string& name) { return w.shot(label + "-" + name + ".png"); };
  for (const char* name : {"catalogue", "board", "plane", "section", "closed", "zoomed", "home"})
    EXPECT_EQ(runtest::NotUniform(shot(name)), "") << name;

  // Both tabs look chosen until the first press; then only the pressed one.
  const auto orange = [](const engine::Color& c) { return c.r > 0.9f && c.b < 0.35f; };
  EXPECT_TRUE(orange(runtest::PixelAt(shot("board"), 945, 660)));
  EXPECT_TRUE(orange(runtest::PixelAt(shot("board"), 1115, 660)));
  EXPECT_TRUE(orange(runtest::PixelAt(shot("plane"), 945, 660)));
  EXPECT_FALSE(orange(runtest::PixelAt(shot("plane"), 1115, 660)));
  EXPECT_TRUE(orange(runtest::PixelAt(shot("section"), 1115, 660)));
  // The panel: below the screen at first, open with the view's text, closed to its strip.
  const auto dark = [](const engine::Color& c) { return c.r + c.g + c.b < 0.5f; };
  EXPECT_FALSE(dark(runtest::PixelAt(shot("board"), 200, 100)));
  EXPECT_TRUE(dark(runtest::PixelAt(shot("plane"), 200, 100)));
  EXPECT_TRUE(dark(runtest::PixelAt(shot("section"), 200, 100)));
  EXPECT_FALSE(dark(runtest::PixelAt(shot("closed"), 200, 100)));
  EXPECT_TRUE(dark(runtest::PixelAt(shot("closed"), 200, 20)));
  // The area toggle took the steps' tint off the map; the zoom changed the picture.
  EXPECT_GT(ColourDifference(runtest::PixelAt(shot("section"), 150, 560), runtest::PixelAt(shot("closed"), 150, 560)), 0.05f);
  EXPECT_GT(ColourDifference(runtest::PixelAt(shot("closed"), 200, 100), runtest::PixelAt(shot("zoomed"), 200, 100)), 0.05f);
}

TEST(BoardLessonsRunTest, TheClimateBoardShowsOneRegionThenAllOpensACityGraphAndGoesHome) {
  const std::string label = "distributionandcharacteristicsofclimatetypesinchina";
  runtest::LabelWalk w(label);
  ASSERT_EQ(w.Failure(), "");
  const std::string& log = w.log();
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene DistributionAndCharacteristicsOfClimateTypesInChina", label + "-plateau.png",
                                          label + "-graph.png", "waitscene StudentDownloadManager", label + "-home.png"}),
            "")
      << log;
  auto shot = [&](const std::string& name) { return w.shot(label + "-" + name + ".png"); };
  for (const char* name : {"board", "plateau", "all", "graph-early", "graph", "graph-kept", "closed", "home"})
    EXPECT_EQ(runtest::NotUniform(shot(name)), "") << name;

  // The region buttons: all-regions chosen at first, then the pressed one only.
  const auto orange = [](const engine::Color& c) { return c.r > 0.9f && c.b < 0.35f; };
  EXPECT_TRUE(orange(runtest::PixelAt(shot("board"), 1120, 550)));
  EXPECT_FALSE(orange(runtest::PixelAt(shot("board"), 1120, 240)));
  EXPECT_TRUE(orange(runtest::PixelAt(shot("plateau"), 1120, 240)));
  EXPECT_FALSE(orange(runtest::PixelAt(shot("plateau"), 1120, 550)));
  // The overlays: none at first; the plateau's alone (the subtropical land east of it keeps the
  // map's colours); then every region.
  const engine::Color plateauPlain = runtest::PixelAt(shot("board"), 300, 300);
  const engine::Color subtropicalPlain = runtest::PixelAt(shot("board"), 782, 280);
  EXPECT_GT(ColourDifference(plateauPlain, runtest::PixelAt(shot("plateau"), 300, 300)), 0.1f);
  EXPECT_LT(ColourDifference(subtropicalPlain, runtest::PixelAt(shot("plateau"), 782, 280)), 0.05f);
  EXPECT_GT(ColourDifference(subtropicalPlain, runtest::PixelAt(shot("all"), 782, 280)), 0.1f);
  // The panel: below the screen at first, open with the region's text.
  const auto dark = [](const engine::Color& c) { return c.r + c.g + c.b < 0.5f; };
  EXPECT_FALSE(dark(runtest::PixelAt(shot("board"), 640, 60)));
  EXPECT_TRUE(dark(runtest::PixelAt(shot("plateau"), 640, 60)));
  // The graph: not yet drawn before its fill starts, drawn by the end; kept over a region press;
  // closed.
  const auto white = [](const engine::Color& c) { return c.r + c.g + c.b > 2.7f; };
  EXPECT_FALSE(white(runtest::PixelAt(shot("graph-early"), 430, 440)));
  EXPECT_TRUE(white(runtest::PixelAt(shot("graph"), 430, 440)));
  EXPECT_TRUE(white(runtest::PixelAt(shot("graph-kept"), 430, 440)));
  EXPECT_FALSE(orange(runtest::PixelAt(shot("graph-kept"), 1120, 426))) << "the region press only clicked";
  EXPECT_FALSE(white(runtest::PixelAt(shot("closed"), 430, 440)));
}

TEST(BoardLessonsRunTest, TheJianghuaiFrontBoardPlaysFromStartUpShowsItsSectionAndClosesItsPanel) {
  const std::string label = "jianghuaiquasistaticcessationpeak";
  runtest::LabelWalk w(label);
  ASSERT_EQ(w.Failure(), "");
  const std::string& log = w.log();
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene Jianghuaiquasistaticcessationpeak", label + "-plane.png",
                                          label + "-section.png", "waitscene StudentDownloadManager", label + "-home.png"}),
            "")
      << log;
  auto shot = [&](const std::string& name) { return w.shot(label + "-" + name + ".png"); };
  for (const char* name : {"plane", "section", "closed", "home"}) EXPECT_EQ(runtest::NotUniform(shot(name)), "") << name;

  const auto orange = [](const engine::Color& c) { return c.r > 0.9f && c.b < 0.35f; };
  EXPECT_TRUE(orange(runtest::PixelAt(shot("plane"), 945, 660)));
  EXPECT_FALSE(orange(runtest::PixelAt(shot("plane"), 1115, 660)));
  EXPECT_TRUE(orange(runtest::PixelAt(shot("section"), 1115, 660)));
  // The panel: open from start-up over the land, gone with the section (the tips in its place),
  // closed to its strip after the plane tab and the toggle.
  const engine::Color panel = runtest::PixelAt(shot("plane"), 300, 150);
  EXPECT_LT(panel.r + panel.g + panel.b, 0.6f);
  EXPECT_GT(ColourDifference(panel, runtest::PixelAt(shot("section"), 300, 150)), 0.2f);
  const engine::Color tips = runtest::PixelAt(shot("section"), 60, 40);
  EXPECT_GT(tips.r + tips.g, 1.6f) << "the pale tips box";
  EXPECT_GT(ColourDifference(panel, runtest::PixelAt(shot("closed"), 300, 150)), 0.2f);
  EXPECT_LT(ColourDifference(panel, runtest::PixelAt(shot("closed"), 300, 30)), 0.1f);
  // The front line's rain band over the map in the plane view, the section's profile in the other.
  EXPECT_GT(ColourDifference(runtest::PixelAt(shot("plane"), 640, 330), runtest::PixelAt(shot("section"), 640, 330)), 0.1f);
}

TEST(BoardLessonsRunTest, TheKunmingFrontBoardPlaysFromStartUpZoomsItsLineShowsItsSectionAndGoesHome) {
  const std::string label = "kunmingquasistaticcessationpeak";
  runtest::LabelWalk w(label);
  ASSERT_EQ(w.Failure(), "");
  const std::string& log = w.log();
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene Kunmingquasistaticcessationpeak", label + "-plane.png", label + "-zoomed.png",
                                          label + "-section.png", "waitscene StudentDownloadManager", label + "-home.png"}),
            "")
      << log;
  auto shot = [&](const std::string& name) { return w.shot(label + "-" + name + ".png"); };
  for (const char* name : {"plane", "zoomed", "section", "closed", "home"}) EXPECT_EQ(runtest::NotUniform(shot(name)), "") << name;

  const auto orange = [](const engine::Color& c) { return c.r > 0.9f && c.b < 0.35f; };
  EXPECT_TRUE(orange(runtest::PixelAt(shot("plane"), 945, 660)));
  EXPECT_TRUE(orange(runtest::PixelAt(shot("section"), 1115, 660)));
  // The panel: open from start-up, gone with the section (the tips in its place), closed to its
  // strip after the plane tab and the toggle.
  const engine::Color panel = runtest::PixelAt(shot("plane"), 300, 150);
  EXPECT_LT(panel.r + panel.g + panel.b, 0.6f);
  EXPECT_GT(runtest::PixelAt(shot("section"), 60, 40).r + runtest::PixelAt(shot("section"), 60, 40).g, 1.6f) << "the tips";
  EXPECT_GT(ColourDifference(panel, runtest::PixelAt(shot("closed"), 300, 150)), 0.2f);
  // The front's purple line over the map, a few pixels wide before the zoom and about twice as wide
  // after it: its narrowest crossing of a screen row (where it runs nearest to upright).
  auto lineWidth = [&](const std::string& name) {
    auto picture = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(shot(name)), name);
    if (!picture) return 0;
    int narrowest = 0;
    for (int y = 200; y <= 600; y += 10) {
      int n = 0;
      for (int x = 400; x < 900; ++x) {
        const engine::Color c = (*picture)->GetPixel(x, y);
        if (c.r > 0.45f && c.r < 0.8f && c.g < 0.35f && c.b > 0.65f) ++n;
      }
      if (n > 0 && (narrowest == 0 || n < narrowest)) narrowest = n;
    }
    return narrowest;
  };
  const int before = lineWidth("plane");
  const int after = lineWidth("zoomed");
  EXPECT_GE(before, 4);
  EXPECT_GT(after, before * 3 / 2) << before << " then " << after;
}

#endif

}  // namespace

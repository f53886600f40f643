// The stand-alone knowledge lessons' walk-throughs (scripts/<label>-demo.script) run by the globe
// executable at real pace against each lesson's sample label served on loopback, as a new user
// meets them: from the lesson catalogue the item downloads and opens, the lesson works through its
// main path and home returns to the catalogue, with nothing logged at error level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

struct Walk {
  std::string log;
  fs::path temp;
};

// Builds and serves the label alone, runs its walk-through; the log and the screenshots' folder.
Walk RunLesson(runtest::ServedPack& pack, const std::string& label, const std::vector<std::string>& shots) {
  EXPECT_EQ(pack.error(), "");
  tooltest::Finished run = runtest::RunWalkThrough(pack, label, {"--pace", "real"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  for (const std::string& shot : shots) EXPECT_EQ(runtest::NotUniform(pack.temp().path() / shot), "") << shot;
  return {run.err, pack.temp().path()};
}

std::string Manifest(const std::string& label) {
  nlohmann::json manifest = {{"format", 1}, {"version", label + "-run"}, {"labels", {{label, runtest::SampleLabel(label)}}}};
  EXPECT_FALSE(manifest["labels"][label].is_null()) << "no sample label " << label;
  return manifest.dump();
}

bool Light(const engine::Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.75f; }
float Distance(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(StandAloneKnowledgeLessonsRunTest, TheTopographicProfileNarratesFoldsUnfoldsReplaysAndGoesHome) {
  runtest::ServedPack pack(Manifest("topographicprofile"));
  const Walk w = RunLesson(pack, "topographicprofile",
                           {"topographicprofile-open.png", "topographicprofile-fold.png", "topographicprofile-unfold.png",
                            "topographicprofile-home.png"});
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene TopographicProfile", "topographicprofile-open.png", "tap 1144 242",
                                            "-------------- 收起动画完成", "topographicprofile-fold.png", "tap 1144 102",
                                            "-------------- 收起动画完成", "tap 104 670",
                                            "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  // The panel (light) along the bottom, folded 140 down, and back up.
  EXPECT_TRUE(Light(runtest::PixelAt(w.temp / "topographicprofile-open.png", 640, 150)));
  EXPECT_FALSE(Light(runtest::PixelAt(w.temp / "topographicprofile-fold.png", 640, 150)));
  EXPECT_TRUE(Light(runtest::PixelAt(w.temp / "topographicprofile-fold.png", 1190, 40))) << "right of its text";
  EXPECT_TRUE(Light(runtest::PixelAt(w.temp / "topographicprofile-unfold.png", 640, 150)));
}

TEST(StandAloneKnowledgeLessonsRunTest, TheWorldPopulationFillsItsChartOpensTwoYearsClosesReplaysAndGoesHome) {
  runtest::ServedPack pack(Manifest("worldpopulation"));
  const Walk w = RunLesson(pack, "worldpopulation",
                           {"worldpopulation-open.png", "worldpopulation-1950.png", "worldpopulation-2020.png",
                            "worldpopulation-closed.png", "worldpopulation-home.png"});
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene WorldPopulation", "<PageMakerSet>", "worldpopulation-open.png",
                                            "tap 150 200", "worldpopulation-1950.png", "tap 670 300",
                                            "worldpopulation-2020.png", "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  const auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(w.temp / shot, x, y); };
  // The timeline has filled the 2020 bar; the page window is shut.
  const engine::Color bar = at("worldpopulation-open.png", 670, 480);
  EXPECT_GT(bar.r, 0.8f);
  EXPECT_LT(bar.g, 0.5f);
  EXPECT_FALSE(Light(at("worldpopulation-open.png", 1000, 150)));
  // Each year's page with its own picture; closed again; the replay leaves it closed.
  EXPECT_TRUE(Light(at("worldpopulation-1950.png", 1000, 150)));
  EXPECT_TRUE(Light(at("worldpopulation-2020.png", 1000, 150)));
  EXPECT_GT(Distance(at("worldpopulation-1950.png", 830, 500), at("worldpopulation-2020.png", 830, 500)), 0.2f);
  EXPECT_FALSE(Light(at("worldpopulation-closed.png", 1000, 150)));
  EXPECT_FALSE(Light(at("worldpopulation-replay.png", 1000, 150)));
}

TEST(StandAloneKnowledgeLessonsRunTest, TheTerrainJudgingRingTurnsBothWaysIgnoresAPressWithinItsLockTiltsAndGoesHome) {
  runtest::ServedPack pack(Manifest("judgetheterrain"));
  const Walk w = RunLesson(pack, "judgetheterrain",
                           {"judgetheterrain-open.png", "judgetheterrain-pre.png", "judgetheterrain-next.png",
                            "judgetheterrain-tilt.png", "judgetheterrain-home.png"});
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene JudgeTheTerrain", "judgetheterrain-open.png", "tap 840 38",
                                            "judgetheterrain-pre.png", "judgetheterrain-next.png", "drag 300 500 300 100",
                                            "judgetheterrain-tilt.png", "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  const auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(w.temp / shot, x, y); };
  // The carousel's big picture: the plain (green), the plateau (brown), the plain again after two
  // right presses of which the second came within the lock.
  const auto green = [](engine::Color c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; };
  EXPECT_TRUE(green(at("judgetheterrain-open.png", 760, 120)));
  const engine::Color plateau = at("judgetheterrain-pre.png", 760, 120);
  EXPECT_GT(plateau.r, plateau.g + 0.1f);
  EXPECT_TRUE(green(at("judgetheterrain-next.png", 760, 120)));
  // The drag has tilted the plain towards the camera: its board now covers a point below it.
  EXPECT_GT(Distance(at("judgetheterrain-next.png", 400, 230), at("judgetheterrain-tilt.png", 400, 230)), 0.3f);
}

TEST(StandAloneKnowledgeLessonsRunTest, TheFisheryLessonNarratesFoldsSwitchesItsFisheryUnfoldsAndGoesHome) {
  runtest::ServedPack pack(Manifest("yangliuduiyuchangscene"));
  const Walk w = RunLesson(pack, "yangliuduiyuchangscene",
                           {"yangliuduiyuchangscene-open.png", "yangliuduiyuchangscene-fold.png",
                            "yangliuduiyuchangscene-beihai.png", "yangliuduiyuchangscene-unfold.png",
                            "yangliuduiyuchangscene-panned.png", "yangliuduiyuchangscene-zoomed.png",
                            "yangliuduiyuchangscene-home.png"});
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene YangLiuDuiYuChangScene", "yangliuduiyuchangscene-open.png",
                                            "tap 912 245", "yangliuduiyuchangscene-fold.png", "tap 1126 52",
                                            "yangliuduiyuchangscene-beihai.png", "yangliuduiyuchangscene-panned.png",
                                            "yangliuduiyuchangscene-zoomed.png", "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  const auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(w.temp / shot, x, y); };
  // The panel (light) is up when the lesson opens, folded down after the arrow (also after the
  // choice made while folded) and up again after it.
  EXPECT_TRUE(Light(at("yangliuduiyuchangscene-open.png", 955, 150)));
  EXPECT_FALSE(Light(at("yangliuduiyuchangscene-fold.png", 955, 150)));
  EXPECT_FALSE(Light(at("yangliuduiyuchangscene-beihai.png", 955, 150)));
  EXPECT_TRUE(Light(at("yangliuduiyuchangscene-unfold.png", 955, 150)));
  // Each fishery's mark (its ring): the Peru one off South America, the North Sea one off Europe.
  const auto marked = [](engine::Color c) { return c.r > 0.8f && c.g > 0.45f && c.b < 0.45f; };
  EXPECT_TRUE(marked(at("yangliuduiyuchangscene-open.png", 410, 283)));
  EXPECT_FALSE(marked(at("yangliuduiyuchangscene-beihai.png", 410, 283)));
  EXPECT_TRUE(marked(at("yangliuduiyuchangscene-beihai.png", 683, 506)));
  // Each fishery's own highlight fades in or blinks (the cold coastal water, the Labrador Sea), and
  // its current runs its line: the Peru current, the North Atlantic drift.
  EXPECT_GT(Distance(at("yangliuduiyuchangscene-open.png", 406, 250), at("yangliuduiyuchangscene-beihai.png", 406, 250)), 0.3f);
  EXPECT_GT(Distance(at("yangliuduiyuchangscene-beihai.png", 467, 489), at("yangliuduiyuchangscene-open.png", 467, 489)), 0.3f);
  EXPECT_GE(runtest::LightPointsAlong(w.temp / "yangliuduiyuchangscene-open.png",
                                      {{391, 227}, {387, 250}, {374, 273}, {361, 296}, {334, 310}, {301, 313}}),
            3);
  EXPECT_GE(runtest::LightPointsAlong(w.temp / "yangliuduiyuchangscene-beihai.png",
                                      {{377, 406}, {394, 433}, {440, 453}, {507, 469}, {573, 486}, {623, 503}, {647, 511}}),
            3);
  // The map camera: a drag pans the view and a pinch zooms it (a fifth of the map moves, not just a mark).
  constexpr int kMapSamples = 201 * 101;  // x 400..800, y 250..450, every second pixel
  EXPECT_GT(runtest::ChangedPixels(w.temp / "yangliuduiyuchangscene-unfold.png", w.temp / "yangliuduiyuchangscene-panned.png",
                                   400, 250, 800, 450),
            kMapSamples / 5)
      << "the drag pans the map";
  EXPECT_GT(runtest::ChangedPixels(w.temp / "yangliuduiyuchangscene-panned.png", w.temp / "yangliuduiyuchangscene-zoomed.png",
                                   400, 250, 800, 450),
            kMapSamples / 5)
      << "the pinch zooms the map";
}

TEST(StandAloneKnowledgeLessonsRunTest, TheNationalFeaturesLessonSelectsANationOpensItsPanelPansZoomsAndGoesHome) {
  runtest::ServedPack pack(Manifest("chinesenationalfeature"));
  const Walk w = RunLesson(pack, "chinesenationalfeature",
                           {"chinesenationalfeature-open.png", "chinesenationalfeature-zangzu.png",
                            "chinesenationalfeature-panel.png", "chinesenationalfeature-folded.png",
                            "chinesenationalfeature-pan.png", "chinesenationalfeature-zoom.png",
                            "chinesenationalfeature-legend.png", "chinesenationalfeature-home.png"});
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene ChineseNationalFeature", "chinesenationalfeature-open.png",
                                            "tap 1156 492", "chinesenationalfeature-zangzu.png", "tap 300 25",
                                            "chinesenationalfeature-panel.png", "chinesenationalfeature-pan.png",
                                            "chinesenationalfeature-zoom.png", "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  const auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(w.temp / shot, x, y); };
  const auto red = [](engine::Color c) { return c.r > 0.8f && c.g < 0.45f && c.b < 0.4f; };
  const auto dark = [](engine::Color c) { return c.r + c.g + c.b < 0.3f; };
  // The country's markers (Beijing's among them); the Tibetans' (Lhasa's) instead.
  EXPECT_TRUE(red(at("chinesenationalfeature-open.png", 742, 398)));
  EXPECT_FALSE(red(at("chinesenationalfeature-zangzu.png", 742, 398)));
  EXPECT_TRUE(red(at("chinesenationalfeature-zangzu.png", 338, 234)));
  // The panel's dark backdrop over the map while it is open, the map again once folded.
  EXPECT_TRUE(dark(at("chinesenationalfeature-panel.png", 300, 200)));
  EXPECT_FALSE(dark(at("chinesenationalfeature-folded.png", 300, 200)));
  // The drag and the pinch each move the view.
  EXPECT_GT(Distance(at("chinesenationalfeature-folded.png", 640, 400), at("chinesenationalfeature-pan.png", 640, 400)), 0.2f);
  EXPECT_GT(Distance(at("chinesenationalfeature-pan.png", 640, 400), at("chinesenationalfeature-zoom.png", 640, 400)), 0.1f);
  // The legend, tapped while small, covers the map at full size.
  const auto dim = [](engine::Color c) { return c.r + c.g + c.b < 0.6f; };
  EXPECT_FALSE(dim(at("chinesenationalfeature-zoom.png", 250, 470)));
  EXPECT_TRUE(dim(at("chinesenationalfeature-legend.png", 250, 470)));
}

#endif

}  // namespace

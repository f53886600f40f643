// The terrain and precipitation lesson's walk-through (scripts/terraininfluenceprecipitation-
// demo.script) run by the globe executable against its sample label served on loopback: it opens
// from the lesson catalogue, rests until a press, rains on the windward slope once the cloud has
// risen and darkened, folds its panel, rains at once for the leeward slope, starts the summary
// from rest again and goes home, with nothing logged at error level.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

using runtest::ColourDifference;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(TerrainPrecipitationRunTest, TheCloudRisesDarkensAndRainsOnTheWindwardSlopeAndTheLeewardRainsAtOnce) {
  const std::string label = "terraininfluenceprecipitation";
  runtest::LabelWalk w(label);
  ASSERT_EQ(w.Failure(), "");
  const std::string& log = w.log();
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene TerrainInfluencePrecipitation", "所有资源已加载完成", label + "-rest.png",
                                          label + "-windward.png", label + "-leeward.png", label + "-summary.png",
                                          "waitscene StudentDownloadManager", label + "-home.png"}),
            "")
      << log.substr(0, 4000);
  auto shot = [&](const std::string& name) { return w.shot(label + "-" + name + ".png"); };
  EXPECT_EQ(w.Blank({label + "-rest.png", label + "-windward-early.png", label + "-windward.png", label + "-folded.png",
                     label + "-leeward.png", label + "-summary-early.png", label + "-summary.png", label + "-home.png"}),
            "");
  // Where the cloud rests up the windward slope: sky until the cloud has risen, dark grey once it
  // has, at once for the leeward slope, and sky again when the summary starts from rest.
  const engine::Color darkCloud(0.39f, 0.39f, 0.39f, 1);
  const int cloudX = 515, cloudY = 490;
  EXPECT_GT(ColourDifference(runtest::PixelAt(shot("rest"), cloudX, cloudY), darkCloud), 0.4f);
  for (const char* name : {"windward", "leeward", "summary"})
    EXPECT_LT(ColourDifference(runtest::PixelAt(shot(name), cloudX, cloudY), darkCloud), 0.08f) << name;
  EXPECT_GT(ColourDifference(runtest::PixelAt(shot("summary-early"), cloudX, cloudY), darkCloud), 0.4f);
  // The chosen button is bright, the others dark: the windward one against the leeward one.
  const int buttonX = 1130, windwardY = 570, leewardY = 500;
  EXPECT_GT(runtest::PixelAt(shot("windward"), buttonX, windwardY).b, runtest::PixelAt(shot("windward"), buttonX, leewardY).b + 0.2f);
  EXPECT_GT(runtest::PixelAt(shot("leeward"), buttonX, leewardY).b, runtest::PixelAt(shot("leeward"), buttonX, windwardY).b + 0.2f);
  // The windward caption's tall panel reaches above the short one's top, and folds out of there.
  const int panelX = 1000, panelY = 250;
  EXPECT_LT(runtest::PixelAt(shot("windward"), panelX, panelY).b, 0.35f);
  EXPECT_GT(runtest::PixelAt(shot("folded"), panelX, panelY).b, 0.8f);
  EXPECT_GT(runtest::PixelAt(shot("rest"), panelX, panelY).b, 0.8f);
}

#endif

}  // namespace

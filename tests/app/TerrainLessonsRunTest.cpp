// The stand-alone terrain lessons' walk-throughs (scripts/<label>-demo.script) run by the globe
// executable against their sample labels served on loopback, each opening from the lesson
// catalogue and going home with nothing logged at error level: the terrain and temperature lesson
// climbs its thermometer with its masks, starts the climb again and folds its panel.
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

TEST(TerrainLessonsRunTest, TheTemperatureLessonClimbsShrinksTheColumnGrowsTheBandRepeatsAndFoldsItsPanel) {
  const std::string label = "terraininfluencetemperature";
  runtest::LabelWalk w(label);
  ASSERT_EQ(w.Failure(), "");
  const std::string& log = w.log();
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene TerrainInfluenceTemperature", " 开始StartThermometerAnimation",
                                          label + "-high.png", " 开始StartThermometerAnimation", label + "-again.png",
                                          "waitscene StudentDownloadManager", label + "-home.png"}),
            "")
      << log.substr(0, 4000);
  auto shot = [&](const std::string& name) { return w.shot(label + "-" + name + ".png"); };
  for (const char* name : {"early", "high", "again", "folded", "home"}) EXPECT_EQ(runtest::NotUniform(shot(name)), "") << name;
  // The band at the left grows upwards with the climb, and is short again once the climb restarts.
  const int bandX = 150, bandY = 400;
  EXPECT_GT(ColourDifference(runtest::PixelAt(shot("early"), bandX, bandY), runtest::PixelAt(shot("high"), bandX, bandY)), 0.2f);
  EXPECT_LT(ColourDifference(runtest::PixelAt(shot("early"), bandX, bandY), runtest::PixelAt(shot("again"), bandX, bandY)), 0.1f);
  // The panel folds down to its strip: its text row shows the sky's place again.
  EXPECT_GT(ColourDifference(runtest::PixelAt(shot("again"), 400, 110), runtest::PixelAt(shot("folded"), 400, 110)), 0.2f);
}

#endif

}  // namespace

// The pressure-belt and altitude lessons' walk-throughs (scripts/<label>-demo.script) run by the
// globe executable against their sample labels served on loopback, each opening from the lesson
// catalogue and going home with nothing logged at error level: the pressure-belt lesson opens two
// belts from their sprites (panel and picture card), slides the panel to its strip and closes the
// card; the altitude lesson grows the altitude bar with the toggles locked, then the relative
// height, and makes the peaks flash.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(PressureAltitudeRunTest, ThePressureBeltsOpenTheirPanelAndCardFromTheSpritesAndGoHome) {
  const std::string label = "qixiangfengdai";
  runtest::LabelWalk w(label);
  ASSERT_EQ(w.Failure(), "");
  const std::string& log = w.log();
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene QixiangFengDai", label + "-entry.png", "panel target y 0",
                                          "panel target y -120", "waitscene StudentDownloadManager", label + "-home.png"}),
            "")
      << log;
  auto shot = [&](const std::string& name) { return w.shot(label + "-" + name + ".png"); };
  for (const char* name : {"catalogue", "diagram", "entry", "second", "closed", "cardclosed", "home"})
    EXPECT_EQ(runtest::NotUniform(shot(name)), "") << name;
  const auto panel = [](const engine::Color& c) { return c.r + c.g + c.b < 0.5f && c.b > c.r; };
  // The panel: not there at first, open after a belt, down to its strip after the arrow.
  EXPECT_FALSE(panel(runtest::PixelAt(shot("diagram"), 200, 120)));
  EXPECT_TRUE(panel(runtest::PixelAt(shot("entry"), 200, 120)));
  EXPECT_FALSE(panel(runtest::PixelAt(shot("closed"), 200, 120)));
  EXPECT_TRUE(panel(runtest::PixelAt(shot("closed"), 200, 20)));
  // The picture card on the right: shown after a belt, gone after its close button; the card's
  // picture differs between the high belt (sun) and the low one (clouds).
  EXPECT_FALSE(panel(runtest::PixelAt(shot("diagram"), 1076, 200)));
  EXPECT_TRUE(panel(runtest::PixelAt(shot("entry"), 1076, 200)));
  EXPECT_FALSE(panel(runtest::PixelAt(shot("cardclosed"), 1076, 200)));
  const engine::Color sun = runtest::PixelAt(shot("entry"), 1076, 510);
  EXPECT_GT(sun.r, 0.9f) << "the sun of the high-pressure picture";
  EXPECT_LT(runtest::PixelAt(shot("second"), 1076, 510).b - runtest::PixelAt(shot("second"), 1076, 510).r, 0.3f);
}

TEST(PressureAltitudeRunTest, TheAltitudeLessonLocksItsTogglesWhileABarGrowsAndBlinksThePeaks) {
  const std::string label = "haibagaodu";
  runtest::LabelWalk w(label);
  ASSERT_EQ(w.Failure(), "");
  const std::string& log = w.log();
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene HaiBaGaoDu", "动画播放开始", label + "-growing.png", "动画播放完成",
                                          label + "-absolute.png", "动画播放开始", "动画播放完成", "闪烁在进行",
                                          "waitscene StudentDownloadManager", label + "-home.png"}),
            "")
      << log;
  auto shot = [&](const std::string& name) { return w.shot(label + "-" + name + ".png"); };
  for (const char* name : {"catalogue", "section", "growing", "absolute", "relative", "blink", "blinked", "home"})
    EXPECT_EQ(runtest::NotUniform(shot(name)), "") << name;
  const auto bar = [](const engine::Color& c) { return c.r > 0.9f && c.g > 0.75f && c.b < 0.35f; };
  // The altitude bar: half grown while the toggles are locked, full after its clip.
  EXPECT_TRUE(bar(runtest::PixelAt(shot("growing"), 390, 200)));
  EXPECT_FALSE(bar(runtest::PixelAt(shot("growing"), 390, 500)));
  EXPECT_TRUE(bar(runtest::PixelAt(shot("absolute"), 390, 500)));
  // The press on the relative-height toggle while locked did nothing; the later press shows it.
  EXPECT_FALSE(bar(runtest::PixelAt(shot("absolute"), 760, 400)));
  EXPECT_TRUE(bar(runtest::PixelAt(shot("relative"), 760, 400)));
  // Peak A's dot flashes off at the blink's first flip and is back after it.
  const auto dot = [](const engine::Color& c) { return c.r > 0.9f && c.g < 0.45f && c.b < 0.35f; };
  EXPECT_TRUE(dot(runtest::PixelAt(shot("relative"), 346, 537)));
  EXPECT_FALSE(dot(runtest::PixelAt(shot("blink"), 346, 537)));
  EXPECT_TRUE(dot(runtest::PixelAt(shot("blinked"), 346, 537)));
}

#endif

}  // namespace

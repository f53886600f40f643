// The earth-motion lessons' walk-throughs run by the globe executable against their labels served
// on loopback, each opened from the lesson catalogue and left through home, with nothing logged at
// error level: the day-length lesson (scripts/daynightduration-demo.script) orbits at normal speed,
// stands still with the slider at its left end while the big earth turns on, races at three
// quarters, shows Beijing's card when its line is tapped, slides its panel out and turns, zooms and
// resets its camera; the sun's direct
// point lesson (scripts/sundirectpoint-demo.script) starts at sixty times normal speed, stands still
// at the slider's left end and slides its panel out of view; the rotation, day-night, revolution,
// sun height, time difference, three-cell circulation and ecliptic obliquity lessons each walk their
// main path (scripts/<label>-demo.script); the three-cell lesson leaves through the host's back
// message.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::ChangedPixels;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(EarthMotionRunTest, TheDayLengthLessonOrbitsChangesSpeedShowsACityCardAndGoesHome) {
  runtest::LabelWalk w("daynightduration");
  ASSERT_EQ(w.Failure(), "");
  const std::string& log = w.log();
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene DayNightDuration", "dnd-panel-out.png", "waitscene StudentDownloadManager",
                                          "dnd-home.png"}),
            "")
      << log;
  EXPECT_EQ(w.Blank({"dnd-orbit-1.png", "dnd-orbit-2.png", "dnd-still-1.png", "dnd-still-2.png", "dnd-fast-1.png",
                     "dnd-fast-2.png", "dnd-before-card.png", "dnd-card.png", "dnd-panel-out.png", "dnd-turned.png",
                     "dnd-reset.png", "dnd-home.png"}),
            "");

  // The orbit round the sun (left) and the big earth (right).
  auto orbit = [&](const char* a, const char* b) { return ChangedPixels(w.shot(a), w.shot(b), 150, 200, 500, 560); };
  auto earth = [&](const char* a, const char* b) { return ChangedPixels(w.shot(a), w.shot(b), 580, 240, 790, 450); };
  EXPECT_GT(orbit("dnd-orbit-1.png", "dnd-orbit-2.png"), 40) << "the earth moves along its orbit";
  EXPECT_LT(orbit("dnd-still-1.png", "dnd-still-2.png"), 5) << "the slider at its left end stops the orbit";
  EXPECT_GT(earth("dnd-still-1.png", "dnd-still-2.png"), 40) << "the big earth turns on";
  EXPECT_GT(orbit("dnd-fast-1.png", "dnd-fast-2.png"), 40) << "three quarters along, it races";

  // The card viewport is hidden until Beijing's line is tapped; then its card shows.
  const engine::Color before = runtest::PixelAt(w.shot("dnd-before-card.png"), 380, 100);
  const engine::Color card = runtest::PixelAt(w.shot("dnd-card.png"), 380, 100);
  EXPECT_LT(before.r + before.g + before.b, 0.6f);
  EXPECT_GT(card.r + card.g + card.b, 2.4f) << "the card's light background";
  // The arrow slid the panel out: only the arrow's edge is left at the right.
  const engine::Color in = runtest::PixelAt(w.shot("dnd-card.png"), 1262, 350);
  const engine::Color out = runtest::PixelAt(w.shot("dnd-panel-out.png"), 1262, 350);
  EXPECT_LT(in.b, 0.4f);
  EXPECT_GT(out.b, 0.8f);
  // The drag and the pinch moved the camera (the orbit is still: only the view changed); reset
  // puts it back where it started.
  EXPECT_GT(orbit("dnd-panel-out.png", "dnd-turned.png"), 40);
  EXPECT_LT(orbit("dnd-panel-out.png", "dnd-reset.png"), 5);
}

TEST(EarthMotionRunTest, TheSunsDirectPointLessonRacesStopsSlidesItsPanelAndGoesHome) {
  runtest::LabelWalk w("sundirectpoint");
  ASSERT_EQ(w.Failure(), "");
  const std::string& log = w.log();
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene SunDirectPoint", "sdp-panel-out.png", "waitscene StudentDownloadManager",
                                          "sdp-home.png"}),
            "")
      << log;
  EXPECT_EQ(w.Blank({"sdp-fast-1.png", "sdp-fast-2.png", "sdp-still-1.png", "sdp-still-2.png", "sdp-panel-out.png",
                     "sdp-home.png"}),
            "");
  auto orbit = [&](const char* a, const char* b) { return ChangedPixels(w.shot(a), w.shot(b), 150, 200, 500, 560); };
  EXPECT_GT(orbit("sdp-fast-1.png", "sdp-fast-2.png"), 40) << "at the slider's top the earth races";
  EXPECT_LT(orbit("sdp-still-1.png", "sdp-still-2.png"), 5) << "at its left end it stands still";
  // The panel (dark blue) is gone from the right of the screen; the arrow stays at the edge.
  const engine::Color in = runtest::PixelAt(w.shot("sdp-still-2.png"), 1000, 250);
  const engine::Color out = runtest::PixelAt(w.shot("sdp-panel-out.png"), 1000, 250);
  EXPECT_GT(in.b, out.b + 0.08f);
  EXPECT_GT(runtest::PixelAt(w.shot("sdp-panel-out.png"), 1245, 330).b, 0.8f);
}

TEST(EarthMotionRunTest, TheRotationLessonSpinsStandsStillSlidesItsPanelTurnsAndGoesHome) {
  runtest::LabelWalk w("rotateearth");
  ASSERT_EQ(w.Failure(), "");
  EXPECT_EQ(runtest::MissingInOrder(w.log(), {"waitscene RotateEarth", "rte-start.png", "waitscene StudentDownloadManager",
                                              "rte-home.png"}),
            "")
      << w.log();
  EXPECT_EQ(w.Blank({"rte-spin-1.png", "rte-spin-2.png", "rte-still-1.png", "rte-still-2.png", "rte-panel-out.png",
                     "rte-turned.png", "rte-start.png", "rte-home.png"}),
            "");
  auto earth = [&](const char* a, const char* b) { return ChangedPixels(w.shot(a), w.shot(b), 500, 220, 780, 500); };
  EXPECT_GT(earth("rte-spin-1.png", "rte-spin-2.png"), 40) << "the earth spins";
  EXPECT_LT(earth("rte-still-1.png", "rte-still-2.png"), 5) << "the slider at its left end stops it";
  EXPECT_GT(earth("rte-panel-out.png", "rte-turned.png"), 40) << "the drag and the pinch moved the view";
  // The panel (dark blue) slides out and comes back with the start view, the slider at its top.
  auto blue = [&](const char* shot) { return runtest::PixelAt(w.shot(shot), 1000, 300).b; };
  EXPECT_GT(blue("rte-still-2.png"), blue("rte-panel-out.png") + 0.08f);
  EXPECT_GT(blue("rte-start.png"), blue("rte-panel-out.png") + 0.08f);
  const engine::Color handle = runtest::PixelAt(w.shot("rte-start.png"), 700, 48);
  EXPECT_GT(handle.r + handle.g + handle.b, 2.7f);
}

TEST(EarthMotionRunTest, TheDayNightLessonSpinsUnderItsTerminatorShowsItsPanelAndGoesHome) {
  runtest::LabelWalk w("diurnalalternation");
  ASSERT_EQ(w.Failure(), "");
  EXPECT_EQ(runtest::MissingInOrder(w.log(), {"waitscene DiurnalAlternation", "dna-start.png",
                                              "waitscene StudentDownloadManager", "dna-home.png"}),
            "")
      << w.log();
  EXPECT_EQ(w.Blank({"dna-spin-1.png", "dna-spin-2.png", "dna-still-1.png", "dna-still-2.png", "dna-panel.png",
                     "dna-turned.png", "dna-start.png", "dna-home.png"}),
            "");
  auto earth = [&](const char* a, const char* b) { return ChangedPixels(w.shot(a), w.shot(b), 500, 220, 780, 500); };
  EXPECT_GT(earth("dna-spin-1.png", "dna-spin-2.png"), 40) << "the earth spins under the terminator";
  EXPECT_LT(earth("dna-still-1.png", "dna-still-2.png"), 5) << "the slider at its left end stops it";
  EXPECT_GT(earth("dna-panel.png", "dna-turned.png"), 40) << "the drag and the pinch moved the view";
  // The morning line (orange) runs down the earth's face from the start view.
  const engine::Color line = runtest::PixelAt(w.shot("dna-spin-1.png"), 560, 360);
  EXPECT_GT(line.r, 0.8f);
  EXPECT_LT(line.b, 0.4f);
  // The panel (dark blue) shows at the image's tap; the start view puts the slider at its top.
  auto blue = [&](const char* shot) { return runtest::PixelAt(w.shot(shot), 1000, 300).b; };
  EXPECT_GT(blue("dna-panel.png"), blue("dna-still-2.png") + 0.08f);
  const engine::Color handle = runtest::PixelAt(w.shot("dna-start.png"), 820, 48);
  EXPECT_GT(handle.r + handle.g + handle.b, 2.7f);
}

TEST(EarthMotionRunTest, TheRevolutionLessonRacesTiltsDragsTheEarthInManualModeResetsAndGoesHome) {
  runtest::LabelWalk w("earthrevolution");
  ASSERT_EQ(w.Failure(), "");
  EXPECT_EQ(runtest::MissingInOrder(w.log(), {"waitscene EarthRevolution", "erv-reset.png", "waitscene StudentDownloadManager",
                                              "erv-home.png"}),
            "")
      << w.log();
  EXPECT_EQ(w.Blank({"erv-auto.png", "erv-fast-1.png", "erv-fast-2.png", "erv-tilted.png", "erv-manual.png",
                     "erv-dragged.png", "erv-auto-back.png", "erv-reset.png", "erv-home.png"}),
            "");
  EXPECT_GT(ChangedPixels(w.shot("erv-fast-1.png"), w.shot("erv-fast-2.png"), 100, 150, 760, 600), 40) << "the earth races";
  // The tilt moved the orbit on the screen (the sun stays where it is: the camera turns round it);
  // reset brings the start view back.
  EXPECT_GT(ChangedPixels(w.shot("erv-fast-2.png"), w.shot("erv-tilted.png"), 400, 200, 640, 560), 40);
  EXPECT_LT(ChangedPixels(w.shot("erv-fast-2.png"), w.shot("erv-reset.png"), 400, 200, 640, 560), 5);
  // Manual mode hides the slider (its handle, white at the left end before).
  auto bright = [&](const char* shot) {
    const engine::Color c = runtest::PixelAt(w.shot(shot), 542, 48);
    return c.r + c.g + c.b;
  };
  EXPECT_GT(bright("erv-tilted.png"), 2.7f);
  EXPECT_LT(bright("erv-manual.png"), 0.6f);
  EXPECT_GT(bright("erv-auto-back.png"), 2.7f) << "back in automatic mode";
  // The finger on the earth dragged it along its orbit (seen from above).
  EXPECT_GT(ChangedPixels(w.shot("erv-manual.png"), w.shot("erv-dragged.png"), 150, 80, 650, 330), 40);
}

TEST(EarthMotionRunTest, TheSunHeightLessonMovesTheEarthToTheTermsTiltsItsModelStopsItsSpinAndGoesHome) {
  runtest::LabelWalk w("sunheightchange");
  ASSERT_EQ(w.Failure(), "");
  EXPECT_EQ(runtest::MissingInOrder(w.log(), {"waitscene SunHeightChange", "shc-panel-out.png",
                                              "waitscene StudentDownloadManager", "shc-home.png"}),
            "")
      << w.log();
  EXPECT_EQ(w.Blank({"shc-winter.png", "shc-travel.png", "shc-spring.png", "shc-summer.png", "shc-still-1.png",
                     "shc-still-2.png", "shc-panel-out.png", "shc-home.png"}),
            "");
  auto orbit = [&](const char* a, const char* b) { return ChangedPixels(w.shot(a), w.shot(b), 500, 280, 840, 560); };
  auto model = [&](const char* a, const char* b) { return ChangedPixels(w.shot(a), w.shot(b), 80, 200, 460, 560); };
  EXPECT_GT(orbit("shc-winter.png", "shc-spring.png"), 40) << "the earth went on to the spring equinox";
  EXPECT_GT(orbit("shc-spring.png", "shc-summer.png"), 40) << "and on to the summer solstice";
  EXPECT_GT(model("shc-spring.png", "shc-summer.png"), 40) << "the big earth tilted";
  EXPECT_LT(model("shc-still-1.png", "shc-still-2.png"), 5) << "the slider at its left end stops its spin";
  // The summer panel (dark blue) slid out of view.
  auto blue = [&](const char* shot) { return runtest::PixelAt(w.shot(shot), 1000, 300).b; };
  EXPECT_GT(blue("shc-summer.png"), blue("shc-panel-out.png") + 0.08f);
}

TEST(EarthMotionRunTest, TheTimeDifferenceLessonRunsItsClocksShowsATopicFreezesTiltsResetsAndGoesHome) {
  runtest::LabelWalk w("timedifference");
  ASSERT_EQ(w.Failure(), "");
  EXPECT_EQ(runtest::MissingInOrder(w.log(), {"waitscene TimeDifference", "tdf-panel-out.png",
                                              "waitscene StudentDownloadManager", "tdf-home.png"}),
            "")
      << w.log();
  EXPECT_EQ(w.Blank({"tdf-1.png", "tdf-2.png", "tdf-zones.png", "tdf-still-1.png", "tdf-still-2.png", "tdf-tilted.png",
                     "tdf-reset.png", "tdf-panel-out.png", "tdf-home.png"}),
            "");
  auto earth = [&](const char* a, const char* b) { return ChangedPixels(w.shot(a), w.shot(b), 180, 110, 780, 620); };
  auto clocks = [&](const char* a, const char* b) { return ChangedPixels(w.shot(a), w.shot(b), 24, 370, 224, 610); };
  EXPECT_GT(earth("tdf-1.png", "tdf-2.png"), 40) << "the earth turns";
  EXPECT_GT(clocks("tdf-1.png", "tdf-2.png"), 5) << "and the clocks follow it";
  EXPECT_LT(earth("tdf-still-1.png", "tdf-still-2.png"), 5) << "the slider at its left end freezes the earth";
  EXPECT_LT(clocks("tdf-still-1.png", "tdf-still-2.png"), 3) << "and the clocks";
  EXPECT_GT(earth("tdf-still-2.png", "tdf-tilted.png"), 40) << "the drag tilted the camera";
  EXPECT_LT(earth("tdf-still-2.png", "tdf-reset.png"), 5) << "reset put it back at once";
  // The time-zone topic wrote its text into the panel, which the arrow then slid out.
  EXPECT_GT(ChangedPixels(w.shot("tdf-2.png"), w.shot("tdf-zones.png"), 910, 160, 1250, 560), 40);
  auto blue = [&](const char* shot) { return runtest::PixelAt(w.shot(shot), 1000, 300).b; };
  EXPECT_GT(blue("tdf-reset.png"), blue("tdf-panel-out.png") + 0.08f);
}

TEST(EarthMotionRunTest, TheThreeCellLessonFlowsTurnsScalesStopsSwitchesToThePlainViewAndGoesBack) {
  runtest::LabelWalk w("threecellcirculation");
  ASSERT_EQ(w.Failure(), "");
  EXPECT_EQ(runtest::MissingInOrder(w.log(), {"waitscene ThreeCellCirculation", "tcc-play-2.png", "sendMessageToRN: GO_BACK",
                                              "waitscene StudentDownloadManager", "tcc-home.png"}),
            "")
      << w.log();
  EXPECT_EQ(w.Blank({"tcc-ar-1.png", "tcc-ar-2.png", "tcc-turned.png", "tcc-zoomed.png", "tcc-stopped-1.png",
                     "tcc-stopped-2.png", "tcc-3d.png", "tcc-play-1.png", "tcc-play-2.png", "tcc-home.png"}),
            "");
  auto model = [&](const char* a, const char* b) { return ChangedPixels(w.shot(a), w.shot(b), 300, 120, 900, 620); };
  EXPECT_GT(model("tcc-ar-1.png", "tcc-ar-2.png"), 10) << "the arrows flow";
  EXPECT_GT(model("tcc-ar-2.png", "tcc-turned.png"), 40) << "the drag turned the sphere";
  EXPECT_GT(model("tcc-turned.png", "tcc-zoomed.png"), 40) << "the wheel scaled it";
  EXPECT_LT(model("tcc-stopped-1.png", "tcc-stopped-2.png"), 5) << "the stop button stopped the arrows";
  EXPECT_GT(model("tcc-play-1.png", "tcc-play-2.png"), 10) << "and the play button started them again";
}

TEST(EarthMotionRunTest, TheEclipticObliquityLessonBuildsItsDiagramTakesItDownWhenTiltedRebuildsOnResetAndGoesHome) {
  runtest::LabelWalk w("eclipticobliquity");
  ASSERT_EQ(w.Failure(), "");
  EXPECT_EQ(runtest::MissingInOrder(w.log(), {"waitscene EclipticObliquity", "eob-panel-out.png",
                                              "waitscene StudentDownloadManager", "eob-home.png"}),
            "")
      << w.log();
  EXPECT_EQ(w.Blank({"eob-diagram.png", "eob-tilted.png", "eob-building.png", "eob-reset.png", "eob-panel-out.png",
                     "eob-home.png"}),
            "");
  // The arcs of the larger angle (orange) and of the obliquity (green): the whole diagram at the
  // level start view, none of it tilted away, only the first arc one second into the rebuild.
  auto orange = [&](const char* shot) {
    const engine::Color c = runtest::PixelAt(w.shot(shot), 620, 420);
    return c.r > 0.8f && c.g > 0.35f && c.g < 0.7f && c.b < 0.4f;
  };
  auto green = [&](const char* shot) {
    const engine::Color c = runtest::PixelAt(w.shot(shot), 655, 320);
    return c.g > 0.7f && c.r < 0.6f;
  };
  EXPECT_TRUE(orange("eob-diagram.png") && green("eob-diagram.png"));
  EXPECT_FALSE(orange("eob-tilted.png") || green("eob-tilted.png"));
  EXPECT_TRUE(orange("eob-building.png") && !green("eob-building.png"));
  EXPECT_TRUE(orange("eob-reset.png") && green("eob-reset.png"));
  // The drag tilted the camera; reset glided it back to the start view (the turning arrows at the
  // axis's ends left out).
  auto view = [&](const char* a, const char* b) { return ChangedPixels(w.shot(a), w.shot(b), 150, 150, 800, 560); };
  EXPECT_GT(view("eob-diagram.png", "eob-tilted.png"), 40);
  EXPECT_LT(view("eob-diagram.png", "eob-reset.png"), 5);
  // The arrow slid the panel (dark blue) out.
  auto blue = [&](const char* shot) { return runtest::PixelAt(w.shot(shot), 1000, 300).b; };
  EXPECT_GT(blue("eob-reset.png"), blue("eob-panel-out.png") + 0.08f);
}

#endif

}  // namespace

// The AR globe lessons with lesson code of their own beside the frame (continents and oceans,
// ethnicity traits and distribution, sailing exploration): their walk-throughs
// (scripts/<label>-demo.script) run by the globe executable against each sample label served on
// loopback, as a new user meets them: from the lesson catalogue the item downloads and opens in
// 3-D mode, two areas or topics show on the globe, the lesson's own panel or markers answer, the
// globe is scanned, tracked and lost, 3-D mode comes back and the lesson goes home, with nothing
// logged at error level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

struct Walk {
  std::string log;
  fs::path temp;
  engine::Color At(const char* shot, int x, int y) const { return runtest::PixelAt(temp / shot, x, y); }
};

Walk RunLesson(runtest::ServedPack& pack, const std::string& label) {
  EXPECT_EQ(pack.error(), "");
  tooltest::Finished run = runtest::RunWalkThrough(pack, label);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  return {run.err, pack.temp().path()};
}

std::string Rgb(const engine::Color& c) {
  return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

bool Gold(const engine::Color& c) { return c.r > 0.55f && c.g > 0.45f && c.b < 0.4f; }

TEST(GlobeLessonsRunTest, TheContinentsAndOceansLessonPaintsTheCentredAreaAsTheGlobeTurnsScansAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("continentsandoceans"));
  Walk w = RunLesson(pack, "continentsandoceans");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene ContinentsAndOceans", "continentsandoceans-asia.png", "drag 500 360",
                                            "continentsandoceans-turned.png", "-------------  HandleFound start",
                                            "continentsandoceans-tracked.png", "-------------  HandleLost start",
                                            "continentsandoceans-back3d.png", "waitscene StudentDownloadManager",
                                            "continentsandoceans-home.png"}),
            "")
      << w.log;
  for (const char* shot : {"continentsandoceans-asia.png", "continentsandoceans-turned.png", "continentsandoceans-tracked.png",
                           "continentsandoceans-back3d.png", "continentsandoceans-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  // Asia's north-east painted gold at the start and again back in 3-D mode, gone once the globe has
  // turned to South America, whose middle is painted then.
  for (const char* shot : {"continentsandoceans-asia.png", "continentsandoceans-back3d.png"})
    EXPECT_TRUE(Gold(w.At(shot, 720, 460))) << shot << " " << Rgb(w.At(shot, 720, 460));
  EXPECT_FALSE(Gold(w.At("continentsandoceans-turned.png", 720, 460))) << Rgb(w.At("continentsandoceans-turned.png", 720, 460));
  EXPECT_TRUE(Gold(w.At("continentsandoceans-turned.png", 650, 330))) << Rgb(w.At("continentsandoceans-turned.png", 650, 330));
  // On the tracked globe the ocean facing the camera is painted blue.
  const engine::Color ocean = w.At("continentsandoceans-tracked.png", 640, 360);
  EXPECT_TRUE(ocean.b > 0.6f && ocean.r < 0.4f) << Rgb(ocean);
}

TEST(GlobeLessonsRunTest, TheEthnicityLessonPaintsTwoGroupsOpensTheDetailHidesItsButtonWithoutARecordAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("ethnicitytraitsanddistribution"));
  Walk w = RunLesson(pack, "ethnicitytraitsanddistribution");
  const std::string l = "ethnicitytraitsanddistribution";
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene EthnicityTraitsAndDistribution", l + "-yellow.png", "tap 1146 500",
                                            l + "-white.png", "tap 640 170", l + "-detail.png", l + "-closed.png",
                                            l + "-brown.png", "-------------  HandleFound start", l + "-tracked.png",
                                            "waitscene StudentDownloadManager", l + "-home.png"}),
            "")
      << w.log;
  for (const char* shot : {"-yellow.png", "-white.png", "-detail.png", "-closed.png", "-brown.png", "-tracked.png",
                           "-back3d.png", "-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / (l + shot)), "") << shot;
  const auto at = [&](const char* shot, int x, int y) { return w.At((l + shot).c_str(), x, y); };
  // The yellow group paints eastern Asia; the white group's choice repaints it.
  EXPECT_TRUE(Gold(at("-yellow.png", 640, 420))) << Rgb(at("-yellow.png", 640, 420));
  EXPECT_FALSE(Gold(at("-white.png", 640, 420))) << Rgb(at("-white.png", 640, 420));
  // The detail button (orange) for the listed white group, gone for the brown group without a
  // record; the panel's voice button (green) while the detail is open only.
  const auto orange = [](const engine::Color& c) { return c.r > 0.7f && c.b < 0.3f; };
  const auto green = [](const engine::Color& c) { return c.g > 0.4f && c.r < 0.3f; };
  EXPECT_TRUE(orange(at("-white.png", 640, 170)));
  EXPECT_TRUE(orange(at("-closed.png", 640, 170)));
  EXPECT_FALSE(orange(at("-brown.png", 640, 170)));
  EXPECT_TRUE(green(at("-detail.png", 104, 146)));
  EXPECT_FALSE(green(at("-closed.png", 104, 146)));
}

TEST(GlobeLessonsRunTest, TheSailingLessonShowsItsMarkersAndSailingShipOpensAWayPointByButtonAndMarkerAndGoesHome) {
  const std::string l = "sailingexplore";
  runtest::ServedPack pack(runtest::OverlayManifest(l));
  Walk w = RunLesson(pack, l);
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene SailingExplore", "---------------------- FirstTravelAnimation: (",
                                            l + "-start.png", "tap 1146 488", l + "-button.png", "tap 741 400",
                                            l + "-marker.png", "---------------------- ship: (", l + "-sailing.png",
                                            "-------------  HandleFound start", l + "-tracked.png",
                                            "-------------  HandleLost start", l + "-back3d.png",
                                            "waitscene StudentDownloadManager", l + "-home.png"}),
            "")
      << w.log;
  EXPECT_EQ(w.log.find("[Warning]"), std::string::npos) << w.log;
  for (const char* shot : {"-start.png", "-button.png", "-closed.png", "-marker.png", "-sailing.png", "-tracked.png",
                           "-back3d.png", "-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / (l + shot)), "") << shot;
  const auto at = [&](const char* shot, int x, int y) { return w.At((l + shot).c_str(), x, y); };
  const auto marker = [](const engine::Color& c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.65f && c.b < 0.2f; };
  const auto ship = [](const engine::Color& c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.45f; };
  const auto red = [](const engine::Color& c) { return c.r > 0.6f && c.g < 0.25f && c.b < 0.25f; };
  const auto green = [](const engine::Color& c) { return c.g > 0.4f && c.r < 0.3f; };
  // The markers stand on the side of the globe facing the viewer (the first way point at the mouth
  // of the Yangtze, the start marker beside it); the eighth way point's marker is hidden, and stays
  // hidden when the globe comes back in 3-D mode.
  for (const char* shot : {"-start.png", "-back3d.png"}) {
    EXPECT_TRUE(marker(at(shot, 741, 400))) << shot << " " << Rgb(at(shot, 741, 400));
    EXPECT_TRUE(green(at(shot, 745, 413))) << shot << " " << Rgb(at(shot, 745, 413));
    EXPECT_FALSE(marker(at(shot, 524, 384))) << shot << " " << Rgb(at(shot, 524, 384));
  }
  // The ship, lit by its light, covers the second way point's marker at the start and the fourth's
  // later on, each marker showing once the ship has passed.
  EXPECT_TRUE(ship(at("-start.png", 715, 320))) << Rgb(at("-start.png", 715, 320));
  EXPECT_TRUE(marker(at("-sailing.png", 715, 320))) << Rgb(at("-sailing.png", 715, 320));
  EXPECT_TRUE(marker(at("-start.png", 698, 255))) << Rgb(at("-start.png", 698, 255));
  EXPECT_TRUE(ship(at("-sailing.png", 698, 255))) << Rgb(at("-sailing.png", 698, 255));
  // The detail panel (its close button red, its voice button green) opens from a way-point button
  // and from a tap on a marker, not from a tap where the hidden marker stands.
  for (const char* shot : {"-button.png", "-marker.png"}) {
    EXPECT_TRUE(red(at(shot, 436, 510))) << shot << " " << Rgb(at(shot, 436, 510));
    EXPECT_TRUE(green(at(shot, 104, 181))) << shot << " " << Rgb(at(shot, 104, 181));
  }
  EXPECT_FALSE(red(at("-closed.png", 436, 510))) << Rgb(at("-closed.png", 436, 510));
  EXPECT_FALSE(green(at("-closed.png", 104, 181))) << Rgb(at("-closed.png", 104, 181));
}

#endif

}  // namespace

// The AR globe lesson frame's and the plain caption lessons' walk-throughs (scripts/<label>-demo.
// script) run by the globe executable against each sample label served on loopback, as a new
// user meets them: from the lesson catalogue the item downloads and opens; the earth plate lesson
// opens in 3-D mode, scans, tracks and loses the simulated globe and returns to 3-D mode; the
// caption lessons step through two keys with click, narration and the text panel (or the map
// animation); each goes home, with nothing logged at error level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

struct Walk {
  std::string log;
  fs::path temp;
};

// Builds and serves the label, runs its walk-through; the log and the screenshots' folder.
Walk RunLesson(runtest::ServedPack& pack, const std::string& label) {
  EXPECT_EQ(pack.error(), "");
  tooltest::Finished run = runtest::RunWalkThrough(pack, label);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  return {run.err, pack.temp().path()};
}

bool Bluish(const engine::Color& c) { return c.b > 0.6f && c.r < 0.5f; }
bool Yellowish(const engine::Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }

TEST(LessonsRunTest, TheEarthPlateLessonOpensInThreeDScansTracksLosesAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("earthplate"));
  Walk w = RunLesson(pack, "earthplate");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene EarthPlate", "-------------  HandleLost start", "earthplate-3d.png",
                                            "tap 1195 62", "-------------  HandleFound start", "earthplate-tracked.png",
                                            "ar earth lost", "-------------  HandleLost start", "tap 84 62",
                                            "-------------  HandleLost start", "waitscene StudentDownloadManager",
                                            "host message: SCENE_LOADED"}),
            "")
      << w.log;
  for (const char* shot : {"earthplate-3d.png", "earthplate-tracked.png", "earthplate-back3d.png", "earthplate-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  // The legend's red swatch (top right) in 3-D mode and on the globe, the globe in the middle.
  for (const char* shot : {"earthplate-3d.png", "earthplate-tracked.png"}) {
    const engine::Color swatch = runtest::PixelAt(w.temp / shot, 1000, 612);
    EXPECT_GT(swatch.r, 0.8f) << shot;
    EXPECT_LT(swatch.g, 0.5f) << shot;
  }
  const engine::Color globe = runtest::PixelAt(w.temp / "earthplate-3d.png", 640, 360);
  EXPECT_GT(globe.r + globe.g + globe.b, 0.2f) << "the globe in front of the camera";
}

TEST(LessonsRunTest, TheEarthSizeAndShapeLessonStepsThroughItsCaptionsAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("earthsizeandshape"));
  Walk w = RunLesson(pack, "earthsizeandshape");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene EarthSizeAndShape", "earthsizeandshape-open.png", "tap 1146 488",
                                            "earthsizeandshape-xingzhuang.png", "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  for (const char* shot : {"earthsizeandshape-open.png", "earthsizeandshape-daxiao.png", "earthsizeandshape-xingzhuang.png",
                           "earthsizeandshape-collapsed.png", "earthsizeandshape-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  // The panel's arrow marks its height: the overview's empty panel low, one line higher, two
  // lines higher still, collapsed between.
  struct Arrow {
    const char* shot;
    int y;
  };
  for (const Arrow& a : {Arrow{"earthsizeandshape-open.png", 80}, Arrow{"earthsizeandshape-daxiao.png", 195},
                         Arrow{"earthsizeandshape-xingzhuang.png", 215}, Arrow{"earthsizeandshape-collapsed.png", 145}}) {
    const engine::Color c = runtest::PixelAt(w.temp / a.shot, 515, a.y);
    EXPECT_TRUE(Bluish(c)) << a.shot << " " << c.r << " " << c.g << " " << c.b;
    EXPECT_FALSE(Bluish(runtest::PixelAt(w.temp / a.shot, 515, a.y + 40))) << a.shot;
  }
  // The overview's frame mark around the picture shows at first and hides with the next key.
  const engine::Color frameOpen = runtest::PixelAt(w.temp / "earthsizeandshape-open.png", 174, 440);
  const engine::Color frameLater = runtest::PixelAt(w.temp / "earthsizeandshape-daxiao.png", 174, 440);
  EXPECT_GT(frameOpen.r, frameLater.r + 0.1f);
}

TEST(LessonsRunTest, TheTerrainTypesLessonShowsEachKeysLightAndSelectionAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("terraintypes"));
  Walk w = RunLesson(pack, "terraintypes");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene TerrainTypes", "terraintypes-open.png", "terraintypes-gaoyuan.png",
                                            "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  for (const char* shot : {"terraintypes-open.png", "terraintypes-pingyuan.png", "terraintypes-gaoyuan.png",
                           "terraintypes-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  // The selection image follows the pressed key: 全局, then 平原, then 高原.
  struct Selected {
    const char* shot;
    int y;
  };
  for (const Selected& s : {Selected{"terraintypes-open.png", 568}, Selected{"terraintypes-pingyuan.png", 488},
                            Selected{"terraintypes-gaoyuan.png", 408}}) {
    EXPECT_TRUE(Yellowish(runtest::PixelAt(w.temp / s.shot, 1040, s.y))) << s.shot;
    EXPECT_FALSE(Yellowish(runtest::PixelAt(w.temp / s.shot, 1040, s.y == 568 ? 488 : 568))) << s.shot;
  }
}

TEST(LessonsRunTest, TheNeiWaiHeLessonPlaysEachKeysMapStatePansZoomsAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("neiwaihe"));
  Walk w = RunLesson(pack, "neiwaihe");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene NeiWaiHe", "neiwaihe-open.png", "neiwaihe-wailiuhe.png",
                                            "neiwaihe-panned.png", "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  for (const char* shot : {"neiwaihe-open.png", "neiwaihe-neiliuhe.png", "neiwaihe-wailiuhe.png", "neiwaihe-panned.png",
                           "neiwaihe-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  // The first key's caption raises the panel; 内流河 empties it (the panel drops) and fades in the
  // inland area.
  EXPECT_TRUE(Bluish(runtest::PixelAt(w.temp / "neiwaihe-open.png", 470, 268)));
  const engine::Color dropped = runtest::PixelAt(w.temp / "neiwaihe-neiliuhe.png", 470, 80);
  EXPECT_TRUE(Bluish(dropped)) << dropped.r << " " << dropped.g << " " << dropped.b;
  const engine::Color inland = runtest::PixelAt(w.temp / "neiwaihe-neiliuhe.png", 275, 405);
  const engine::Color before = runtest::PixelAt(w.temp / "neiwaihe-open.png", 275, 405);
  EXPECT_GT(inland.r, 0.8f);
  EXPECT_GT(inland.r - inland.b, before.r - before.b + 0.2f);
}

TEST(LessonsRunTest, TheJingHangYunHeLessonPlaysEachKeysMapStateAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("jinghangyunhe"));
  Walk w = RunLesson(pack, "jinghangyunhe");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene JingHangYunHe", "jinghangyunhe-open.png", "jinghangyunhe-nanduan.png",
                                            "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  for (const char* shot : {"jinghangyunhe-open.png", "jinghangyunhe-zhongduan.png", "jinghangyunhe-nanduan.png",
                           "jinghangyunhe-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  for (const char* shot : {"jinghangyunhe-open.png", "jinghangyunhe-nanduan.png"}) {
    const int y = std::string(shot).find("open") != std::string::npos ? 568 : 408;
    EXPECT_TRUE(Yellowish(runtest::PixelAt(w.temp / shot, 1040, y))) << shot;
  }
}

TEST(LessonsRunTest, ThePollutantSpreadLessonNarratesItsTextCollapsesPansAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("pollutantsspreadeffectbyoceancurrent"));
  Walk w = RunLesson(pack, "pollutantsspreadeffectbyoceancurrent");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene PollutantsSpreadEffectByOceanCurrent",
                                            "pollutantsspreadeffectbyoceancurrent-open.png",
                                            "pollutantsspreadeffectbyoceancurrent-panned.png", "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  const std::string p = "pollutantsspreadeffectbyoceancurrent-";
  for (const char* shot : {"open", "collapsed", "expanded", "panned", "home"})
    EXPECT_EQ(runtest::NotUniform(w.temp / (p + shot + ".png")), "") << shot;
  // The panel's replay button (orange) follows the panel: raised for the three-line text when
  // loading ends, dropped by the arrow, back at the same place when expanded again.
  auto orange = [](const engine::Color& c) { return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b < 0.35f; };
  struct Spot {
    const char* shot;
    int y;
    bool button;
  };
  for (const Spot s : {Spot{"open", 213, true}, Spot{"collapsed", 213, false}, Spot{"collapsed", 89, true},
                       Spot{"expanded", 213, true}})
    EXPECT_EQ(orange(runtest::PixelAt(w.temp / (p + s.shot + ".png"), 44, s.y)), s.button) << s.shot << " " << s.y;
  // The current (red) on the map moves with the pan and zoom.
  auto red = [](const engine::Color& c) { return c.r > 0.8f && c.g < 0.45f && c.b < 0.35f; };
  EXPECT_TRUE(red(runtest::PixelAt(w.temp / (p + "expanded.png"), 900, 443)));
  EXPECT_FALSE(red(runtest::PixelAt(w.temp / (p + "panned.png"), 900, 443)));
  EXPECT_TRUE(red(runtest::PixelAt(w.temp / (p + "panned.png"), 900, 413)));
}

TEST(LessonsRunTest, TheRainBeltLessonMovesItsRainAreaMonthByMonthCollapsesPansAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("fengmianyudaituiyi"));
  Walk w = RunLesson(pack, "fengmianyudaituiyi");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene FengmianyudaiTuiyi", "fengmianyudaituiyi-may.png",
                                            "fengmianyudaituiyi-september.png", "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  const std::string p = "fengmianyudaituiyi-";
  for (const char* shot : {"open", "may", "june", "august", "collapsed", "september", "panned", "home"})
    EXPECT_EQ(runtest::NotUniform(w.temp / (p + shot + ".png")), "") << shot;
  auto orange = [](const engine::Color& c) { return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b < 0.35f; };
  struct Spot {
    const char* shot;
    int x, y;
    bool blue;  // a rain area (blue) over the land there
  };
  // South China in May, the Yangtze in June, North China in August; only the last month's area.
  for (const Spot s : {Spot{"open", 540, 160, false}, Spot{"may", 540, 160, true}, Spot{"may", 567, 318, false},
                       Spot{"june", 567, 318, true}, Spot{"june", 540, 140, false}, Spot{"august", 560, 475, true},
                       Spot{"august", 567, 318, false}, Spot{"september", 300, 120, false},
                       Spot{"panned", 300, 120, true}})
    EXPECT_EQ(Bluish(runtest::PixelAt(w.temp / (p + s.shot + ".png"), s.x, s.y)), s.blue) << s.shot << " " << s.x << "," << s.y;
  // The month arrow (orange beside its white mark) by May, then by August; the panel's replay
  // button hidden before the first month, shown with the caption, dropped with the collapsed
  // panel and back for September.
  struct Mark {
    const char* shot;
    int x, y;
    bool shown;
  };
  for (const Mark m : {Mark{"may", 146, 445, true}, Mark{"august", 146, 445, false}, Mark{"august", 146, 158, true},
                       Mark{"open", 812, 220, false}, Mark{"august", 812, 220, true}, Mark{"collapsed", 812, 220, false},
                       Mark{"september", 812, 220, true}})
    EXPECT_EQ(orange(runtest::PixelAt(w.temp / (p + m.shot + ".png"), m.x, m.y)), m.shown) << m.shot << " " << m.x << "," << m.y;
}

TEST(LessonsRunTest, TheMainRiversLessonOpensEachStationsFormClosesItPansAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("chinesemainrivers"));
  Walk w = RunLesson(pack, "chinesemainrivers");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene ChineseMainRivers", "chinesemainrivers-wuhan.png",
                                            "chinesemainrivers-wuzhou.png", "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  const std::string p = "chinesemainrivers-";
  for (const char* shot : {"open", "wuhan", "wuzhou", "closed", "panned", "home"})
    EXPECT_EQ(runtest::NotUniform(w.temp / (p + shot + ".png")), "") << shot;
  // The form's July bar: the Yangtze's in blue, then the Xi River's in red; no form before the
  // first station or after the close button.
  auto red = [](const engine::Color& c) { return c.r > 0.8f && c.g < 0.45f && c.b < 0.45f; };
  struct Spot {
    const char* shot;
    bool blue, red;
  };
  for (const Spot s : {Spot{"open", false, false}, Spot{"wuhan", true, false}, Spot{"wuzhou", false, true},
                       Spot{"closed", false, false}}) {
    const engine::Color c = runtest::PixelAt(w.temp / (p + s.shot + ".png"), 300, 200);
    EXPECT_EQ(Bluish(c), s.blue) << s.shot;
    EXPECT_EQ(red(c), s.red) << s.shot;
  }
}

TEST(LessonsRunTest, TheCelestialBodiesLessonZoomsEachBodyWithItsAfterimagesIgnoresPressesMeanwhileAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("celestialbodiessystem"));
  Walk w = RunLesson(pack, "celestialbodiessystem");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene CelestialBodiesSystem", "celestialbodiessystem-sun.png",
                                            "celestialbodiessystem-moon.png", "waitscene StudentDownloadManager",
                                            "host message: SCENE_LOADED"}),
            "")
      << w.log;
  for (const char* shot : {"celestialbodiessystem-sun.png", "celestialbodiessystem-earth-zoom.png",
                           "celestialbodiessystem-earth.png", "celestialbodiessystem-moon.png",
                           "celestialbodiessystem-folded.png", "celestialbodiessystem-galaxy.png",
                           "celestialbodiessystem-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(w.temp / shot, x, y); };
  // The chosen body's picture at rest in the middle of the picture area: the sun orange, the
  // earth (the press on the moon during its zoom changed nothing) not, the moon grey.
  const auto orange = [](const engine::Color& c) { return c.r > 0.9f && c.g > 0.5f && c.g < 0.95f && c.b < 0.5f; };
  const auto grey = [](const engine::Color& c) {
    return c.r > 0.35f && c.r < 0.85f && std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.12f;
  };
  EXPECT_TRUE(orange(at("celestialbodiessystem-sun.png", 490, 430)));
  EXPECT_FALSE(orange(at("celestialbodiessystem-earth.png", 490, 430)));
  EXPECT_FALSE(grey(at("celestialbodiessystem-earth.png", 490, 430)));
  EXPECT_TRUE(grey(at("celestialbodiessystem-moon.png", 490, 430)));
  // The caption panel's arrow: two lines at its start height, folded lower, three lines 54 higher.
  struct Arrow {
    const char* shot;
    int y;
  };
  for (const Arrow& a : {Arrow{"celestialbodiessystem-moon.png", 130}, Arrow{"celestialbodiessystem-folded.png", 70},
                         Arrow{"celestialbodiessystem-galaxy.png", 184}}) {
    EXPECT_TRUE(Bluish(at(a.shot, 556, a.y))) << a.shot;
    EXPECT_FALSE(Bluish(at(a.shot, 556, a.y + 40))) << a.shot;
  }
}

#endif

}  // namespace

// The knowledge-panel lessons' walk-throughs (scripts/<label>-demo.script), one per module, run by
// the globe executable at real pace against the module's sample label served on loopback: from
// the lesson catalogue the item downloads and opens, two topics show with their narration, text and
// effect, the fold button folds the panel, and home returns to the catalogue, with nothing logged
// at error level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

// How a module's choice shows on the screen.
enum class Effect {
  Markers,  // the diagram shows the chosen topic's marker (the first beside its label at (340, 500)) and hides the others
  ShowAll,  // every marker shows (the trigger "Show")
  Picture,  // the panel's picture (at (1170, 160)) is the topic's
  Frames,   // the panel's picture cycles through the topic's frames
};

// The climate lessons' map: a topic's highlight that blinks or fades in, shown in one shot and
// hidden in another, and a current line whose trail lies along its path (its corners) in a shot.
struct ClimateMap {
  const char* highlightShown;
  const char* highlightHidden;
  int x, y;
  const char* lineShot;
  std::vector<std::pair<int, int>> line;
};
const ClimateMap kWarmCurrent{"-topic1.png", "-topic2.png", 647, 493, "-current.png",
                              {{360, 418}, {378, 447}, {427, 468}, {498, 486}, {569, 503}, {612, 521}, {658, 546}, {690, 567}}};
const ClimateMap kClimateTypes{"-topic1.png", "-topic2.png", 420, 308, "-topic2.png",
                               {{516, 450}, {569, 454}, {612, 457}, {658, 461}, {704, 457}, {754, 447}}};

struct Module {
  const char* scene;
  Effect effect;
  const ClimateMap* climate = nullptr;
};
void PrintTo(const Module& m, std::ostream* os) { *os << m.scene; }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

float Distance(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class KnowledgeLessonsRunTest : public ::testing::TestWithParam<Module> {};

TEST_P(KnowledgeLessonsRunTest, TheWalkThroughOpensTheLessonShowsTwoTopicsFoldsAndGoesHome) {
  const Module& m = GetParam();
  const std::string label = Lower(m.scene);
  nlohmann::json manifest = {{"format", 1}, {"version", label + "-run"}, {"labels", {{label, runtest::SampleLabel(label)}}}};
  ASSERT_FALSE(manifest["labels"][label].is_null()) << "no sample label " << label;
  runtest::ServedPack pack(manifest.dump());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, label, {"--pace", "real"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene " + std::string(m.scene), label + "-topic1.png", label + "-topic2.png",
                                          label + "-fold.png", "waitscene StudentDownloadManager", label + "-home.png"}),
            "")
      << log;
  for (const char* shot : {"-open.png", "-topic1.png", "-topic2.png", "-fold.png", "-home.png"})
    EXPECT_EQ(runtest::NotUniform(temp / (label + shot)), "") << shot;

  // The panel is up with each topic and folded down after the fold press (a point of the pane
  // right of its text, below the fold distance of every module).
  const engine::Color shown1 = runtest::PixelAt(temp / (label + "-topic1.png"), 1080, 150);
  const engine::Color shown2 = runtest::PixelAt(temp / (label + "-topic2.png"), 1080, 150);
  const engine::Color folded = runtest::PixelAt(temp / (label + "-fold.png"), 1080, 150);
  EXPECT_LT(Distance(shown1, shown2), 0.05f) << "the pane shows with both topics";
  EXPECT_GT(Distance(shown2, folded), 0.08f) << "the pane folded down";

  // The topic's own effect.
  auto orange = [](engine::Color c) { return c.r > 0.8f && c.b < 0.4f; };
  const engine::Color marker1 = runtest::PixelAt(temp / (label + "-topic1.png"), 340, 500);
  const engine::Color marker2 = runtest::PixelAt(temp / (label + "-topic2.png"), 340, 500);
  switch (m.effect) {
    case Effect::Markers:
      EXPECT_TRUE(orange(marker1)) << "the first topic's marker shows";
      EXPECT_FALSE(orange(marker2)) << "the second topic hides it";
      break;
    case Effect::ShowAll:
      EXPECT_TRUE(orange(marker1));
      EXPECT_TRUE(orange(marker2));
      break;
    case Effect::Picture:
      EXPECT_GT(Distance(runtest::PixelAt(temp / (label + "-topic1.png"), 1170, 160),
                         runtest::PixelAt(temp / (label + "-topic2.png"), 1170, 160)),
                0.1f)
          << "each topic's picture";
      break;
    case Effect::Frames: {
      const engine::Color frame = runtest::PixelAt(temp / (label + "-topic2.png"), 1170, 160);
      EXPECT_GT(Distance(frame, shown2), 0.1f) << "a frame shows in the panel";
      break;
    }
  }
  // The scene's own animations: parts that move between two pictures 0.6 s apart (points along a
  // segment of their path), and the ocean-currents lesson's sea-lane panel hidden by the iceberg topic.
  struct Motion {
    const char* scene;
    int x0, y0, x1, y1;
    const char* what;
  };
  const Motion motions[] = {
      {"ShuiXunHuan", 780, 520, 780, 600, "the rain arrow slides down"},
      {"ShuiXunHuan", 340, 262, 1220, 262, "the runoff stream's chevrons flow"},
      {"FengLiZuoYong", 360, 268, 1200, 268, "the wind arrows slide towards each other"},
      {"QiYaDaiMoShi", 300, 272, 1150, 272, "the air parcels drift and blink"},
  };
  for (const Motion& mo : motions) {
    if (std::string(m.scene) != mo.scene) continue;
    const int steps = std::max(std::abs(mo.x1 - mo.x0), std::abs(mo.y1 - mo.y0)) / 4;
    int differing = 0;
    for (int i = 0; i <= steps; ++i) {
      const int x = mo.x0 + (mo.x1 - mo.x0) * i / steps, y = mo.y0 + (mo.y1 - mo.y0) * i / steps;
      differing += Distance(runtest::PixelAt(temp / (label + "-moving-a.png"), x, y),
                            runtest::PixelAt(temp / (label + "-moving-b.png"), x, y)) > 0.1f;
    }
    EXPECT_GE(differing, 2) << mo.what;
  }
  if (std::string(m.scene) == "LiuShuiZuoYong") {
    // The transport topic's river is revealed from its source: its far end shows only later.
    const engine::Color river = runtest::PixelAt(temp / (label + "-topic2.png"), 1150, 262);
    const engine::Color revealing = runtest::PixelAt(temp / (label + "-reveal.png"), 1150, 262);
    const engine::Color before = runtest::PixelAt(temp / (label + "-topic1.png"), 1150, 262);
    EXPECT_GT(Distance(before, river), 0.1f) << "the river shows with the transport topic";
    EXPECT_LT(Distance(before, revealing), 0.05f) << "its far end is not revealed yet";
  }
  if (std::string(m.scene) == "TheInfluenceOfOceanCurrentsOnNavigation") {
    EXPECT_GT(Distance(runtest::PixelAt(temp / (label + "-topic2.png"), 1190, 600),
                       runtest::PixelAt(temp / (label + "-iceberg.png"), 1190, 600)),
              0.1f)
        << "the iceberg topic's state hides the sea-lane panel";
  }
  if (m.climate) {
    const ClimateMap& c = *m.climate;
    EXPECT_GT(Distance(runtest::PixelAt(temp / (label + c.highlightShown), c.x, c.y),
                       runtest::PixelAt(temp / (label + c.highlightHidden), c.x, c.y)),
              0.3f)
        << "the topic's map highlight";
    EXPECT_GE(runtest::LightPointsAlong(temp / (label + c.lineShot), c.line), 3) << "the current line's trail";
    // The map camera: after the fold, a drag pans the view and a pinch zooms it (a fifth of the map
    // moves, not just a highlight), and the lesson still goes home.
    EXPECT_EQ(runtest::MissingInOrder(log, {label + "-fold.png", label + "-panned.png", label + "-zoomed.png",
                                            "waitscene StudentDownloadManager"}),
              "")
        << log;
    for (const char* shot : {"-panned.png", "-zoomed.png"}) EXPECT_EQ(runtest::NotUniform(temp / (label + shot)), "") << shot;
    constexpr int kMapSamples = 201 * 101;  // x 400..800, y 250..450, every second pixel
    EXPECT_GT(runtest::ChangedPixels(temp / (label + "-fold.png"), temp / (label + "-panned.png"), 400, 250, 800, 450),
              kMapSamples / 5)
        << "the drag pans the map";
    EXPECT_GT(runtest::ChangedPixels(temp / (label + "-panned.png"), temp / (label + "-zoomed.png"), 400, 250, 800, 450),
              kMapSamples / 5)
        << "the pinch zooms the map";
  }
  if (std::string(m.scene) == "DiQiuDaXiao") {
    // The first topic shows the sun, the second hides it.
    const engine::Color sun1 = runtest::PixelAt(temp / (label + "-topic1.png"), 1135, 580);
    const engine::Color sun2 = runtest::PixelAt(temp / (label + "-topic2.png"), 1135, 580);
    EXPECT_GT(sun1.r + sun1.g, 1.5f);
    EXPECT_LT(sun2.r + sun2.g, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modules, KnowledgeLessonsRunTest,
    ::testing::Values(Module{"YanJiangHuoDong", Effect::Picture}, Module{"BianZhiZuoYong", Effect::Markers},
                      Module{"DiQiaoWuZhi", Effect::Frames}, Module{"DiQiuDaXiao", Effect::Markers},
                      Module{"DiQiaoYunDong", Effect::Markers}, Module{"FengLiZuoYong", Effect::Markers},
                      Module{"LiuShuiZuoYong", Effect::Markers}, Module{"ShuiXunHuan", Effect::Markers},
                      Module{"QiYaDaiMoShi", Effect::Markers}, Module{"YangLiuDuiQiHou", Effect::Markers, &kWarmCurrent},
                      Module{"ShiJieQiHou", Effect::Markers, &kClimateTypes}, Module{"DengGaoXian", Effect::Markers},
                      Module{"GlacialErosion", Effect::Markers}, Module{"GeologyAndConstruction", Effect::ShowAll},
                      Module{"TheInfluenceOfOceanCurrentsOnNavigation", Effect::Markers}),
    [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.scene); });

#endif

}  // namespace

// The knowledge lessons' scene parts as a new user meets them: walk-throughs (scripts/<script>-demo.script)
// run by the globe executable at real pace against the lesson's sample label served on loopback.
// From the lesson catalogue the item downloads and opens; its camera turns or pans and zooms under
// scripted input, its topics show, and home returns to the catalogue, with nothing logged at error
// level. Each run names its screenshots in order and the pixels that must differ between two of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

// Two screenshots differ (or match) at a point; with x = kRow, at several of nine points along row y
// (a moved or zoomed view).
constexpr int kRow = -1;
// One comparison between two screenshots of the same run. The strings are literals held by
// pointer, so the struct owns nothing and is cheap to list in bulk in the walks' tables.
struct PixelCheck {
  const char* a;
  const char* b;
  // A pixel position in both screenshots. When x is kRow, y alone places the check and the x
  // positions come from the test's loop.
  int x, y;
  // Read for single points; a kRow check ignores it and always demands a difference, so a row
  // cannot be used to prove that a view stood still.
  bool differ;
  const char* what;
};

// One parameter set of the test. The script name is separate from the label because they can
// differ: the label "diqiudaxiao" is walked by "diqiudaxiao-summary".
struct Walk {
  const char* label;
  const char* script;
  const char* scene;
  // Must hold at least one name, since the test takes back() as the catalogue's picture. Each file
  // named in checks is listed here too, so it is also tested for being a real picture.
  std::vector<const char*> shots;  // in the order the script takes them; the last after home
  // Further log lines expected after the scene opens and before the first screenshot; an empty
  // list adds no expectation.
  std::vector<const char*> logLines;
  std::vector<PixelCheck> checks;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Walk.
// Without it a failing case would be printed as raw bytes instead of its script name.
void PrintTo(const Walk& r, std::ostream* os) { *os << r.script; }

// Sums the three channel differences and ignores alpha. A shift of 0.04 in each channel gives
// 0.12, just over the 0.1 that counts as different.
float Distance(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class KnowledgeScenesRunTest : public ::testing::TestWithParam<Walk> {};

TEST_P(KnowledgeScenesRunTest, TheWalkThroughOpensTheLessonMovesItsViewShowsTopicsAndGoesHome) {
  const Walk& r = GetParam();
  const std::string label = r.label;
  // The doubled braces make "labels" an object with one key; a single pair would turn the label
  // and its content into a two-element array.
  nlohmann::json manifest = {{"format", 1}, {"version", std::string(r.script) + "-run"}, {"labels", {{label, runtest::SampleLabel(label)}}}};
  // Stops here when the label has no sample content, before a pack is built from a null entry.
  ASSERT_FALSE(manifest["labels"][label].is_null()) << "no sample label " << label;
  runtest::ServedPack pack(manifest.dump());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, r.script, {"--pace", "real"});
  // A failed run ends the test, as its screenshots may be absent or incomplete; the later checks
  // use EXPECT so that one run reports every mismatch.
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  // The expected log sequence. For "yanjianghuodong-camera" it is the wait for YanJiangHuoDong,
  // the open, chosen, turned and tilted shots, the wait for StudentDownloadManager, then the home
  // shot.
  std::vector<std::string> order = {"waitscene " + std::string(r.scene)};
  for (const char* line : r.logLines) order.push_back(line);
  // Stops one short of the end because the last shot belongs after the return to the catalogue.
  // Writing i + 1 on the left avoids the unsigned wrap of size() - 1.
  for (size_t i = 0; i + 1 < r.shots.size(); ++i) order.push_back(r.shots[i]);
  order.push_back("waitscene StudentDownloadManager");
  order.push_back(r.shots.back());
  EXPECT_EQ(runtest::MissingInOrder(log, order), "") << log;
  for (const char* shot : r.shots) EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;
  for (const PixelCheck& c : r.checks) {
    if (c.x == kRow) {
      int differing = 0;
      // Samples x = 240, 365, 490 and so on up to 1240. Three differing points are enough, since
      // plain areas of a map can look the same after it moves.
      for (int x = 240; x <= 1240; x += 125)
        differing += Distance(runtest::PixelAt(temp / c.a, x, c.y), runtest::PixelAt(temp / c.b, x, c.y)) > 0.1f;
      EXPECT_GE(differing, 3) << c.what;
      continue;
    }
    // The two limits leave a gap: a distance of 0.07 fails both a differing and a matching check,
    // so a borderline point never passes by chance.
    const float d = Distance(runtest::PixelAt(temp / c.a, c.x, c.y), runtest::PixelAt(temp / c.b, c.x, c.y));
    if (c.differ) EXPECT_GT(d, 0.1f) << c.what;
    else EXPECT_LT(d, 0.05f) << c.what;
  }
}

// The points hold only for the positions the scripts and sample labels produce, so a change to
// either may mean choosing them again. The order of shots must follow the script.
INSTANTIATE_TEST_SUITE_P(
    Lessons, KnowledgeScenesRunTest,
    ::testing::Values(
        Walk{"yanjianghuodong",
            "yanjianghuodong-camera",
            "YanJiangHuoDong",
            {"yanjianghuodong-camera-open.png", "yanjianghuodong-camera-chosen.png", "yanjianghuodong-camera-turned.png",
             "yanjianghuodong-camera-tilted.png", "yanjianghuodong-camera-home.png"},
            {},
            {{"yanjianghuodong-camera-open.png", "yanjianghuodong-camera-chosen.png", 780, 100, true,
              "the tapped chamber's topic slides the pane in"},
             {"yanjianghuodong-camera-chosen.png", "yanjianghuodong-camera-turned.png", 1030, 283, true,
              "the drag turns the volcano"},
             {"yanjianghuodong-camera-turned.png", "yanjianghuodong-camera-tilted.png", 1030, 283, true,
              "the drag back turns it again"}}},
        Walk{"zhongguotieluganxianfenbu",
             "zhongguotieluganxianfenbu",
             "ZhongGuoTieLuGanXianFenBu",
             {"zhongguotieluganxianfenbu-open.png", "zhongguotieluganxianfenbu-panned.png", "zhongguotieluganxianfenbu-zoomed.png",
              "zhongguotieluganxianfenbu-pulse.png", "zhongguotieluganxianfenbu-second.png", "zhongguotieluganxianfenbu-home.png"},
             {},
             {{"zhongguotieluganxianfenbu-open.png", "zhongguotieluganxianfenbu-panned.png", 890, 440, true,
               "the drag pans the map (Beijing's marker moves away)"},
              {"zhongguotieluganxianfenbu-panned.png", "zhongguotieluganxianfenbu-zoomed.png", kRow, 360, true, "the pinch zooms"},
              {"zhongguotieluganxianfenbu-open.png", "zhongguotieluganxianfenbu-second.png", 828, 100, true,
               "the second railway's layer replaces the first (Guangzhou's marker goes)"},
              {"zhongguotieluganxianfenbu-open.png", "zhongguotieluganxianfenbu-second.png", 640, 600, false,
               "the press resets the view"},
              {"zhongguotieluganxianfenbu-pulse.png", "zhongguotieluganxianfenbu-second.png", 877, 439, true,
               "Beijing's ring pulses out when the line shows and shrinks back"}}},
        Walk{"zhongguotielu",
             "zhongguotielu",
             "ZhongGuoTieLu",
             {"zhongguotielu-open.png", "zhongguotielu-panned.png", "zhongguotielu-zoomed.png", "zhongguotielu-pulse.png",
              "zhongguotielu-second.png", "zhongguotielu-home.png"},
             {},
             {{"zhongguotielu-open.png", "zhongguotielu-second.png", 1094, 558, true, "Harbin's marker goes with the first line"},
              {"zhongguotielu-pulse.png", "zhongguotielu-second.png", 751, 326, true,
               "Xi'an's ring pulses out when the line shows and shrinks back"}}},
        Walk{"zhongguodixingpoumian",
             "zhongguodixingpoumian",
             "ZhongGuoDiXingPouMian",
             {"zhongguodixingpoumian-open.png", "zhongguodixingpoumian-first.png", "zhongguodixingpoumian-second.png",
              "zhongguodixingpoumian-closed.png", "zhongguodixingpoumian-zoomed.png", "zhongguodixingpoumian-panned.png",
              "zhongguodixingpoumian-home.png"},
             {},
             {{"zhongguodixingpoumian-open.png", "zhongguodixingpoumian-first.png", 780, 160, true, "the first profile opens"},
              {"zhongguodixingpoumian-first.png", "zhongguodixingpoumian-second.png", 700, 200, true,
               "the second profile replaces it"},
              {"zhongguodixingpoumian-second.png", "zhongguodixingpoumian-closed.png", 700, 200, true,
               "pressed again, it closes"},
              {"zhongguodixingpoumian-closed.png", "zhongguodixingpoumian-zoomed.png", kRow, 360, true, "the pinch zooms"},
              {"zhongguodixingpoumian-zoomed.png", "zhongguodixingpoumian-panned.png", kRow, 360, true, "the drag pans"}}},
        Walk{"diqiudaxiao",
             "diqiudaxiao-summary",
             "DiQiuDaXiao",
             {"diqiudaxiao-summary-open.png", "diqiudaxiao-summary-spin.png", "diqiudaxiao-summary-shown.png",
              "diqiudaxiao-summary-closed.png", "diqiudaxiao-summary-paused.png", "diqiudaxiao-summary-still.png",
              "diqiudaxiao-summary-home.png"},
             {},
             {{"diqiudaxiao-summary-open.png", "diqiudaxiao-summary-spin.png", 500, 300, true, "the globe turns"},
              {"diqiudaxiao-summary-open.png", "diqiudaxiao-summary-spin.png", 520, 300, true, "the globe turns"},
              {"diqiudaxiao-summary-open.png", "diqiudaxiao-summary-shown.png", 400, 470, true, "the summary panel fades in"},
              {"diqiudaxiao-summary-shown.png", "diqiudaxiao-summary-closed.png", 400, 470, true, "and out"},
              {"diqiudaxiao-summary-paused.png", "diqiudaxiao-summary-still.png", 565, 300, false, "the paused globe stands"},
              {"diqiudaxiao-summary-paused.png", "diqiudaxiao-summary-still.png", 540, 330, false, "the paused globe stands"}}}),
    [](const ::testing::TestParamInfo<Walk>& info) {
      std::string name;
      // Test names may not contain a hyphen, so "diqiudaxiao-summary" becomes
      // "diqiudaxiao_summary". Scripts must stay distinct after this, as duplicate names are
      // rejected. The cast keeps isalnum defined for negative char values.
      for (char c : std::string(info.param.script)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

#endif

}  // namespace

// The jigsaw's walk-through (scripts/pintu-demo.script) run by the globe executable against the
// sample content's "pintu" label served on loopback: the China map solved by scripted drags (one
// piece dropped astray flies back first), the success panel, the full map, the world map and back
// to China empty again, and back to the catalogue, with nothing logged at error level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(PinTuRunTest, TheWalkThroughSolvesTheChinaMapSwitchesMapsAndGoesBack) {
  nlohmann::json manifest = {{"format", 1}, {"version", "pintu-run"}, {"labels", {{"pintu", runtest::SampleLabel("pintu")}}}};
  runtest::ServedPack pack(manifest.dump());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "pintu");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene PinTu", "pintu-done.png", "waitscene DownloadManager"}), "")
      << log;

  for (const char* shot : {"pintu-catalogue.png", "pintu-china.png", "pintu-half.png", "pintu-flying.png", "pintu-done.png",
                           "pintu-full.png", "pintu-world.png", "pintu-china-again.png", "pintu-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;
  // Where the map's middle is: empty at first, the full map after OK, empty again after the world
  // map and back; the success panel's blue box over the solved map.
  const engine::Color empty = runtest::PixelAt(temp / "pintu-china.png", 770, 380);
  const engine::Color full = runtest::PixelAt(temp / "pintu-full.png", 770, 380);
  const engine::Color again = runtest::PixelAt(temp / "pintu-china-again.png", 770, 380);
  EXPECT_LT(empty.r + empty.g, 0.3f);
  EXPECT_GT(full.r + full.g, 0.5f) << "the full map shows";
  EXPECT_NEAR(again.r, empty.r, 0.02f);
  EXPECT_NEAR(again.g, empty.g, 0.02f);
  // The first two pieces are in place in the half-built shot (the north-west corner of the map).
  const engine::Color placed = runtest::PixelAt(temp / "pintu-half.png", 626, 422);
  EXPECT_GT(placed.r + placed.g, 0.5f);
  const engine::Color panel = runtest::PixelAt(temp / "pintu-done.png", 640, 300);
  EXPECT_GT(panel.b, 0.35f);
  EXPECT_LT(panel.r, 0.3f);
}

#endif

}  // namespace

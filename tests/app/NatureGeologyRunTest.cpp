// The nature-geology overlay's walk-through (scripts/naturegeology-demo.script) run by the globe
// executable against the sample content's "naturegeology" label served on loopback: the plates
// view with its highlight, a marker's caption card, the belts, the drift video playing, the
// earth's structure, and back to the catalogue, with nothing logged at error level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(NatureGeologyRunTest, TheWalkThroughGoesThroughTheFiveViewsAMarkerAndBack) {
  runtest::ServedPack pack(runtest::OverlayManifest("naturegeology"));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  // At real pace: the video's pictures come as fast as they are decoded, so two screenshots two
  // seconds apart show different frames however loaded the machine is.
  tooltest::Finished run = runtest::RunWalkThrough(pack, "naturegeology", {"--pace", "real"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;

  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene NatureGeology", "喜马拉雅山脉", "地震带", "火山带", "板块漂移",
                                          "DixinAnimation 开始", "DixinAnimation OnComplete", "DixinAnimation 结束",
                                          "waitscene DownloadManager"}),
            "")
      << log;

  for (const char* shot : {"naturegeology-catalogue.png", "naturegeology-plates.png", "naturegeology-marker.png",
                           "naturegeology-quake.png", "naturegeology-volcano.png", "naturegeology-drift1.png",
                           "naturegeology-drift2.png", "naturegeology-structure1.png", "naturegeology-structure2.png",
                           "naturegeology-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;
  // The highlight of the plate facing the camera is amber; the video's pictures change.
  const engine::Color plate = runtest::PixelAt(temp / "naturegeology-plates.png", 600, 290);
  EXPECT_GT(plate.r, 0.5f);
  EXPECT_GT(plate.g, 0.4f);
  EXPECT_LT(plate.b, 0.35f);
  EXPECT_NE(tooltest::ReadFile(temp / "naturegeology-drift1.png"), tooltest::ReadFile(temp / "naturegeology-drift2.png"));
  // The cut-open earth: the mantle's orange ring where the globe was.
  const engine::Color mantle = runtest::PixelAt(temp / "naturegeology-structure2.png", 520, 360);
  EXPECT_GT(mantle.r, 0.7f);
  EXPECT_LT(mantle.b, 0.3f);
}

#endif

}  // namespace

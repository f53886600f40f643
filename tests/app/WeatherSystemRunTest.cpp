// The weather phenomena overlay's walk-through (scripts/weathersystem-demo.script) run by the globe
// executable against the sample content's "weathersystem" label served on loopback: the globe with
// its six phenomena, lightning picked onto the stage beside its panel, the three narration
// buttons, "UIClose", the typhoon picked, and back to the catalogue, with nothing logged at error
// level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

bool Cream(engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.75f && c.r > c.b + 0.03f; }

TEST(WeatherSystemRunTest, TheWalkThroughPutsTwoPhenomenaOnTheStageAndGoesBack) {
  runtest::ServedPack pack(runtest::OverlayManifest("weathersystem"));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "weathersystem", {"--pace", "real"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene WeatherSystem", "picked Lightning", "weathersystem-lightning.png",
                                          "picked Typhoon", "waitscene DownloadManager"}),
            "")
      << log;
  for (const char* shot : {"weathersystem-catalogue.png", "weathersystem-globe.png", "weathersystem-lightning.png",
                           "weathersystem-summary.png", "weathersystem-closed.png", "weathersystem-typhoon.png",
                           "weathersystem-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;
  auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(temp / shot, x, y); };
  // The panel covers the right of the screen in the detail views only.
  EXPECT_FALSE(Cream(at("weathersystem-globe.png", 1000, 200)));
  EXPECT_TRUE(Cream(at("weathersystem-lightning.png", 1000, 200)));
  EXPECT_TRUE(Cream(at("weathersystem-summary.png", 1000, 200)));
  EXPECT_FALSE(Cream(at("weathersystem-closed.png", 1000, 200)));
  EXPECT_TRUE(Cream(at("weathersystem-typhoon.png", 1000, 200)));
  // On the stage: the lightning's yellow bolt, then the typhoon's pale blue-white disc.
  const engine::Color bolt = at("weathersystem-lightning.png", 384, 450);
  EXPECT_TRUE(bolt.r > 0.9f && bolt.g > 0.8f && bolt.b < 0.4f);
  const engine::Color disc = at("weathersystem-typhoon.png", 300, 400);
  EXPECT_TRUE(disc.b > 0.9f && disc.g > 0.8f && disc.r > 0.7f);
  // After "UIClose" the lightning's cloud stands on the globe where it stood.
  EXPECT_EQ(at("weathersystem-closed.png", 560, 400), at("weathersystem-globe.png", 560, 400));
}

#endif

}  // namespace

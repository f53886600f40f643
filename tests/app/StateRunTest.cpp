// The countries overlay's walk-through (scripts/state-demo.script) run by the globe executable
// against the sample content's "state" label served on loopback: the globe with its flags, a flag
// tap opening China's panels with its 3-D flag, the overview, cities and sights tabs, "UIClose",
// Asia's flag cards and a card opening its country, the country list opening a country and its
// Europe tab, and back to the catalogue, with nothing logged at error level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(StateRunTest, TheWalkThroughOpensCountriesByFlagCardAndListAndGoesBack) {
  runtest::ServedPack pack(runtest::OverlayManifest("state"));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "state");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene State", "state-china.png", "state-list-europe.png", "waitscene DownloadManager"}), "")
      << log;

  for (const char* shot : {"state-catalogue.png", "state-globe.png", "state-china.png", "state-overview.png",
                           "state-cities.png", "state-sights.png", "state-closed.png", "state-cards.png",
                           "state-card-country.png", "state-list.png", "state-list-country.png", "state-list-europe.png",
                           "state-list-closed.png", "state-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;
  // China's 3-D flag is red where the globe stood; the sights picture is blue; the first flag card is China's.
  const engine::Color flag = runtest::PixelAt(temp / "state-china.png", 560, 360);
  EXPECT_GT(flag.r, 0.6f);
  EXPECT_LT(flag.g, 0.3f);
  const engine::Color sights = runtest::PixelAt(temp / "state-sights.png", 300, 470);
  EXPECT_GT(sights.b, sights.r + 0.2f);
  const engine::Color card = runtest::PixelAt(temp / "state-cards.png", 110, 580);
  EXPECT_GT(card.r, 0.6f);
  EXPECT_LT(card.g, 0.3f);
  // The Asia and Europe tabs list different countries.
  EXPECT_NE(tooltest::ReadFile(temp / "state-list.png"), tooltest::ReadFile(temp / "state-list-europe.png"));
}

#endif

}  // namespace

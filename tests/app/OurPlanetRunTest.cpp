// The video gallery's walk-through (scripts/ourplanet-demo.script) run by the globe executable at
// real pace against the sample content's "ourplanet" label served on loopback: the list, a video
// playing, the controls shown by a tap and faded 5 s later, a double tap pausing, a seek, close,
// and back to the catalogue, with nothing logged at error level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(OurPlanetRunTest, TheWalkThroughPlaysPausesSeeksAndGoesBack) {
  nlohmann::json manifest = {{"format", 1}, {"version", "ourplanet-run"},
                             {"labels", {{"ourplanet", runtest::SampleLabel("ourplanet")}}}};
  runtest::ServedPack pack(manifest.dump());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  // Its taps are timed by the real clock (double taps), so it runs at real pace.
  const std::string script = std::regex_replace(tooltest::ReadFile(GLOBE_SOURCE_DIR "/scripts/ourplanet-demo.script"),
                                                std::regex(R"(screenshot (\S+))"), "screenshot " + temp.string() + "/$1");
  tooltest::WriteFile(temp / "ourplanet.script", script);
  tooltest::Finished run = tooltest::RunProgram({GLOBE_EXECUTABLE, "--data", (temp / "data").string(), "--content",
                                                 pack.url(), "--script", (temp / "ourplanet.script").string(),
                                                 "--device", "desktop", "--pace", "real"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  EXPECT_EQ(runtest::MissingInOrder(run.err, {"waitscene OurPlanet", "waitscene DownloadManager"}), "") << run.err;

  for (const char* shot : {"ourplanet-catalogue.png", "ourplanet-list.png", "ourplanet-playing1.png", "ourplanet-playing2.png",
                           "ourplanet-controls.png", "ourplanet-faded.png", "ourplanet-paused.png", "ourplanet-seeked.png",
                           "ourplanet-closed.png", "ourplanet-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;
  EXPECT_NE(tooltest::ReadFile(temp / "ourplanet-playing1.png"), tooltest::ReadFile(temp / "ourplanet-playing2.png"))
      << "the pictures move";
  auto white = [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
  // The progress bar's white track after a tap, gone five seconds later; the play button when paused.
  EXPECT_TRUE(white(runtest::PixelAt(temp / "ourplanet-controls.png", 900, 50)));
  EXPECT_FALSE(white(runtest::PixelAt(temp / "ourplanet-faded.png", 900, 50)));
  EXPECT_TRUE(white(runtest::PixelAt(temp / "ourplanet-paused.png", 590, 400)));
}

#endif

}  // namespace

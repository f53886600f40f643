// The solar-system step scene's walk-through (scripts/solarsystemstep-demo.script) run by the globe
// executable as the host drives it: muted and given coins before the scene, the scene opened by
// a host message tells the host it has started, its first step narrates, the mute button
// answers MUTE_OFF, the second step follows when the first narration ends, skip shows the planet
// step with the planets circling the sun and their buttons; Mars's button shows its card while
// the camera flies to Mars, Saturn's button flies on to Saturn and its ring, the back-to-overview
// button flies back with the orbit circles shown again, and back answers GO_BACK; nothing is
// logged at error level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(SolarSystemStepRunTest, TheHostOpensTheSceneWhichNarratesItsStepsAndAnswers) {
  // The scene and its data are built in; the pack only serves the catalogue's first screen.
  nlohmann::json manifest = {{"format", 1}, {"version", "solarsystemstep-run"},
                             {"labels", {{"daynightduration", runtest::SampleLabel("daynightduration")}}}};
  runtest::ServedPack pack(manifest.dump());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "solarsystemstep");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(
                log, {"loadScene SolarSystemStep", "host message: SCENE_LOADED", "step-1.png", "host message: MUTE_OFF",
                      "step-2.png", "step-3.png", "-------------------: planetName: Mars", "CircleLineRenderer: CLOSE_TRACK",
                      "step-mars.png", "-------------------: planetName: Saturn", "step-saturn.png",
                      "CircleLineRenderer: OPEN_TRACK", "step-overview.png", "host message: GO_BACK"}),
            "")
      << log;
  for (const char* shot : {"step-1.png", "step-1-sound.png", "step-2.png", "step-3.png", "step-mars.png", "step-saturn.png",
                           "step-overview.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;

  // The first two steps' panels have their own colour: blue, then green once the first narration
  // has ended.
  const engine::Color first = runtest::PixelAt(temp / "step-1.png", 300, 450);
  const engine::Color second = runtest::PixelAt(temp / "step-2.png", 300, 450);
  EXPECT_GT(first.b, first.g + 0.2f) << "step 1";
  EXPECT_GT(second.g, second.r + 0.2f) << "step 2";
  // After the skip the planet step: the sun in the middle, the planet buttons unselected (dark
  // blue), no card and no back-to-overview button yet.
  const engine::Color sun = runtest::PixelAt(temp / "step-3.png", 640, 390);
  EXPECT_GT(sun.r, 0.8f) << "the sun";
  EXPECT_LT(sun.b, 0.5f) << "the sun";
  auto selected = [](engine::Color c) { return c.r > c.b + 0.3f; };
  auto unselected = [](engine::Color c) { return c.b > c.r + 0.2f; };
  EXPECT_TRUE(unselected(runtest::PixelAt(temp / "step-3.png", 540, 196))) << "Mars's button";
  EXPECT_FALSE(selected(runtest::PixelAt(temp / "step-3.png", 1156, 586))) << "no back-to-overview yet";
  // Mars: its button selected, its card on the left, the red planet filling the middle.
  const engine::Color mars = runtest::PixelAt(temp / "step-mars.png", 640, 360);
  EXPECT_GT(mars.r, mars.g + 0.2f) << "Mars";
  EXPECT_GT(mars.r, mars.b + 0.2f) << "Mars";
  EXPECT_TRUE(selected(runtest::PixelAt(temp / "step-mars.png", 540, 196))) << "Mars's button";
  EXPECT_TRUE(selected(runtest::PixelAt(temp / "step-mars.png", 1156, 586))) << "back-to-overview";
  const engine::Color card = runtest::PixelAt(temp / "step-mars.png", 100, 300);
  EXPECT_GT(card.b, 0.15f) << "the card";
  // Saturn: its button selected and Mars's not, the pale planet in the middle.
  const engine::Color saturn = runtest::PixelAt(temp / "step-saturn.png", 700, 380);
  EXPECT_GT(saturn.r, 0.6f) << "Saturn";
  EXPECT_GT(saturn.g, 0.6f) << "Saturn";
  EXPECT_TRUE(selected(runtest::PixelAt(temp / "step-saturn.png", 840, 196))) << "Saturn's button";
  EXPECT_TRUE(unselected(runtest::PixelAt(temp / "step-saturn.png", 540, 196))) << "Mars's button";
  // Back at the overview: the sun again, the card and the back-to-overview button gone.
  const engine::Color again = runtest::PixelAt(temp / "step-overview.png", 640, 390);
  EXPECT_GT(again.r, 0.8f) << "the sun";
  EXPECT_LT(runtest::PixelAt(temp / "step-overview.png", 100, 300).b, 0.1f) << "no card";
  EXPECT_FALSE(selected(runtest::PixelAt(temp / "step-overview.png", 1156, 586))) << "no back-to-overview";
  // The mute button shows 静音 (red) while the host's mute holds, 声音 (green) after the press.
  const engine::Color muted = runtest::PixelAt(temp / "step-1.png", 1160, 675);
  const engine::Color sound = runtest::PixelAt(temp / "step-1-sound.png", 1160, 675);
  EXPECT_GT(muted.r, muted.g + 0.3f);
  EXPECT_GT(sound.g, sound.r + 0.3f);
}

#endif

}  // namespace

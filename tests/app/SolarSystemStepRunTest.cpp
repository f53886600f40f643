// The solar-system step scene's walk-through (scripts/solarsystemstep-demo.script) run by the globe
// executable as the host drives it: muted and given coins before the scene, the scene opened by
// a host message tells the host it has started, its first step narrates, the mute button
// answers MUTE_OFF, the second step follows when the first narration ends, skip shows the third,
// and back answers GO_BACK; nothing is logged at error level.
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
  EXPECT_EQ(runtest::MissingInOrder(log, {"loadScene SolarSystemStep", "host message: SCENE_LOADED", "step-1.png",
                                          "host message: MUTE_OFF", "step-2.png", "step-3.png", "host message: GO_BACK"}),
            "")
      << log;
  for (const char* shot : {"step-1.png", "step-1-sound.png", "step-2.png", "step-3.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;

  // Each step's panel has its own colour: blue, then green once the first narration has ended,
  // then orange after the skip.
  const engine::Color first = runtest::PixelAt(temp / "step-1.png", 300, 450);
  const engine::Color second = runtest::PixelAt(temp / "step-2.png", 300, 450);
  const engine::Color third = runtest::PixelAt(temp / "step-3.png", 300, 450);
  EXPECT_GT(first.b, first.g + 0.2f) << "step 1";
  EXPECT_GT(second.g, second.r + 0.2f) << "step 2";
  EXPECT_GT(third.r, third.b + 0.3f) << "step 3";
  // The mute button shows 静音 (red) while the host's mute holds, 声音 (green) after the press.
  const engine::Color muted = runtest::PixelAt(temp / "step-1.png", 1160, 675);
  const engine::Color sound = runtest::PixelAt(temp / "step-1-sound.png", 1160, 675);
  EXPECT_GT(muted.r, muted.g + 0.3f);
  EXPECT_GT(sound.g, sound.r + 0.3f);
}

#endif

}  // namespace

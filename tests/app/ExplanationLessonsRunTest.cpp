// The atmosphere lessons' walk-throughs (scripts/atmosphericweakening-demo.script,
// scripts/atmosphericheatpreservation-demo.script) run by the globe executable against their
// sample labels served on loopback: each opens from the lesson catalogue, shows its first topic,
// switches topics, slides its introduction panel out and back, replays the narration and goes
// home, with nothing logged at error level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

class ExplanationLessonsRunTest : public ::testing::Test {
 protected:
  // Both atmosphere labels: the heat-preservation lesson draws on the weakening label's pictures.
  static std::string Manifest() {
    nlohmann::json manifest = {{"format", 1}, {"version", "explanation-run"}, {"labels", nlohmann::json::object()}};
    for (const char* label : {"atmosphericweakening", "atmosphericheatpreservation"})
      manifest["labels"][label] = runtest::SampleLabel(label);
    return manifest.dump();
  }
};

TEST_F(ExplanationLessonsRunTest, TheWeakeningLessonSwitchesItsThreeTopicsSlidesItsPanelAndGoesHome) {
  runtest::ServedPack pack(Manifest());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "atmosphericweakening");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene AtmosphericWeakening", "atmosphericweakening-reflection.png",
                                          "atmosphericweakening-absorption.png", "waitscene StudentDownloadManager",
                                          "atmosphericweakening-home.png"}),
            "")
      << log;
  for (const char* shot : {"atmosphericweakening-catalogue.png", "atmosphericweakening-reflection.png",
                           "atmosphericweakening-scattering.png", "atmosphericweakening-absorption.png",
                           "atmosphericweakening-panel-out.png", "atmosphericweakening-panel-back.png",
                           "atmosphericweakening-home.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;

  // The chosen topic's button is the orange one.
  const engine::Color first = runtest::PixelAt(temp / "atmosphericweakening-reflection.png", 120, 50);
  const engine::Color second = runtest::PixelAt(temp / "atmosphericweakening-reflection.png", 340, 50);
  EXPECT_GT(first.r, 0.7f);
  EXPECT_LT(second.r, 0.3f);
  EXPECT_GT(runtest::PixelAt(temp / "atmosphericweakening-scattering.png", 340, 50).r, 0.7f);
  // Absorption shows the ozone layer, which reflection does not.
  const engine::Color ozone = runtest::PixelAt(temp / "atmosphericweakening-absorption.png", 400, 575);
  const engine::Color noOzone = runtest::PixelAt(temp / "atmosphericweakening-reflection.png", 400, 575);
  EXPECT_GT(ozone.r, 0.5f);
  EXPECT_GT(ozone.b, 0.8f);
  EXPECT_LT(noOzone.r, 0.3f);
  // The dark panel is in view, slid out, and back.
  EXPECT_LT(runtest::PixelAt(temp / "atmosphericweakening-reflection.png", 986, 400).b, 0.3f);
  EXPECT_GT(runtest::PixelAt(temp / "atmosphericweakening-panel-out.png", 986, 400).b, 0.45f);
  EXPECT_LT(runtest::PixelAt(temp / "atmosphericweakening-panel-back.png", 986, 400).b, 0.3f);
}

TEST_F(ExplanationLessonsRunTest, TheHeatPreservationLessonSwitchesItsThreeTopicsAndGoesHome) {
  runtest::ServedPack pack(Manifest());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "atmosphericheatpreservation");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene AtmosphericHeatPreservation", "atmosphericheatpreservation-ground.png",
                                          "atmosphericheatpreservation-preservation.png",
                                          "waitscene StudentDownloadManager", "atmosphericheatpreservation-home.png"}),
            "")
      << log;
  for (const char* shot : {"atmosphericheatpreservation-ground.png", "atmosphericheatpreservation-counter.png",
                           "atmosphericheatpreservation-preservation.png", "atmosphericheatpreservation-panel-out.png",
                           "atmosphericheatpreservation-home.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;
  // Heat preservation's glow warms the air over the ground, which the first topic leaves blue.
  const engine::Color glow = runtest::PixelAt(temp / "atmosphericheatpreservation-preservation.png", 900, 175);
  const engine::Color air = runtest::PixelAt(temp / "atmosphericheatpreservation-ground.png", 900, 175);
  EXPECT_GT(glow.r, 0.7f);
  EXPECT_LT(glow.b, 0.4f);
  EXPECT_LT(air.r, 0.4f);
  EXPECT_GT(runtest::PixelAt(temp / "atmosphericheatpreservation-preservation.png", 560, 50).r, 0.7f);
}

#endif

}  // namespace

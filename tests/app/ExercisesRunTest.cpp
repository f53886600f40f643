// The quiz end to end through the built `globe` executable, run as a new user would: the
// walk-through scripts/exercises-demo.script downloads the label "exercises" from the catalogue,
// answers all twenty questions of a seeded game (first tries right and wrong, in every layout),
// reads the results panel, plays again and goes back to the catalogue. The pack is the sample
// content's label as it is.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/RunTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;

std::string Manifest() {
  nlohmann::json manifest = {
      {"format", 1}, {"version", "exercises-run"}, {"labels", {{"exercises", runtest::SampleLabel("exercises")}}}};
  return manifest.dump();
}

// The verdict frames, and the results panel against the screen's pale blue.
bool Red(engine::Color c) { return c.r > 0.7f && c.g < 0.35f && c.b < 0.35f; }
bool Green(engine::Color c) { return c.g > 0.6f && c.r < 0.4f && c.b < 0.4f; }
bool Panel(engine::Color c) { return c.r > 0.9f && c.b < c.r - 0.02f; }

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(ExercisesRunTest, TheWalkThroughAnswersTwentyQuestionsPlaysAgainAndGoesBack) {
  runtest::ServedPack pack(Manifest());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "exercises");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;

  // Nothing goes wrong; only the catalogue's items without a label in this pack answer errors.
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("did not appear"), std::string::npos) << log;

  // In order: the quiz opens, a layout is shown for each of the twenty questions, the results
  // panel, the layout of the new game, back in the catalogue.
  std::vector<std::string> steps = {"waitscene Exercises"};
  for (int q = 0; q < 20; ++q) steps.push_back(q < 19 ? "waitobject Answers(Clone)" : "waitobject Results");
  steps.insert(steps.end(), {"waitobject Answers(Clone)", "waitscene DownloadManager"});
  EXPECT_EQ(runtest::MissingInOrder(log, steps), "") << log;

  for (const char* shot : {"exercises-catalogue.png", "exercises-confirm.png", "exercises-layout1-wrong.png",
                           "exercises-layout1-answered.png", "exercises-mode4-wrong.png", "exercises-mode3-wrong.png",
                           "exercises-layout2-right.png", "exercises-mode3-right.png", "exercises-results.png",
                           "exercises-again.png", "exercises-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "");
  // The verdict frames on the buttons the walk-through describes: a wrong first try in layout 1
  // (A), then the right answer (C); wrong first tries in layout 3 (B, C); right ones in layout 2
  // (D) and layout 3 (A). The results panel covers the last question and goes with play-again.
  EXPECT_TRUE(Red(PixelAt(temp / "exercises-layout1-wrong.png", 84, 265)));
  EXPECT_FALSE(Red(PixelAt(temp / "exercises-layout1-wrong.png", 374, 265))) << "B is not tried yet";
  EXPECT_TRUE(Green(PixelAt(temp / "exercises-layout1-answered.png", 664, 265)));
  EXPECT_TRUE(Red(PixelAt(temp / "exercises-mode4-wrong.png", 904, 322)));
  EXPECT_TRUE(Red(PixelAt(temp / "exercises-mode3-wrong.png", 904, 208)));
  EXPECT_TRUE(Green(PixelAt(temp / "exercises-layout2-right.png", 659, 150)));
  EXPECT_TRUE(Green(PixelAt(temp / "exercises-mode3-right.png", 904, 436)));
  EXPECT_TRUE(Panel(PixelAt(temp / "exercises-results.png", 340, 160)));
  EXPECT_FALSE(Panel(PixelAt(temp / "exercises-again.png", 340, 160)));
}

#endif

}  // namespace

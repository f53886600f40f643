// The diagram lessons' walk-throughs (scripts/cycloneandanticyclone-demo.script,
// scripts/coldfront-demo.script, scripts/warmfront-demo.script, scripts/atmosphericheating-demo.script,
// scripts/thermalcirculation-demo.script, scripts/solarsystemplanet-demo.script) run by the globe executable
// against their sample labels served on loopback: each opens from the lesson catalogue, plays its
// diagram (two screenshots a moment apart show it moving) and goes home, with nothing logged at
// error level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Texture2D.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

std::string ManifestOf(const char* label) {
  nlohmann::json manifest = {{"format", 1}, {"version", "diagram-run"}, {"labels", nlohmann::json::object()}};
  manifest["labels"][label] = runtest::SampleLabel(label);
  return manifest.dump();
}

// How many of the sampled pixels of a region (every `step` pixels, from the bottom-left) differ
// by more than `by` between two screenshots, each decoded once.
int ChangedPixels(const fs::path& a, const fs::path& b, int x0, int y0, int x1, int y1, int step, float by) {
  auto first = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(a), a.filename().string());
  auto second = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(b), b.filename().string());
  if (!first || !second) return -1;
  int changed = 0;
  for (int y = y0; y <= y1; y += step)
    for (int x = x0; x <= x1; x += step) {
      const engine::Color p = (*first)->GetPixel(x, y), q = (*second)->GetPixel(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > by) ++changed;
    }
  return changed;
}

// How far apart two colours are, channel by channel.
float Distance(const engine::Color& a, const engine::Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(DiagramLessonsRunTest, TheCycloneLessonPlaysBothSystemsChangesItsPaceAndGoesHome) {
  runtest::ServedPack pack(ManifestOf("cycloneandanticyclone"));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "cycloneandanticyclone");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene CycloneAndAnticyclone", "cycloneandanticyclone-cyclone-rain.png",
                                          "cycloneandanticyclone-anticyclone-late.png", "waitscene StudentDownloadManager",
                                          "cycloneandanticyclone-home.png"}),
            "")
      << log;
  for (const char* shot : {"cycloneandanticyclone-cyclone-early.png", "cycloneandanticyclone-cyclone-rain.png",
                           "cycloneandanticyclone-anticyclone-early.png", "cycloneandanticyclone-anticyclone-late.png",
                           "cycloneandanticyclone-faster.png", "cycloneandanticyclone-home.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;

  const fs::path early = temp / "cycloneandanticyclone-cyclone-early.png";
  const fs::path rain = temp / "cycloneandanticyclone-cyclone-rain.png";
  const fs::path antiEarly = temp / "cycloneandanticyclone-anticyclone-early.png";
  const fs::path antiLate = temp / "cycloneandanticyclone-anticyclone-late.png";
  // The cyclone's cloud has grown over the column; the anticyclone has none.
  EXPECT_GT(runtest::PixelAt(rain, 400, 540).r, 0.8f);
  EXPECT_LT(runtest::PixelAt(antiLate, 400, 540).r, 0.4f);
  // The chosen topic's button is the orange one.
  EXPECT_GT(runtest::PixelAt(rain, 50, 30).r, 0.9f);
  EXPECT_LT(runtest::PixelAt(rain, 50, 30).b, 0.4f);
  EXPECT_LT(runtest::PixelAt(rain, 270, 30).r, 0.7f);
  EXPECT_GT(runtest::PixelAt(antiLate, 270, 30).r, 0.9f);
  // The bands circulate: along each bottom band some pixels changed between the two shots of a
  // system.
  auto changedAlongBands = [](const fs::path& a, const fs::path& b) {
    int changed = 0;
    for (int y : {142, 192})
      for (int x = 240; x <= 580; x += 10)
        if (Distance(runtest::PixelAt(a, x, y), runtest::PixelAt(b, x, y)) > 0.3f) ++changed;
    return changed;
  };
  EXPECT_GE(changedAlongBands(early, rain), 5);
  EXPECT_GE(changedAlongBands(antiEarly, antiLate), 5);
  // The slider's fill reaches further after the tap.
  EXPECT_GT(runtest::PixelAt(temp / "cycloneandanticyclone-faster.png", 770, 50).r, 0.9f);
  EXPECT_LT(runtest::PixelAt(antiLate, 770, 50).r, 0.5f);
}

TEST(DiagramLessonsRunTest, TheHeatingLessonRepeatsItsChainsPlaysItsOverviewAndGoesHome) {
  // The heating lesson draws on the weakening label's pictures.
  nlohmann::json manifest = {{"format", 1}, {"version", "diagram-run"}, {"labels", nlohmann::json::object()}};
  for (const char* label : {"atmosphericweakening", "atmosphericheating"})
    manifest["labels"][label] = runtest::SampleLabel(label);
  runtest::ServedPack pack(manifest.dump());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "atmosphericheating");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene AtmosphericHeating", "atmosphericheating-overview.png",
                                          "waitscene StudentDownloadManager", "atmosphericheating-home.png"}),
            "")
      << log;
  auto shot = [&](const char* name) { return temp / (std::string("atmosphericheating-") + name + ".png"); };
  for (const char* name : {"sun-early", "sun-late", "ground-early", "ground-late", "overview", "preservation", "home"})
    EXPECT_EQ(runtest::NotUniform(shot(name)), "") << name;
  // Waves travel between two shots of each topic.
  EXPECT_GE(ChangedPixels(shot("sun-early"), shot("sun-late"), 10, 80, 740, 620, 6, 0.3f), 10);
  EXPECT_GE(ChangedPixels(shot("ground-early"), shot("ground-late"), 10, 80, 740, 620, 6, 0.3f), 10);
  // The chosen topic's button is the orange one; the panel hides during the overview.
  EXPECT_GT(runtest::PixelAt(shot("sun-early"), 115, 30).r, 0.8f);
  EXPECT_GT(runtest::PixelAt(shot("ground-early"), 465, 30).r, 0.8f);
  EXPECT_LT(runtest::PixelAt(shot("ground-early"), 986, 400).b, 0.3f);
  EXPECT_GT(runtest::PixelAt(shot("overview"), 986, 400).b, 0.4f);
  EXPECT_GT(runtest::PixelAt(shot("overview"), 1165, 30).r, 0.8f);
  EXPECT_LT(runtest::PixelAt(shot("preservation"), 986, 400).b, 0.3f);
  EXPECT_GT(runtest::PixelAt(shot("preservation"), 990, 30).r, 0.8f);
}

TEST(DiagramLessonsRunTest, TheThermalCirculationBoardPlaysItsTabsStepsAndPlayAllAndGoesHome) {
  runtest::ServedPack pack(ManifestOf("thermalcirculation"));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "thermalcirculation");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene ThermalCirculation", "thermalcirculation-all-late.png",
                                          "waitscene StudentDownloadManager", "thermalcirculation-home.png"}),
            "")
      << log;
  auto shot = [&](const char* name) { return temp / (std::string("thermalcirculation-") + name + ".png"); };
  for (const char* name : {"pressure-early", "pressure-late", "step3-early", "step3-late", "all-early", "all-late", "home"})
    EXPECT_EQ(runtest::NotUniform(shot(name)), "") << name;
  // Each view's timeline moves between its two shots.
  EXPECT_GE(ChangedPixels(shot("pressure-early"), shot("pressure-late"), 10, 80, 900, 600, 6, 0.3f), 10);
  EXPECT_GE(ChangedPixels(shot("step3-early"), shot("step3-late"), 10, 80, 900, 600, 6, 0.3f), 10);
  EXPECT_GE(ChangedPixels(shot("all-early"), shot("all-late"), 10, 80, 900, 600, 6, 0.3f), 10);
  // The chosen step's button shows its selected (orange) sprite.
  EXPECT_GT(runtest::PixelAt(shot("step3-late"), 430, 30).r, 0.8f);
  EXPECT_GT(runtest::PixelAt(shot("all-late"), 760, 30).r, 0.8f);
}

// Both front lessons: the cover gone, the bands flowing, then the clouds, rain and front line;
// the panel slides down and back; home.
class FrontLessonsRunTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FrontLessonsRunTest, TheTimelinePlaysToTheFrontLineAndTheLessonGoesHome) {
  const std::string label = GetParam();
  runtest::ServedPack pack(ManifestOf(label.c_str()));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, label);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {label + "-front.png", "waitscene StudentDownloadManager", label + "-home.png"}), "")
      << log;
  for (const std::string shot : {"-masses.png", "-flow.png", "-front.png", "-panel-down.png", "-panel-up.png", "-home.png"})
    EXPECT_EQ(runtest::NotUniform(temp / (label + shot)), "") << shot;
  const fs::path masses = temp / (label + "-masses.png");
  const fs::path flow = temp / (label + "-flow.png");
  const fs::path front = temp / (label + "-front.png");
  // The cover is gone: the sky shows.
  EXPECT_GT(runtest::PixelAt(masses, 640, 650).b, 0.6f);
  // The bands flow between two shots a tenth of a second apart.
  EXPECT_GE(ChangedPixels(masses, flow, 10, 100, 840, 560, 6, 0.25f), 20);
  // Later the clouds, the rain and the front line have appeared over the diagram.
  EXPECT_GE(ChangedPixels(flow, front, 10, 300, 840, 640, 6, 0.4f), 200);
  // The dark panel slid down out of its place and came back.
  EXPECT_LT(runtest::PixelAt(front, 1060, 250).b, 0.3f);
  EXPECT_GT(runtest::PixelAt(temp / (label + "-panel-down.png"), 1060, 250).b, 0.4f);
  EXPECT_LT(runtest::PixelAt(temp / (label + "-panel-up.png"), 1060, 250).b, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Labels, FrontLessonsRunTest, ::testing::Values("coldfront", "warmfront"));

TEST(DiagramLessonsRunTest, ThePlanetExplorerRevolvesItsPlanetsOpensTwoCloseUpsTiltsAndGoesHome) {
  const char* label = "solarsystemplanet";
  runtest::ServedPack pack(ManifestOf(label));
  ASSERT_EQ(pack.error(), "");
  tooltest::Finished run = runtest::RunWalkThrough(pack, label);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene SolarSystemPlanet", "solarsystemplanet-mars.png", "solarsystemplanet-jupiter.png",
                                          "waitscene StudentDownloadManager", "solarsystemplanet-home.png"}),
            "")
      << log;
  auto shot = [&](const std::string& name) { return pack.temp().path() / ("solarsystemplanet-" + name + ".png"); };
  for (const char* name : {"overview-1", "overview-2", "mars", "tilted", "jupiter", "closed", "home"})
    EXPECT_EQ(runtest::NotUniform(shot(name)), "") << name;
  // The planets move on between the two overview shots.
  EXPECT_GT(ChangedPixels(shot("overview-1"), shot("overview-2"), 200, 60, 1080, 560, 8, 0.3f), 20);
  // The close-up window: empty before, Mars's reddish sphere, then Jupiter's paler one; the tilt
  // changes the picture; after the close button the window is gone.
  const engine::Color mars = runtest::PixelAt(shot("mars"), 1021, 448);
  const engine::Color jupiter = runtest::PixelAt(shot("jupiter"), 1021, 448);
  EXPECT_GT(mars.r, mars.b + 0.15f) << "Mars";
  EXPECT_GT(Distance(mars, jupiter), 0.15f);
  EXPECT_GT(ChangedPixels(shot("mars"), shot("tilted"), 810, 300, 1230, 590, 6, 0.2f), 30);
  EXPECT_GT(ChangedPixels(shot("jupiter"), shot("closed"), 810, 300, 1230, 590, 6, 0.2f), 100);
}

#endif

}  // namespace

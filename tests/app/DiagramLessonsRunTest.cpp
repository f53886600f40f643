// The diagram lessons' walk-throughs (scripts/cycloneandanticyclone-demo.script) run by the globe
// executable against their sample labels served on loopback: each opens from the lesson
// catalogue, plays its diagram through two topics (two screenshots of each show it moving) and
// goes home, with nothing logged at error level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

#endif

}  // namespace

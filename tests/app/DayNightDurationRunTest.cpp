// The day-length lesson's walk-through (scripts/daynightduration-demo.script) run by the globe
// executable against the sample content's "daynightduration" label served on loopback: it opens
// from the lesson catalogue, the earth orbits at normal speed, stands still with the slider at its
// left end while the big earth turns on, races at three quarters, a tap on Beijing's line shows
// its card, the arrow slides the panel out, and home returns to the catalogue; nothing is logged
// at error level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

// Pixels that differ between two shots inside a box given as scripts give points (every second
// pixel each way); -1 when a shot is not a picture.
int Changed(const fs::path& a, const fs::path& b, int x0, int y0, int x1, int y1) {
  auto pa = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(a), a.filename().string());
  auto pb = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(b), b.filename().string());
  if (!pa || !pb) return -1;
  int changed = 0;
  for (int y = y0; y <= y1; y += 2)
    for (int x = x0; x <= x1; x += 2) {
      const engine::Color p = (*pa)->GetPixel(x, y), q = (*pb)->GetPixel(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f) ++changed;
    }
  return changed;
}

TEST(DayNightDurationRunTest, TheLessonOrbitsChangesSpeedShowsACityCardAndGoesHome) {
  nlohmann::json manifest = {{"format", 1}, {"version", "daynightduration-run"},
                             {"labels", {{"daynightduration", runtest::SampleLabel("daynightduration")}}}};
  runtest::ServedPack pack(manifest.dump());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "daynightduration");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene DayNightDuration", "dnd-panel-out.png", "waitscene StudentDownloadManager",
                                          "dnd-home.png"}),
            "")
      << log;
  for (const char* shot : {"dnd-orbit-1.png", "dnd-orbit-2.png", "dnd-still-1.png", "dnd-still-2.png", "dnd-fast-1.png",
                           "dnd-fast-2.png", "dnd-before-card.png", "dnd-card.png", "dnd-panel-out.png", "dnd-home.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;

  // The orbit round the sun (left) and the big earth (right).
  auto orbit = [&](const char* a, const char* b) { return Changed(temp / a, temp / b, 150, 200, 500, 560); };
  auto earth = [&](const char* a, const char* b) { return Changed(temp / a, temp / b, 580, 240, 790, 450); };
  EXPECT_GT(orbit("dnd-orbit-1.png", "dnd-orbit-2.png"), 40) << "the earth moves along its orbit";
  EXPECT_LT(orbit("dnd-still-1.png", "dnd-still-2.png"), 5) << "the slider at its left end stops the orbit";
  EXPECT_GT(earth("dnd-still-1.png", "dnd-still-2.png"), 40) << "the big earth turns on";
  EXPECT_GT(orbit("dnd-fast-1.png", "dnd-fast-2.png"), 40) << "three quarters along, it races";

  // The card viewport is hidden until Beijing's line is tapped; then its card shows.
  const engine::Color before = runtest::PixelAt(temp / "dnd-before-card.png", 380, 100);
  const engine::Color card = runtest::PixelAt(temp / "dnd-card.png", 380, 100);
  EXPECT_LT(before.r + before.g + before.b, 0.6f);
  EXPECT_GT(card.r + card.g + card.b, 2.4f) << "the card's light background";
  // The arrow slid the panel out: only the arrow's edge is left at the right.
  const engine::Color in = runtest::PixelAt(temp / "dnd-card.png", 1262, 350);
  const engine::Color out = runtest::PixelAt(temp / "dnd-panel-out.png", 1262, 350);
  EXPECT_LT(in.b, 0.4f);
  EXPECT_GT(out.b, 0.8f);
}

#endif

}  // namespace

// The sun-moon overlay end to end through the built `globe` executable, run as a new user would:
// the walk-through scripts/sunmoon-demo.script downloads the label "sunmoonsystem" from the
// catalogue, opens the overlay in 3-D mode (the UI and the hint asking for a scan, no globe),
// scans and finds the globe (lit by the sun on its left: day there, night on the right), opens the
// sun's and the moon's details, then the solar and the lunar eclipse on the orthographic follower camera, loses
// the globe again and goes back to the catalogue. The pack is the sample content's label as it
// is, with small generated maps for the globe's day side.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;

bool Yellow(engine::Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }
bool Dark(engine::Color c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.2f; }
bool Lit(engine::Color c) { return c.r + c.g + c.b > 0.6f; }
bool Blue(engine::Color c) { return c.b > 0.7f && c.r < 0.4f; }
bool Grey(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }
bool CopperRed(engine::Color c) { return c.r > 0.4f && c.g < 0.3f && c.b < 0.2f; }
bool Cream(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(SunMoonRunTest, DayAndNightOnTheFoundGlobeTheSunAndTheMoonAndBothEclipses) {
  runtest::ServedPack pack(runtest::OverlayManifest("sunmoonsystem"));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "sunmoon");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;

  // Nothing goes wrong; only the catalogue's items without a label in this pack answer errors.
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("did not appear"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene SunMoonSystem", "HandleFound start", "SunMoonTouchHandlerCorvel: picked sun",
                                          "SunMoonTouchHandlerCorvel: picked moon", "waitscene DownloadManager"}),
            "")
      << log;

  for (const char* shot : {"sunmoon-catalogue.png", "sunmoon-3d.png", "sunmoon-tracked.png", "sunmoon-sun.png", "sunmoon-moon.png",
                           "sunmoon-solar.png", "sunmoon-lunar.png", "sunmoon-closed.png", "sunmoon-lost.png",
                           "sunmoon-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;

  // 3-D mode: no globe and no sun, the hint in the middle; found: the sun beside the globe, whose
  // left side (towards the sun) is day and whose right side is night.
  EXPECT_FALSE(Yellow(PixelAt(temp / "sunmoon-3d.png", 365, 462)));
  EXPECT_TRUE(Dark(PixelAt(temp / "sunmoon-3d.png", 640, 560)));
  EXPECT_TRUE(Yellow(PixelAt(temp / "sunmoon-tracked.png", 365, 462)));
  EXPECT_TRUE(Lit(PixelAt(temp / "sunmoon-tracked.png", 540, 270)));  // Australia, in daylight
  EXPECT_TRUE(Dark(PixelAt(temp / "sunmoon-tracked.png", 760, 360)));
  // The sun's detail: the sun enlarged beside the panel.
  EXPECT_TRUE(Yellow(PixelAt(temp / "sunmoon-sun.png", 384, 440)));
  EXPECT_TRUE(Cream(PixelAt(temp / "sunmoon-sun.png", 1000, 200)));
  // The moon's detail: the moon enlarged, lit on the sun's side.
  EXPECT_TRUE(Grey(PixelAt(temp / "sunmoon-moon.png", 300, 440)));
  EXPECT_FALSE(Grey(PixelAt(temp / "sunmoon-moon.png", 700, 440)));
  // The solar eclipse: the moon between the sun and the earth, its shadow reaching the earth; the
  // lunar eclipse: the moon dark red in the earth's shadow.
  EXPECT_TRUE(Yellow(PixelAt(temp / "sunmoon-solar.png", 280, 360)));
  EXPECT_TRUE(Grey(PixelAt(temp / "sunmoon-solar.png", 450, 360)));
  EXPECT_TRUE(Dark(PixelAt(temp / "sunmoon-solar.png", 520, 360)));
  EXPECT_TRUE(Blue(PixelAt(temp / "sunmoon-solar.png", 600, 360)));
  EXPECT_TRUE(CopperRed(PixelAt(temp / "sunmoon-lunar.png", 696, 360)));
  EXPECT_TRUE(Blue(PixelAt(temp / "sunmoon-lunar.png", 583, 360)));
  // Closed, the globe is back with its sun; lost, both are gone.
  EXPECT_TRUE(Yellow(PixelAt(temp / "sunmoon-closed.png", 365, 462)));
  EXPECT_FALSE(Yellow(PixelAt(temp / "sunmoon-lost.png", 365, 462)));
}

#endif

}  // namespace

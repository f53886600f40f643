// The world-languages overlay end to end through the built `globe` executable, run as a new user
// would: the walk-through scripts/languages-demo.script downloads the label "languagemap" from the
// catalogue, opens the globe with its markers, taps Beijing's marker for the language panel (name,
// China's built-in flag, script card, speaker, sample), replays the sample, closes it, opens
// Esperanto's ("Loading"-tagged, no country, no flag) and Japanese, and goes back to the
// catalogue. The pack is the sample content's label as it is, with small generated maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;

bool Cream(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }
// China's and Japan's flags are red where the script's flag point falls.
bool Red(engine::Color c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; }

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(LanguagesRunTest, TheWalkThroughOpensLanguagesWithTheirFlagsAndPicturesAndGoesBack) {
  runtest::ServedPack pack(runtest::OverlayManifest("languagemap"));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "languages");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;

  // Nothing goes wrong; only the catalogue's items without a label in this pack answer errors.
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("did not appear"), std::string::npos) << log;
  EXPECT_EQ(log.find("no language named"), std::string::npos) << log;
  EXPECT_EQ(log.find("no built-in flag"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene LanguageMap", "waitscene DownloadManager"}), "") << log;

  for (const char* shot : {"languages-catalogue.png", "languages-globe.png", "languages-chinese.png", "languages-closed.png",
                           "languages-esperanto.png", "languages-japanese.png", "languages-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "");
  // The panel covers the right of the screen while a language is shown, with its flag (red for
  // China and Japan; none for Esperanto, whose panel shows there).
  EXPECT_FALSE(Cream(PixelAt(temp / "languages-globe.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "languages-chinese.png", 1000, 200)));
  EXPECT_TRUE(Red(PixelAt(temp / "languages-chinese.png", 840, 526)));
  EXPECT_FALSE(Cream(PixelAt(temp / "languages-closed.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "languages-esperanto.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "languages-esperanto.png", 812, 540)));
  EXPECT_TRUE(Red(PixelAt(temp / "languages-japanese.png", 824, 538)));
}

#endif

}  // namespace

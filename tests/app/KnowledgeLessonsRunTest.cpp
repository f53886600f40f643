// The knowledge-mask lessons' walk-throughs (scripts/<label>-demo.script) run by the globe
// executable against each sample label served on loopback, as a new user meets them: from the
// lesson catalogue the item downloads and opens in 3-D mode with its first topic painted on the
// globe, a second topic repaints it, the detail panel opens with its narration and closes, the
// globe is scanned, tracked and lost, 3-D mode comes back and the lesson goes home, with nothing
// logged at error level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

struct Walk {
  std::string log;
  fs::path temp;
};

Walk RunLesson(runtest::ServedPack& pack, const std::string& label) {
  EXPECT_EQ(pack.error(), "");
  tooltest::Finished run = runtest::RunWalkThrough(pack, label);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  return {run.err, pack.temp().path()};
}

TEST(KnowledgeLessonsRunTest, TheThreeMajorReligionsLessonPaintsTwoReligionsOpensTheDetailScansAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("threemajorreligions"));
  Walk w = RunLesson(pack, "threemajorreligions");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene ThreeMajorReligions", "threemajorreligions-christianity.png",
                                            "tap 1146 500", "threemajorreligions-islam.png", "tap 640 170",
                                            "threemajorreligions-detail.png", "-------------  HandleFound start",
                                            "threemajorreligions-tracked.png", "waitscene StudentDownloadManager"}),
            "")
      << w.log;
  for (const char* shot : {"threemajorreligions-christianity.png", "threemajorreligions-islam.png",
                           "threemajorreligions-detail.png", "threemajorreligions-closed.png",
                           "threemajorreligions-tracked.png", "threemajorreligions-back3d.png", "threemajorreligions-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  const auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(w.temp / shot, x, y); };
  // Islam's green area over western Asia repaints the globe; Christianity's does not cover it.
  const engine::Color islam = at("threemajorreligions-islam.png", 590, 430);
  const engine::Color christianity = at("threemajorreligions-christianity.png", 590, 430);
  EXPECT_GT(islam.g, islam.r + 0.15f) << islam.r << " " << islam.g << " " << islam.b;
  EXPECT_LT(christianity.g, christianity.r + 0.1f) << christianity.r << " " << christianity.g << " " << christianity.b;
  // The detail button (orange) after the listed choice, hidden while the panel is open; the
  // panel's voice button (green) while it is open only.
  for (const char* shot : {"threemajorreligions-islam.png", "threemajorreligions-closed.png"}) {
    const engine::Color button = at(shot, 640, 170);
    EXPECT_TRUE(button.r > 0.7f && button.b < 0.3f) << shot;
    EXPECT_LT(at(shot, 104, 146).g, 0.3f) << shot;
  }
  const engine::Color voice = at("threemajorreligions-detail.png", 104, 146);
  EXPECT_TRUE(voice.g > 0.4f && voice.r < 0.3f) << voice.r << " " << voice.g << " " << voice.b;
  EXPECT_LT(at("threemajorreligions-detail.png", 640, 170).r, 0.5f);
}

#endif

}  // namespace

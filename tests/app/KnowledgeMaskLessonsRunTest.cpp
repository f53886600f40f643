// The knowledge-mask lessons' walk-throughs (scripts/<label>-demo.script) run by the globe
// executable against each sample label served on loopback, as a new user meets them: from the
// lesson catalogue the item downloads and opens in 3-D mode with its first topic painted on the
// globe and that topic's detail button or introduction text shown, a second topic repaints it,
// the lesson's panel opens with its narration (the detail panel, the introduction panel, or both
// levels), the globe is scanned, tracked and lost, 3-D mode comes back and the lesson goes home,
// with nothing logged at error level.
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
  engine::Color At(const char* shot, int x, int y) const { return runtest::PixelAt(temp / shot, x, y); }
};

Walk RunLesson(runtest::ServedPack& pack, const std::string& label) {
  EXPECT_EQ(pack.error(), "");
  tooltest::Finished run = runtest::RunWalkThrough(pack, label);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  return {run.err, pack.temp().path()};
}

std::string Rgb(const engine::Color& c) {
  return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

// Light pixels (text on the dark panels) inside a box given as scripts give points, every second
// pixel each way; -1 when the shot is not a picture.
int LightPixels(const fs::path& shot, int x0, int y0, int x1, int y1) {
  auto picture = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(shot), shot.filename().string());
  if (!picture) return -1;
  int light = 0;
  for (int y = y0; y <= y1; y += 2)
    for (int x = x0; x <= x1; x += 2) {
      const engine::Color c = (*picture)->GetPixel(x, y);
      if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++light;
    }
  return light;
}

TEST(KnowledgeMaskLessonsRunTest, TheThreeMajorReligionsLessonPaintsTwoReligionsOpensTheDetailScansAndGoesHome) {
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
  // Islam's green area over western Asia repaints the globe; Christianity's does not cover it.
  const engine::Color islam = w.At("threemajorreligions-islam.png", 590, 430);
  const engine::Color christianity = w.At("threemajorreligions-christianity.png", 590, 430);
  EXPECT_GT(islam.g, islam.r + 0.15f) << Rgb(islam);
  EXPECT_LT(christianity.g, christianity.r + 0.1f) << Rgb(christianity);
  // The detail button (orange) after each listed choice, the first one made on entering 3-D mode
  // included, hidden while the panel is open; the panel's voice button (green) while it is open only.
  for (const char* shot : {"threemajorreligions-christianity.png", "threemajorreligions-islam.png",
                           "threemajorreligions-closed.png"}) {
    const engine::Color button = w.At(shot, 640, 170);
    EXPECT_TRUE(button.r > 0.7f && button.b < 0.3f) << shot;
    EXPECT_LT(w.At(shot, 104, 146).g, 0.3f) << shot;
  }
  const engine::Color voice = w.At("threemajorreligions-detail.png", 104, 146);
  EXPECT_TRUE(voice.g > 0.4f && voice.r < 0.3f) << Rgb(voice);
  EXPECT_LT(w.At("threemajorreligions-detail.png", 640, 170).r, 0.5f);
}

TEST(KnowledgeMaskLessonsRunTest, TheLanguagesLessonPaintsTwoLanguagesNarratesOnItsPanelFoldsScansAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("languagedistribution"));
  Walk w = RunLesson(pack, "languagedistribution");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene LanguageDistribution", "languagedistribution-chinese.png",
                                            "tap 1146 330", "languagedistribution-arabic.png", "tap 640 190",
                                            "-------------- 收起动画完成", "languagedistribution-fold.png", "tap 640 40",
                                            "-------------- 收起动画完成", "languagedistribution-unfold.png",
                                            "-------------  HandleFound start", "languagedistribution-tracked.png",
                                            "waitscene StudentDownloadManager", "languagedistribution-home.png"}),
            "")
      << w.log;
  for (const char* shot : {"languagedistribution-chinese.png", "languagedistribution-arabic.png", "languagedistribution-fold.png",
                           "languagedistribution-unfold.png", "languagedistribution-tracked.png",
                           "languagedistribution-back3d.png", "languagedistribution-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  // Chinese paints China red, Arabic paints western Asia green, each only in its own choice.
  const engine::Color chinaRed = w.At("languagedistribution-chinese.png", 680, 420);
  const engine::Color chinaLater = w.At("languagedistribution-arabic.png", 680, 420);
  EXPECT_GT(chinaRed.r, chinaRed.g + 0.2f) << Rgb(chinaRed);
  EXPECT_LT(chinaLater.r, chinaLater.g + 0.2f) << Rgb(chinaLater);
  const engine::Color arabia = w.At("languagedistribution-arabic.png", 505, 400);
  const engine::Color arabiaBefore = w.At("languagedistribution-chinese.png", 505, 400);
  EXPECT_GT(arabia.g, arabia.r + 0.1f) << Rgb(arabia);
  EXPECT_LT(arabiaBefore.g, arabiaBefore.r + 0.1f) << Rgb(arabiaBefore);
  // The first choice's introduction text on the panel.
  const int chineseText = LightPixels(w.temp / "languagedistribution-chinese.png", 315, 95, 965, 145);
  EXPECT_GT(chineseText, 200) << chineseText;
  // The panel's fold button (blue) with the panel up, folded down to the bottom edge, then up again.
  const auto blue = [](const engine::Color& c) { return c.b > 0.55f && c.r < 0.35f; };
  EXPECT_TRUE(blue(w.At("languagedistribution-arabic.png", 600, 190)));
  EXPECT_FALSE(blue(w.At("languagedistribution-fold.png", 600, 190)));
  EXPECT_TRUE(blue(w.At("languagedistribution-fold.png", 600, 40)));
  EXPECT_TRUE(blue(w.At("languagedistribution-unfold.png", 600, 190)));
}

TEST(KnowledgeMaskLessonsRunTest, TheTemperatureLessonShowsEachMonthsGroupsBothPanelsAndItsBadgeFoldsAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("shijieqiwen"));
  Walk w = RunLesson(pack, "shijieqiwen");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene ShiJieQiWen", "shijieqiwen-january.png", "tap 1106 410",
                                            "shijieqiwen-july.png", "tap 1176 172", "-------------- 收起动画完成",
                                            "shijieqiwen-second.png", "shijieqiwen-closed.png", "shijieqiwen-folded.png",
                                            "shijieqiwen-fold.png", "-------------  HandleFound start",
                                            "shijieqiwen-tracked.png", "waitscene StudentDownloadManager",
                                            "shijieqiwen-home.png"}),
            "")
      << w.log;
  for (const char* shot : {"shijieqiwen-january.png", "shijieqiwen-july.png", "shijieqiwen-second.png",
                           "shijieqiwen-closed.png", "shijieqiwen-folded.png", "shijieqiwen-fold.png",
                           "shijieqiwen-tracked.png", "shijieqiwen-back3d.png", "shijieqiwen-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  const auto orange = [](const engine::Color& c) { return c.r > 0.75f && c.b < 0.3f; };
  const auto blue = [](const engine::Color& c) { return c.b > 0.75f && c.r < 0.4f; };
  // The globe's band north of the equator: cool in January, hot in July.
  const engine::Color jan = w.At("shijieqiwen-january.png", 640, 320);
  const engine::Color jul = w.At("shijieqiwen-july.png", 640, 320);
  EXPECT_GT(jan.b, jan.r) << Rgb(jan);
  EXPECT_GT(jul.r, jul.b + 0.2f) << Rgb(jul);
  // The first choice's introduction text on the panel.
  const int januaryText = LightPixels(w.temp / "shijieqiwen-january.png", 315, 95, 965, 145);
  EXPECT_GT(januaryText, 200) << januaryText;
  // The season badge follows the animator state of the month.
  EXPECT_TRUE(blue(w.At("shijieqiwen-january.png", 104, 560)));
  EXPECT_TRUE(orange(w.At("shijieqiwen-july.png", 104, 560)));
  // January's flag set shows the second level's open button, July's hides it.
  EXPECT_TRUE(orange(w.At("shijieqiwen-january.png", 1176, 172)));
  EXPECT_FALSE(orange(w.At("shijieqiwen-july.png", 1176, 172)));
  // The second level risen: its detail picture and voice button; dropped again once closed.
  const engine::Color picture = w.At("shijieqiwen-second.png", 440, 250);
  EXPECT_GT(picture.r + picture.g + picture.b, 0.6f) << Rgb(picture);
  const auto green = [](const engine::Color& c) { return c.g > 0.4f && c.r < 0.3f; };
  EXPECT_TRUE(green(w.At("shijieqiwen-second.png", 344, 45)));
  EXPECT_FALSE(green(w.At("shijieqiwen-closed.png", 344, 45)));
  // The group button folds the month buttons away.
  EXPECT_GT(w.At("shijieqiwen-closed.png", 1106, 410).b, 0.35f);
  EXPECT_LT(w.At("shijieqiwen-folded.png", 1106, 410).b, 0.3f);
}

#endif

}  // namespace

// The content editors' pinyin check screen end to end (scripts/pinyin-demo.script) through the
// globe executable: the host opens the built-in scene, each of the five buttons lists its
// built-in set from the top of the list (also after the list was scrolled and after the rows of
// the set before were destroyed in the same frame), the same set twice is listed once, and the
// host's scene message goes back to the catalogue, with nothing logged at error level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

// The list's light text pixels in each row of a screenshot, rows counted from the bottom (as
// scripts count), across the list's width; empty when the file is not a picture.
std::vector<int> TextRows(const fs::path& shot) {
  auto picture = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(shot), shot.filename().string());
  if (!picture) return {};
  std::vector<int> rows(720, 0);
  for (int y = 0; y < 720; ++y)
    for (int x = 290; x < 1240; ++x) {
      const engine::Color c = (*picture)->GetPixel(x, y);
      rows[y] += c.r + c.g + c.b > 2.2f ? 1 : 0;
    }
  return rows;
}
// The distance from the screen's top of the highest row of the list (which spans 110..690 from
// the top) holding text; -1 for an empty list.
int FirstTextFromTop(const std::vector<int>& rows) {
  for (int y = 610; y >= 30 && y < static_cast<int>(rows.size()); --y)
    if (rows[y] > 0) return 719 - y;
  return -1;
}

TEST(PinYinCheckerRunTest, EachButtonListsItsSetFromTheTopAndTheHostGoesBack) {
  // The application needs a catalogue; the screen's sets are built in.
  const std::string version = fs::path(GLOBE_SOURCE_DIR "/content/services/version/vs.php").string();
  nlohmann::json manifest = {
      {"format", 1},
      {"version", "pinyin-run"},
      {"labels", {{"sample", {{{"address", "SampleData/version.txt"}, {"type", "TextAsset"}, {"copy", version}}}}}}};
  runtest::ServedPack pack(manifest.dump());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "pinyin");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene PinYinChecker", "pinyin-people-again.png", "waitscene DownloadManager",
                                          "pinyin-back.png"}),
            "")
      << log;

  const char* sets[] = {"pinyin-sea.png", "pinyin-language.png", "pinyin-obor.png", "pinyin-university.png",
                        "pinyin-people.png", "pinyin-people-again.png"};
  for (const char* shot : {"pinyin-start.png", "pinyin-language-scrolled.png", "pinyin-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;
  EXPECT_EQ(FirstTextFromTop(TextRows(temp / "pinyin-start.png")), -1) << "nothing is listed before a set is chosen";
  // Every list starts at its top: the first row's text just below the list's top edge and its
  // padding, whatever was listed or scrolled before. A list laid out with the destroyed rows of
  // the set before would start further down.
  for (const char* shot : sets) {
    const int top = FirstTextFromTop(TextRows(temp / shot));
    EXPECT_GT(top, 120) << shot;
    EXPECT_LT(top, 145) << shot;
  }
  // Scrolled down, the languages' first row is cut by the list's top edge.
  EXPECT_LT(FirstTextFromTop(TextRows(temp / "pinyin-language-scrolled.png")), 120);
  // The same set twice is the same list, not a doubled one.
  EXPECT_EQ(TextRows(temp / "pinyin-people-again.png"), TextRows(temp / "pinyin-people.png"));
}

#endif

}  // namespace

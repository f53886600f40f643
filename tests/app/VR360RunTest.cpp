// The panorama screen's walk-through (scripts/vr360-demo.script) run by the globe executable
// against the sample content's "vr360" label served on loopback: the catalogue item opens the
// screen, the view turns by itself and by hand, the comment board and the list, then VR mode with
// a scripted gyroscope draws both eyes and a gaze on "next" moves to the next panorama; back to
// the catalogue, with nothing logged at error level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The sample label with its panoramas drawn small.
std::string Manifest() {
  nlohmann::json label = runtest::SampleLabel("vr360");
  for (auto& entry : label) {
    if (!entry.is_object() || !entry.contains("image")) continue;
    auto& image = entry["image"];
    if (image.contains("lavfi")) image["lavfi"] = "color=c=black:s=256x128";
    if (image.contains("input")) image["filter"] = "scale=256:128";
    if (image.contains("filter")) {
      std::string f = image["filter"];
      for (size_t at; (at = f.find("fontsize=56")) != std::string::npos;) f.replace(at, 11, "fontsize=10");
      image["filter"] = f;
    }
  }
  nlohmann::json manifest = {{"format", 1}, {"version", "vr360-run"}, {"labels", {{"vr360", label}}}};
  return manifest.dump();
}

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(VR360RunTest, TheWalkThroughTurnsTheViewEntersVRAndGazesToTheNextPanorama) {
  runtest::ServedPack pack(Manifest());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "vr360");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene VR360", "gyro 90 0 0", "waitscene DownloadManager"}), "") << log;

  for (const char* shot : {"vr360-catalogue.png", "vr360-open.png", "vr360-turned.png", "vr360-dragged.png",
                           "vr360-comment.png", "vr360-list.png", "vr360-picked.png", "vr360-vr.png", "vr360-gaze.png",
                           "vr360-vr-next.png", "vr360-exit.png", "vr360-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;
  // The view turns by itself, and again by hand.
  EXPECT_NE(tooltest::ReadFile(temp / "vr360-open.png"), tooltest::ReadFile(temp / "vr360-turned.png"));
  EXPECT_NE(tooltest::ReadFile(temp / "vr360-turned.png"), tooltest::ReadFile(temp / "vr360-dragged.png"));
  // Both eyes draw the panorama and the title board: the halves show the board's dark background
  // at the same place of each half.
  for (int x : {320, 960}) {
    const engine::Color board = runtest::PixelAt(temp / "vr360-vr.png", x - 180, 460);
    EXPECT_LT(board.r + board.g + board.b, 0.8f) << x;
    EXPECT_GT(board.b, board.r) << x;
  }
  // The gaze moved from the world map to the night lights: the sky above the board goes dark.
  const engine::Color before = runtest::PixelAt(temp / "vr360-vr.png", 320, 650);
  const engine::Color after = runtest::PixelAt(temp / "vr360-vr-next.png", 320, 650);
  EXPECT_GT(before.r + before.g + before.b, after.r + after.g + after.b + 0.3f);
}

#endif

}  // namespace

// The command line's screenshot options.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Runs a table of argument lists through ParseCommandLine, checking only the error text, then
// parses two valid lines to check the stored values.
TEST(ScreenshotOptionsTest, FilesAndFramesAreCheckedAndKept) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // substring; empty = accepted
  };
  // The accepted rows include an upper-case .PNG and a repeated --screenshot-at; frame 0 is
  // refused because counting starts at 1.
  const Case cases[] = {
      {{"--screenshot", "out/end.png"}, ""},
      {{"--screenshot-at", "3", "a.PNG", "--screenshot-at", "10", "b.png"}, ""},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", "end.jpg"}, "a .png file name"},
      {{"--screenshot-at", "3"}, "a frame number and a .png file name"},
      {{"--screenshot-at", "0", "a.png"}, "frame number (1, 2, ...)"},
      {{"--screenshot-at", "x", "a.png"}, "frame number (1, 2, ...)"},
      {{"--screenshot-at", "2", "a.bmp"}, "a .png file name"},
  };
  for (const auto& c : cases) {
    app::CommandLine cl = app::ParseCommandLine(c.args);
    // Accepted rows need their own branch: find("") returns 0 on any message, so the substring
    // check would pass even on an error.
    if (c.error.empty()) EXPECT_EQ(cl.error, "") << c.args[0];
    else EXPECT_NE(cl.error.find(c.error), std::string::npos) << cl.error;
  }
  app::CommandLine cl =
      app::ParseCommandLine({"--screenshot-at", "3", "a.png", "--frames", "5", "--screenshot-at", "4", "b.png"});
  ASSERT_EQ(cl.error, "");
  // Fatal on a mismatch, so the indexing below stays in range.
  ASSERT_EQ(cl.player.screenshotsAt.size(), 2u);
  EXPECT_EQ(cl.player.screenshotsAt[0], (std::pair<int64_t, std::string>(3, "a.png")));
  EXPECT_EQ(cl.player.screenshotsAt[1], (std::pair<int64_t, std::string>(4, "b.png")));
  EXPECT_EQ(cl.player.frames, 5) << "the options after it are read as usual";
  EXPECT_EQ(app::ParseCommandLine({"--screenshot", "end.png"}).player.screenshot, "end.png");
}

}  // namespace

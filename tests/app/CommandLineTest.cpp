// The globe command line.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, OptionsAndErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // substring; empty = accepted
  };
  const Case cases[] = {
      {{}, ""},
      {{"--frames", "12", "--scene", "Quiz", "--data", "/tmp/x"}, ""},
      {{"--seconds", "2.5", "--log-level", "warning", "--frame-time", "0.02"}, ""},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-1"}, "whole number"},
      {{"--frames", "3x"}, "whole number"},
      {{"--frame-time", "0"}, "between 0 and 1"},
      {{"--log-level", "loud"}, "info, warning or error"},
      {{"--graphics", "sometimes"}, "always, on-demand or never"},
      {{"--nope"}, "unknown option '--nope'"},
  };
  for (const auto& c : cases) {
    app::CommandLine cl = app::ParseCommandLine(c.args);
    if (c.error.empty()) EXPECT_EQ(cl.error, "") << c.args.size();
    else EXPECT_NE(cl.error.find(c.error), std::string::npos) << cl.error;
  }
  app::CommandLine cl = app::ParseCommandLine({"--frames", "12", "--scene", "Quiz", "--data", "/tmp/x"});
  EXPECT_EQ(cl.player.frames, 12);
  EXPECT_EQ(cl.player.firstScene, "Quiz");
  EXPECT_EQ(cl.player.dataDir, "/tmp/x");
  EXPECT_EQ(app::ParseCommandLine({}).player.firstScene, "DownloadManager");
  EXPECT_TRUE(app::ParseCommandLine({"--help"}).help);
  EXPECT_EQ(app::ParseCommandLine({}).player.graphics, engine::GraphicsMode::OnDemand);
  EXPECT_EQ(app::ParseCommandLine({"--graphics", "always"}).player.graphics, engine::GraphicsMode::Always);
  EXPECT_EQ(app::ParseCommandLine({"--graphics", "never"}).player.graphics, engine::GraphicsMode::Never);
}

}  // namespace

// The globe command line.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Parsing is checked as a plain function from an argument list to a result: bad input comes back
// as text in `error`, so a whole table of command lines can run in one process. A row with an
// empty `error` must parse without complaint, and the others must fail with a message containing
// the given fragment. The accepted values are then read back field by field, along with the
// defaults that an empty command line leaves.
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
      // Numbers that are no amount: refused like negative ones.
      {{"--seconds", "nan"}, "number of seconds, not 'nan'"},
      {{"--seconds", "inf"}, "number of seconds, not 'inf'"},
      {{"--seconds", "-infinity"}, "number of seconds"},
      {{"--seconds", "1e999"}, "number of seconds"},
      {{"--frame-time", "nan"}, "between 0 and 1"},
      {{"--frame-time", "inf"}, "between 0 and 1"},
      {{"--frames", "inf"}, "whole number"},
      {{"--device", "100x100@inf"}, "WIDTHxHEIGHT@DPI"},
      {{"--device", "100000x100000@1"}, "at most 8192 pixels a side"},
      {{"--log-level", "loud"}, "info, warning or error"},
      {{"--graphics", "sometimes"}, "always, on-demand or never"},
      {{"--nope"}, "unknown option '--nope'"},
  };
  // Refusals match on a fragment, so the wording around it may change freely. An accepted row
  // needs an exactly empty `error`, because find("") succeeds on any text and would prove nothing.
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

TEST(CommandLineTest, ServiceAddressesAreOptionsListedInTheHelp) {
  // The addresses must come back character for character: two end in a slash and one does not, so
  // trimming or adding one would fail here.
  app::CommandLine cl = app::ParseCommandLine({"--web-service", "http://a/p/index.php/", "--version-service",
                                               "http://b/version/", "--ar-data-service", "http://c/Vesko/Data"});
  EXPECT_EQ(cl.error, "");
  EXPECT_EQ(cl.webService, "http://a/p/index.php/");
  EXPECT_EQ(cl.versionService, "http://b/version/");
  EXPECT_EQ(cl.arDataService, "http://c/Vesko/Data");
  // With the option as the last argument there is nothing left to take as its value. The whole
  // message is compared, unlike the fragments in the table above.
  for (const char* option : {"--web-service", "--version-service", "--ar-data-service"}) {
    EXPECT_EQ(app::ParseCommandLine({option}).error, std::string(option) + " needs a value");
    EXPECT_NE(app::HelpText().find(option), std::string::npos) << option;
  }
  EXPECT_NE(app::HelpText().find("(default: http://127.0.0.1:8080/Vesko/Data)"), std::string::npos);
  EXPECT_EQ(app::ParseCommandLine({"--weather-service", "http://d"}).weatherService, "http://d");
  EXPECT_NE(app::HelpText().find("(default: https://127.0.0.1:8443)"), std::string::npos);
}

TEST(CommandLineTest, TheLocationIsAPositionOrAMode) {
  // The latitude starts with a minus sign, yet must be read as the value of `--location` and not
  // as another option.
  auto fix = app::ParseCommandLine({"--location", "-33.9,151.2"}).location;
  ASSERT_TRUE(fix);
  EXPECT_EQ(fix->mode, app::LocationOption::Mode::Fix);
  EXPECT_FLOAT_EQ(fix->latitude, -33.9f);
  EXPECT_FLOAT_EQ(fix->longitude, 151.2f);
  EXPECT_EQ(app::ParseCommandLine({"--location", "no-permission"}).location->mode, app::LocationOption::Mode::NoPermission);
  EXPECT_EQ(app::ParseCommandLine({"--location", "no-fix"}).location->mode, app::LocationOption::Mode::NoFix);
  // In turn: empty, one number, latitude past 90, longitude past 180, letters, NaN, and one number
  // too many.
  for (const char* bad : {"", "39.9", "91,0", "0,181", "a,b", "nan,0", "1,2,3"}) {
    EXPECT_NE(app::ParseCommandLine({"--location", bad}).error, "") << bad;
  }
}

}  // namespace

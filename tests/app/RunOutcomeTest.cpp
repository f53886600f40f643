// What a run of the built `globe` executable makes of what cannot work: its exit code, the
// warnings a user sees at --log-level warning, and which data folder it touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "engine/testing/EngineTest.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/app/RunGlobe.h"

namespace {

namespace fs = std::filesystem;
using globetest::Outcome;
using globetest::RunGlobe;

// Checks how unusable options, failing scripts and unwritable outputs are reported. The first test
// applies the settings in the test process and polls the fixture's log. The other two, built only
// when GLOBE_EXECUTABLE is defined, start the program through RunGlobe and judge its exit code,
// its error text and, for the data folder, the files left behind. Their paths are built below the
// fixture's dataDir().
class RunOutcomeTest : public nettest::NetTest {};

TEST_F(RunOutcomeTest, AContentFolderWithoutAPackIsAWarning) {
  const std::string remote = dataDir() + "/remote";
  std::filesystem::create_directories(remote);  // a folder, but no catalogue in it
  app::ApplySettings(app::ParseCommandLine({"--content", remote}));
  ASSERT_TRUE(StepUntil([&] { return LogContains("--content " + remote + " cannot be used: "); })) << LogText();
  // The option may be named only once in the log, so a warning repeated while the frames are
  // stepped fails here.
  EXPECT_EQ(CountLog("--content"), 1);
}

#ifdef GLOBE_EXECUTABLE

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

TEST_F(RunOutcomeTest, TheDataFolderIsTheOneNamedBeforeAnyServiceStarts) {
  const fs::path root = dataDir();
  const fs::path data = root / "data", partials = data / "content-cache" / ".partial";
  fs::create_directories(partials);
  // A child that exits at once and is reaped yields a process id that no longer belongs to a
  // running process, as a killed run would leave in its file names.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const fs::path stale = partials / (std::string(64, 'f') + "." + std::to_string(child) + ".1.part");
  // This name carries the id of the test itself, which is alive during the whole run, so the file
  // has to count as a download in progress.
  const fs::path running = partials / (std::string(64, 'e') + "." + std::to_string(::getpid()) + ".1.part");
  std::ofstream(stale) << "killed run";
  std::ofstream(running) << "another instance, downloading";

  // Neither no-pack nor none exists, and HOME and XDG_DATA_HOME name folders that are not there
  // yet, so a default data folder made by the run would show up in the checks below.
  Outcome o = RunGlobe(GLOBE_EXECUTABLE,
                       {"--data", data.string(), "--content", (root / "no-pack").string(), "--resources", (root / "none").string(),
                        "--frames", "3", "--log-level", "warning"},
                       "", {"HOME=" + (root / "home").string(), "XDG_DATA_HOME=" + (root / "xdg").string()});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_FALSE(fs::exists(stale)) << "the killed run's partial download is cleaned in the --data folder";
  EXPECT_TRUE(fs::exists(running)) << "a running instance's download is left alone";
  EXPECT_FALSE(fs::exists(root / "xdg")) << "the default data folder is not made";
  EXPECT_FALSE(fs::exists(root / "home"));
  EXPECT_TRUE(Has(o.err, "[Warning] --content " + (root / "no-pack").string() + " is neither a folder nor a URL")) << o.err;
  EXPECT_TRUE(Has(o.err, "[Warning] --resources " + (root / "none").string() + " is not a folder")) << o.err;
}

TEST_F(RunOutcomeTest, AFailedScreenshotOrScriptLineFailsTheRun) {
  const std::string data = dataDir() + "/data", script = dataDir() + "/run.script";
  // A plain file stands where the first case needs a folder, so file/end.png cannot be written
  // whatever the permissions are.
  std::ofstream(dataDir() + "/file") << "not a folder";
  struct Case {
    std::string script;      // "" for none
    std::string screenshot;  // "" for none
    int exitCode;
    std::string logged;
    bool frameLimit = true;  // --frames 5, else the run ends a second after the script
  };
  const Case cases[] = {
      {"", dataDir() + "/file/end.png", 1, "screenshot " + dataDir() + "/file/end.png: cannot write"},
      {"@2 host Nobody hello\n", "", 1, "no active object 'Nobody'"},
      {"@1 waitscene Nowhere 0.05\n@2 quit\n", "", 1, "scene 'Nowhere' did not load within 0.05 s", false},
      {"@1 host Nobody hello\n@3 quit 4\n", "", 4, "no active object 'Nobody'"},  // a quit code of its own wins
      {"@2 quit\n", dataDir() + "/end.png", 0, "screenshot " + dataDir() + "/end.png ("},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--data", data, "--log-level", "warning"};
    if (c.frameLimit) args.insert(args.end(), {"--frames", "5"});
    if (!c.script.empty()) {
      // The temporary stream closes at the end of this statement, so the script is complete on
      // disk before the run starts. Truncating drops the lines of the case before, as the cases
      // share one script file.
      std::ofstream(script, std::ios::trunc) << c.script;
      args.insert(args.end(), {"--script", script});
    }
    if (!c.screenshot.empty()) args.insert(args.end(), {"--screenshot", c.screenshot});
    // The successful case looks for the message about a written screenshot, which is no warning,
    // so it asks for the more detailed log level.
    if (c.exitCode == 0) args.insert(args.end(), {"--log-level", "info"});
    Outcome o = RunGlobe(GLOBE_EXECUTABLE, args, "");
    EXPECT_EQ(o.exitCode, c.exitCode) << c.script << c.screenshot << "\n" << o.err;
    EXPECT_TRUE(Has(o.err, c.logged)) << o.err;
  }
}

#endif

}  // namespace

/*
 * Checks the process-wide state behind Application: its data, cache and asset folders, its
 * identity, its platform, its quit request and the opening of web addresses. Values go in through
 * setters or environment variables and are read back through the accessors, while the captured log
 * shows which calls complained. Because the state is shared, several tests go back to the defaults
 * with an empty path or ResetApp() before checking again. The DefaultOpenerTest cases change PATH
 * and let OpenURL start its own launcher, so they must wait for it before looking at what it did.
 */
#include "engine/platform/Application.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "PlatformFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using testing_platform::PlatformFixture;

class ApplicationTest : public PlatformFixture {};

// The expected paths take HOME to be the folder "home" below Root(), as the fixture's environment
// has it. An empty or relative XDG_DATA_HOME counts as unset, so three of the four cases end in
// the same folder.
TEST_F(ApplicationTest, DefaultDataFolderFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;  // relative to Root() when it does not start with '/'
    fs::path expected;               // relative to Root()
  };
  const Case cases[] = {
      {"absolute XDG_DATA_HOME", "ABS:xdg", "xdg/globe"},
      {"no XDG_DATA_HOME", std::nullopt, "home/.local/share/globe"},
      {"empty XDG_DATA_HOME", "", "home/.local/share/globe"},
      {"relative XDG_DATA_HOME is ignored", "relative/xdg", "home/.local/share/globe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The "ABS:" prefix marks a value to be placed below Root(): "ABS:xdg" becomes Root()/xdg.
    // Other text is passed on unchanged, and nullopt removes the variable, which is a different
    // case from setting it to an empty string.
    if (!c.xdg) unsetenv("XDG_DATA_HOME");
    else if (c.xdg->starts_with("ABS:")) setenv("XDG_DATA_HOME", (Root() / c.xdg->substr(4)).c_str(), 1);
    else setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
    Application::SetPersistentDataPath("");  // back to the default

    std::string path = Application::persistentDataPath();
    EXPECT_EQ(path, (Root() / c.expected).string());
    EXPECT_TRUE(fs::is_directory(path)) << "created on first use";
  }
}

TEST_F(ApplicationTest, ExplicitDataFolderIsAbsoluteAndHoldsTheCache) {
  fs::path cwd = fs::current_path();
  fs::current_path(Root());
  // No line creates "run", so the path has to be resolved by its text: "run/../given" becomes
  // Root()/given. The current folder must be Root() at this call, since a relative path is tied to
  // the folder in force when it is set.
  Application::SetPersistentDataPath("run/../given");
  fs::current_path(cwd);  // a later change of folder must not move the data folder

  EXPECT_EQ(Application::persistentDataPath(), (Root() / "given").string());
  EXPECT_EQ(Application::temporaryCachePath(), (Root() / "given" / "cache").string());
  EXPECT_TRUE(fs::is_directory(Root() / "given" / "cache"));

  // Without an explicit folder the cache follows XDG_CACHE_HOME, away from the data.
  Application::SetPersistentDataPath("");
  EXPECT_EQ(Application::temporaryCachePath(), (Root() / "xdg-cache" / "globe").string());
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(Application::temporaryCachePath(), (Root() / "home" / ".cache" / "globe").string());
}

TEST_F(ApplicationTest, DataFolderThatCannotBeCreatedIsReportedOnce) {
  // A regular file in the place of the parent makes creating the folder fail even for a privileged
  // user, whom permission bits would not stop.
  WriteBytes(Root() / "a-file", "x");
  std::string impossible = (Root() / "a-file" / "data").string();
  Application::SetPersistentDataPath(impossible);

  EXPECT_EQ(Application::persistentDataPath(), impossible);
  // The second read must give the same path without a second log line. The count below covers both
  // calls.
  EXPECT_EQ(Application::persistentDataPath(), impossible);
  ASSERT_EQ(Lines(LogType::Error).size(), 1u);
  EXPECT_NE(Lines(LogType::Error)[0].find(impossible), std::string::npos);
}

TEST_F(ApplicationTest, StreamingAssetsFallBackToTheSourceTreeAndCanBeSet) {
  // The test binary lives in a build tree, which has no ../share/globe beside it.
  ASSERT_FALSE(fs::exists(fs::path(Application::dataPath()) / ".." / "share" / "globe"));
  EXPECT_EQ(Application::streamingAssetsPath(), (fs::path(GLOBE_SOURCE_DIR) / "resources").string());

  Application::SetStreamingAssetsPath((Root() / "assets").string());
  EXPECT_EQ(Application::streamingAssetsPath(), (Root() / "assets").string());
  Application::SetStreamingAssetsPath("");
  EXPECT_EQ(Application::streamingAssetsPath(), (fs::path(GLOBE_SOURCE_DIR) / "resources").string());
}

TEST_F(ApplicationTest, IdentityComesFromTheBuildAndCompanyFromTheIdentifier) {
  EXPECT_EQ(Application::identifier(), "com.corvel.globe");
  EXPECT_EQ(Application::productName(), "globe");
  EXPECT_FALSE(Application::version().empty());

  // The company is the second dot-separated part: "a.b.c.d" gives "b". It is empty when there is
  // no second part, as in "single", or when nothing stands between or after the dots, as in "a..b"
  // and "trailing.".
  const std::pair<const char*, const char*> companies[] = {
      {"com.corvel.globe", "corvel"}, {"org.example", "example"}, {"a.b.c.d", "b"},
      {"single", ""},                 {"a..b", ""},               {"trailing.", ""},
  };
  for (auto [id, company] : companies) {
    Application::SetIdentifier(id);
    EXPECT_EQ(Application::identifier(), id);
    EXPECT_EQ(Application::companyName(), company) << id;
  }

  Application::SetVersion("9.8.7");
  EXPECT_EQ(Application::version(), "9.8.7");
  ResetApp();
  EXPECT_EQ(Application::identifier(), "com.corvel.globe");
  // The build's own version is not fixed here, so the test can only say that the override is gone.
  EXPECT_NE(Application::version(), "9.8.7");
}

TEST_F(ApplicationTest, PlatformDecidesMobileAndEditor) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  const std::tuple<RuntimePlatform, bool, bool> cases[] = {
      {RuntimePlatform::LinuxPlayer, false, false},  {RuntimePlatform::Android, true, false},
      {RuntimePlatform::IPhonePlayer, true, false},  {RuntimePlatform::WindowsPlayer, false, false},
      {RuntimePlatform::OSXPlayer, false, false},    {RuntimePlatform::LinuxEditor, false, true},
  };
  for (auto [platform, mobile, editor] : cases) {
    Application::SetPlatformForTests(platform);
    EXPECT_EQ(Application::isMobilePlatform(), mobile) << static_cast<int>(platform);
    EXPECT_EQ(Application::isEditor(), editor) << static_cast<int>(platform);
  }
  // Without the reset the last override, LinuxEditor, would still be in force.
  ResetApp();
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
}

TEST_F(ApplicationTest, QuitRaisesItsEventOnceAndKeepsTheFirstExitCode) {
  int raised = 0;
  Application::quitting += [&] { ++raised; };
  EXPECT_FALSE(Application::quitRequested());

  Application::Quit(3);
  // A repeated request changes nothing: the exit code stays 3 and the event is not raised again.
  Application::Quit(5);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Application::exitCode(), 3);

  // This drops the request but keeps the subscribers, so the next Quit() raises the event again
  // and the count goes from 1 to 2.
  Application::ClearQuitForTests();
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  EXPECT_EQ(raised, 2);

  // A reset forgets the request and the subscribers.
  ResetApp();
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  EXPECT_EQ(raised, 2);
}

TEST_F(ApplicationTest, ThrowingQuitHandlerIsLoggedAndTheQuitStands) {
  // The exception must not leave Quit(), or the test would end there. It has to turn into one log
  // line of type Exception that carries its message.
  Application::quitting += [] { throw std::runtime_error("handler broke"); };
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  ASSERT_EQ(Lines(LogType::Exception).size(), 1u);
  EXPECT_NE(Lines(LogType::Exception)[0].find("handler broke"), std::string::npos);
}

TEST_F(ApplicationTest, OpenUrlPassesOnlyPlainHttpAddresses) {
  std::vector<std::string> opened;
  // The replacement opener records addresses instead of launching anything. It holds a reference
  // to the local vector, so it must not be called after this test returns.
  Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });

  const char* refused[] = {
      "",
      "-https://example.com",         // an option to the launcher
      "--help",
      " https://example.com",         // leading white space
      "https://example.com/a b",      // white space inside
      "https://example.com/\ta",
      "https://example.com/\n",
      "https://example.com/\r",
      "https://example.com/\x7f",
      "https://example.com/\x01",
      "https://example.com/\xc2\xa0x",      // no-break space
      "https://example.com/\xe3\x80\x80x",  // ideographic space
      "https://example.com/\xe2\x80\xaex",  // right-to-left override
      "https://example.com/\xff",           // not UTF-8
      "https://example.com/\xc0\xaf",       // overlong '/'
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.com/",
      "mailto:someone@example.com",
      "httpx://example.com",
      "http:/example.com",
      "http://",
      "https:///path-without-host",
      "example.com",
  };
  for (const char* url : refused) {
    // Clearing the log for each address ties the single warning to that address. A total over the
    // loop could hide one silent refusal behind one double warning.
    ClearLog();
    Application::OpenURL(url);
    EXPECT_EQ(Lines(LogType::Warning).size(), 1u) << url;
  }
  EXPECT_TRUE(opened.empty());

  ClearLog();
  const char* accepted[] = {
      "https://example.com",
      "http://example.com/path?q=1&r=$(id);x=`y`|z'\"#frag",  // harmless: never seen by a shell
      "HTTPS://Example.COM/",
      "https://例子.测试/路径?名=值",
  };
  for (const char* url : accepted) {
    opened.clear();
    Application::OpenURL(url);
    ASSERT_EQ(opened.size(), 1u) << url;
    // The address must arrive byte for byte, with the case of its host and its non-ASCII
    // characters untouched.
    EXPECT_EQ(opened[0], url);
  }
  EXPECT_TRUE(Lines(LogType::Warning).empty());
}

// A stand-in for xdg-open early on PATH that writes down how it was started.
class DefaultOpenerTest : public ApplicationTest {
 protected:
  void InstallFakeXdgOpen(const std::string& originalPath) {
    fs::path bin = Root() / "bin";
    fs::create_directories(bin);
    report_ = Root() / "opened.txt";
    // The script writes four lines: argument count, first argument, and the targets of its
    // standard input and output. Inside $(...) the shell's $$ is still the script's own process,
    // so readlink reports the script's descriptors and not the pipe of the substitution. The
    // output target is read before printf is redirected to the report.
    WriteBytes(bin / "xdg-open",
               "#!/bin/sh\n"
               "in=$(readlink /proc/$$/fd/0)\n"
               "out=$(readlink /proc/$$/fd/1)\n"
               "printf '%s\\n%s\\n%s\\n%s\\n' \"$#\" \"$1\" \"$in\" \"$out\" > '" + report_.string() + "'\n");
    // The execute bits are needed for the script to be started through PATH. A failed ASSERT
    // leaves only this helper, not the calling test.
    ASSERT_EQ(chmod((bin / "xdg-open").c_str(), 0755), 0);
    // The original PATH stays behind the new folder because the script itself needs readlink.
    setenv("PATH", (bin.string() + ":" + originalPath).c_str(), 1);
  }
  fs::path report_;
};

TEST_F(DefaultOpenerTest, StartsXdgOpenWithTheAddressAsOneArgumentAndNoShell) {
  const char* path = std::getenv("PATH");
  // The pointer from getenv is copied into a string for the call, so the setenv inside the helper
  // cannot pull the text away.
  InstallFakeXdgOpen(path != nullptr ? path : "/usr/bin:/bin");
  // A shell would expand this address and create a file named "pwned" in the current folder.
  // ${IFS} stands in for the space that touch needs, since OpenURL refuses an address with white
  // space in it.
  const std::string url = "https://example.com/a?b=$(touch${IFS}pwned);c=`id`&d='q'\"e\"|f>g";

  Application::OpenURL(url);
  // The launcher is a separate process, so without this wait the report might be missing or
  // incomplete when it is read.
  Application::WaitForUrlOpenersForTests();

  std::istringstream lines(ReadBytes(report_));
  std::string argc, arg, in, out;
  std::getline(lines, argc);
  std::getline(lines, arg);
  std::getline(lines, in);
  std::getline(lines, out);
  EXPECT_EQ(argc, "1");
  EXPECT_EQ(arg, url);
  EXPECT_EQ(in, "/dev/null") << "the launcher must not read our standard input";
  EXPECT_EQ(out, fs::read_symlink("/proc/self/fd/2").string()) << "its output goes to our standard error";
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  EXPECT_TRUE(Lines(LogType::Warning).empty());
}

TEST_F(DefaultOpenerTest, MissingXdgOpenIsAWarning) {
  fs::create_directories(Root() / "empty-bin");
  // PATH is replaced as a whole, so an xdg-open installed on the machine cannot be found either.
  setenv("PATH", (Root() / "empty-bin").c_str(), 1);

  Application::OpenURL("https://example.com/");
  Application::WaitForUrlOpenersForTests();

  ASSERT_EQ(Lines(LogType::Warning).size(), 1u);
  EXPECT_NE(Lines(LogType::Warning)[0].find("xdg-open"), std::string::npos);
}

}  // namespace
}  // namespace engine

// Host messages as lines: standard input in, bare messages out, in process and through the
// built `globe` executable.
#include "app/HostStdio.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/platform/HostChannel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

extern char** environ;

namespace stdiotest {

using namespace engine;

inline std::vector<std::string> g_heard;

class Echo : public MonoBehaviour {
 public:
  void say(std::string s) {
    g_heard.push_back(s);
    HostChannel::Send("said:" + s);
  }
  static void Reflect(TypeBuilder<Echo>& t) { t.Method("say", &Echo::say); }
};

}  // namespace stdiotest

ENGINE_REGISTER_TYPE(stdiotest::Echo, engine::MonoBehaviour, "StdioTestEcho")

namespace {

using namespace engine;
using stdiotest::g_heard;

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() {
    if (read >= 0) ::close(read);
    read = -1;
  }
  void CloseWrite() {
    if (write >= 0) ::close(write);
    write = -1;
  }
  void Write(const std::string& text) const {
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = ::write(write, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  // Everything written so far (the write end must be closed, or nothing more may come).
  std::string ReadAvailable() const {
    ::fcntl(read, F_SETFL, O_NONBLOCK);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(read, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    return out;
  }
};

class HostStdioTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_heard.clear();
    SceneManager::CreateScene("Stdio");
    GameObject::Create("Echo Box")->AddComponent<stdiotest::Echo>();
    GameObject::Create("Echo")->AddComponent<stdiotest::Echo>();
  }
};

TEST_F(HostStdioTest, InputLinesAreDeliveredInOrderAndAnswersComeOutAsBareLines) {
  Pipe in, out;
  app::HostStdio stdio(in.read, out.write);
  in.Write("Echo say one  two\n"
           "\n"
           "# a comment line\n"
           "Echo Box\tsay\t tabbed\r\n"
           "lonely\n"
           "Echo say last without a line feed");
  in.CloseWrite();
  stdio.WaitForEndOfInput();
  EXPECT_TRUE(g_heard.empty());  // nothing is delivered outside a frame
  EXPECT_FALSE(stdio.inputEnded());
  StepFrames(1);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"one  two", " tabbed", "last without a line feed"}));
  EXPECT_TRUE(stdio.inputEnded());
  EXPECT_EQ(CountLog("host input line 5 ignored: expected an object and a method"), 1) << LogText();

  HostChannel::Send("GO_BACK");
  HostChannel::Send("two\nlines\r");
  EXPECT_EQ(out.ReadAvailable(), "said:one  two\nsaid: tabbed\nsaid:last without a line feed\nGO_BACK\ntwo lines \n");
}

TEST_F(HostStdioTest, AnOverlongLineIsSkippedAndTheNextOneStillArrives) {
  Pipe in, out;
  app::HostStdio stdio(in.read, out.write);
  // The reader thread drains the pipe while this fills it.
  in.Write("Echo say " + std::string(app::HostStdio::kMaxLine, 'x') + "\nEcho say after\n");
  in.CloseWrite();
  stdio.WaitForEndOfInput();
  StepFrames(1);
  EXPECT_EQ(g_heard, std::vector<std::string>{"after"});
  EXPECT_TRUE(LogContains("host input line 1 ignored: longer than 64 KiB"));
}

TEST_F(HostStdioTest, AHostThatWentAwayStopsTheOutputWithOneWarning) {
  Pipe in, out;
  {
    app::HostStdio stdio(in.read, out.write);
    out.CloseRead();
    HostChannel::Send("A");
    HostChannel::Send("B");
    EXPECT_EQ(CountLog("host output closed"), 1);
  }  // stops its reader although the input never ended
  HostChannel::Send("C");  // no writer any more
  EXPECT_EQ(CountLog("host output closed"), 1);
}

// --- the executable -------------------------------------------------------------------------
#ifdef GLOBE_EXECUTABLE

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs globe with the arguments, feeding `input` to its standard input.
Outcome RunGlobe(const std::string& exe, const std::vector<std::string>& args, const std::string& input) {
  Pipe in, out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, 0);
  posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  posix_spawn_file_actions_adddup2(&actions, err.write, 2);
  std::vector<std::string> all = {exe};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Outcome o;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return o;
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  auto drain = [](int fd, std::string& into) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) into.append(buf, static_cast<size_t>(n));
  };
  std::thread outReader(drain, out.read, std::ref(o.out));
  std::thread errReader(drain, err.read, std::ref(o.err));
  in.Write(input);
  in.CloseWrite();
  outReader.join();
  errReader.join();
  int status = 0;
  waitpid(pid, &status, 0);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}
#endif

TEST_F(HostStdioTest, TheExecutableTakesHostLinesOnStandardInput) {
#ifndef GLOBE_EXECUTABLE
  GTEST_SKIP() << "the path of the globe executable is not compiled in";
#else
  std::vector<std::string> common = {"--data", dataDir(), "--host-stdio"};
  // A message for an object that is not there is logged and ignored; standard output stays
  // reserved for messages to the host (the hub reports its start). Without limits the run ends
  // after the input has.
  Outcome o = RunGlobe(GLOBE_EXECUTABLE, common, "Nobody loadScene Earth\nnot-a-message\n");
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(o.out, "SCENE_LOADED\n");
  EXPECT_NE(o.err.find("no active object 'Nobody'"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("host input line 2 ignored"), std::string::npos) << o.err;

  std::string script = dataDir() + "/bad.script";
  std::ofstream(script) << "0 host Nobody hello\nsoon quit\n1 quit\n@0 quit\n";
  o = RunGlobe(GLOBE_EXECUTABLE, {"--data", dataDir(), "--script", script}, "");
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find("bad.script:2: "), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("bad.script:4: "), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("bad.script:3: "), std::string::npos) << o.err;

  std::ofstream(script, std::ios::trunc) << "@3 quit 5\n";
  o = RunGlobe(GLOBE_EXECUTABLE, {"--data", dataDir(), "--script", script, "--device", "phone"}, "");
  EXPECT_EQ(o.exitCode, 5) << o.err;
#endif
}

}  // namespace

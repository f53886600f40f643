// Host messages as lines: standard input in, bare messages out, in process and through the
// built `globe` executable.
#include "app/HostStdio.h"

#include <fstream>

#include "engine/platform/HostChannel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "tests/app/RunGlobe.h"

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

inline std::vector<std::string> g_counted;

class Counter : public MonoBehaviour {
 public:
  void count(std::string s) { g_counted.push_back(s); }
  static void Reflect(TypeBuilder<Counter>& t) { t.Method("count", &Counter::count); }
};

}  // namespace stdiotest

ENGINE_TEST_TYPE(stdiotest::Echo, engine::MonoBehaviour, "StdioTestEcho")
ENGINE_TEST_TYPE(stdiotest::Counter, engine::MonoBehaviour, "StdioTestCounter")

namespace {

using namespace engine;
using stdiotest::g_heard;
using globetest::Outcome;
using globetest::Pipe;
using globetest::RunGlobe;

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

TEST_F(HostStdioTest, LinesPastTheQueuesBoundAreDroppedWithOneWarning) {
  stdiotest::g_counted.clear();
  GameObject::Create("Counter")->AddComponent<stdiotest::Counter>();
  Pipe in, out;
  app::HostStdio stdio(in.read, out.write);
  const size_t total = app::HostStdio::kMaxQueuedLines + 250;
  std::string text;
  for (size_t i = 1; i <= total; ++i) text += "Counter count " + std::to_string(i) + "\n";
  in.Write(text);  // the reader thread drains the pipe while this fills it
  in.CloseWrite();
  stdio.WaitForEndOfInput();  // no frame has run: every line read is still waiting
  StepFrames(1);
  ASSERT_EQ(stdiotest::g_counted.size(), app::HostStdio::kMaxQueuedLines);
  EXPECT_EQ(stdiotest::g_counted.front(), "1");
  EXPECT_EQ(stdiotest::g_counted.back(), std::to_string(app::HostStdio::kMaxQueuedLines));
  EXPECT_EQ(CountLog("and the lines after it dropped"), 1) << "one warning for the burst";
  EXPECT_TRUE(LogContains("host input line " + std::to_string(app::HostStdio::kMaxQueuedLines + 1) + " and the lines"));
  EXPECT_TRUE(stdio.inputEnded());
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

// The C interface, driven as a host would drive it, on a tiny registered scene.
#include "app/Embedding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostChannel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/tools/ToolTestSupport.h"

namespace embedtest {

using namespace engine;

// The scene's side of the bridge: announces itself, echoes, quits on request.
class Bridge : public MonoBehaviour {
 public:
  void OnEnable() override { HostChannel::Send("SCENE_LOADED"); }
  void echo(std::string s) { HostChannel::Send("echo:" + s); }
  void quit(std::string code) { Application::Quit(std::atoi(code.c_str())); }
  void count(int) {}
  static void Reflect(TypeBuilder<Bridge>& t) {
    t.Method("echo", &Bridge::echo).Method("quit", &Bridge::quit).Method("count", &Bridge::count);
  }
};

}  // namespace embedtest

ENGINE_TEST_TYPE(embedtest::Bridge, engine::MonoBehaviour, "EmbedTestBridge")

namespace {

std::vector<std::string> g_received;

void OnMessage(const char* message, void* user) {
  g_received.push_back(std::string(static_cast<const char*>(user)) + message);
}

class EmbeddingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetProcessState();
    char pattern[] = "/tmp/globe-embed-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    setenv("GLOBE_AUDIO", "silent", 0);
    // A run without --data must not reach the user's real folders.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
      const char* v = std::getenv(name);
      saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
      setenv(name, (dir_ + "/" + name).c_str(), 1);
    }
    g_received.clear();
    globe_set_message_callback(OnMessage, const_cast<char*>(kUser));
  }
  void TearDown() override {
    globe_stop();
    globe_set_message_callback(nullptr, nullptr);
    engine::ResetProcessState();
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Starts with the test scene and a fresh data folder, plus extra options.
  int Start(std::vector<std::string> extra = {}) {
    engine::SceneManager::RegisterScene("EmbedStage", [] {
      engine::GameObject::Create("Bridge")->AddComponent<embedtest::Bridge>();
    });
    std::vector<std::string> args = {"host-app", "--data", dir_, "--scene", "EmbedStage", "--log-level", "error"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return globe_start(static_cast<int>(argv.size()), argv.data());
  }
  static constexpr const char* kUser = "host:";
  std::string dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(EmbeddingTest, AHostStartsStepsMessagesAndStopsTheApplication) {
  EXPECT_EQ(globe_step(), -1);  // nothing started yet
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(g_received, std::vector<std::string>{"host:SCENE_LOADED"});
  EXPECT_EQ(Start(), -1);  // one run at a time

  EXPECT_EQ(globe_send_message("Bridge", "echo", "hello there"), 0);
  EXPECT_EQ(globe_send_message("Bridge", "echo", nullptr), 0);
  EXPECT_EQ(globe_send_message("Bridge", "count", "3"), 0);    // not a string method: ignored
  EXPECT_EQ(globe_send_message("Nobody", "echo", "x"), 0);     // no such object: ignored
  EXPECT_EQ(globe_send_message(nullptr, "echo", "x"), -1);
  EXPECT_EQ(globe_send_message("Bridge", "", "x"), -1);
  EXPECT_EQ(g_received.size(), 1u);  // delivered in a frame, not inside the call
  EXPECT_EQ(globe_step(), 1);
  EXPECT_EQ(g_received, (std::vector<std::string>{"host:SCENE_LOADED", "host:echo:hello there", "host:echo:"}));

  std::thread other([] { globe_send_message("Bridge", "echo", "from another thread"); });
  other.join();
  EXPECT_EQ(globe_step(), 1);
  EXPECT_EQ(g_received.back(), "host:echo:from another thread");

  globe_send_message("Bridge", "quit", "4");
  EXPECT_EQ(globe_step(), 0);  // the application quit in that frame
  EXPECT_EQ(globe_step(), 0);
  EXPECT_EQ(globe_stop(), 4);
  EXPECT_EQ(globe_stop(), -1);
  EXPECT_EQ(globe_step(), -1);

  // A second run starts clean.
  g_received.clear();
  ASSERT_EQ(Start({"--frames", "2"}), 0);
  EXPECT_EQ(globe_step(), 1);
  EXPECT_EQ(globe_step(), 0);
  EXPECT_EQ(globe_stop(), 0);
  EXPECT_EQ(g_received, std::vector<std::string>{"host:SCENE_LOADED"});
}

TEST_F(EmbeddingTest, BadStartsAreRefusedWithTheirCodes) {
  EXPECT_EQ(Start({"--frames", "many"}), 2);
  EXPECT_EQ(Start({"--help"}), 2);
  std::string script = dir_ + "/bad.script";
  std::ofstream(script) << "0 tap 1 1\nlater quit\n";
  EXPECT_EQ(Start({"--script", script}), 2);
  EXPECT_EQ(Start({"--scene", "NoSuchScene"}), 1);
  EXPECT_EQ(globe_step(), -1);
  EXPECT_EQ(globe_start(0, nullptr), 0);  // the defaults (the built-in first scene)
  EXPECT_EQ(globe_stop(), 0);
}

TEST_F(EmbeddingTest, AScriptRunsInsideAnEmbeddedRun) {
  std::string script = dir_ + "/run.script";
  std::ofstream(script) << "@2 host Bridge echo scripted\n";
  ASSERT_EQ(Start({"--script", script}), 0);
  EXPECT_EQ(globe_step(), 1);
  EXPECT_EQ(g_received.size(), 1u);
  EXPECT_EQ(globe_step(), 1);
  EXPECT_EQ(g_received.back(), "host:echo:scripted");
  // Embedded, the end of the script does not end the run: the host decides.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(globe_step(), 1);
}

#ifdef GLOBE_EMBED_HOST
// The shared library itself, linked by a host program of its own: the application starts on its
// built-in first scene, runs its frames and stops.
TEST_F(EmbeddingTest, AHostProgramLinksTheSharedLibraryAndRunsTheApplication) {
  tooltest::Finished run =
      tooltest::RunProgram({GLOBE_EMBED_HOST, "--data", dir_ + "/host", "--frames", "3", "--log-level", "error"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "started 0\nframes 3\nstopped 0\n") << run.err;
}
#endif

}  // namespace

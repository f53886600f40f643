// A hosted run from scene files: host lines in, the scene loads, its bridge answers the host; in
// process and through the built `globe` executable on its standard input and output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/content/Resources.h"
#include "engine/platform/HostChannel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "frame/host/CommonSceneUtil.h"

extern char** environ;

using namespace engine;
using globe::CommonSceneUtil;

namespace {

using Messages = std::vector<std::string>;

class HostEndToEndTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Resources::SetRoot(std::string(GLOBE_TEST_DIR) + "/fixtures");
    HostChannel::messageSent += [this](const std::string& m) { sent.push_back(m); };
  }

  // A line as the host writes it on standard input, queued as the reader does.
  void HostLine(const std::string& line) {
    Result<HostMessage> m = HostChannel::ParseLine(line);
    ASSERT_TRUE(m) << line << ": " << m.Error();
    HostChannel::Post(*m);
  }

  Messages sent;
};

TEST_F(HostEndToEndTest, AHostLineLoadsASceneAndTheNewSceneReportsItsStart) {
  ASSERT_TRUE(SceneManager::HasScene("HostLesson"));
  SceneManager::LoadScene("HostStart");
  EXPECT_EQ(sent, Messages{"SCENE_LOADED"});

  HostLine("SceneRoot getMuteStatus on");
  HostLine("SceneRoot loadScene HostLesson");
  // Delivered to the new scene's object: the host keeps talking after the switch.
  HostLine("SceneRoot\tgetIntegral\t 30 ");
  HostLine("SceneRoot loadScene HostLesson");
  EXPECT_EQ(sent.size(), 1u);  // nothing happens before the frame's main-loop drain
  StepFrames(1);

  EXPECT_EQ(sent, (Messages{"SCENE_LOADED", "SCENE_LOADED"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "HostLesson");
  EXPECT_EQ(GameObject::Find("StartStage"), nullptr);
  EXPECT_NE(GameObject::Find("LessonStage"), nullptr);
  EXPECT_TRUE(CommonSceneUtil::Instance().mute);
  EXPECT_EQ(CommonSceneUtil::Instance().coins, " 30 ");
  EXPECT_TRUE(LogContains("------------------------- SceneManage loadScene: HostLesson False"));
  EXPECT_TRUE(LogContains("------------------------- SceneManage loadScene: HostLesson True"));
  EXPECT_EQ(CountLog("host message: SCENE_LOADED"), 2);
  EXPECT_EQ(CountLogOfType(LogType::Error) + CountLogOfType(LogType::Exception), 0) << LogText();
}

TEST_F(HostEndToEndTest, AnUnknownSceneFromTheHostLeavesTheRunAsItWas) {
  SceneManager::LoadScene("HostStart");
  // A file outside the scenes folder is not a scene of the build, whatever its name says.
  HostLine("SceneRoot loadScene ../Scenes/HostLesson");
  HostLine("SceneRoot loadScene Missing");
  StepFrames(1);
  EXPECT_EQ(sent, Messages{"SCENE_LOADED"});
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "HostStart");
  EXPECT_NE(GameObject::Find("StartStage"), nullptr);
  EXPECT_EQ(CountLog("is not a scene of this build"), 2) << LogText();
}

// --- the executable -------------------------------------------------------------------------
#ifdef GLOBE_EXECUTABLE

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs globe with the arguments, `input` on its standard input; collects both outputs.
Outcome RunGlobe(const std::vector<std::string>& args, const std::string& input) {
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::vector<std::string> all = {GLOBE_EXECUTABLE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  for (int fd : {in[0], out[1], err[1]}) ::close(fd);
  Outcome o;
  if (rc != 0) {
    for (int fd : {in[1], out[0], err[0]}) ::close(fd);
    return o;
  }
  auto drain = [](int fd, std::string& into) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) into.append(buf, static_cast<size_t>(n));
    ::close(fd);
  };
  std::thread outReader(drain, out[0], std::ref(o.out));
  std::thread errReader(drain, err[0], std::ref(o.err));
  for (size_t done = 0; done < input.size();) {
    ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(in[1]);
  outReader.join();
  errReader.join();
  int status = 0;
  ::waitpid(pid, &status, 0);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

TEST_F(HostEndToEndTest, TheExecutableLoadsASceneForAHostLineAndAnswersOnStandardOutput) {
  const std::vector<std::string> hosted = {"--data", dataDir(), "--host-stdio", "--pace", "fast"};
  std::vector<std::string> args = hosted;
  for (const char* a : {"--resources", GLOBE_TEST_DIR "/fixtures", "--scene", "HostStart"}) args.push_back(a);
  Outcome o = RunGlobe(args, "SceneRoot loadScene HostLesson\nSceneRoot loadScene Missing\n");
  EXPECT_EQ(o.exitCode, 0) << o.err;
  // Standard output carries the bare messages and nothing else: the first scene's start, then
  // the loaded scene's.
  EXPECT_EQ(o.out, "SCENE_LOADED\nSCENE_LOADED\n") << o.err;
  EXPECT_NE(o.err.find("------------------------- SceneManage loadScene: HostLesson False"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("'Missing' is not a scene of this build"), std::string::npos) << o.err;

  // The built-in hub carries the host's object as well.
  o = RunGlobe(hosted, "SceneRoot loadScene DownloadManager\n");
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(o.out, "SCENE_LOADED\n") << o.err;
  EXPECT_NE(o.err.find("------------------------- SceneManage loadScene: DownloadManager True"), std::string::npos)
      << o.err;
}

#endif  // GLOBE_EXECUTABLE

}  // namespace

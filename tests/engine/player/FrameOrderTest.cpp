// The documented order of one frame, and the player's limits.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/player/Player.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/MainLoop.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Steps the engine frame by frame and checks the order in which the phases of a frame run, then
// what ends a Player's run. Component hooks, frame systems, a posted call and a coroutine append
// their names to the shared g_order, and the first test compares the whole list after one frame.
// The other tests start a Player with limits on frames, seconds or a quit and read back how many
// frames it ran.
std::vector<std::string> g_order;

class AllHooks : public MonoBehaviour {
 public:
  void Start() override { g_order.push_back("Start"); }
  void FixedUpdate() override { g_order.push_back("FixedUpdate"); }
  // The flag keeps this to one coroutine; a second would add its two entries twice in a frame.
  void Update() override {
    g_order.push_back("Update");
    if (!started) {
      started = true;
      StartCoroutine(Waits());
    }
  }
  void LateUpdate() override { g_order.push_back("LateUpdate"); }
  void OnGUI() override { g_order.push_back("OnGUI"); }
  // One pass of the loop spans one frame. It waits before it logs, so the frame that starts the
  // coroutine gets no entry from it.
  Task Waits() {
    while (true) {
      co_await NextFrame();
      g_order.push_back("task after Update");
      co_await WaitForEndOfFrame();
      g_order.push_back("task end of frame");
    }
  }
  bool started = false;
};

class FrameOrderTest : public engine::testing::EngineTest {};

TEST_F(FrameOrderTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  SceneManager::CreateScene("Test");
  Time::SetFixedDeltaTime(1.0f / 60.0f);
  GameObject* go = GameObject::Create("x");
  go->AddComponent<AllHooks>();
  Frame::AddSystem(FramePhase::Input, "t-input", [] { g_order.push_back("Input"); });
  Frame::AddSystem(FramePhase::Fixed, "t-fixed", [] { g_order.push_back("Fixed system"); });
  // Animators (order 10) after tweens (order 0), whichever was added first.
  Frame::AddSystem(FramePhase::Animation, "t-animators", [] { g_order.push_back("Animators"); }, 10);
  Frame::AddSystem(FramePhase::Animation, "t-anim", [] { g_order.push_back("Animation"); });
  Frame::AddSystem(FramePhase::Render, "t-render", [] { g_order.push_back("Render"); });
  Frame::AddSystem(FramePhase::PostFrame, "t-post", [] { g_order.push_back("PostFrame"); });
  StepFrames(1);  // Start, and the task begins waiting
  // Drops the first frame's entries, so Start is not in the list compared below.
  g_order.clear();
  MainLoop::Post([] { g_order.push_back("posted"); });
  // The Ref reads as false once its object is gone, so the check after the frame needs no dead
  // pointer.
  Ref<GameObject> doomed(GameObject::Create("doomed"));
  Object::Destroy(doomed.get());
  StepFrames(1);
  EXPECT_EQ(g_order, (std::vector<std::string>{"Input", "posted", "FixedUpdate", "Fixed system", "Update",
                                               "task after Update", "Animation", "Animators", "LateUpdate", "Render", "OnGUI",
                                               "task end of frame", "PostFrame"}));
  EXPECT_FALSE(doomed);
  for (const char* n : {"t-input", "t-fixed", "t-anim", "t-animators", "t-render", "t-post"}) Frame::RemoveSystem(n);
}

TEST_F(FrameOrderTest, PlayerRunsTheFirstSceneForTheRequestedFrames) {
  SceneManager::RegisterScene("First", [] { GameObject::Create("root")->AddComponent<AllHooks>(); });
  PlayerOptions o;
  o.firstScene = "First";
  o.frames = 5;
  Player player(o);
  ASSERT_TRUE(player.Start());
  EXPECT_EQ(player.Run(), 0);
  EXPECT_EQ(player.framesRun(), 5);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");

  PlayerOptions missing;
  missing.firstScene = "NoSuchScene";
  Player bad(missing);
  EXPECT_FALSE(bad.Start());
  EXPECT_TRUE(LogContains("NoSuchScene"));
}

TEST_F(FrameOrderTest, PlayerStopsOnQuitAndAfterSeconds) {
  SceneManager::RegisterScene("First", [] {});
  PlayerOptions o;
  o.firstScene = "First";
  // 1.0 s at 0.1 s a frame is 10 frames. Ten additions of 0.1 in binary end just under 1.0, so a
  // plain sum compared with the limit would give an eleventh.
  o.seconds = 1.0;
  o.frameTime = 0.1;
  Player timed(o);
  ASSERT_TRUE(timed.Start());
  timed.Run();
  EXPECT_EQ(timed.framesRun(), 10);

  PlayerOptions q;
  q.firstScene = "First";
  Player quitting(q);
  ASSERT_TRUE(quitting.Start());
  // The frame whose hook quits still counts, so framesRun is 3 and not 2. The test sets no other
  // limit.
  quitting.AddFrameHook([](int64_t frame) { if (frame == 3) Application::Quit(); });
  quitting.Run();
  EXPECT_EQ(quitting.framesRun(), 3);
}

}  // namespace

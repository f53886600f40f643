// Delayed and repeated actions on both clocks, their handles, and the executor singleton.
// Frames are 0.25 s of game and real time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/DelayExecutorCorvel.h"

using namespace engine;
using globe::DelayExecutorCorvel;

namespace {

// A frame of 0.25 is exact in binary floating point, so four frames add up to exactly 1 s and the
// tests can name the very frame in which an action must run.
class DelayExecutorTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.25;
    runner = GameObject::Create("Runner")->AddComponent<MonoBehaviour>();
  }
  // The action keeps a reference to the vector, so the vector must outlive the task. Frame numbers
  // are stored instead of a bare count, which shows when each run happened.
  DelayExecutorCorvel::Action Count(std::vector<int64_t>& frames) {
    return [&frames] { frames.push_back(Time::frameCount()); };
  }
  MonoBehaviour* runner = nullptr;
};

TEST_F(DelayExecutorTest, DelayRunsTheActionOnceAfterTheDelayOnEitherClock) {
  using Start = TaskHandle (*)(MonoBehaviour*, float, DelayExecutorCorvel::Action);
  struct Case {
    const char* what;
    Start start;
  };
  // The function-pointer type picks the static overloads that take a runner, since the executor
  // also has instance forms of the same names. Both clocks then go through the same steps.
  const Case cases[] = {{"game time", &DelayExecutorCorvel::Delay}, {"real time", &DelayExecutorCorvel::DelayInRealTime}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int64_t> ran;
    const int64_t start = Time::frameCount();
    TaskHandle h = c.start(runner, 1.0f, Count(ran));
    EXPECT_TRUE(h.running());
    // The delay of 1 s is four frames long, so after three the action must still be waiting.
    StepFrames(3);
    EXPECT_TRUE(ran.empty());
    // Two frames more than needed, so that a second run would be noticed.
    StepFrames(3);
    EXPECT_EQ(ran, (std::vector<int64_t>{start + 4}));
    EXPECT_FALSE(h.running());
    // An absent action only waits.
    TaskHandle empty = c.start(runner, 0.5f, nullptr);
    StepFrames(3);
    EXPECT_FALSE(empty.running());
    // A delay stopped while it waits never runs its action.
    ran.clear();
    TaskHandle stopped = c.start(runner, 0.5f, Count(ran));
    StepFrames(1);
    // Stopped after one of its two frames; the three frames that follow would have been enough for
    // it to run.
    runner->StopCoroutine(stopped);
    StepFrames(3);
    EXPECT_TRUE(ran.empty());
  }
}

TEST_F(DelayExecutorTest, RepeatRunsAtOnceThenEveryIntervalUntilItsHandleStopsIt) {
  using Start = TaskHandle (*)(MonoBehaviour*, float, DelayExecutorCorvel::Action);
  struct Case {
    const char* what;
    Start start;
  };
  const Case cases[] = {{"game time", &DelayExecutorCorvel::Repeat},
                        {"real time", &DelayExecutorCorvel::RepeatInRealTime}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int64_t> ran;
    const int64_t start = Time::frameCount();
    TaskHandle h = c.start(runner, 0.5f, Count(ran));
    EXPECT_EQ(ran, (std::vector<int64_t>{start})) << "in the frame of the call, before any wait";
    StepFrames(4);
    // An interval of 0.5 s is two frames, which puts the runs at start, start + 2 and start + 4.
    EXPECT_EQ(ran, (std::vector<int64_t>{start, start + 2, start + 4}));
    // The handle still refers to the repetition after several intervals, and stopping it ends
    // the whole repetition.
    EXPECT_TRUE(h.running());
    runner->StopCoroutine(h);
    // Six frames would have brought three more runs had the repetition survived.
    StepFrames(6);
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_FALSE(h.running());
  }
}

TEST_F(DelayExecutorTest, RealTimeFormsRunWhileTheGameIsPaused) {
  std::vector<int64_t> game, real, gameRepeat, realRepeat;
  DelayExecutorCorvel::Delay(runner, 0.5f, Count(game));
  DelayExecutorCorvel::DelayInRealTime(runner, 0.5f, Count(real));
  DelayExecutorCorvel::Repeat(runner, 0.5f, Count(gameRepeat));
  DelayExecutorCorvel::RepeatInRealTime(runner, 0.5f, Count(realRepeat));
  // The scale is set after the tasks have started. Game time then stands still while the four
  // frames still bring 1 s of real time.
  Time::SetTimeScale(0);
  StepFrames(4);
  EXPECT_TRUE(game.empty());
  EXPECT_EQ(real.size(), 1u);
  EXPECT_EQ(gameRepeat.size(), 1u);
  // One run at the call and one after each 0.5 s of real time; the game-time repetition has just
  // the first of these.
  EXPECT_EQ(realRepeat.size(), 3u);
  Time::SetTimeScale(1);
  // Two frames at normal scale supply the 0.5 s the paused delay was still owed, so the pause had
  // held it and not ended it.
  StepFrames(2);
  EXPECT_EQ(game.size(), 1u);
}

TEST_F(DelayExecutorTest, WaitForRealSecondsChecksInItsFirstFrameAndThenOncePerFrame) {
  bool ended = false;
  // A coroutine lambda finds its captures in the closure object, so the closure is a named local
  // that outlives the tasks and not a temporary.
  auto wait = [&](float seconds) -> Task {
    co_await DelayExecutorCorvel::WaitForRealSeconds(seconds);
    ended = true;
  };
  runner->StartCoroutine(wait(0));
  EXPECT_TRUE(ended) << "a delay of 0 is over at the first check";
  ended = false;
  runner->StartCoroutine(wait(0.6f));
  // The extra 0.5 s and the frame's 0.25 s make 0.75 s, past the 0.6 s wait; the frame alone would
  // not be enough.
  AdvanceRealClock(0.5);  // real time passes within the frame: the next check sees it
  StepFrames(1);
  EXPECT_TRUE(ended);
}

TEST_F(DelayExecutorTest, TasksEndWithTheirRunner) {
  std::vector<int64_t> ran;
  DelayExecutorCorvel::Repeat(runner, 0.25f, Count(ran));
  DelayExecutorCorvel::Delay(runner, 0.5f, Count(ran));
  runner->gameObject()->SetActive(false);
  StepFrames(3);
  // The single run is the one Repeat makes during the call. Deactivating the object ended both
  // tasks before any wait was over.
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_EQ(Tasks::CountOwner(runner), 0);
  EXPECT_EQ(DelayExecutorCorvel::Delay(nullptr, 0.5f, Count(ran)), TaskHandle()) << "no runner, no task";
}

TEST_F(DelayExecutorTest, TheExecutorIsASingletonWhoseInstanceFormsRunOnIt) {
  EXPECT_EQ(DelayExecutorCorvel::Instance(), nullptr) << "only a scene that carries it makes one";
  // The factory runs on every load, so loading the scene again creates a second executor that has
  // to give way to the first.
  SceneManager::RegisterScene("WithExecutor", [] { GameObject::Create("Executor")->AddComponent<DelayExecutorCorvel>(); });
  SceneManager::LoadScene("WithExecutor");
  StepFrames(1);
  DelayExecutorCorvel* executor = DelayExecutorCorvel::Instance();
  ASSERT_NE(executor, nullptr);
  std::vector<int64_t> ran;
  executor->Repeat(0.25f, Count(ran));
  executor->Delay(0.25f, Count(ran));
  EXPECT_EQ(Tasks::CountOwner(executor), 2);
  SceneManager::LoadScene("WithExecutor");  // the scene's second copy removes itself
  StepFrames(2);
  EXPECT_EQ(DelayExecutorCorvel::Instance(), executor);
  EXPECT_EQ(FindObjectsOfType<DelayExecutorCorvel>().size(), 1u);
  // At least three runs: the immediate one, the delayed one and a further repeat. The last two
  // need frames after the second load was requested.
  EXPECT_GE(ran.size(), 3u) << "its tasks survive the scene change";
}

}  // namespace

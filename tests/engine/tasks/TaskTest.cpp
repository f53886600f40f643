// Frame-stepped tasks: waits, nesting, stop rules, exceptions, invoke by name, the main-loop queue.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/MainLoop.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Most entries end in "@" and the frame count, so comparing the trace checks both the order of
// steps and the frame each ran in.
std::vector<std::string> g_trace;

class Host : public MonoBehaviour {
 public:
  // Invoke looks methods up by the string given here, so it must match the name the tests pass.
  static void Reflect(TypeBuilder<Host>& t) { t.Method("Ping", &Host::Ping); }
  void Ping() { g_trace.push_back("ping@" + std::to_string(Time::frameCount())); }
};

}  // namespace

// Stands between two blocks of the unnamed namespace so that the macro expands at global scope,
// where Host can still be named.
ENGINE_TEST_TYPE(Host, engine::MonoBehaviour, "TaskTest.Host")

namespace {

class TaskTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_trace.clear();
    SceneManager::CreateScene("Test");
    go = GameObject::Create("host");
    host = go->AddComponent<Host>();
  }
  static void Mark(const std::string& what) { g_trace.push_back(what + "@" + std::to_string(Time::frameCount())); }
  GameObject* go = nullptr;
  Host* host = nullptr;
};

using Trace = std::vector<std::string>;

// Logs n steps one frame apart, then the end n frames after the start. Frames(2) started in frame
// 0 gives step0@0, step1@1 and end@2.
Task Frames(int n) {
  for (int i = 0; i < n; ++i) {
    g_trace.push_back("step" + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
  }
  g_trace.push_back("end@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
  host->StartCoroutine(Frames(2));
  EXPECT_EQ(g_trace, (Trace{"step0@0"}));
  // One frame more than the task needs, to show that nothing is logged after its end.
  StepFrames(3);
  EXPECT_EQ(g_trace, (Trace{"step0@0", "step1@1", "end@2"}));
  EXPECT_EQ(Tasks::Count(), 0);
}

Task Child() {
  g_trace.push_back("child start@" + std::to_string(Time::frameCount()));
  co_await NextFrame();
  g_trace.push_back("child end@" + std::to_string(Time::frameCount()));
}

// Has no wait of its own, so any frame between "child end" and "parent after" would come from the
// nesting itself.
Task Parent() {
  co_await Child();
  g_trace.push_back("parent after@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, AwaitedTaskRunsToItsEndAndParentResumesSameFrame) {
  host->StartCoroutine(Parent());
  EXPECT_EQ(g_trace, (Trace{"child start@0"}));
  StepFrames(1);
  EXPECT_EQ(g_trace, (Trace{"child start@0", "child end@1", "parent after@1"}));
}

Task ParentThenMark() {
  co_await Child();
  g_trace.push_back("parent went on");
}

// Only the outer handle is stopped, while the child is the one waiting. Both must go: neither
// "child end" nor "parent went on" may appear.
TEST_F(TaskTest, StoppingAParentWaitingOnANestedTaskRunsNothingMore) {
  TaskHandle h = host->StartCoroutine(ParentThenMark());
  Tasks::Stop(h);
  StepFrames(2);
  EXPECT_EQ(g_trace, (Trace{"child start@0"}));
  EXPECT_EQ(Tasks::Count(), 0);
}

Task Seconds(float s, bool real) {
  if (real) co_await WaitForSecondsRealtime(s);
  else co_await WaitForSeconds(s);
  g_trace.push_back("done@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, SecondsWaitsFollowScaledAndRealTime) {
  frameTime = 0.1;
  host->StartCoroutine(Seconds(0.5f, false));
  // Four frames of 0.1 s make 0.4 s, short of the 0.5 s wait; the fifth frame reaches it.
  StepFrames(4);
  EXPECT_TRUE(g_trace.empty());
  StepFrames(1);
  EXPECT_EQ(g_trace, (Trace{"done@5"}));

  g_trace.clear();
  Time::SetTimeScale(0);
  host->StartCoroutine(Seconds(0.3f, false));
  host->StartCoroutine(Seconds(0.3f, true));
  // The clock stood at frame 5, and 0.3 s of real time takes three more frames, hence done@8. The
  // scaled wait is still pending when the test ends.
  StepFrames(3);
  EXPECT_EQ(g_trace, (Trace{"done@8"}));  // only the real-time wait ends while time stands
}

TEST_F(TaskTest, DeactivatingTheOwnerStopsItsTasksForGood) {
  TaskHandle h = host->StartCoroutine(Frames(10));
  StepFrames(1);
  go->SetActive(false);
  EXPECT_FALSE(h.running());
  go->SetActive(true);
  StepFrames(3);
  // Activating the object again does not resume the task: step2 would have come in the next frame.
  EXPECT_EQ(g_trace, (Trace{"step0@0", "step1@1"}));
  EXPECT_EQ(Tasks::CountOwner(host), 0);
}

// The counterpart of the test above: a disabled component on an active object keeps its tasks
// running.
TEST_F(TaskTest, DisablingTheOwnerDoesNotStopItsTasks) {
  host->StartCoroutine(Frames(1));
  host->SetEnabled(false);
  StepFrames(1);
  EXPECT_EQ(g_trace, (Trace{"step0@0", "end@1"}));
}

TEST_F(TaskTest, InactiveObjectRefusesToStartATask) {
  go->SetActive(false);
  TaskHandle h = host->StartCoroutine(Frames(1));
  EXPECT_FALSE(h.valid());
  // Frames logs step0 as soon as it starts, so an empty trace proves that the body never ran.
  EXPECT_TRUE(g_trace.empty());
  EXPECT_TRUE(LogContains("is inactive"));
}

Task Throws() {
  // The wait puts the throw inside a later frame step, and not inside the StartCoroutine call.
  co_await NextFrame();
  throw InvalidOperationError("task failed");
}

TEST_F(TaskTest, ExceptionEndsOnlyThatTask) {
  TaskHandle bad = host->StartCoroutine(Throws());
  TaskHandle good = host->StartCoroutine(Frames(3));
  StepFrames(2);
  EXPECT_FALSE(bad.running());
  // Frames(3) ends in frame 3, so after two frame steps it must still be running, although it
  // shares its owner with the task that threw.
  EXPECT_TRUE(good.running());
  EXPECT_TRUE(LogContains("InvalidOperationException: task failed"));
}

Task StopsItself(Host* h) {
  g_trace.push_back("before");
  // Runs while StartCoroutine is still executing the first step, so the handle the test gets back
  // is already stopped. The body carries on to its next co_await and is never resumed from there.
  h->StopAllCoroutines();
  co_await NextFrame();
  g_trace.push_back("never");
}

TEST_F(TaskTest, StopFromInsideTakesEffectAtTheNextWait) {
  TaskHandle t = host->StartCoroutine(StopsItself(host));
  EXPECT_FALSE(t.running());
  StepFrames(2);
  EXPECT_EQ(g_trace, (Trace{"before"}));
}

Task WaitsForOther(TaskHandle other) {
  co_await other;
  g_trace.push_back("other ended@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, WaitingOnAStoppedTaskResumes) {
  TaskHandle long_ = host->StartCoroutine(Frames(100));
  GameObject* g2 = GameObject::Create("waiter");
  // The waiter needs an owner other than go; otherwise destroying go would stop it along with the
  // task it waits for.
  g2->AddComponent<Host>()->StartCoroutine(WaitsForOther(long_));
  StepFrames(1);
  Object::Destroy(go);
  StepFrames(1);
  EXPECT_EQ(g_trace.back(), "other ended@2");
}

// The flag is passed by pointer so that the predicate sees later changes. It must outlive the
// task, which here finishes before the test's local variable goes away.
Task UntilFlag(bool* flag) {
  co_await WaitUntil([flag] { return *flag; });
  g_trace.push_back("flag@" + std::to_string(Time::frameCount()));
  co_await WaitForEndOfFrame();
  g_trace.push_back("eof@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, PredicateAndEndOfFrameWaits) {
  bool flag = false;
  host->StartCoroutine(UntilFlag(&flag));
  StepFrames(2);
  EXPECT_TRUE(g_trace.empty());
  flag = true;
  StepFrames(1);
  // The end-of-frame wait finishes within the frame in which it began, so both entries carry frame
  // 3.
  EXPECT_EQ(g_trace, (Trace{"flag@3", "eof@3"}));
}

// Taken by value, so the coroutine holds its own share of the operation while it waits.
Task AwaitOp(std::shared_ptr<AsyncOperation> op) {
  co_await op;
  g_trace.push_back("op@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, AwaitedOperationResumesWhenDone) {
  auto op = std::make_shared<AsyncOperation>();
  host->StartCoroutine(AwaitOp(op));
  StepFrames(2);
  // Completed between frames 2 and 3; the waiting task does not resume inside this call but in the
  // next frame.
  op->Complete();
  StepFrames(1);
  EXPECT_EQ(g_trace, (Trace{"op@3"}));
}

TEST_F(TaskTest, InvokeByRegisteredNameAndCancel) {
  frameTime = 0.1;
  host->Invoke("Ping", 0.25f);
  host->InvokeRepeating("Ping", 1.0f, 0.5f);
  // A name that was not registered is reported in the log at once, without waiting for a frame.
  host->Invoke("NotAMethod", 0);
  EXPECT_TRUE(LogContains("NotAMethod couldn't be called"));
  EXPECT_TRUE(host->IsInvoking("Ping"));
  StepFrames(21);  // t = 2.1 s
  // With 0.1 s frames, the 0.25 s call falls due in frame 3, the first at or past that time. The
  // repeating call starts at 1.0 s and comes back every 0.5 s: frames 10, 15 and 20.
  EXPECT_EQ(g_trace, (Trace{"ping@3", "ping@10", "ping@15", "ping@20"}));
  host->CancelInvoke("Ping");
  EXPECT_FALSE(host->IsInvoking());
  StepFrames(10);
  EXPECT_EQ(g_trace.size(), 4u);
}

TEST_F(TaskTest, MainLoopQueueRunsPostedWorkOnTheFrame) {
  std::atomic<int> posted{0};
  std::thread worker([&] {
    // The worker only queues the closure. g_trace has no lock, so Mark must run on the thread that
    // steps the frames.
    MainLoop::Post([] { Mark("posted"); });
    posted = 1;
  });
  // Joining first makes sure the work is already queued, so the empty trace below shows that
  // posting alone does not run it.
  worker.join();
  EXPECT_EQ(posted, 1);
  EXPECT_TRUE(g_trace.empty());
  StepFrames(1);
  EXPECT_EQ(g_trace, (Trace{"posted@1"}));
}

}  // namespace

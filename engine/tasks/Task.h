// Frame-stepped tasks: C++20 coroutines that run on the main loop, one step per wait.
//
//   engine::Task Fade(Ref<Image> img) {
//     for (float t = 0; t < 1; t += Time::deltaTime()) { ...; co_await NextFrame(); }
//     co_await WaitForSeconds(0.5f);
//     co_await LoadSomething();           // a nested task: runs now, this one waits for its end
//   }
//   behaviour->StartCoroutine(Fade(img));  // the first step runs at once, inside this call
//
// A Task is inert until a scheduler starts it. Its owner (a component) is an opaque key: the
// scene layer stops every task of an owner when the owner is destroyed, disabled by deactivation
// of its object, or asks for it. A stopped task runs nothing further and its frame is freed at
// once (or, if it stopped itself, as soon as its current step returns).
//
// Waits are checked at fixed points of the frame: the tasks pass after Update (next frame, scaled
// or real seconds, predicates, async operations), the FixedUpdate pass and the end-of-frame pass.
// A wait begun in a frame is never satisfied in that same frame's pass, so `co_await NextFrame()`
// always means the next frame. Awaiting a task waits until it ends for any reason (finished,
// stopped, or failed with an exception); the waiter then resumes at once, in the same frame.
// An exception escaping a step is logged with the owner's name and ends that task only.
//
// Build a nested task before awaiting it when its arguments are temporaries that need converting
// (a lambda passed as std::function): `Task t = Load(..., [x] {...}); co_await std::move(t);`.
// GCC 12 destroys such temporaries twice when they are written inside the co_await operand.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/AsyncOperation.h"

namespace engine {

class Task;
namespace detail {
struct TaskState;
}

// Handle of a started task, to stop it or wait for it ("Coroutine" of the original).
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::shared_ptr<detail::TaskState> s) : state_(std::move(s)) {}
  // True while the task has neither finished nor been stopped.
  bool running() const;
  bool valid() const { return static_cast<bool>(state_); }
  explicit operator bool() const { return running(); }
  const std::shared_ptr<detail::TaskState>& state() const { return state_; }
  bool operator==(const TaskHandle& o) const { return state_ == o.state_; }

 private:
  std::shared_ptr<detail::TaskState> state_;
};

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle) noexcept {}
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::shared_ptr<detail::TaskState> state;
    Task get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  Task() = default;
  Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  bool valid() const { return static_cast<bool>(handle_); }
  // Gives the coroutine to a scheduler (the Task object is empty afterwards).
  Handle Release() { auto h = handle_; handle_ = nullptr; return h; }

  // Awaiting a task inside another runs it as a nested task of the same owner.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_ = nullptr;
};

// --- awaitables ------------------------------------------------------------------------------

namespace detail {
enum class WaitKind { None, NextFrame, ScaledTime, RealTime, EndOfFrame, FixedUpdate, Until, While,
                      Operation, OtherTask };
// Records the wait on the task that h belongs to; returns false when it must not suspend.
bool BeginWait(Task::Handle h, WaitKind kind, double seconds = 0, std::function<bool()> pred = {},
               AsyncOperationPtr op = {}, std::shared_ptr<TaskState> other = {});
}  // namespace detail

// Resume in the next frame, after Update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) { return detail::BeginWait(h, detail::WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};
// Resume once the given seconds of scaled time have passed (never in the same frame).
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) { return detail::BeginWait(h, detail::WaitKind::ScaledTime, seconds); }
  void await_resume() const noexcept {}
};
// Resume once the given seconds of real time have passed.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) { return detail::BeginWait(h, detail::WaitKind::RealTime, seconds); }
  void await_resume() const noexcept {}
};
// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) { return detail::BeginWait(h, detail::WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};
// Resume at the next FixedUpdate step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) { return detail::BeginWait(h, detail::WaitKind::FixedUpdate); }
  void await_resume() const noexcept {}
};
// Resume in the first later frame in which pred() is true.
struct WaitUntil {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) { return detail::BeginWait(h, detail::WaitKind::Until, 0, pred); }
  void await_resume() const noexcept {}
};
// Resume in the first later frame in which pred() is false.
struct WaitWhile {
  std::function<bool()> pred;
  explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) { return detail::BeginWait(h, detail::WaitKind::While, 0, pred); }
  void await_resume() const noexcept {}
};

// `co_await op` for an async operation: resumes in the tasks pass of the frame it is done in
// (continues at once when it is done already).
struct OperationAwaiter {
  AsyncOperationPtr op;
  bool await_ready() const noexcept { return !op || op->isDone(); }
  bool await_suspend(Task::Handle h) {
    return detail::BeginWait(h, detail::WaitKind::Operation, 0, {}, op);
  }
  void await_resume() const noexcept {}
};
inline OperationAwaiter operator co_await(const AsyncOperationPtr& op) { return OperationAwaiter{op}; }
template <typename Op, typename = std::enable_if_t<std::is_base_of_v<AsyncOperation, Op>>>
OperationAwaiter operator co_await(const std::shared_ptr<Op>& op) { return OperationAwaiter{op}; }

// `co_await handle` for a task started elsewhere: resumes when it ends (at once if it has).
struct HandleAwaiter {
  TaskHandle other;
  bool await_ready() const noexcept { return !other.running(); }
  bool await_suspend(Task::Handle h) {
    return detail::BeginWait(h, detail::WaitKind::OtherTask, 0, {}, {}, other.state());
  }
  void await_resume() const noexcept {}
};
inline HandleAwaiter operator co_await(const TaskHandle& t) { return HandleAwaiter{t}; }

// --- the scheduler ----------------------------------------------------------------------------

enum class TaskPass { AfterUpdate, FixedUpdate, EndOfFrame };

class Tasks {
 public:
  // Starts a task for owner (may be null for engine-owned tasks): its first step runs now.
  // ownerName is used in logged errors. An empty Task gives an empty handle.
  static TaskHandle Start(Task task, const void* owner, std::string ownerName = {});
  // Stops one task. Nothing if it has ended.
  static void Stop(const TaskHandle& handle);
  // Stops every task of owner.
  static void StopOwner(const void* owner);
  // Stops every task.
  static void StopAll();
  // Resumes the tasks whose waits of this pass are satisfied, in start order.
  static void RunPass(TaskPass pass);
  // Number of tasks that have not ended (all owners, or one owner).
  static int Count();
  static int CountOwner(const void* owner);
};

}  // namespace engine

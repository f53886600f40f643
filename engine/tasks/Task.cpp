/*
 * Schedules coroutine tasks. A task runs until it awaits; BeginWait then records the wait in its
 * TaskState, and RunPass resumes it in the matching pass once the wait is due. Waiting on another
 * task is not polled: that task's Finish resumes its waiters directly. Normal ends and stops both
 * go through Finish, which destroys the coroutine frame, while shared pointers keep the TaskState
 * valid for handles and lists that still refer to it.
 */
#include "engine/tasks/Task.h"

#include <algorithm>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {

struct TaskState {
  Task::Handle handle = nullptr;
  const void* owner = nullptr;
  std::string ownerName;
  WaitKind wait = WaitKind::None;
  int64_t waitFrame = 0;
  // Frame numbers can't tell apart several fixed passes within one frame, so those waits compare
  // pass serials.
  uint64_t waitSerial = 0;
  double until = 0;
  std::function<bool()> pred;
  AsyncOperationPtr op;
  std::shared_ptr<TaskState> other;
  std::shared_ptr<TaskState> nested;  // child task running as part of this one
  // Weak, because a waiter already holds this task strongly through other; two strong links would
  // form a cycle.
  std::vector<std::weak_ptr<TaskState>> waiters;
  bool running = false;
  bool ended = false;
  bool stopRequested = false;
};

}  // namespace detail

namespace {

using detail::TaskState;
using detail::WaitKind;

struct Scheduler {
  std::vector<std::shared_ptr<TaskState>> tasks;  // start order
  uint64_t passSerial = 0;
};

Scheduler& S() {
  static Scheduler s;
  static bool registered = [] {
    // StopAll comes first because a state holds only a plain handle: clearing the list alone would
    // destroy no frame.
    RegisterProcessReset([] { Tasks::StopAll(); S().tasks.clear(); S().passSerial = 0; });
    return true;
  }();
  (void)registered;
  return s;
}

void Finish(std::shared_ptr<TaskState> s);

void Resume(std::shared_ptr<TaskState> s) {
  if (s->ended || !s->handle) return;
  // The old wait is cleared before resuming, since the step may reach its next await and record a
  // new one in these same fields.
  s->wait = WaitKind::None;
  s->pred = nullptr;
  s->op = nullptr;
  s->other = nullptr;
  s->running = true;
  s->handle.resume();
  s->running = false;
  // A stop requested during the step takes effect here, when the coroutine is suspended and its
  // frame can be destroyed.
  if (s->stopRequested || s->handle.done()) Finish(s);
}

void StopState(std::shared_ptr<TaskState> s) {
  if (!s || s->ended) return;
  // Detach the nested child first: finishing it must not resume this task for one more step.
  if (auto child = std::move(s->nested)) {
    // With the wait reset, the child's Finish passes over this task in its waiter loop.
    s->wait = WaitKind::None;
    s->other = nullptr;
    StopState(child);
  }
  if (s->running) {
    s->stopRequested = true;  // finished as soon as its current step returns
    return;
  }
  Finish(s);
}

// Takes the pointer by value so the state outlives the frame, whose promise also holds a reference
// to it.
void Finish(std::shared_ptr<TaskState> s) {
  if (s->ended) return;
  // Set before anything is torn down: a destructor in the frame that stops this same task then
  // returns at once.
  s->ended = true;
  if (s->nested) {
    auto child = std::move(s->nested);
    StopState(child);
  }
  if (s->handle) {
    auto h = s->handle;
    s->handle = nullptr;
    h.destroy();  // frees the frame and its locals; the promise's reference to s goes with it
  }
  s->pred = nullptr;
  s->op = nullptr;
  s->other = nullptr;
  auto waiters = std::move(s->waiters);
  for (auto& w : waiters) {
    auto waiter = w.lock();
    // Checked again for each waiter, because one resumed earlier in this loop may have stopped a
    // later one.
    if (!waiter || waiter->ended || waiter->wait != WaitKind::OtherTask || waiter->other != s) continue;
    if (waiter->nested == s) waiter->nested = nullptr;
    Resume(waiter);
  }
}

// Comparing with waitFrame makes even a zero-second wait last until a later frame. The 1e-6
// absorbs clock rounding: with until = 2.0, a time of 1.9999995 is due.
bool Due(const TaskState& s, TaskPass pass, int64_t frame, uint64_t serial) {
  switch (s.wait) {
    case WaitKind::NextFrame:
      return pass == TaskPass::AfterUpdate && frame > s.waitFrame;
    case WaitKind::ScaledTime:
      return pass == TaskPass::AfterUpdate && frame > s.waitFrame && Time::timeAsDouble() + 1e-6 >= s.until;
    case WaitKind::RealTime:
      return pass == TaskPass::AfterUpdate && frame > s.waitFrame &&
             Time::realtimeSinceStartupAsDouble() + 1e-6 >= s.until;
    case WaitKind::EndOfFrame:
      return pass == TaskPass::EndOfFrame && serial > s.waitSerial;
    case WaitKind::FixedUpdate:
      return pass == TaskPass::FixedUpdate && serial > s.waitSerial;
    case WaitKind::Until:
    case WaitKind::While:
      return pass == TaskPass::AfterUpdate && frame > s.waitFrame;  // predicate tested by caller
    case WaitKind::Operation:
      // Has no frame check, so an operation that completes before this frame's AfterUpdate pass
      // can resume its task in that pass.
      return pass == TaskPass::AfterUpdate && (!s.op || s.op->isDone());
    case WaitKind::OtherTask:
    case WaitKind::None:
      return false;
  }
  return false;
}

}  // namespace

namespace detail {

// Returns true to leave the task suspended and false to let it continue at once, as when the other
// task has already ended.
bool BeginWait(Task::Handle h, WaitKind kind, double seconds, std::function<bool()> pred,
               AsyncOperationPtr op, std::shared_ptr<TaskState> other) {
  auto& s = h.promise().state;
  if (!s) throw InvalidOperationError("a task awaited outside the scheduler");
  if (s->stopRequested) return true;  // suspend so the scheduler can finish it
  s->wait = kind;
  s->waitFrame = Time::frameCount();
  s->waitSerial = S().passSerial;
  s->pred = std::move(pred);
  s->op = std::move(op);
  switch (kind) {
    case WaitKind::ScaledTime: s->until = Time::timeAsDouble() + seconds; break;
    case WaitKind::RealTime: s->until = Time::realtimeSinceStartupAsDouble() + seconds; break;
    case WaitKind::OtherTask:
      if (!other || other->ended) { s->wait = WaitKind::None; return false; }
      other->waiters.push_back(s);
      s->other = std::move(other);
      break;
    default: break;
  }
  return true;
}

}  // namespace detail

// --- Task ----------------------------------------------------------------------------------------

Task Task::promise_type::get_return_object() {
  auto h = Handle::from_promise(*this);
  state = std::make_shared<TaskState>();
  state->handle = h;
  return Task(h);
}

void Task::promise_type::unhandled_exception() noexcept {
  // Called inside the coroutine's own catch block: the exception is the one being handled.
  LogBoundaryFault("task", state ? std::string_view(state->ownerName) : std::string_view());
}

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();  // never started
}

bool Task::NestedAwaiter::await_suspend(Handle parent) {
  auto& ps = parent.promise().state;
  auto& cs = child.promise().state;
  cs->owner = ps->owner;
  cs->ownerName = ps->ownerName;
  S().tasks.push_back(cs);
  ps->nested = cs;
  // cs refers into the child's promise, which is gone if the child ends during Resume; this copy
  // stays valid.
  auto keep = cs;
  child = nullptr;
  Resume(keep);
  // The child's first step may have stopped the parent. Staying suspended lets the parent's own
  // Resume finish it.
  if (ps->stopRequested) return true;
  if (keep->ended) {
    ps->nested = nullptr;
    return false;
  }
  return detail::BeginWait(parent, WaitKind::OtherTask, 0, {}, {}, keep);
}

bool TaskHandle::running() const { return state_ && !state_->ended; }

// --- Tasks ---------------------------------------------------------------------------------------

TaskHandle Tasks::Start(Task task, const void* owner, std::string ownerName) {
  auto h = task.Release();
  if (!h) return {};
  auto s = h.promise().state;
  s->owner = owner;
  s->ownerName = std::move(ownerName);
  // Listed before its first step, so StopOwner and the counts already see the task while that step
  // runs.
  S().tasks.push_back(s);
  Resume(s);
  return TaskHandle(s);
}

void Tasks::Stop(const TaskHandle& handle) { StopState(handle.state()); }

void Tasks::StopOwner(const void* owner) {
  if (!owner) return;
  // A copy, because stopping a task can resume its waiters, and those may start tasks and grow the
  // list.
  auto snapshot = S().tasks;
  for (auto& s : snapshot)
    if (s->owner == owner) StopState(s);
}

void Tasks::StopAll() {
  auto snapshot = S().tasks;
  for (auto& s : snapshot) StopState(s);
}

void Tasks::RunPass(TaskPass pass) {
  ENGINE_ASSERT_MAIN_THREAD("Tasks::RunPass");
  auto& sch = S();
  // Raised before the loop. A wait begun at serial 7 is due in pass 8; if the task waits again
  // during that pass it stores 8 and needs pass 9.
  uint64_t serial = ++sch.passSerial;
  int64_t frame = Time::frameCount();
  auto snapshot = sch.tasks;
  for (auto& s : snapshot) {
    // An earlier task in this pass may have ended this one since the snapshot was taken.
    if (s->ended || s->running || !Due(*s, pass, frame, serial)) continue;
    if (s->wait == WaitKind::Until || s->wait == WaitKind::While) {
      bool value = false;
      // A condition that throws stops the task, so it isn't tested again each frame.
      if (!Guard("task wait condition", s->ownerName, [&] { value = s->pred ? s->pred() : true; })) {
        StopState(s);
        continue;
      }
      // Until goes on when the value is true, While when it is false; otherwise the wait stays in
      // place for the next pass.
      if ((s->wait == WaitKind::Until) != value) continue;
    }
    Resume(s);
  }
  auto& v = sch.tasks;
  // Finish leaves ended tasks in the list for this sweep, which is why Count and CountOwner test
  // the flag.
  v.erase(std::remove_if(v.begin(), v.end(), [](const auto& s) { return s->ended; }), v.end());
}

int Tasks::Count() {
  int n = 0;
  for (auto& s : S().tasks) n += s->ended ? 0 : 1;
  return n;
}

int Tasks::CountOwner(const void* owner) {
  int n = 0;
  for (auto& s : S().tasks) n += (!s->ended && s->owner == owner) ? 1 : 0;
  return n;
}

}  // namespace engine

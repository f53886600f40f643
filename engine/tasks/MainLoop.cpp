/*
 * A mutex-guarded list of callbacks: Post appends from any thread, and Drain takes the whole list
 * and runs it in posting order.
 */
#include "engine/tasks/MainLoop.h"

#include <mutex>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
};
Queue& Q() {
  static Queue q;
  static bool registered = [] {
    RegisterProcessReset([] { std::lock_guard lock(Q().mutex); Q().items.clear(); });
    return true;
  }();
  (void)registered;
  return q;
}
}  // namespace

void MainLoop::Post(std::function<void()> fn) {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(fn));
}

int MainLoop::Drain() {
  std::vector<std::function<void()>> items;
  {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    // Only the swap happens under the lock, so a callback may itself call Post without
    // deadlocking.
    items.swap(q.items);
  }
  for (auto& fn : items) {
    // Each item has its own Guard, so one that throws doesn't stop those after it.
    if (fn) Guard("main-loop queue", "", fn);
  }
  return static_cast<int>(items.size());
}

int MainLoop::Pending() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  return static_cast<int>(q.items.size());
}

}  // namespace engine

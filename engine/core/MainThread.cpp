#include "engine/core/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

// Set during static initialisation, which runs on the thread that loads the engine.
std::atomic<std::thread::id>& MainId() {
  static std::atomic<std::thread::id> id{std::this_thread::get_id()};
  return id;
}
const bool g_claimedAtLoad = (MainId(), true);

}  // namespace

bool IsMainThread() { return MainId().load(std::memory_order_relaxed) == std::this_thread::get_id(); }

void ClaimMainThread() { MainId().store(std::this_thread::get_id(), std::memory_order_relaxed); }

void detail::MainThreadViolation(const char* where) {
  std::fprintf(stderr, "[Assert] %s called off the main thread; post the work to the main-loop queue\n", where);
  std::abort();
}

}  // namespace engine

// The main-thread contract: the engine and the system's code run on one thread, the one that
// runs the frame loop. Logging, task passes, object registration and event raises belong to it;
// work done on another thread (transfers, decoding, reading the host's input) posts its result
// to the main-loop queue (engine/tasks/MainLoop.h) instead of calling in. Builds without NDEBUG
// check the contract at those entry points and stop with a message naming the entry point.
#pragma once

namespace engine {

// Whether the calling thread is the main thread: the thread that loaded the engine, or the last
// one to call ClaimMainThread (an embedding host that starts the application on its own thread).
bool IsMainThread();
void ClaimMainThread();

namespace detail {
// Prints what was called off the main thread and aborts.
[[noreturn]] void MainThreadViolation(const char* where);
}  // namespace detail

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT_MAIN_THREAD(where) ((void)0)
#else
#define ENGINE_ASSERT_MAIN_THREAD(where) \
  (::engine::IsMainThread() ? (void)0 : ::engine::detail::MainThreadViolation(where))
#endif

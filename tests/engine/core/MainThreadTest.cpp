// The main-thread contract: logging and event raises from another thread stop a checked build.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace {

TEST(MainThreadTest, TheLoadingThreadIsMainAndOthersAreNot) {
  EXPECT_TRUE(engine::IsMainThread());
  bool other = true;
  // Joined before other is read, so the write has finished. Starting from true means only the
  // thread can have made it false.
  std::thread([&] { other = engine::IsMainThread(); }).join();
  EXPECT_FALSE(other);
}

#ifndef NDEBUG
TEST(MainThreadDeathTest, LoggingOrRaisingOffTheMainThreadStops) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // EXPECT_DEATH runs the statement in a child process and matches the text against its standard
  // error, so the stop does not end this run.
  EXPECT_DEATH(std::thread([] { engine::Log::Info("from a worker"); }).join(), "Log::Write called off the main thread");
  engine::Event<int> e;
  EXPECT_DEATH(std::thread([&] { e(1); }).join(), "an event raise called off the main thread");
}
#endif

}  // namespace

/*
 * Drives the engine frame by frame for a test and records what it logs meanwhile. SetUp and
 * TearDown both run ResetEngine, before and after the test body. The stepping helpers all go
 * through StepFrames, and the log queries read the lines gathered by the handler that SetUp adds.
 */
#include "engine/testing/EngineTest.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"

namespace engine::testing {

void ResetEngine() {
  // Tasks go first, so no coroutine is left to resume against an object destroyed by the next
  // call.
  Tasks::StopAll();
  ObjectRegistry::DestroyAll();
  ResetProcessState();
}

void EngineTest::SetUp() {
  // Tests never open a sound device (it would also print device errors on machines without one).
  setenv("GLOBE_AUDIO", "silent", 0);
  ResetEngine();
  char tmpl[] = "/tmp/globe-test-XXXXXX";
  char* dir = mkdtemp(tmpl);
  ASSERT_NE(dir, nullptr);
  dataDir_ = dir;
  Application::SetPersistentDataPath(dataDir_);
  realClock_ = 0;
  Time::SetClock([this] { return realClock_; });
  Time::Reset();
  Log::SetSink([this](LogType type, const std::string&) { (void)type; });
  Log::messageReceived += [this](const std::string& text, const std::string&, LogType type) {
    logs_.push_back({type, text});
  };
}

void EngineTest::TearDown() {
  ResetEngine();
  Time::SetClock(nullptr);
  Log::SetSink(nullptr);
  std::error_code ec;
  // The path is still empty when mkdtemp failed and SetUp returned early.
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  // Show what the engine logged when a test fails.
  if (HasFailure()) {
    for (auto& l : logs_) std::fprintf(stderr, "  log [%s] %s\n", LogTypeName(l.type), l.text.c_str());
  }
}

void EngineTest::StepFrames(int n) {
  for (int i = 0; i < n; ++i) {
    // The clock moves before the frame runs, so real-time waits checked in that frame already see
    // the new time.
    realClock_ += frameTime;
    Frame::Run(frameTime);
  }
}

void EngineTest::StepSeconds(double seconds) {
  // Rounds to the nearest frame: 0.1 s at 1/60 s gives 6.5, cut to 6 frames.
  int n = std::max(1, static_cast<int>(seconds / frameTime + 0.5));
  StepFrames(n);
}

bool EngineTest::StepUntil(const std::function<bool()>& pred) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // A predicate that already holds runs no frame.
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    StepFrames(1);
    std::this_thread::yield();
  }
  return true;
}

bool EngineTest::LogContains(const std::string& text) const { return CountLog(text) > 0; }

int EngineTest::CountLog(const std::string& text) const {
  int n = 0;
  // Counts lines, not occurrences; an empty text matches every line.
  for (auto& l : logs_) n += l.text.find(text) != std::string::npos ? 1 : 0;
  return n;
}

int EngineTest::CountLogOfType(LogType type) const {
  int n = 0;
  for (auto& l : logs_) n += l.type == type ? 1 : 0;
  return n;
}

std::string EngineTest::LogText() const {
  std::string out;
  for (auto& l : logs_) out += std::string("[") + LogTypeName(l.type) + "] " + l.text + "\n";
  return out;
}

}  // namespace engine::testing

// The test harness: a fresh engine per test.
//
//   class MyTest : public engine::testing::EngineTest {};   // spell it out: ::testing is gtest
//   TEST_F(MyTest, Something) { ...; StepFrames(3); EXPECT_TRUE(LogContains("text")); }
//
// Each test gets a new temporary data folder, a manual real-time clock that advances exactly
// with the frames it steps (so realtime waits are deterministic), a captured log, and at the
// end every object destroyed and every process-wide state reset.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

struct LogLine {
  LogType type;
  std::string text;
};

// Destroys every object and resets every process-wide state (scenes, tasks, singletons, time).
void ResetEngine();

// The test executable's main (TestMain.cpp) registers the engine (engine::RegisterEngine) and
// then calls this, which globe_test (cmake/GlobeTargets.cmake) generates for each executable:
// the registration calls of the libraries it tests, in layer order.
void RegisterTestedLibraries();

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs n frames at frameTime.
  void StepFrames(int n = 1);
  // Runs frames until `seconds` of frame time have passed (at least one frame).
  void StepSeconds(double seconds);
  // Runs frames until pred() holds, for work that ends on other threads (loads, transfers); false
  // when it did not within 20 s of wall time.
  bool StepUntil(const std::function<bool()>& pred);
  // Advances the manual real clock without running a frame.
  void AdvanceRealClock(double seconds) { realClock_ += seconds; }

  // The captured log.
  const std::vector<LogLine>& logs() const { return logs_; }
  bool LogContains(const std::string& text) const;
  int CountLog(const std::string& text) const;
  int CountLogOfType(LogType type) const;
  void ClearLog() { logs_.clear(); }
  std::string LogText() const;

  const std::string& dataDir() const { return dataDir_; }

  double frameTime = 1.0 / 60.0;

 private:
  std::vector<LogLine> logs_;
  std::string dataDir_;
  double realClock_ = 0;
};

}  // namespace engine::testing

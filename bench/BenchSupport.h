// What the benchmarks share: the tools tests' scratch folders, file helpers and running programs
// (tests/tools/ToolTestSupport.h), and a wall-clock stopwatch.
#pragma once

#include <chrono>
#include <filesystem>

#include "tests/tools/ToolTestSupport.h"

namespace bench {

namespace fs = std::filesystem;
using tooltest::ReadFile;
using tooltest::RunningProgram;
using tooltest::TempDir;
using tooltest::WriteFile;

// Seconds since construction.
class Stopwatch {
 public:
  double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace bench

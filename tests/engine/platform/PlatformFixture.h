// Shared set-up of the platform tests: a fresh temporary folder per case that is also the data
// folder, the XDG folders pointed inside it (nothing a case does can reach the user's real
// folders), environment variables restored afterwards, process state reset on both sides, and
// the log captured so cases can assert on what was reported.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace engine::testing_platform {

class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/globe-platform-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME", "PATH"}) {
      const char* v = std::getenv(name);
      savedEnv_[name] = v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    }
    setenv("XDG_DATA_HOME", (root_ / "xdg-data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root_ / "xdg-cache").c_str(), 1);
    setenv("HOME", (root_ / "home").c_str(), 1);
    ResetApp();
  }

  void TearDown() override {
    ResetProcessState();
    for (auto& [name, value] : savedEnv_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // The process as a fresh start would see it: state reset, the same data folder, log captured.
  void ResetApp() {
    ResetProcessState();
    Application::SetPersistentDataPath(DataFolder());
    log_.clear();
    Log::SetSink([this](LogType type, const std::string& line) { log_.push_back({type, line}); });
  }

  std::filesystem::path Root() const { return root_; }
  std::string DataFolder() const { return (root_ / "data").string(); }

  // Captured lines of one level.
  std::vector<std::string> Lines(LogType type) const {
    std::vector<std::string> out;
    for (auto& [t, line] : log_) if (t == type) out.push_back(line);
    return out;
  }
  void ClearLog() { log_.clear(); }

  static std::string ReadBytes(const std::filesystem::path& path) {
    return ReadFile(path.string()).ValueOr("");
  }
  static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::optional<std::string>> savedEnv_;
  std::vector<std::pair<LogType, std::string>> log_;
};

}  // namespace engine::testing_platform

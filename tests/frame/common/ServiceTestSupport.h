// Shared fixture of the frame-service tests: a fresh scene, a built-in resources folder and a
// content pack written into the test's data folder, and sounds of exact lengths made in code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/content/store-fixtures/TestPack.h"

namespace servicetest {

// A mono 16-bit PCM WAV file of `seconds` of silence-free sound at 8000 Hz: its clip's length is
// exactly seconds (for multiples of 1/8000).
inline std::string Wav(double seconds) {
  const uint32_t rate = 8000;
  const uint32_t samples = static_cast<uint32_t>(seconds * rate + 0.5);
  std::string out;
  auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&out](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  out += "RIFF";
  u32(36 + samples * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 40) * 400));
  return out;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class ServiceTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::SceneManager::CreateScene("Test");
    engine::Resources::SetRoot(ResourcesDir());
  }
  void TearDown() override {
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  std::string ResourcesDir() const { return dataDir() + "/resources"; }
  // Writes a built-in resource file (path with its extension, below the resources folder).
  void AddResource(const std::string& path, const std::string& bytes) { WriteFile(ResourcesDir() + "/" + path, bytes); }

  // Writes the pack to a directory remote and initialises the content store from it.
  void InitStoreFromDirectory() {
    const std::string remote = dataDir() + "/remote";
    pack.WriteTo(remote);
    InitStore(remote);
  }
  void InitStore(const std::string& remote) {
    auto op = engine::ContentStore::Initialize(remote);
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    ASSERT_EQ(op->status(), engine::ContentStatus::Succeeded) << op->error();
  }
  // Downloads a key so that later loads find it on the device.
  void Download(const std::string& key) {
    auto op = engine::ContentStore::DownloadDependencies(key);
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    ASSERT_EQ(op->status(), engine::ContentStatus::Succeeded) << op->error();
  }

  storetest::TestPack pack;
};

}  // namespace servicetest

// Every built-in sound the system's code plays by name is in the built-in resources: the sources
// are read for the audio facade's calls with a name written out, and each name must load as a
// clip from the real resources folder (made by the build from content/builtin/manifest.json).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/platform/Files.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// Resource paths of the names the sources play: clips under "Voice/music/", music under "Audio/".
std::set<std::string> PlayedNames() {
  const std::regex clip(R"re(\b(PlayAudioClip|PlayAudioClipBaseOnSettings|PauseAudioClip|StopAudioClip)\s*\(\s*"([^"]+)")re");
  const std::regex music(R"re(\bPlayBGM\s*\(\s*"([^"]+)")re");
  std::set<std::string> names;
  for (const char* dir : {"frame", "ar", "overlays", "lessons", "stepscenes", "app"}) {
    const fs::path root = fs::path(GLOBE_SOURCE_DIR) / dir;
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      engine::Result<std::string> read = engine::ReadFile(entry.path().string());
      if (!read) {
        ADD_FAILURE() << "cannot read " << entry.path();
        continue;
      }
      const std::string& s = *read;
      for (std::sregex_iterator it(s.begin(), s.end(), clip), end; it != end; ++it) names.insert("Voice/music/" + (*it)[2].str());
      for (std::sregex_iterator it(s.begin(), s.end(), music), end; it != end; ++it) names.insert("Audio/" + (*it)[1].str());
    }
  }
  return names;
}

class BuiltinSoundsTest : public engine::testing::EngineTest {};

TEST_F(BuiltinSoundsTest, EveryNameTheCodePlaysIsABuiltInClip) {
  engine::SceneManager::CreateScene("Test");
  std::set<std::string> names = PlayedNames();
  // The facade's own clips must be among what the scan finds, or the scan itself is broken.
  for (const char* known : {"Voice/music/click", "Voice/music/message", "Voice/music/toggle"})
    EXPECT_TRUE(names.count(known)) << known;
  // The overlays' built-in music, named for the solar-system and sun-and-moon overlays.
  names.insert("Audio/SolarVoice/tyx");
  names.insert("Audio/SunMoonVoice/bgm");
  for (const std::string& name : names) {
    engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(name);
    ASSERT_NE(clip, nullptr) << name << " is played by the code but is not a built-in clip";
    EXPECT_GT(clip->length(), 0.0f) << name;
  }
}

}  // namespace

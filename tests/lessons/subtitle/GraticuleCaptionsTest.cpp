// The caption frame's ordered start on a small globe graticule lesson (fixtures/CognizeTellurion.scene,
// a globe built in code whose effects animator has a state per key): captions and globe load side
// by side and 3-D mode waits for both; the start selects the first caption of the list, not the
// first button, and shows that caption's own text even though it is the overview's key.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "lessons/subtitle/SubtitleFrame.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::LumavoModelTrackableHandler;
using namespace globe::subtitle;

namespace {

// A file that can't be opened gives an empty string here, with no error of its own; binary mode
// keeps the bytes as they are on disk.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The animator names its controller by address, so the pack entry for this prefab lists that
// address as a dependency.
constexpr const char* kGlobe = R"({ "objects": [
  { "id": 1, "name": "Earth" },
  { "id": 2, "name": "Earth_good", "parent": 1, "components": [ { "id": 21, "type": "MeshRenderer" } ] },
  { "id": 3, "name": "Earth_effects", "parent": 1, "components": [ { "id": 31, "type": "Animator",
      "fields": { "runtimeAnimatorController": { "address": "CognizeTellurionModel/TargetModels/Effects.controller" } } } ] } ] })";
// The default state is no caption key. An animator found in "1-5-4" was therefore sent there by a
// key and did not just start in it.
constexpr const char* kController = R"({ "layers": [{ "name": "Base Layer", "defaultState": "Idle",
  "states": [ { "name": "Idle" }, { "name": "1-5-1" }, { "name": "1-5-4" } ] }] })";

class GraticuleCaptionsTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    // Each entry has an address, which the lesson loads by, and a file path such as
    // "ct/earth.prefab", which the tests use to hold a file back. The click's length, 0.0625, is
    // exactly 1/16, so it can be looked for again in the panel's buttonAudioLength.
    pack.Add("CognizeTellurionModel/TargetModels/Effects.controller", "ct/Effects.controller", kController,
             "AnimatorController")
        .Add("CognizeTellurionModel/TargetModels/Earth.prefab", "ct/earth.prefab", kGlobe, "Prefab",
             {"CognizeTellurionModel/TargetModels/Effects.controller"})
        .Add("CorvelCommonPrefabs/StuARModeMask.prefab", "common/mask.prefab",
             Read(GLOBE_SOURCE_DIR "/content/arcommon/StuARModeMask.prefab"), "Prefab")
        .Add("CognizeTellurionAudio/1-5-4.ogg", "ct/1-5-4.wav", servicetest::Wav(1.0), "AudioClip")
        .Add("CognizeTellurionAudio/1-5-1.ogg", "ct/1-5-1.wav", servicetest::Wav(1.5), "AudioClip")
        .Add("CognizeTellurionAudio/click.mp3", "ct/click.wav", servicetest::Wav(0.0625), "AudioClip");
    SceneManager::RegisterScene("CognizeTellurion",
                                SceneFile::Builder(GLOBE_SOURCE_DIR "/tests/lessons/subtitle/fixtures/CognizeTellurion.scene"));
  }
  // A failed ASSERT can leave a test while a file is still held, so the gate is opened before the
  // base class tears down. The server is null in a test that reads its store from the directory.
  void TearDown() override {
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }
  static LumavoModelTrackableHandler* Hub() { return FindObjectOfType<LumavoModelTrackableHandler>(); }
  static CTController* Controller() { return FindObjectOfType<CTController>(); }
  static CTIntroductionText* Panel() { return FindObjectOfType<CTIntroductionText>(); }
  // The button row's alpha stands for 3-D mode in these tests. The scene must be loaded first, as
  // the result of Find is used unchecked.
  static bool RowShown() { return GameObject::Find("Buttons")->GetComponent<CanvasGroup>()->alpha() == 1; }
  static bool Selected(const std::string& key) {
    return GameObject::Find("Buttons")->transform()->Find(key + "/Select_Image")->gameObject()->activeSelf();
  }

  // Takes the file path of a pack entry, not its address.
  void ExpectTheStartWaitsFor(const char* held);

  std::unique_ptr<storetest::PackServer> server;
};

// Opens the lesson with one file held back until 3-D mode has had time to begin, then releases it.
void GraticuleCaptionsTest::ExpectTheStartWaitsFor(const char* held) {
  server = std::make_unique<storetest::PackServer>(pack);
  // The hold is set before the store and the scene exist, so the file can't slip through early.
  server->SetMode(held, storetest::Serve::HoldBack);
  InitStore(server->Base());
  SceneManager::LoadScene("CognizeTellurion");
  // Without a request seen for the held file, the frames that follow would prove nothing: the load
  // might not have got that far.
  ASSERT_TRUE(StepUntil([&] { return server->Requests(held) > 0; }));
  StepFrames(5);
  EXPECT_FALSE(RowShown()) << "no 3-D mode before both have ended";
  EXPECT_EQ(Controller()->lastKey, "");
  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([] { return RowShown(); }));
  EXPECT_TRUE(Hub()->EasyVR());
  // The first caption of the list ("1-5-4", the overview), not the first button ("1-5-1"); its
  // own text and narration, delayed by the click.
  EXPECT_EQ(Controller()->lastKey, "1-5-4");
  EXPECT_TRUE(Selected("1-5-4"));
  EXPECT_FALSE(Selected("1-5-1"));
  EXPECT_EQ(Panel()->text->text(), "地球仪是地球的模型。");
  // Compares pointers: the panel must play the very clip the controller holds for the key.
  EXPECT_EQ(Panel()->audioSource->clip(), Controller()->bodyAudioClips["1-5-4"].get());
  EXPECT_FLOAT_EQ(Panel()->buttonAudioLength, 0.0625f);
  ASSERT_NE(Controller()->animator.get(), nullptr);
  EXPECT_TRUE(Controller()->animator->GetCurrentAnimatorStateInfo(0).IsName("1-5-4"));
}

TEST_F(GraticuleCaptionsTest, ThreeDModeWaitsForTheGlobeThenStartsAtTheFirstCaption) {
  // Here the captions can finish and the globe is what's missing.
  ExpectTheStartWaitsFor("ct/earth.prefab");
}

TEST_F(GraticuleCaptionsTest, ThreeDModeWaitsForTheCaptionsLoadToEndWithTheClick) {
  // The reverse case: the globe can arrive, but the click, the last sound the captions' load
  // needs, is held.
  ExpectTheStartWaitsFor("ct/click.wav");
}

TEST_F(GraticuleCaptionsTest, TheOverviewKeyPressedClearsTheCaptionAndStillPlaysItsAnimation) {
  InitStoreFromDirectory();
  SceneManager::LoadScene("CognizeTellurion");
  // Controller() is null until the scene is there, hence the check before lastKey is read.
  ASSERT_TRUE(StepUntil([] { return Controller() && !Controller()->lastKey.empty(); }));
  GameObject::Find("Buttons")->transform()->Find("1-5-1")->GetComponent<ui::Button>()->Press();
  StepFrames(1);
  EXPECT_TRUE(Controller()->animator->GetCurrentAnimatorStateInfo(0).IsName("1-5-1"));
  EXPECT_EQ(Panel()->text->text(), "赤道把地球分为南北两个半球。");
  // The other key went first so that there is a caption, a clip and a different animator state to
  // replace. The same key that showed its own text at the start now gives an empty one.
  GameObject::Find("Buttons")->transform()->Find("1-5-4")->GetComponent<ui::Button>()->Press();
  StepFrames(1);
  EXPECT_EQ(Panel()->text->text(), "");
  EXPECT_EQ(Panel()->audioSource->clip(), nullptr);
  EXPECT_FALSE(Selected("1-5-1"));
  EXPECT_TRUE(Controller()->animator->GetCurrentAnimatorStateInfo(0).IsName("1-5-4"));
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

}  // namespace

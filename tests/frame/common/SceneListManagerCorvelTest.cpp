// Scene switching: the switcher's records and back table, and the fade transitions it puts into
// the scene (built-in scenes and scenes of a content pack written by the test).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/content/Sha256.h"
#include "engine/core/Error.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/net/Transfer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/AudioControllerCorvel.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/Debuger.h"
#include "frame/common/SMFadeTransitionABCorvel.h"
#include "frame/common/SMFadeTransitionCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"

using namespace engine;
using globe::SceneListManagerCorvel;
using globe::SMFadeTransitionABCorvel;
using globe::SMFadeTransitionCorvel;
using globe::SMTransitionCorvel;
using globe::SMTransitionStateCorvel;
namespace fs = std::filesystem;

namespace {

// What one frame of a transition showed.
struct Sample {
  // The state is read after the frame has run, together with both alphas, so a sample is
  // consistent in itself.
  SMTransitionStateCorvel state;
  float coverAlpha;
  float fishAlpha;
  int frame;  // frames run since the transition was put into the scene
};

// Each test starts in the scene Start with the wrapper log switched on. SceneTo puts a transition
// into the scene, RunTransition steps it to its end, and the samples and log lines are then
// checked.
class SceneListManagerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The step lines checked below go through this switchable log, which writes nothing while it
    // is off.
    globe::Debuger::EnableLog = true;
    // Each scene holds a single object named after it, such as StartRoot, so finding that object
    // shows whether the scene's contents are really present. The lambda copies the pointer to a
    // string literal, which stays valid after the loop.
    for (const char* name : {"Start", "DownloadManager", "PlantAndAnimalSystem", "Help"}) {
      SceneManager::RegisterScene(name, [name] { GameObject::Create(std::string(name) + "Root"); });
    }
    SceneManager::LoadScene("Start");
  }
  void TearDown() override {
    // Transfers still running would outlast the test's fixture, so frames are stepped until none
    // is left before the base class tears down.
    EXPECT_TRUE(StepUntil([] { return net::ActiveTransferCount() == 0; }));
    EngineTest::TearDown();
  }

  // Steps frames until pred holds; the wall-clock bound only stops a broken test.

  // Runs the transition now in the scene to its end, recording what every frame showed.
  std::vector<Sample> RunTransition() {
    std::vector<Sample> samples;
    // The transition destroys itself at its end. The Ref then tests false, which is both the
    // loop's end condition and the guard against reading a dead object.
    Ref<SMTransitionCorvel> t(FindObjectOfType<SMTransitionCorvel>());
    EXPECT_TRUE(t);
    if (!t) return samples;
    // The two fade classes each have their own load and fish images, so the concrete type must be
    // known to reach them. A transition run through this helper has to be one of these two.
    auto* fade = dynamic_cast<SMFadeTransitionCorvel*>(t.get());
    auto* fadeAB = dynamic_cast<SMFadeTransitionABCorvel*>(t.get());
    Ref<ui::Image> load = fade ? fade->load : fadeAB->load;
    Ref<ui::Image> fish = fade ? fade->fish : fadeAB->fish;
    EXPECT_TRUE(load && fish);
    int frame = 0;
    bool ok = StepUntil([&] {
      // The predicate's first call only moves the counter, so the first sample carries frame 1.
      // Testing t before reading the colours matters, because the last call comes after the
      // transition is gone.
      if (frame > 0 && t) samples.push_back({t->currentState(), load->color().a, fish->color().a, frame});
      ++frame;
      return !t;
    });
    EXPECT_TRUE(ok) << "the transition never ended";
    return samples;
  }

  // Index of the first log line containing text at or after `from`, or -1.
  int LogIndex(const std::string& text, int from = 0) const {
    // The line at `from` is itself searched, so callers that chain searches compare the results
    // with a strict > to prove the order.
    for (int i = from; i < static_cast<int>(logs().size()); ++i)
      if (logs()[i].text.find(text) != std::string::npos) return i;
    return -1;
  }

  // Writes a content pack (catalogue and files) and initialises the content store with it.
  void InitPack(const std::vector<std::pair<std::string, std::string>>& scenes, const std::string& label) {
    std::string dir = dataDir() + "/remote";
    // The catalogue maps each address to a file with its size and hash, and a label to a list of
    // addresses. A switch by label and scene name needs both parts.
    nlohmann::json cat{{"format", 1}, {"version", "t"}, {"assets", nlohmann::json::object()}};
    std::vector<std::string> addresses;
    for (auto& [address, text] : scenes) {
      std::string file = "scenes/" + address + ".scene";
      fs::create_directories(dir + "/scenes");
      std::ofstream(dir + "/" + file, std::ios::binary) << text;
      // Size and hash are computed from the very text written, so an entry matches its file even
      // when the text is no valid scene. The failure test relies on this to get past the catalogue
      // data and fail on the contents.
      cat["assets"][address] = {{"file", file}, {"size", text.size()}, {"sha256", Sha256::Hex(text)}, {"type", "Scene"}};
      addresses.push_back(address);
    }
    cat["labels"][label] = addresses;
    std::ofstream(dir + "/catalogue.json", std::ios::binary) << cat.dump(2);
    auto init = ContentStore::Initialize(dir);
    // Initialisation finishes over several frames, so it has to be stepped. A failed ASSERT here
    // leaves only this helper; the calling test carries on.
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    ASSERT_EQ(init->status(), ContentStatus::Succeeded) << init->error();
  }
};

// A mono 16-bit PCM WAV file of silence.
void WriteWav(const std::string& path, int sampleRate, float seconds) {
  // The bytes go out in the host's order, and WAV numbers are little-endian, so the file is right
  // on little-endian hosts.
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t samples = static_cast<uint32_t>(sampleRate * seconds);
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream o(path, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size counts everything after this field: 36 bytes of headers plus two bytes a sample.
  // At 8000 Hz, 0.5 s is 4000 samples, so 8000 data bytes and a size of 8036.
  u32(o, 36 + samples * 2);
  o.write("WAVEfmt ", 8);
  // The format chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes per
  // sample frame and bits per sample. With 16-bit mono a frame is 2 bytes, hence the rate times 2.
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, sampleRate);
  u32(o, sampleRate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, samples * 2);
  std::string silence(samples * 2, '\0');
  o.write(silence.data(), silence.size());
}

// Expects p within 0..1, since the curve turns back beyond 1; the caller caps the elapsed time
// first.
float Smooth(float p) { return p * p * (3 - 2 * p); }

// Every step line has the form "---------------------TEXT: MS豪秒 MM/dd/yyyy HH:mm:ss".
void ExpectStepForm(const std::string& line) {
  // The text part may hold spaces but no colon, so the first colon must be the one before the
  // milliseconds. Static, so the pattern is compiled once for all lines.
  static const std::regex form("^---------------------[^:]+: [0-9]+豪秒 [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}$");
  EXPECT_TRUE(std::regex_match(line, form)) << line;
}

TEST_F(SceneListManagerTest, BuiltInSwitchCoversAlongTheSmoothstepLoadsAndUncovers) {
  // The name is passed with spaces around it; the log line, screenId and the stored key must all
  // show it trimmed.
  SceneListManagerCorvel::SceneTo("  PlantAndAnimalSystem ");
  EXPECT_TRUE(LogContains("switch scene to >> : PlantAndAnimalSystem"));
  auto* t = FindObjectOfType<SMFadeTransitionCorvel>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->screenId, "PlantAndAnimalSystem");
  // The key is already written here, before any frame has run and so before the scene is loaded.
  EXPECT_EQ(PlayerPrefs::GetString("Last_scene_key"), "PlantAndAnimalSystem");

  std::vector<Sample> samples = RunTransition();
  ASSERT_FALSE(samples.empty());
  int outs = 0, ins = 0;
  // Both start values lie outside the alpha range, so the first sample passes its comparison. If a
  // phase were never seen, the exact checks on 1 and 0 after the loop would fail.
  float lastOut = -1, lastIn = 2;
  for (const Sample& s : samples) {
    if (s.state == SMTransitionStateCorvel::Out) {
      ++outs;
      // The cover starts in the first frame; in frame n it has run for the n - 1 frames before.
      float elapsed = std::min(static_cast<float>((s.frame - 1) * frameTime), 1.0f);
      EXPECT_NEAR(s.coverAlpha, Smooth(elapsed), 1e-4) << "cover in frame " << s.frame;
      EXPECT_FLOAT_EQ(s.fishAlpha, s.coverAlpha);
      EXPECT_GE(s.coverAlpha, lastOut);
      lastOut = s.coverAlpha;
    } else if (s.state == SMTransitionStateCorvel::Hold) {
      EXPECT_EQ(s.coverAlpha, 1.0f) << "covered exactly while the scene changes";
    } else {
      ++ins;
      EXPECT_LE(s.coverAlpha, lastIn);
      lastIn = s.coverAlpha;
    }
  }
  EXPECT_EQ(lastOut, 1.0f);
  EXPECT_EQ(lastIn, 0.0f) << "the uncover ends exactly transparent";
  // One second at 60 frames a second, plus the frame that waits after each fade.
  EXPECT_NEAR(outs, 62, 2);
  EXPECT_NEAR(ins, 62, 2);

  EXPECT_EQ(SceneManager::GetActiveScene().name(), "PlantAndAnimalSystem");
  EXPECT_NE(GameObject::Find("PlantAndAnimalSystemRoot"), nullptr);
  EXPECT_EQ(FindObjectOfType<SMTransitionCorvel>(), nullptr) << "the transition destroys itself";

  // Each search starts at the line found before, so the five lines must appear in this order and
  // not merely somewhere in the log.
  int step1 = LogIndex("切换场景Step1耗时");
  int step2 = LogIndex("切换场景Step2耗时", step1);
  int step3 = LogIndex("切换场景Step3耗时", step2);
  int step4 = LogIndex("切换场景Step4耗时", step3);
  int total = LogIndex("切换场景总耗时", step4);
  ASSERT_TRUE(step1 >= 0 && step2 > step1 && step3 > step2 && step4 > step3 && total > step4) << LogText();
  for (int i : {step1, step2, step3, step4, total}) ExpectStepForm(logs()[i].text);
  EXPECT_EQ(CountLog("prepare do something when loading"), 2);
}

TEST_F(SceneListManagerTest, ASwitchStopsTheClipsButNotTheMusic) {
  // Built-in resources of this test: the two templates, a clip and a music track.
  const std::string root = dataDir() + "/resources";
  fs::create_directories(root + "/Transitions");
  // The resource root is replaced below, so the templates the switch loads must exist under the
  // new root as well.
  for (const char* t : {"SMFadeTransition", "SMFadeTransitionAB"})
    fs::copy_file(GLOBE_SOURCE_DIR "/resources/Transitions/" + std::string(t) + ".prefab",
                  root + "/Transitions/" + t + ".prefab");
  // Half a second is shorter than the one-second cover, so the clip would reach its end during the
  // switch. A count of zero therefore shows that its end action was cancelled, not that it was
  // still to come.
  WriteWav(root + "/Voice/music/tick.wav", 8000, 0.5f);
  WriteWav(root + "/Audio/theme.wav", 8000, 0.5f);
  Resources::SetRoot(root);

  int clipEnds = 0;
  globe::AudioManagerCorvel::PlayBGM("theme");
  globe::AudioManagerCorvel::PlayAudioClip("tick", [&] { ++clipEnds; });
  StepFrames(1);
  AudioSource* music = globe::AudioControllerCorvel::Instance()->backgroundSource();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->isPlaying());
  SceneListManagerCorvel::SceneTo("PlantAndAnimalSystem");
  RunTransition();
  EXPECT_EQ(clipEnds, 0) << "the clip's end action was cancelled with the clip";
  for (AudioSource* source : globe::AudioControllerCorvel::Instance()->GetComponentsInChildren<AudioSource>()) {
    if (source == music) continue;
    EXPECT_FALSE(source->isPlaying()) << source->name();
  }
  EXPECT_TRUE(music->isPlaying()) << "the background music plays on across the switch";
  // The root is shared by the whole process, so it is put back for the tests that load the real
  // templates.
  Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
}

TEST_F(SceneListManagerTest, OnlyScenesOutsideTheIgnoreListAreRecordedAsTheLastScene) {
  struct Case {
    std::string target;
    std::optional<std::string> recorded;
    std::string loaded;  // the scene active afterwards
  } cases[] = {
      {" DownloadManager ", std::nullopt, "DownloadManager"},
      {"HELP", std::nullopt, "DownloadManager"},  // compared ignoring case; no such built-in scene
      {"PlantAndAnimalSystem", "PlantAndAnimalSystem", "PlantAndAnimalSystem"},
  };
  // The rows run in order without resetting the scene. "HELP" matches no registered name, so
  // nothing loads and DownloadManager, left by the row before, stays active.
  for (const Case& c : cases) {
    // Without this, a key stored by an earlier row could pass for one stored by this row.
    PlayerPrefs::DeleteAll();
    SceneListManagerCorvel::SceneTo(c.target);
    EXPECT_EQ(PlayerPrefs::HasKey("Last_scene_key"), c.recorded.has_value()) << c.target;
    EXPECT_EQ(PlayerPrefs::GetString("Last_scene_key"), c.recorded.value_or("")) << c.target;
    RunTransition();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), c.loaded) << c.target;
  }
  PlayerPrefs::DeleteAll();
  SceneListManagerCorvel::SceneToAdditive("Help");
  EXPECT_TRUE(SceneManager::IsSceneLoaded("Help"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Last_scene_key"));
  EXPECT_EQ(FindObjectOfType<SMTransitionCorvel>(), nullptr) << "additive loads have no fade";
}

TEST_F(SceneListManagerTest, ContentStoreSwitchLoadsTheLabelsSceneAndRecordsLabelAndScene) {
  InitPack({{"TestOverlay", R"({"scene": "TestOverlay", "objects": [{"id": 1, "name": "OverlayRoot"}]})"}}, "testoverlay");
  SceneListManagerCorvel::SceneTo("testoverlay", "TestOverlay");
  EXPECT_TRUE(LogContains("switch scene to >> : testoverlay:TestOverlay"));
  auto* t = FindObjectOfType<SMFadeTransitionABCorvel>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->screenId, "TestOverlay");
  EXPECT_EQ(t->assetBundleName, "testoverlay");
  // Label and scene are joined with a colon, the same form that GoBack splits again when a back
  // target names content.
  EXPECT_EQ(PlayerPrefs::GetString("Last_scene_key"), "testoverlay:TestOverlay");

  std::vector<Sample> samples = RunTransition();
  float lastOut = -1;
  for (const Sample& s : samples) {
    if (s.state != SMTransitionStateCorvel::Out) continue;
    EXPECT_GE(s.coverAlpha, lastOut);
    lastOut = s.coverAlpha;
  }
  EXPECT_EQ(lastOut, 1.0f);
  EXPECT_EQ(samples.back().state, SMTransitionStateCorvel::In);
  EXPECT_EQ(samples.back().coverAlpha, 0.0f);

  EXPECT_EQ(SceneManager::GetActiveScene().name(), "TestOverlay");
  EXPECT_NE(GameObject::Find("OverlayRoot"), nullptr);
  // The old root is gone, so the content scene replaced Start and was not added to it.
  EXPECT_EQ(GameObject::Find("StartRoot"), nullptr);

  int step1 = LogIndex("切换场景Step1耗时");
  int step2 = LogIndex("切换场景Step2耗时", step1);
  int loaded = LogIndex("  加载场景TestOverlay", step2);
  int step3 = LogIndex("切换场景Step3耗时", loaded);
  int step4 = LogIndex("切换场景Step4耗时", step3);
  int total = LogIndex("切换场景总耗时", step4);
  ASSERT_TRUE(step1 >= 0 && step2 > step1 && loaded > step2 && step3 > loaded && step4 > step3 && total > step4)
      << LogText();
  for (int i : {step1, step2, loaded, step3, step4, total}) ExpectStepForm(logs()[i].text);
  // rfind with position 0 tests for a prefix. The loaded line has two spaces after the dashes,
  // unlike the step lines.
  EXPECT_EQ(logs()[loaded].text.rfind("---------------------  加载场景TestOverlay: ", 0), 0u) << logs()[loaded].text;
}

// Two failures take the same path: Broken has a catalogue entry but unreadable contents, while
// NotInThePack has no entry at all. In both the cover must still lift, and the total time is still
// logged.
TEST_F(SceneListManagerTest, AFailedContentSceneLoadIsLoggedNotReportedAsLoadedAndUncoversTheOldScene) {
  InitPack({{"Broken", "this is not a scene file"}}, "testoverlay");
  struct Case {
    const char* scene;
  } cases[] = {{"Broken"}, {"NotInThePack"}};
  for (const Case& c : cases) {
    // Clearing the log keeps the error and total lines of the first case from satisfying the
    // checks of the second.
    ClearLog();
    SceneListManagerCorvel::SceneTo("testoverlay", c.scene);
    std::vector<Sample> samples = RunTransition();
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.back().coverAlpha, 0.0f) << c.scene;
    // The old scene must survive a failed load, so both its name and its root object are checked.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start") << c.scene;
    EXPECT_NE(GameObject::Find("StartRoot"), nullptr) << c.scene;
    EXPECT_TRUE(LogContains("Scene Load Error: ")) << c.scene << "\n" << LogText();
    EXPECT_FALSE(LogContains("加载场景")) << c.scene;
    EXPECT_TRUE(LogContains("切换场景总耗时")) << c.scene;
    EXPECT_EQ(FindObjectOfType<SMTransitionCorvel>(), nullptr) << c.scene;
  }
}

// A target with one part leads to a plain fade and one with two parts, label and scene, to a
// content fade. Three parts, as in "a:b:c", start nothing.
TEST_F(SceneListManagerTest, GoBackSwitchesToTheRecordedTarget) {
  struct Case {
    std::string target;  // "" records nothing
    std::string fade;    // "", "plain" or "content"
    std::string label, scene;
  } cases[] = {
      {"", "", "", ""},
      {"PlantAndAnimalSystem", "plain", "", "PlantAndAnimalSystem"},
      {"testoverlay:TestOverlay", "content", "testoverlay", "TestOverlay"},
      {" testoverlay : TestOverlay ", "content", "testoverlay", "TestOverlay"},
      {"testoverlay::TestOverlay", "content", "testoverlay", "TestOverlay"},  // empty parts dropped
      {"a:b:c", "", "", ""},
  };
  for (const Case& c : cases) {
    // The table is static and outlives a test, so entries from an earlier case or test would
    // otherwise be followed.
    SceneListManagerCorvel::backDict.clear();
    ClearLog();
    // The key is given with spaces and must still match the active scene Start.
    if (!c.target.empty()) SceneListManagerCorvel::AddBackFor(" Start ", c.target);
    SceneListManagerCorvel::GoBack();
    auto transitions = FindObjectsOfType<SMTransitionCorvel>();
    if (c.fade.empty()) {
      EXPECT_TRUE(transitions.empty()) << c.target;
      if (c.target.empty()) {
        EXPECT_TRUE(logs().empty()) << "nothing recorded: nothing logged";
      }
      continue;
    }
    // The log shows the target trimmed only at its ends: " testoverlay : TestOverlay " is logged
    // with its inner spaces, although label and scene are each trimmed for the transition.
    EXPECT_TRUE(LogContains("Back to: " + Trim(c.target))) << c.target;
    ASSERT_EQ(transitions.size(), 1u) << c.target;
    if (c.fade == "plain") {
      ASSERT_NE(dynamic_cast<SMFadeTransitionCorvel*>(transitions[0]), nullptr) << c.target;
    } else {
      auto* ab = dynamic_cast<SMFadeTransitionABCorvel*>(transitions[0]);
      ASSERT_NE(ab, nullptr) << c.target;
      EXPECT_EQ(ab->assetBundleName, c.label);
    }
    EXPECT_EQ(transitions[0]->screenId, c.scene);
    // Destroyed before it runs a frame, so Start stays active as the key for the next case and the
    // next search finds only that case's transition.
    Object::DestroyImmediate(transitions[0]->gameObject());
  }
  // Names are trimmed before they are stored and looked up, so "X", " X" and "X " share one entry.
  // The later call replaces the value, which is trimmed too.
  SceneListManagerCorvel::AddBackFor("X", "first");
  SceneListManagerCorvel::AddBackFor(" X", "second ");
  EXPECT_EQ(SceneListManagerCorvel::GetBackFor("X "), std::optional<std::string>("second"));
  EXPECT_EQ(SceneListManagerCorvel::GetBackFor("Y"), std::nullopt);
}

TEST_F(SceneListManagerTest, SceneToOtherSceneSkipsOnlyTheExactActiveName) {
  SceneListManagerCorvel::SceneToOtherScene("Start");
  EXPECT_EQ(FindObjectOfType<SMTransitionCorvel>(), nullptr);
  // The differing case is enough to start a transition, even though no scene is registered under
  // this spelling.
  SceneListManagerCorvel::SceneToOtherScene("start");
  EXPECT_NE(FindObjectOfType<SMTransitionCorvel>(), nullptr) << "the comparison is case-sensitive";
}

// The template is instantiated directly and screenId is not set, so the transition has no scene to
// load and only fades around its action.
TEST_F(SceneListManagerTest, ATransitionWithoutASceneCoversRunsItsActionOnceAndUncovers) {
  GameObject* marker = GameObject::Create("made at run time");  // a reload of the scene would drop it
  Ref<GameObject> markerRef(marker);
  auto* prefab = Resources::Load<Prefab>("Transitions/SMFadeTransition");
  ASSERT_NE(prefab, nullptr);
  auto* t = Instantiate(prefab)->GetComponent<SMFadeTransitionCorvel>();
  ASSERT_NE(t, nullptr);
  int calls = 0;
  float coverWhenCalled = -1;
  // The alpha is captured inside the action, because after the run the transition and its images
  // no longer exist.
  t->AfterIn = [&] {
    ++calls;
    coverWhenCalled = t->load->color().a;
  };
  std::vector<Sample> samples = RunTransition();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(coverWhenCalled, 1.0f) << "the action runs under the full cover";
  EXPECT_EQ(samples.back().coverAlpha, 0.0f);
  EXPECT_TRUE(markerRef) << "nothing was loaded";
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
}

TEST_F(SceneListManagerTest, AMissingTemplateOrTransitionRaisesAnArgumentError) {
  const std::string root = dataDir() + "/resources";
  fs::create_directories(root + "/Transitions");
  // The Transitions folder exists but is empty at this point, so the first switch fails on the
  // missing template itself.
  Resources::SetRoot(root);
  try {
    SceneListManagerCorvel::SceneTo("PlantAndAnimalSystem");
    ADD_FAILURE() << "no error without the template";
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "no transition prefab found at path Resources/Transitions/");
  }
  // This template loads and can be instantiated but has no transition component, which leads to
  // the second error.
  std::ofstream(root + "/Transitions/SMFadeTransitionAB.prefab") << R"({"objects": [{"id": 1, "name": "NoFade"}]})";
  try {
    SceneListManagerCorvel::SceneTo("testoverlay", "TestOverlay");
    ADD_FAILURE() << "no error without the transition";
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "no transition found at prefab SMFadeTransition");
  }
  // Instantiated objects get the "(Clone)" suffix. The copy must be removed before the error is
  // raised, or it would stay in the scene.
  EXPECT_EQ(GameObject::Find("NoFade(Clone)"), nullptr) << "no cover left behind";
  Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
}

}  // namespace

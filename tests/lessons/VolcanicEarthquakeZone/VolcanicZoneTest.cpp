// The volcanic and earthquake zone lesson on its own scene and globe (content/volcanicearthquakezone/)
// with clips of known lengths: each button's own effect below "Earth_good" follows its selection,
// the overview key, the narration delay that the first start with the click loaded sets, and a
// tap on a volcano marker (direct children of VolcanoIntroduce only) replacing the caption.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "frame/common/SMFadeTransitionCorvel.h"
#include "lessons/VolcanicEarthquakeZone/VolcanoIntroduce.h"
#include "lessons/subtitle/SubtitleFrame.h"
#include "tests/frame/common/ServiceTestSupport.h"
#include "tests/lessons/PrefabWithoutMeshes.h"

using namespace engine;
using globe::LumavoModelTrackableHandler;
using namespace globe::subtitle;
using globe::volcanic::VolcanoIntroduce;

namespace {

// Returns the file's bytes unchanged. A path that cannot be opened gives an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One sixteenth of a second is exact in binary, so the length can be compared with the panel's
// delay as a float.
constexpr float kClick = 0.0625f;

// Runs the real scene against a content pack of short clips. SetUp only fills the pack and
// registers the scene; each test then starts the store itself, from the directory or from a server
// that can hold a file back, and must do so before it opens the scene.
class VolcanicZoneTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    // The globe's prefab goes into the pack as text without its meshes; the tests need its
    // objects, names and markers.
    const std::string globe =
        lessontest::PrefabWithoutMeshes(GLOBE_SOURCE_DIR "/content/volcanicearthquakezone/Earth.prefab");
    pack.Add("VolcanicEarthquakeZonePrefabs/Earth.prefab", "vez/earth.prefab", globe, "Prefab")
        .Add("CorvelCommonPrefabs/StuARModeMask.prefab", "common/mask.prefab",
             Read(GLOBE_SOURCE_DIR "/content/arcommon/StuARModeMask.prefab"), "Prefab")
        .Add("VolcanicEarthquakeZoneAudio/click.mp3", "vez/click.wav", servicetest::Wav(kClick), "AudioClip");
    // Only these two keys get a narration. The overview, 2-4-1, has none, and the first test
    // expects its audio source to have no clip.
    for (const char* key : {"2-4-2", "2-4-3"})
      pack.Add(std::string("VolcanicEarthquakeZoneAudio/") + key + ".ogg", std::string("vez/") + key + ".wav",
               servicetest::Wav(1.0), "AudioClip");
    for (const char* v : {"fushishan", "pinatubo", "kelakatuo", "aitena"})
      pack.Add(std::string("VolcanicEarthquakeZoneAudio/VolcanoAudios/") + v + ".ogg", std::string("vez/v_") + v + ".wav",
               servicetest::Wav(1.5), "AudioClip");
    SceneManager::RegisterScene("VolcanicEarthquakeZone",
                                SceneFile::Builder(GLOBE_SOURCE_DIR
                                                   "/content/volcanicearthquakezone/VolcanicEarthquakeZone.scene"));
  }
  void TearDown() override {
    // A test can stop at a failed ASSERT before it opens the gate itself. Opening it here releases
    // a held response before the base class tears down. Only one test creates a server, hence the
    // null check.
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }

  void Open() {
    SceneManager::LoadScene("VolcanicEarthquakeZone");
    StepFrames(1);
    // The globe arrives some frames after the scene, so the wait lasts until the hub has its
    // model.
    ASSERT_TRUE(StepUntil([] { return Hub() && Hub()->ModelContent() != nullptr; }));
  }
  // Also waits for the click and all four volcano clips, for tests that check sounds or compare
  // clips. The 0.5 s afterwards lets the opening settle.
  void OpenLoaded() {
    Open();
    ASSERT_TRUE(StepUntil([] {
      auto* v = FindObjectOfType<VolcanoIntroduce>();
      return Controller()->buttonClick && v && v->bodyAudioClips.size() == 4;
    }));
    StepSeconds(0.5);
  }
  // These three search the scene on every call, so they never hand out an object kept from an
  // earlier scene.
  static LumavoModelTrackableHandler* Hub() { return FindObjectOfType<LumavoModelTrackableHandler>(); }
  static CTController* Controller() { return FindObjectOfType<CTController>(); }
  static CTIntroductionText* Panel() { return FindObjectOfType<CTIntroductionText>(); }
  static void Press(const std::string& key) {
    GameObject::Find("Buttons")->transform()->Find(key)->GetComponent<ui::Button>()->Press();
  }
  // A button counts as selected when its Select_Image child is active.
  static bool Selected(const std::string& key) {
    return GameObject::Find("Buttons")->transform()->Find(key + "/Select_Image")->gameObject()->activeSelf();
  }
  // The effects below "Earth_good" that are shown.
  static std::string Effects() {
    std::string shown;
    Transform* surface = GameObject::Find("Earth")->transform()->Find("Earth_good");
    // Active children are joined by spaces in child order. Comparing the result with a single name
    // therefore also proves that no other effect is shown; with none active the string is empty.
    for (int i = 0; i < surface->childCount(); ++i)
      if (surface->GetChild(i)->gameObject()->activeSelf()) shown += (shown.empty() ? "" : " ") + surface->GetChild(i)->gameObject()->name();
    return shown;
  }
  // Taps the screen where the object stands, and lets the tap's frames run.
  static void TapOn(GameObject* target) {
    Camera* camera = GameObject::Find("ARCamera")->GetComponent<Camera>();
    // The marker's world position is projected through the AR camera, and only x and y are used
    // for the tap.
    const Vector3 p = camera->WorldToScreenPoint(target->transform()->position());
    InputInjector::Tap({p.x, p.y});
  }

  std::unique_ptr<storetest::PackServer> server;
};

TEST_F(VolcanicZoneTest, EachButtonShowsItsOwnEffectWhileSelectedAndTheOverviewShowsNoCaption) {
  InitStoreFromDirectory();
  OpenLoaded();
  // The overview first: no caption, no narration, the click, and its own effect (both belts).
  EXPECT_EQ(Controller()->lastKey, "2-4-1");
  EXPECT_EQ(Effects(), "AllBelts");
  EXPECT_TRUE(Selected("2-4-1"));
  EXPECT_EQ(Panel()->text->text(), "");
  EXPECT_EQ(Panel()->audioSource->clip(), nullptr);
  struct Case {
    const char* key;
    const char* effects;
  };
  // 2-4-3 appears twice in a row: pressing the selected button again must keep its effect and
  // selection, not toggle them off. Ending on 2-4-1 returns from a captioned key to the overview.
  for (const Case& c : {Case{"2-4-2", "PacificRing"}, Case{"2-4-3", "AlpineHimalayan"}, Case{"2-4-3", "AlpineHimalayan"},
                        Case{"2-4-1", "AllBelts"}}) {
    SCOPED_TRACE(c.key);
    Press(c.key);
    EXPECT_EQ(Effects(), c.effects);
    EXPECT_TRUE(Selected(c.key));
    // The expected caption comes from the controller's own table, so the wording can change
    // without touching this test.
    EXPECT_EQ(Panel()->text->text(), Controller()->bodyIntroductions[c.key]);
    // No frame is stepped after the press, so the click has to start within it.
    EXPECT_TRUE(Controller()->buttonClickSource->isPlaying());
  }
  EXPECT_FALSE(Selected("2-4-2"));
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(VolcanicZoneTest, TheNarrationWaitsForTheClickOnceAStartRanWithTheClickLoaded) {
  server = std::make_unique<storetest::PackServer>(pack);
  // Only the click is held back; the rest of the pack is served, so the globe can appear while
  // buttonClick is still null.
  server->SetMode("vez/click.wav", storetest::Serve::HoldBack);
  InitStore(server->Base());
  Open();
  StepFrames(2);
  ASSERT_EQ(Controller()->buttonClick.get(), nullptr);
  EXPECT_EQ(Panel()->buttonAudioLength, 0) << "the globe's two starts ran without the click";
  server->server.gate.Open();
  // From here the click is loaded, but the delay stays 0 until the caption is started again.
  ASSERT_TRUE(StepUntil([] { return Controller()->buttonClick != nullptr; }));
  Press("2-4-2");
  EXPECT_EQ(Panel()->buttonAudioLength, 0) << "a key alone does not set the delay";
  // A found starts the caption set again, now with the click loaded.
  Hub()->SetToScanMode();
  // Being found again puts the key back to the overview and sets the delay to the click's 0.0625
  // s.
  Hub()->HandleFound();
  EXPECT_EQ(Controller()->lastKey, "2-4-1");
  EXPECT_FLOAT_EQ(Panel()->buttonAudioLength, kClick);
  Press("2-4-2");
  StepFrames(1);
  EXPECT_EQ(Panel()->audioSource->time(), 0) << "the narration waits for the click";
  // Of the 0.3 s, the click takes 0.0625 s, which leaves more than 0.2 s of narration and clears
  // the 0.1 s threshold.
  StepSeconds(0.3);
  EXPECT_GT(Panel()->audioSource->time(), 0.1f);
}

TEST_F(VolcanicZoneTest, AVolcanoTapShowsItsTextAndNarrationAndKeepsTheSelection) {
  InitStoreFromDirectory();
  OpenLoaded();
  // Selecting a key other than the overview first makes it visible below that the tap changes
  // neither the selection, the effect nor lastKey.
  Press("2-4-2");
  auto* volcanoes = FindObjectOfType<VolcanoIntroduce>();
  GameObject* fuji = volcanoes->transform()->Find("fushishan")->gameObject();
  TapOn(fuji);
  StepFrames(2);
  EXPECT_EQ(Panel()->text->text(), volcanoes->volcanoTexts["fushishan"]);
  // The panel must hold the very clip object that the volcano component loaded under the marker's
  // name.
  EXPECT_EQ(Panel()->audioSource->clip(), volcanoes->bodyAudioClips["fushishan"].get());
  EXPECT_TRUE(Selected("2-4-2"));
  EXPECT_EQ(Effects(), "PacificRing");
  EXPECT_EQ(Controller()->lastKey, "2-4-2");

  // A marker nested one level deeper, and a tap beside every collider, change nothing.
  const std::string shown = Panel()->text->text();
  GameObject* nested = volcanoes->transform()->Find("pinatubo")->gameObject();
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetParent(volcanoes->transform(), false);
  // Keeping the world position means that the tap still lands on the marker; only its depth in the
  // hierarchy has changed. That isolates the rule that a marker must be a direct child.
  nested->transform()->SetParent(holder->transform(), true);
  TapOn(nested);
  StepFrames(2);
  EXPECT_EQ(Panel()->text->text(), shown);
  InputInjector::Tap({5, 300});
  StepFrames(2);
  EXPECT_EQ(Panel()->text->text(), shown);
  // The next caption replaces the volcano's text.
  Press("2-4-3");
  EXPECT_EQ(Panel()->text->text(), Controller()->bodyIntroductions["2-4-3"]);
}

TEST_F(VolcanicZoneTest, TheControllersHomeButtonClicksPulsesAndLoadsTheCatalogueWithoutTheFade) {
  InitStoreFromDirectory();
  OpenLoaded();
  // The catalogue has to be registered before ExitToHome, which loads it by name.
  SceneManager::RegisterScene("StudentDownloadManager",
                              SceneFile::Builder(GLOBE_SOURCE_DIR "/resources/Scenes/StudentDownloadManager.scene"));
  // The controller's home button is set to the 2-4-3 button, so the pulse can be read from that
  // object's scale.
  Controller()->homeButton = GameObject::Find("2-4-3")->GetComponent<ui::Button>();
  Controller()->ExitToHome();
  EXPECT_TRUE(Controller()->buttonClickSource->isPlaying());
  // At 0.1 s the button has shrunk below half size and the old scene is still active; by 0.4 s the
  // catalogue has replaced it. The pulse thus comes before the load.
  StepSeconds(0.1);
  EXPECT_LT(GameObject::Find("2-4-3")->transform()->localScale().x, 0.5f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "VolcanicEarthquakeZone");
  StepSeconds(0.3);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "StudentDownloadManager");
  EXPECT_EQ(FindObjectOfType<globe::SMFadeTransitionCorvel>(), nullptr) << "no fade, no scene switcher";
}

}  // namespace

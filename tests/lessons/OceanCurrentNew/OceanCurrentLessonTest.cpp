// The ocean-current lesson on its own scene (content/oceancurrentnew/) with a small globe and
// effects model built here: the start loads captions, globe and effects side by side and enters
// 3-D mode once, after all three have ended (a failed load ends its wait too); the first caption
// shows every current group and area label, a button with groups only its own; "Effects" rides on
// the globe; scan mode retracts the caption panel and a found returns to the first caption.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/content/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "lessons/OceanCurrentNew/OceanCurrentParts.h"
#include "lessons/arframe/ArFrame.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::LumavoModelTrackableHandler;
using namespace globe::oceancurrentnew;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr const char* kGlobe = R"({ "objects": [
  { "id": 1, "name": "Earth" },
  { "id": 2, "name": "Earth002", "parent": 1 },
  { "id": 3, "name": "polySurface4", "parent": 2, "components": [ { "id": 31, "type": "MeshRenderer" } ] },
  { "id": 4, "name": "TextMesh", "parent": 1 },
  { "id": 5, "name": "NorthPacific", "parent": 4 },
  { "id": 6, "name": "SouthPacific", "parent": 4 },
  { "id": 7, "name": "Indian", "parent": 4 } ] })";

// The effects model: one group per current the scene's buttons name, but "OceanMap1".
std::string Effects() {
  std::string objects = R"({ "id": 1, "name": "Effects", "transform": { "position": [0.1, 0.2, 0.3] } })";
  for (int i : {0, 2, 3, 4, 5, 6, 7})
    objects += ", { \"id\": " + std::to_string(10 + i) + ", \"name\": \"OceanMap" + std::to_string(i) +
               "\", \"parent\": 1, \"components\": [ { \"id\": " + std::to_string(20 + i) +
               ", \"type\": \"GloblePathControllerCorvel\" } ] }";
  return "{ \"objects\": [ " + objects + " ] }";
}

constexpr const char* kAll =
    "OceanMap0 OceanMap2 OceanMap3 OceanMap4 OceanMap5 OceanMap6 OceanMap7 NorthPacific SouthPacific Indian";
const char* const kKeys[] = {"YangLiuFenBu", "BeiTaiPingYang", "NanTaiPingYang", "YinDuYang"};
const char* const kGroups[] = {"OceanMap0", "OceanMap2", "OceanMap3", "OceanMap4", "OceanMap5", "OceanMap6", "OceanMap7"};

class OceanCurrentLessonTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    frameTime = 0.05;
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    const std::string models = "OceanCurrentNewPrefabs/TargetModels/";
    pack.Add(models + "Earth.prefab", "oc/earth.prefab", kGlobe, "Prefab")
        .Add(models + "Effects.prefab", "oc/effects.prefab", Effects(), "Prefab")
        .Add("CorvelCommonPrefabs/StuARModeMask.prefab", "common/mask.prefab",
             Read(GLOBE_SOURCE_DIR "/content/arcommon/StuARModeMask.prefab"), "Prefab")
        .Add("OceanCurrentNewAudio/click.mp3", "oc/click.wav", servicetest::Wav(0.0625), "AudioClip");
    for (const char* key : kKeys)
      pack.Add(std::string("OceanCurrentNewAudio/") + key + ".ogg", std::string("oc/") + key + ".wav",
               servicetest::Wav(3.0), "AudioClip");
    SceneManager::RegisterScene("OceanCurrentNew", SceneFile::Builder(GLOBE_SOURCE_DIR
                                                                      "/content/oceancurrentnew/OceanCurrentNew.scene"));
  }
  void TearDown() override {
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }
  void Drop(const std::string& address) {
    for (auto it = pack.files.begin(); it != pack.files.end(); ++it)
      if (it->address == address) {
        pack.files.erase(it);
        return;
      }
  }
  // Loads the scene and counts the entries into 3-D mode that the lesson raises.
  void Open() {
    SceneManager::LoadScene("OceanCurrentNew");
    StepFrames(1);
    globe::arframe::EventDelegation::plainAR(globe::arframe::rows::kOceanCurrentNew) += [this] { ++plainAR; };
  }
  void OpenAndWait() {
    InitStoreFromDirectory();
    Open();
    ASSERT_TRUE(StepUntil([this] { return plainAR > 0; }));
    StepFrames(1);
  }
  static LumavoModelTrackableHandler* Hub() { return FindObjectOfType<LumavoModelTrackableHandler>(); }
  static CTController* Controller() { return FindObjectOfType<CTController>(); }
  static OceanCurrentPartControllerCorvel* Parts() { return FindObjectOfType<OceanCurrentPartControllerCorvel>(); }
  static globe::subtitle::CTIntroductionText* Panel() { return FindObjectOfType<globe::subtitle::CTIntroductionText>(); }
  static Transform* Buttons() { return GameObject::Find("Buttons")->transform(); }
  static void Press(const std::string& key) { Buttons()->Find(key)->GetComponent<ui::Button>()->Press(); }
  static bool Selected(const std::string& key) { return Buttons()->Find(key + "/Select_Image")->gameObject()->activeSelf(); }
  // The groups switched on and the area labels shown, each in order, joined by spaces.
  static std::string On() {
    std::string out;
    GameObject* effects = GameObject::Find("Effects");
    for (const char* g : kGroups)
      if (effects && effects->transform()->Find(g)->gameObject()->activeSelf()) out += std::string(g) + " ";
    GameObject* earth = GameObject::Find("Earth");
    for (const char* l : {"NorthPacific", "SouthPacific", "Indian"})
      if (earth && earth->transform()->Find(std::string("TextMesh/") + l)->gameObject()->activeSelf()) out += std::string(l) + " ";
    return out.empty() ? out : out.substr(0, out.size() - 1);
  }
  static float PanelY() { return Panel()->rectTransform->anchoredPosition().y; }
  void ExpectTheStartWaitsFor(const char* held);

  int plainAR = 0;
  std::unique_ptr<storetest::PackServer> server;
};

// Opens the lesson with one file held back until 3-D mode has had time to begin, then releases it.
void OceanCurrentLessonTest::ExpectTheStartWaitsFor(const char* held) {
  server = std::make_unique<storetest::PackServer>(pack);
  server->SetMode(held, storetest::Serve::HoldBack);
  InitStore(server->Base());
  Open();
  ASSERT_TRUE(StepUntil([&] { return server->Requests(held) > 0; }));
  StepFrames(5);
  EXPECT_EQ(plainAR, 0) << "no 3-D mode while one load is out";
  EXPECT_EQ(Controller()->lastKey, "");
  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([this] { return plainAR > 0; }));
  StepSeconds(1);
  EXPECT_EQ(plainAR, 1);
  EXPECT_TRUE(Hub()->EasyVR());
  // The first caption: every group and label; its narration waits for the click.
  EXPECT_EQ(Controller()->lastKey, "YangLiuFenBu");
  EXPECT_TRUE(Selected("YangLiuFenBu"));
  EXPECT_EQ(Panel()->text->text(), Controller()->bodyIntroductions["YangLiuFenBu"]);
  EXPECT_FLOAT_EQ(Panel()->buttonAudioLength, 0.0625f);
  EXPECT_EQ(On(), kAll);
  // The currents ride on the globe, in their own local pose.
  Transform* effects = GameObject::Find("Effects")->transform();
  EXPECT_EQ(effects->parent(), GameObject::Find("Earth")->transform());
  EXPECT_EQ(effects->localPosition(), Vector3(0.1f, 0.2f, 0.3f));
}

TEST_F(OceanCurrentLessonTest, ThreeDModeWaitsForTheCaptionsLoadToEndWithTheClick) { ExpectTheStartWaitsFor("oc/click.wav"); }
TEST_F(OceanCurrentLessonTest, ThreeDModeWaitsForTheGlobe) { ExpectTheStartWaitsFor("oc/earth.prefab"); }
TEST_F(OceanCurrentLessonTest, ThreeDModeWaitsForTheEffects) { ExpectTheStartWaitsFor("oc/effects.prefab"); }

TEST_F(OceanCurrentLessonTest, AButtonShowsOnlyItsGroupsAndLabelAndOneWithoutGroupsShowsAll) {
  OpenAndWait();
  struct Case {
    const char* key;
    const char* on;
  };
  for (const Case c : {Case{"BeiTaiPingYang", "OceanMap0 OceanMap2 NorthPacific"},  // OceanMap1 names nothing
                       Case{"NanTaiPingYang", "OceanMap3 SouthPacific"},
                       Case{"YinDuYang", "OceanMap4 OceanMap5 OceanMap6 OceanMap7 Indian"}, Case{"YangLiuFenBu", kAll}}) {
    SCOPED_TRACE(c.key);
    Press(c.key);
    EXPECT_EQ(On(), c.on);
    EXPECT_EQ(Panel()->text->text(), Controller()->bodyIntroductions[c.key]);
    for (const char* key : kKeys) EXPECT_EQ(Selected(key), std::string(key) == c.key) << key;
  }
  EXPECT_TRUE(LogContains("No current group \"OceanMap1\" under Effects"));
  // A found (the globe recognised by tracking) returns to the first caption.
  Press("NanTaiPingYang");
  Controller()->HandleFound("");
  EXPECT_EQ(Controller()->lastKey, "YangLiuFenBu");
  EXPECT_EQ(On(), kAll);
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(OceanCurrentLessonTest, FailedLoadsEndTheirWaitsAndWithoutEffectsAPressSwitchesTextAndLabelsOnly) {
  Drop("OceanCurrentNewPrefabs/TargetModels/Effects.prefab");
  Drop("OceanCurrentNewAudio/NanTaiPingYang.ogg");
  OpenAndWait();
  StepSeconds(1);
  EXPECT_EQ(plainAR, 1);
  EXPECT_EQ(GameObject::Find("Effects"), nullptr);
  EXPECT_EQ(On(), "NorthPacific SouthPacific Indian");
  Press("NanTaiPingYang");
  EXPECT_EQ(On(), "NorthPacific SouthPacific Indian") << "a button whose groups never arrived shows every label";
  EXPECT_EQ(Panel()->text->text(), Controller()->bodyIntroductions["NanTaiPingYang"]);
  EXPECT_EQ(Panel()->audioSource->clip(), nullptr) << "its narration failed";
}

TEST_F(OceanCurrentLessonTest, ScanModeRetractsAnExpandedPanelAndANewCaptionExpandsIt) {
  OpenAndWait();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(PanelY(), 0);
  const float height = Panel()->rectTransform->rect().height;
  Hub()->SetToScanMode();
  StepSeconds(0.5);
  EXPECT_TRUE(Panel()->isRetract);
  EXPECT_FLOAT_EQ(PanelY(), 80 - height);
  Hub()->SetToScanMode();
  StepSeconds(0.5);
  EXPECT_TRUE(Panel()->isRetract) << "a retracted panel stays retracted";
  EXPECT_FLOAT_EQ(PanelY(), 80 - height);
  Press("YinDuYang");
  StepSeconds(0.5);
  EXPECT_FALSE(Panel()->isRetract);
  EXPECT_FLOAT_EQ(PanelY(), 0);
  // An empty caption also stands at the top.
  Controller()->bodyIntroductions["NanTaiPingYang"] = "";
  Press("NanTaiPingYang");
  EXPECT_FLOAT_EQ(PanelY(), 0);
}

}  // namespace

// The satellites overlay in its real scene (content/satellite/Satellite.scene on the built-in
// overlay skeleton) with a small content pack: a tap on a satellite's collider loads the detail
// model of the id "1_" + its item's name from the one fixed group, without a collider; the panel's
// Chinese title is the plain name; only the Chinese narration plays; while the globe is not
// tracked a closed satellite's renderers and colliders go off, while it is they stay; a marker
// without a record opens the view with one log line.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "frame/common/AudioManagerCorvel.h"
#include "overlays/Satellite/SatelliteCtrlCorvel.h"
#include "overlays/base/OverlayLayersCorvel.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

const char* kModel =
    R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"name":"Kx","children":[1]},)"
    R"({"name":"body","mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)"
    R"("buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAAAAQAAAAAAAAAAAAAAAAAAAAEAAAAAAAAABAAIAAAA="}],)"
    R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],)"
    R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[2,2,0]},)"
    R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";

const char* kSet = R"(<SatelliteSetCorvel><Satelites>
  <Satelite id="1"><Chinese>卡星</Chinese><Chinese_PinYin>K#0x01CE# X#0x012B#ng</Chinese_PinYin><English>Kx</English>
    <AssetName>Kx</AssetName><Describe>一颗卫星。</Describe></Satelite>
</Satelites></SatelliteSetCorvel>)";

// Each satellite: the item named by its AssetName with a collider child tagged "satellite".
const char* kEarth = R"({"objects": [
  {"id": 1, "name": "Earth"},
  {"id": 2, "name": "Kx", "parent": 1, "transform": {"position": [0, 0.05, 0]}},
  {"id": 3, "name": "Body", "parent": 2, "tag": "satellite", "transform": {"scale": [0.04, 0.04, 0.04]},
   "components": [{"id": 31, "type": "SphereCollider"}, {"id": 32, "type": "MeshRenderer"}]},
  {"id": 4, "name": "Ghost", "parent": 1, "transform": {"position": [0, -0.06, 0]}},
  {"id": 5, "name": "Body", "parent": 4, "tag": "satellite", "transform": {"scale": [0.04, 0.04, 0.04]},
   "components": [{"id": 51, "type": "SphereCollider"}]}
]})";

class SatelliteOverlayTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    NameOverlayLayers();
    Screen::SetResolution(1280, 720);
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    SceneFile::InstallSceneResolver();
    storetest::TestPack pack;
    pack.Add("SatelliteData/ConfigSatelliteSet.xml", "data/set.xml", kSet, "TextAsset")
        .Add("SatelliteModels/TargetModels/Earth.prefab", "models/Earth.prefab", kEarth, "Prefab")
        .Add("SatelliteModels/LoadModels/Prefabs/Kx.prefab", "models/Kx.gltf", kModel, "Model")
        .Add("SatelliteAudios/cn/Kx.ogg", "audio/cn.ogg", servicetest::Wav(1.0), "AudioClip")
        .Add("SatelliteAudios/en/Kx.ogg", "audio/en.ogg", servicetest::Wav(2.0), "AudioClip");
    pack.WriteTo(dataDir() + "/remote");
    auto init = ContentStore::Initialize(dataDir() + "/remote");
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    SceneManager::RegisterScene("Satellite", SceneFile::Builder(GLOBE_SOURCE_DIR "/content/satellite/Satellite.scene"));
    SceneManager::LoadScene("Satellite");
    StepFrames(2);
    ctrl = FindObjectOfType<SatelliteCtrlCorvel>();
    handler = FindObjectOfType<SatelliteTouchCorvel>();
    ASSERT_TRUE(ctrl && handler);
    ASSERT_TRUE(StepUntil([&] { return ctrl->earth() && ctrl->FindItem("Kx"); })) << LogText();
    StepSeconds(2);
  }
  void TearDown() override {
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }
  void Tap(const std::string& path) {
    Transform* marker = ctrl->earth()->transform()->Find(path);
    ASSERT_NE(marker, nullptr) << path;
    Vector3 p = Camera::main()->WorldToScreenPoint(marker->position());
    InputInjector::Tap({p.x, p.y});
    StepFrames(3);
  }
  void Close() {
    handler->HideTarget(nullptr);
    ctrl->EnableUIPanel(false);
    AudioManagerCorvel::StopAllClips();
    StepFrames(1);
  }
  float Narration() const {
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
      if (s->isPlaying() && s->clip()) return s->clip()->length();
    return 0;
  }
  std::string Text(const std::string& path) const {
    Transform* t = GameObject::Find("ModeItemPanel")->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<ui::Text>()->text() : "<none>";
  }

  SatelliteCtrlCorvel* ctrl = nullptr;
  SatelliteTouchCorvel* handler = nullptr;
};

TEST_F(SatelliteOverlayTest, ATapLoadsTheModelOfThePrefixedIdFromTheFixedGroup) {
  EXPECT_EQ(handler->DetailIdOf(ctrl->earth()->transform()->Find("Kx")), "1_Kx");
  Tap("Kx/Body");
  ASSERT_TRUE(handler->showView) << LogText();
  EXPECT_TRUE(LogContains("TouchHandlerCorvel >>>>>: GameObject found: Kx"));
  EXPECT_FALSE(ctrl->earth()->activeSelf());
  EXPECT_FALSE(GameObject::Find("BlackMask")) << "hidden while the detail shows";
  EXPECT_EQ(Text("TitleCH"), "卡星") << "the plain Chinese name, not the pinyin";
  EXPECT_EQ(Text("TitleEN"), "Kx");
  ASSERT_TRUE(StepUntil([&] { return Narration() == 1.0f; })) << LogText();
  ASSERT_TRUE(StepUntil([&] { return handler->tragetObject->childCount() == 1; })) << LogText();
  StepFrames(2);
  GameObject* model = handler->tragetObject->GetChild(0)->gameObject();
  EXPECT_EQ(model->name(), "1_Kx");
  EXPECT_EQ(model->GetComponent<BoxCollider>(), nullptr) << "no collider is added";
  StepSeconds(1.5);
  EXPECT_EQ(Narration(), 0.0f) << "only the Chinese narration plays";
  Close();
  EXPECT_NE(GameObject::Find("BlackMask"), nullptr);
  EXPECT_EQ(handler->tragetObject->childCount(), 0);
}

TEST_F(SatelliteOverlayTest, ClosingWhileUntrackedHidesThePickedSatelliteAndTrackedKeepsIt) {
  Collider* body = ctrl->earth()->transform()->Find("Kx/Body")->gameObject()->GetComponent<Collider>();
  EXPECT_TRUE(ctrl->isFoundTracker) << "the hand-over raised a tracking state of true";
  Tap("Kx/Body");
  ASSERT_TRUE(handler->showView);
  Close();
  EXPECT_TRUE(body->enabled()) << "tracked: the satellite stays pickable";
  ctrl->onTrackableState(false);
  Tap("Kx/Body");
  ASSERT_TRUE(handler->showView);
  Close();
  EXPECT_FALSE(body->enabled());
  EXPECT_FALSE(ctrl->earth()->transform()->Find("Kx/Body")->gameObject()->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(SatelliteOverlayTest, AMarkerWithoutARecordOpensTheViewWithOneLogLine) {
  Tap("Ghost/Body");
  EXPECT_TRUE(handler->showView);
  EXPECT_EQ(CountLog("SatelliteCtrlCorvel: no item named Ghost"), 1);
  EXPECT_EQ(Narration(), 0.0f);
}

}  // namespace

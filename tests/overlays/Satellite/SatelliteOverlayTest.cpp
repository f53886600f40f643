// The satellites overlay in its real scene (content/satellite/Satellite.scene on the built-in
// overlay skeleton) with a small content pack: a tap on a satellite's collider loads the detail
// model of the id "1_" + its item's name from the one fixed group, without a collider; the panel's
// Chinese title is the plain name; only the Chinese narration plays; while the globe is not
// tracked a closed satellite's renderers and colliders go off, while it is they stay; a marker
// without a record opens the view with one log line.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "frame/common/AudioManagerCorvel.h"
#include "overlays/Satellite/SatelliteCtrlCorvel.h"
#include "tests/overlays/base/TemplateOverlayTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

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

class SatelliteOverlayTest : public overlaytest::TemplateOverlayTest<SatelliteCtrlCorvel, SatelliteTouchCorvel> {
 protected:
  void SetUp() override {
    OverlaySceneTest::SetUp();
    pack.Add("SatelliteData/ConfigSatelliteSet.xml", "data/set.xml", kSet, "TextAsset")
        .Add("SatelliteModels/TargetModels/Earth.prefab", "models/Earth.prefab", kEarth, "Prefab")
        .Add("SatelliteModels/LoadModels/Prefabs/Kx.prefab", "models/Kx.gltf", overlaytest::TriangleModel("Model"), "Model")
        .Add("SatelliteAudios/cn/Kx.ogg", "audio/cn.ogg", servicetest::Wav(1.0), "AudioClip")
        .Add("SatelliteAudios/en/Kx.ogg", "audio/en.ogg", servicetest::Wav(2.0), "AudioClip");
    Open("Satellite", "satellite/Satellite.scene", "Kx");
  }
  void Close() {
    handler->HideTarget(nullptr);
    ctrl->EnableUIPanel(false);
    AudioManagerCorvel::StopAllClips();
    StepFrames(1);
  }
  float Narration() const { return PlayingLength(); }
};

TEST_F(SatelliteOverlayTest, ATapLoadsTheModelOfThePrefixedIdFromTheFixedGroup) {
  EXPECT_EQ(handler->DetailIdOf(ctrl->earth()->transform()->Find("Kx")), "1_Kx");
  Tap("Kx/Body");
  ASSERT_TRUE(handler->showView) << LogText();
  EXPECT_TRUE(LogContains("TouchHandlerCorvel >>>>>: GameObject found: Kx"));
  EXPECT_FALSE(ctrl->earth()->activeSelf());
  EXPECT_FALSE(GameObject::Find("BlackMask")) << "hidden while the detail shows";
  EXPECT_EQ(PanelText("TitleCH"), "卡星") << "the plain Chinese name, not the pinyin";
  EXPECT_EQ(PanelText("TitleEN"), "Kx");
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

// The aerospace overlay in its real scene (content/aerospace/Aerospace.scene on the built-in
// overlay skeleton) with a small content pack: a tap on a spacecraft opens the detail view with
// its texts, the Chinese narration and then, when it has played, the English .wav; only the
// globe's "Objects" hide; closing stops the scene's own sound; a model that arrives after the view
// closed, or for an earlier pick, never shows; the rocket turns about its unit axis.
#include <gtest/gtest.h>

#include "overlays/Aerospace/AerospaceCtrlCorvel.h"
#include "overlays/Aerospace/rocketAnimationCorvel.h"
#include "tests/overlays/base/TemplateOverlayTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

const char* kSet = R"(<AerospaceSetCorvel><Aerospaces>
  <Aerospace id="1"><Chinese>天宫</Chinese><English>Tiangong</English><AssetName>Tiangong</AssetName><Describe>空间站。</Describe></Aerospace>
</Aerospaces></AerospaceSetCorvel>)";

// The globe: the item object named by its AssetName, its first child named by the detail-model id
// and tagged "aerospace"; an untagged craft picks nothing.
const char* kEarth = R"({"objects": [
  {"id": 1, "name": "Earth"},
  {"id": 2, "name": "Objects", "parent": 1},
  {"id": 3, "name": "Tiangong", "parent": 2, "transform": {"position": [0, 0.05, 0]}},
  {"id": 4, "name": "11_Tiangong", "parent": 3, "tag": "aerospace", "transform": {"scale": [0.04, 0.04, 0.04]},
   "components": [{"id": 41, "type": "SphereCollider"}]},
  {"id": 5, "name": "Untagged", "parent": 2, "transform": {"position": [0, -0.06, 0]}},
  {"id": 6, "name": "12_Untagged", "parent": 5, "transform": {"scale": [0.04, 0.04, 0.04]},
   "components": [{"id": 61, "type": "SphereCollider"}]}
]})";

class AerospaceOverlayTest : public overlaytest::TemplateOverlayTest<AerospaceCtrlCorvel, AerospaceTouchCorvel> {
 protected:
  void SetUp() override {
    OverlaySceneTest::SetUp();
    pack.Add("AerospaceData/ConfigAerospaceSet.xml", "data/set.xml", kSet, "TextAsset")
        .Add("AerospaceModels/TargetModels/Earth.prefab", "models/Earth.prefab", kEarth, "Prefab")
        .Add("AerospaceModels/LoadModels/11_Tiangong/1/Tiangong.prefab", "models/Tiangong.gltf", overlaytest::TriangleModel("Model"),
             "Model")
        .Add("AerospaceAudios/cn/Tiangong.ogg", "audio/cn.ogg", servicetest::Wav(3.0), "AudioClip")
        .Add("AerospaceAudios/en/Tiangong.wav", "audio/en.wav", servicetest::Wav(2.0), "AudioClip")
        .Add("AerospaceAudios/ps/Tiangong.ogg", "audio/ps.ogg", servicetest::Wav(1.5), "AudioClip")
        .Add("AerospaceAudios/launch.ogg", "audio/launch.ogg", servicetest::Wav(30.0), "AudioClip");
    // The scene names its sound by address: it is on the device once the label has come.
    Open("Aerospace", "aerospace/Aerospace.scene", "Tiangong", {"AerospaceAudios/launch.ogg"});
  }
  // The length of the narration playing, 0 for none (the scene's own sound is 30 s).
  static float Narration() {
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
      if (s->isPlaying() && s->clip() && s->clip()->length() < 10) return s->clip()->length();
    return 0;
  }
};

TEST_F(AerospaceOverlayTest, OpeningPlaysTheChineseThenTheEnglishWavAndOnlyTheObjectsHide) {
  ASSERT_TRUE(ctrl->audioSource && ctrl->audioSource->isPlaying()) << "the scene's own sound plays on awake";
  GameObject* mask = GameObject::Find("BlackMask");
  ASSERT_NE(mask, nullptr);
  Tap("Objects/Tiangong/11_Tiangong");
  ASSERT_TRUE(handler->showView) << LogText();
  EXPECT_TRUE(LogContains("TouchHandlerCorvel >>>>>: GameObject found: Tiangong"));
  EXPECT_TRUE(LogContains("获取到配置的资源了"));
  EXPECT_TRUE(LogContains("---------------------加载模型耗时: "));
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_TRUE(ctrl->earth()->activeSelf()) << "the globe stays";
  EXPECT_FALSE(ctrl->hiddenPart()->activeSelf()) << "its spacecraft hide";
  EXPECT_EQ(PanelText("TitleModel"), "天宫");
  EXPECT_EQ(PanelText("TitleEN"), "Tiangong");

  // The chain is timed by the clips: the 3 s Chinese clip, then the 2 s English .wav.
  ASSERT_TRUE(StepUntil([&] { return Narration() == 3.0f; })) << LogText();
  StepSeconds(2.5);
  EXPECT_EQ(Narration(), 3.0f) << "the English waits for the Chinese to end";
  ASSERT_TRUE(StepUntil([&] { return Narration() == 2.0f; })) << LogText();
  ASSERT_TRUE(StepUntil([&] { return DetailModels() == 1; })) << LogText();
  StepFrames(2);
  EXPECT_EQ(handler->tragetObject->GetChild(0)->name(), "11_Tiangong");
  EXPECT_NE(handler->tragetObject->GetChild(0)->gameObject()->GetComponent<BoxCollider>(), nullptr);
  EXPECT_FLOAT_EQ(handler->lenMax, handler->lookLength) << "lookLength 2a, lenMax 2a";

  // The buttons: English is the .wav, the summary the .ogg of "ps".
  for (auto [button, length] : {std::pair{"englishBtn", 2.0f}, {"voicBtn", 1.5f}, {"chineseBtn", 3.0f}}) {
    Press(button);
    EXPECT_TRUE(StepUntil([&] { return Narration() == length; })) << button;
  }

  // Closing stops the narration and the scene's sound, brings the spacecraft back and never hides
  // the picked one.
  Press("UIClose");
  EXPECT_FALSE(handler->showView);
  EXPECT_TRUE(mask->activeSelf());
  EXPECT_TRUE(ctrl->hiddenPart()->activeSelf());
  EXPECT_FALSE(ctrl->audioSource->isPlaying());
  EXPECT_EQ(Narration(), 0.0f);
  StepFrames(1);
  EXPECT_EQ(DetailModels(), 0);
  EXPECT_FALSE(ctrl->isFoundTracker) << "the tracking state is not taken";
  Tap("Objects/Tiangong/11_Tiangong");
  EXPECT_TRUE(handler->showView) << "the closed craft is still pickable";
}

TEST_F(AerospaceOverlayTest, AStaleModelNeverShowsBesideOrInsteadOfTheCurrentOne) {
  // Closed before the model arrives: nothing appears and the camera is never fitted.
  Tap("Objects/Tiangong/11_Tiangong");
  ASSERT_TRUE(handler->showView);
  handler->HideTarget(nullptr);
  ctrl->EnableUIPanel(false);
  const float reset = handler->lookLength;
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(20);
  EXPECT_EQ(DetailModels(), 0);
  EXPECT_FLOAT_EQ(handler->lookLength, reset);
  // Closed and opened again before the first arrives: one model, the current pick's.
  Tap("Objects/Tiangong/11_Tiangong");
  handler->HideTarget(nullptr);
  ctrl->EnableUIPanel(false);
  Tap("Objects/Tiangong/11_Tiangong");
  ASSERT_TRUE(handler->showView);
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(20);
  EXPECT_EQ(DetailModels(), 1);
}

TEST_F(AerospaceOverlayTest, AnUntaggedCraftPicksNothingAndTheRocketTurnsAboutItsUnitAxis) {
  Tap("Objects/Untagged/12_Untagged");
  EXPECT_FALSE(handler->showView);

  GameObject* rocket = GameObject::Create("Rocket");
  auto* turn = rocket->AddComponent<rocketAnimationCorvel>();
  turn->dir = {0, 5, 0};  // only its direction counts
  turn->speed = 40;
  frameTime = 0.25;
  StepFrames(1);
  EXPECT_NEAR(rocket->transform()->eulerAngles().y, 10.0f, 1e-3f);
  turn->dir = {0, 0.000001f, 0};
  StepFrames(1);
  EXPECT_NEAR(rocket->transform()->eulerAngles().y, 10.0f, 1e-3f) << "a direction this short turns nothing";
}

}  // namespace

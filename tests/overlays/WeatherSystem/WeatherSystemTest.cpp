// The weather phenomena overlay in its real scene (content/weathersystem on the built-in overlay
// skeleton) with a small content pack made here: a tap on a phenomenon moves its model onto the
// detail stage and opens the panel, the narration runs Chinese, English, then the explanation, the
// three buttons replay their clips, "UIClose" puts the model back exactly as it stood; a collider
// without a pick marker picks nothing.
#include <gtest/gtest.h>

#include <string>

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "overlays/WeatherSystem/WeatherCtrlCorvel.h"
#include "overlays/WeatherSystem/WeatherTouchHandlerCorvel.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

std::string Record(int id, const std::string& asset, const std::string& chinese) {
  return Format("<Weather id=\"{0}\"><Chinese>{1}</Chinese><English>{2} en</English><AssetName>{2}</AssetName>"
                "<Describe>{1}的介绍。</Describe></Weather>",
                id, chinese, asset);
}

// A globe: the surface and, facing the camera, one item per entry: its first child "Model" at an
// odd local pose, "Pick" with the collider (and the pick marker of the id, unless the id is 0) and
// "Label" with the billboard.
std::string EarthPrefab() {
  std::string objects = R"({"id": 1, "name": "Earth"}, {"id": 2, "name": "Earth002", "parent": 1},)"
                        R"({"id": 3, "name": "polySurface4", "parent": 2})";
  struct Item {
    const char* name;
    int id;
    float x;
  };
  int next = 10;
  for (const Item& item : {Item{"Lightning", 1, -0.08f}, Item{"Typhoon", 3, 0.0f}, Item{"Rock", 0, 0.08f}}) {
    const int at = next;
    next += 10;
    objects += Format(R"(, {{"id": {0}, "name": "{1}", "parent": 1, "transform": {{"position": [{2}, 0, -0.15], "rotation": [0, 20, 0]}}}})",
                      at, item.name, item.x);
    objects += Format(R"(, {{"id": {0}, "name": "Model", "parent": {1}, "transform": {{"position": [0.001, 0.01, 0.002], )"
                      R"("rotation": [10, 20, 30], "scale": [0.5, 0.7, 0.9]}}}})",
                      at + 1, at);
    std::string marker = item.id ? Format(R"(, {{"id": {0}, "type": "FrameSelectCorvel", "fields": {{"ID": {1}}}}})", at * 10 + 2, item.id) : "";
    objects += Format(R"(, {{"id": {0}, "name": "Pick", "parent": {1}, "components": [{{"id": {2}, "type": "BoxCollider", )"
                      R"("fields": {{"size": [0.03, 0.03, 0.03]}}}}{3}]}})",
                      at + 2, at, at * 10 + 1, marker);
    objects += Format(R"(, {{"id": {0}, "name": "Label", "parent": {1}, "components": [{{"id": {2}, "type": "FaceCameraCorvel"}}]}})",
                      at + 3, at, at * 10 + 3);
  }
  return "{\"objects\": [" + objects + "]}";
}

class WeatherSystemTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    Screen::SetResolution(1280, 720);
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    SceneFile::InstallSceneResolver();
    const std::string audio = "WeatherSystemAudios/";
    storetest::TestPack pack;
    pack.Add("WeatherSystemData/ConfigWeatherSet.xml", "data/set.xml",
             "<WeatherSetCorvel><Weathers>" + Record(1, "Lightning", "雷电") + Record(3, "Typhoon", "台风") +
                 "</Weathers></WeatherSetCorvel>",
             "TextAsset")
        .Add("WeatherSystemModels/TargetModels/Earth.prefab", "models/Earth.prefab", EarthPrefab(), "Prefab");
    // Each language has clips of its own length, so the one playing tells which it is.
    for (const char* name : {"Lightning", "Typhoon"}) {
      pack.Add(audio + "cn/" + name + ".ogg", Format("audio/cn/{0}.ogg", name), servicetest::Wav(1.0), "AudioClip")
          .Add(audio + "en/" + name + ".wav", Format("audio/en/{0}.wav", name), servicetest::Wav(1.5), "AudioClip")
          .Add(audio + "voice/" + name + ".ogg", Format("audio/voice/{0}.ogg", name), servicetest::Wav(2.0), "AudioClip")
          .Add(audio + "ps/" + name + ".ogg", Format("audio/ps/{0}.ogg", name), servicetest::Wav(2.5), "AudioClip");
    }
    pack.WriteTo(dataDir() + "/remote");
    auto init = ContentStore::Initialize(dataDir() + "/remote");
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    SceneManager::RegisterScene("WeatherSystem",
                                SceneFile::Builder(GLOBE_SOURCE_DIR "/content/weathersystem/WeatherSystem.scene"));
    SceneManager::LoadScene("WeatherSystem");
    StepFrames(2);
    ctrl = FindObjectOfType<WeatherCtrlCorvel>();
    handler = FindObjectOfType<WeatherTouchHandlerCorvel>();
    ASSERT_TRUE(ctrl && handler);
    ASSERT_TRUE(StepUntil([&] { return ctrl->earthObj && ctrl->weatherData; })) << LogText();
    StepSeconds(2);  // the globe slides into its place in front of the camera
  }
  void TearDown() override {
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }
  Transform* Item(const std::string& name) { return ctrl->earthObj->transform()->Find(name); }
  void TapItem(const std::string& name) {
    Transform* pick = Item(name)->Find("Pick");
    const Vector3 p = Camera::main()->WorldToScreenPoint(pick->position());
    InputInjector::Tap({p.x, p.y});
    StepFrames(3);
  }
  void Press(const std::string& button) {
    GameObject* go = GameObject::Find(button);
    ASSERT_NE(go, nullptr) << button;
    const Vector3 centre = static_cast<RectTransform*>(go->transform())->position();
    InputInjector::Tap({centre.x, centre.y});
    StepFrames(30);  // the press animation runs before the handler
  }
  // The lengths of the clips playing, shortest first (the language of each, by its length).
  std::vector<float> Playing() const {
    std::vector<float> lengths;
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
      if (s->isPlaying() && s->clip()) lengths.push_back(s->clip()->length());
    std::sort(lengths.begin(), lengths.end());
    return lengths;
  }
  // Steps until exactly one clip plays, of that length.
  ::testing::AssertionResult Plays(float length) {
    if (StepUntil([&] {
          auto p = Playing();
          return p.size() == 1 && std::abs(p[0] - length) < 0.05f;
        }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no clip of " << length << " s alone";
  }
  std::string Title() const {
    Transform* t = GameObject::Find("ModelMode")->transform()->Find("ModeItemPanel/TitleModel");
    return t->gameObject()->GetComponent<ui::Text>()->text();
  }

  WeatherCtrlCorvel* ctrl = nullptr;
  WeatherTouchHandlerCorvel* handler = nullptr;
};

TEST_F(WeatherSystemTest, APickedModelGoesOntoTheStageAndUICloseRestoresItExactly) {
  Transform* item = Item("Lightning");
  Transform* model = item->Find("Model");
  const Vector3 position = model->localPosition();
  const Quaternion rotation = model->localRotation();
  const Vector3 scale = model->localScale();
  const Vector3 worldScale = model->lossyScale();
  GameObject* label = item->Find("Label")->gameObject();

  TapItem("Lightning");
  ASSERT_TRUE(handler->showView) << LogText();
  EXPECT_EQ(handler->pickedId(), 1);
  EXPECT_EQ(model->parent(), handler->tragetObject.get());
  EXPECT_NEAR((model->localPosition() - Vector3::zero()).magnitude(), 0, 1e-5f);
  const Vector3 facing = model->localRotation() * Vector3::forward();
  EXPECT_NEAR(facing.x, -1, 1e-4f);
  EXPECT_NEAR((model->lossyScale() - worldScale).magnitude(), 0, 1e-4f) << "the move keeps its size";
  EXPECT_FALSE(label->activeSelf());
  EXPECT_FALSE(ctrl->earthObj->activeSelf());
  EXPECT_FALSE(ctrl->uIBar->activeSelf());
  EXPECT_TRUE(ctrl->uIModelMode->activeSelf() && ctrl->uIClose->activeSelf());
  EXPECT_EQ(Title(), "雷电");
  EXPECT_EQ(ctrl->currentTargetName, "Lightning");
  EXPECT_FLOAT_EQ(handler->lookLength, 0.12f);
  EXPECT_FLOAT_EQ(handler->lenMin, 0.1f);
  EXPECT_FLOAT_EQ(handler->lenMax, 0.2f);
  EXPECT_TRUE(handler->GetComponent<Camera>()->enabled()) << "the follower camera draws the stage";

  Press("UIClose");
  EXPECT_FALSE(handler->showView);
  EXPECT_EQ(model->parent(), item);
  EXPECT_NEAR((model->localPosition() - position).magnitude(), 0, 1e-5f);
  EXPECT_NEAR(std::abs(Quaternion::Dot(model->localRotation(), rotation)), 1, 1e-5f);
  EXPECT_NEAR((model->localScale() - scale).magnitude(), 0, 1e-5f);
  EXPECT_TRUE(label->activeSelf());
  EXPECT_TRUE(ctrl->earthObj->activeSelf());
  EXPECT_TRUE(ctrl->uIBar->activeSelf());
  EXPECT_FALSE(ctrl->uIModelMode->activeSelf());
  EXPECT_FALSE(handler->GetComponent<Camera>()->enabled());
  EXPECT_TRUE(Playing().empty());

  // A collider without a pick marker opens nothing.
  TapItem("Rock");
  EXPECT_FALSE(handler->showView);
  EXPECT_EQ(Item("Rock")->Find("Model")->parent(), Item("Rock"));
}

TEST_F(WeatherSystemTest, TheNarrationRunsChineseEnglishThenTheExplanationAndTheButtonsReplayTheirClips) {
  TapItem("Typhoon");
  ASSERT_TRUE(handler->showView);
  EXPECT_EQ(Title(), "台风");
  // Chinese (.ogg), English (.wav), then the explanation of the "voice" folder, one after another.
  EXPECT_TRUE(Plays(1.0f));
  EXPECT_TRUE(Plays(1.5f));
  EXPECT_TRUE(Plays(2.0f));
  ASSERT_TRUE(StepUntil([&] { return Playing().empty(); }));
  // Each button stops what plays and plays its own: Chinese, English, the summary ("ps").
  Press("chineseBtn");
  EXPECT_TRUE(Plays(1.0f));
  Press("englishBtn");
  EXPECT_TRUE(Plays(1.5f));
  Press("voicBtn");
  EXPECT_TRUE(Plays(2.5f));
  StepSeconds(3);
  EXPECT_TRUE(Playing().empty()) << "the summary is not followed by anything";
  // "UIClose" stops a chain in the middle: nothing follows the clip it cut.
  Press("UIClose");
  TapItem("Lightning");
  EXPECT_TRUE(Plays(1.0f));
  Press("UIClose");
  EXPECT_TRUE(Playing().empty());
  StepSeconds(3);
  EXPECT_TRUE(Playing().empty());
}

}  // namespace

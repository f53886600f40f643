// The dinosaur overlay in its real scene (content/dinosaur/Dinosaur.scene on the built-in overlay
// skeleton) with a small content pack: a tap on a marker opens the detail view with the item's
// texts, the Chinese narration and the fitted detail model; "UIClose" brings the globe back with
// the marker still pickable; a model that arrives after the view closed never appears; content
// that breaks the rules (a second record of one name, a marker without a record) is skipped with
// one log line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "overlays/Dinosaur/DinosaurCtrlCorvel.h"
#include "overlays/base/OverlayLayersCorvel.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

// A detail model: one triangle two units across.
const char* kRexModel =
    R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"name":"Rex","children":[1]},)"
    R"({"name":"body","mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)"
    R"("buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAAAAQAAAAAAAAAAAAAAAAAAAAEAAAAAAAAABAAIAAAA="}],)"
    R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],)"
    R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[2,2,0]},)"
    R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";

// The same triangle turning a quarter round its up axis in one second (a looping node animation).
const char* kTurningRexModel =
    R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"name":"Rex","children":[1]},)"
    R"({"name":"body","mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)"
    R"("animations":[{"name":"turn","channels":[{"sampler":0,"target":{"node":1,"path":"rotation"}}],)"
    R"("samplers":[{"input":2,"output":3}]}],)"
    R"("buffers":[{"byteLength":84,"uri":"data:application/octet-stream;base64,)"
    R"(AAAAAAAAAAAAAAAAAAAAQAAAAAAAAAAAAAAAAAAAAEAAAAAAAAABAAIAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA8wQ1PwAAAADzBDU/"}],)"
    R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6},)"
    R"({"buffer":0,"byteOffset":44,"byteLength":8},{"buffer":0,"byteOffset":52,"byteLength":32}],)"
    R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[2,2,0]},)"
    R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"},)"
    R"({"bufferView":2,"componentType":5126,"count":2,"type":"SCALAR","min":[0],"max":[1]},)"
    R"({"bufferView":3,"componentType":5126,"count":2,"type":"VEC4"}]})";

class DinosaurOverlayTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    NameOverlayLayers();
    Screen::SetResolution(1280, 720);
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    SceneFile::InstallSceneResolver();
    storetest::TestPack pack;
    pack.Add("DinosaurData/ConfigDinosaurSet.xml", "data/ConfigDinosaurSet.xml",
             ReadText(GLOBE_TEST_DIR "/fixtures/ConfigDinosaurSet.xml"), "TextAsset")
        .Add("DinosaurModels/TargetModels/Earth.prefab", "models/Earth.prefab",
             ReadText(GLOBE_TEST_DIR "/fixtures/Earth.prefab"), "Prefab")
        .Add("DinosaurModels/LoadModels/1_Rex/2/Rex.prefab", "models/Rex.gltf", RexModel(), "Model")
        .Add("DinosaurAudios/cn/Rex.ogg", "audio/cn/Rex.ogg", servicetest::Wav(3.0), "AudioClip")
        .Add("DinosaurAudios/en/Rex.ogg", "audio/en/Rex.ogg", servicetest::Wav(2.0), "AudioClip");
    pack.WriteTo(dataDir() + "/remote");
    auto init = ContentStore::Initialize(dataDir() + "/remote");
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    SceneManager::RegisterScene("Dinosaur", SceneFile::Builder(GLOBE_SOURCE_DIR "/content/dinosaur/Dinosaur.scene"));
    SceneManager::LoadScene("Dinosaur");
    StepFrames(2);
    ctrl = FindObjectOfType<DinosaurCtrlCorvel>();
    handler = FindObjectOfType<DinosaurTouchHandlerCorvel>();
    ASSERT_TRUE(ctrl && handler);
    ASSERT_TRUE(StepUntil([&] { return ctrl->earth() && ctrl->FindItem("Rex"); })) << LogText();
    StepSeconds(2);  // the globe slides into its place in front of the camera
  }
  void TearDown() override {
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }
  virtual const char* RexModel() const { return kRexModel; }
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Taps the marker of an item where the main camera sees it.
  void TapMarker(const std::string& name) {
    Transform* marker = ctrl->earth()->transform()->Find(name);
    ASSERT_NE(marker, nullptr) << name;
    Vector3 p = Camera::main()->WorldToScreenPoint(marker->position());
    InputInjector::Tap({p.x, p.y});
    StepFrames(3);
  }
  void Press(const std::string& button) {
    GameObject* go = GameObject::Find(button);
    ASSERT_NE(go, nullptr) << button;
    Vector3 centre = static_cast<RectTransform*>(go->transform())->position();
    InputInjector::Tap({centre.x, centre.y});
    StepFrames(30);  // the press animation runs before the handler
  }
  GameObject* DetailModel() const {
    Transform* stage = handler->tragetObject.get();
    return stage->childCount() ? stage->GetChild(0)->gameObject() : nullptr;
  }
  std::string PlayingClip() const {
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
      if (s->isPlaying() && s->clip()) return s->clip()->name();
    return {};
  }
  // The length of the clip playing (the test's Chinese and English clips differ), 0 for none.
  float PlayingLength() const {
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
      if (s->isPlaying() && s->clip()) return s->clip()->length();
    return 0;
  }
  std::string Text(const std::string& path) const {
    Transform* t = GameObject::Find("ModeItemPanel")->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<ui::Text>()->text() : "<none>";
  }

  DinosaurCtrlCorvel* ctrl = nullptr;
  DinosaurTouchHandlerCorvel* handler = nullptr;
};

TEST_F(DinosaurOverlayTest, ATapOnAMarkerOpensItsDetailAndUIClosesBringsTheGlobeBack) {
  GameObject* modelMode = GameObject::Find("ModelMode");
  EXPECT_EQ(modelMode, nullptr) << "the detail view starts hidden";
  TapMarker("1_Rex/Rex");
  EXPECT_TRUE(handler->showView);
  EXPECT_TRUE(LogContains("TouchHandlerCorvel >>>>>: GameObject found: Rex"));
  EXPECT_FALSE(ctrl->earth()->activeSelf());
  EXPECT_EQ(Text("TitleModel"), "霸王龙");
  EXPECT_EQ(Text("TitleEN"), "Tyrannosaurus");
  EXPECT_EQ(Text("TitleCH"), "Bàwánglóng");
  EXPECT_EQ(Text("Scroll View/Content/Describe"), "很大的肉食恐龙。");
  ASSERT_TRUE(StepUntil([&] { return PlayingClip() == "Rex"; })) << LogText();
  EXPECT_NEAR(PlayingLength(), 3.0f, 1e-3) << "only the Chinese narration";
  ASSERT_TRUE(StepUntil([&] { return DetailModel() != nullptr; })) << LogText();
  StepFrames(2);
  EXPECT_EQ(DetailModel()->name(), "1_Rex");
  EXPECT_NE(DetailModel()->GetComponent<BoxCollider>(), nullptr);
  EXPECT_FLOAT_EQ(handler->lenMax, handler->lookLength) << "lookLength 2a, lenMax 2a";
  EXPECT_GT(handler->lookLength, 0.0f);

  Press("englishBtn");
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 2.0f; })) << LogText();
  EXPECT_NEAR(PlayingLength(), 2.0f, 1e-3) << "the English narration is the .ogg of the \"en\" group";

  Press("UIClose");
  EXPECT_FALSE(handler->showView);
  EXPECT_TRUE(ctrl->earth()->activeSelf());
  EXPECT_EQ(GameObject::Find("ModelMode"), nullptr);
  EXPECT_NE(GameObject::Find("Bar"), nullptr);
  StepFrames(1);
  EXPECT_EQ(DetailModel(), nullptr);
  EXPECT_EQ(PlayingClip(), "");
  // The hand-over raised a tracking state of true: the closed marker stays visible and pickable.
  EXPECT_TRUE(ctrl->isFoundTracker);
  TapMarker("1_Rex/Rex");
  EXPECT_TRUE(handler->showView);
}

TEST_F(DinosaurOverlayTest, AModelThatArrivesAfterTheViewClosedNeverAppears) {
  TapMarker("1_Rex/Rex");
  ASSERT_TRUE(handler->showView);
  handler->HideTarget(nullptr);
  ctrl->enableUIPanel(false);
  const float reset = handler->lookLength;
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(20);
  EXPECT_EQ(DetailModel(), nullptr);
  EXPECT_FLOAT_EQ(handler->lookLength, reset) << "the camera is never fitted to a dropped model";
}

TEST_F(DinosaurOverlayTest, BrokenContentIsSkippedWithOneLogLineAndTheFirstRecordWins) {
  EXPECT_EQ(CountLog("DinosaurCtrlCorvel: a second item named Rex; the first is kept"), 1);
  EXPECT_EQ(CountLog("has no AssetName; skipped"), 1);
  EXPECT_EQ(ctrl->FindItem("Rex")->English.value_or(""), "Tyrannosaurus");
  // A marker without a record opens the view without texts or narration.
  TapMarker("2_Ghost/Ghost");
  EXPECT_TRUE(handler->showView);
  EXPECT_EQ(CountLog("DinosaurCtrlCorvel: no item named Ghost"), 1);
  EXPECT_EQ(Text("TitleModel"), "");
  EXPECT_EQ(PlayingClip(), "");
  Press("UIClose");
  // An object that is no marker picks nothing.
  TapMarker("3_Rock/Rock");
  EXPECT_FALSE(handler->showView);
}

class AnimatedDinosaurOverlayTest : public DinosaurOverlayTest {
 protected:
  const char* RexModel() const override { return kTurningRexModel; }
};

TEST_F(AnimatedDinosaurOverlayTest, TheDetailModelsAnimationPlaysOnceItIsShown) {
  TapMarker("1_Rex/Rex");
  ASSERT_TRUE(StepUntil([&] { return DetailModel() != nullptr; })) << LogText();
  auto* animation = DetailModel()->GetComponentInChildren<Animation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_TRUE(animation->enabled());
  EXPECT_TRUE(animation->isPlaying());
  auto* mesh = DetailModel()->GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  Transform* body = mesh->transform();
  const Quaternion before = body->localRotation();
  StepSeconds(0.5f);
  EXPECT_GT(Quaternion::Angle(before, body->localRotation()), 10.0f) << "the body turns";
}

}  // namespace

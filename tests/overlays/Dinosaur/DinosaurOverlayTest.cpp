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
#include "engine/render/Renderer.h"
#include "overlays/Dinosaur/DinosaurCtrlCorvel.h"
#include "tests/overlays/base/TemplateOverlayTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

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

class DinosaurOverlayTest : public overlaytest::TemplateOverlayTest<DinosaurCtrlCorvel, DinosaurTouchHandlerCorvel> {
 protected:
  void SetUp() override {
    OverlaySceneTest::SetUp();
    pack.Add("DinosaurData/ConfigDinosaurSet.xml", "data/ConfigDinosaurSet.xml",
             ReadText(GLOBE_TEST_DIR "/fixtures/ConfigDinosaurSet.xml"), "TextAsset")
        .Add("DinosaurModels/TargetModels/Earth.prefab", "models/Earth.prefab",
             ReadText(GLOBE_TEST_DIR "/fixtures/Earth.prefab"), "Prefab")
        .Add("DinosaurModels/LoadModels/1_Rex/2/Rex.prefab", "models/Rex.gltf", RexModel(), "Model")
        .Add("DinosaurAudios/cn/Rex.ogg", "audio/cn/Rex.ogg", servicetest::Wav(3.0), "AudioClip")
        .Add("DinosaurAudios/en/Rex.ogg", "audio/en/Rex.ogg", servicetest::Wav(2.0), "AudioClip");
    Open("Dinosaur", "dinosaur/Dinosaur.scene", "Rex");
  }
  virtual std::string RexModel() const { return overlaytest::TriangleModel("Rex"); }
};

TEST_F(DinosaurOverlayTest, ATapOnAMarkerOpensItsDetailAndUIClosesBringsTheGlobeBack) {
  GameObject* modelMode = GameObject::Find("ModelMode");
  EXPECT_EQ(modelMode, nullptr) << "the detail view starts hidden";
  Tap("1_Rex/Rex");
  EXPECT_TRUE(handler->showView);
  EXPECT_TRUE(LogContains("TouchHandlerCorvel >>>>>: GameObject found: Rex"));
  EXPECT_FALSE(ctrl->earth()->activeSelf());
  EXPECT_EQ(PanelText("TitleModel"), "霸王龙");
  EXPECT_EQ(PanelText("TitleEN"), "Tyrannosaurus");
  EXPECT_EQ(PanelText("TitleCH"), "Bàwánglóng");
  EXPECT_EQ(PanelText("Scroll View/Content/Describe"), "很大的肉食恐龙。");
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
  Tap("1_Rex/Rex");
  EXPECT_TRUE(handler->showView);
}

TEST_F(DinosaurOverlayTest, AModelThatArrivesAfterTheViewClosedNeverAppears) {
  Tap("1_Rex/Rex");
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
  Tap("2_Ghost/Ghost");
  EXPECT_TRUE(handler->showView);
  EXPECT_EQ(CountLog("DinosaurCtrlCorvel: no item named Ghost"), 1);
  EXPECT_EQ(PanelText("TitleModel"), "");
  EXPECT_EQ(PlayingClip(), "");
  Press("UIClose");
  // An object that is no marker picks nothing.
  Tap("3_Rock/Rock");
  EXPECT_FALSE(handler->showView);
}

class AnimatedDinosaurOverlayTest : public DinosaurOverlayTest {
 protected:
  std::string RexModel() const override { return kTurningRexModel; }
};

TEST_F(AnimatedDinosaurOverlayTest, TheDetailModelsAnimationPlaysOnceItIsShown) {
  Tap("1_Rex/Rex");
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

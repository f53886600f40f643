// The plants-and-animals overlay in its real scene (content/plantandanimalsystem/
// PlantAndAnimalSystem.scene on the built-in overlay skeleton) with a small content pack: a tap on
// any of an item's colliders opens its detail with the globe hidden, the country line and the
// chain "cn", "en", "sound"; closing shows the globe again and takes taps only from the next
// frame on; a model asked for before the view closed or for an earlier pick never shows; lookups
// that find nothing are skipped with one log line.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "overlays/PlantAndAnimal/PlantAndAnimalCtrlCorvel.h"
#include "overlays/PlantAndAnimal/TouchHandler_PlantAndAnimalCorvel.h"
#include "tests/overlays/base/OverlaySceneTest.h"

using namespace engine;
using namespace globe;

namespace {

class PlantAndAnimalOverlayTest : public overlaytest::OverlaySceneTest {
 protected:
  void SetUp() override {
    OverlaySceneTest::SetUp();
    const std::string models = "PlantAndAnimalSystemModels/Models/";
    pack.Add("PlantAndAnimalSystemData/ConfigPlantAndAnimalSet.xml", "data/ConfigPlantAndAnimalSet.xml",
             ReadText(GLOBE_TEST_DIR "/fixtures/ConfigPlantAndAnimalSet.xml"))
        .Add("CorvelCommonData/ConfigCountrySet.xml", "data/ConfigCountrySet.xml",
             ReadText(GLOBE_TEST_DIR "/fixtures/ConfigCountrySet.xml"))
        .Add("PlantAndAnimalSystemModelsInScene/TargetModels/Earth.prefab", "models/Earth.prefab",
             ReadText(GLOBE_TEST_DIR "/fixtures/Earth.prefab"), "Prefab")
        .Add(models + "1_Panda/1/Panda.prefab", "models/Panda.gltf", overlaytest::TriangleModel("Panda"), "Model")
        .Add(models + "2_Penguin/1/Penguin.prefab", "models/Penguin.gltf", overlaytest::TriangleModel("Penguin"), "Model")
        .Add("PlantAndAnimalSystemAudios/cn/Panda.ogg", "audio/cn/Panda.ogg", servicetest::Wav(3.0), "AudioClip")
        .Add("PlantAndAnimalSystemAudios/en/Panda.ogg", "audio/en/Panda.ogg", servicetest::Wav(2.0), "AudioClip")
        .Add("PlantAndAnimalSystemAudios/sound/Panda.ogg", "audio/sound/Panda.ogg", servicetest::Wav(1.0), "AudioClip")
        .Add("PlantAndAnimalSystemAudios/cn/Penguin.ogg", "audio/cn/Penguin.ogg", servicetest::Wav(0.5), "AudioClip")
        .Add("PlantAndAnimalSystemAudios/en/Penguin.ogg", "audio/en/Penguin.ogg", servicetest::Wav(0.5), "AudioClip")
        .Add("PlantAndAnimalSystemAudios/sound/Penguin.ogg", "audio/sound/Penguin.ogg", servicetest::Wav(0.5),
             "AudioClip")
        .Add("StateAudios/cn/china.ogg", "audio/state/cn/china.ogg", servicetest::Wav(1.5), "AudioClip")
        .Add("StateAudios/en/china.wav", "audio/state/en/china.wav", servicetest::Wav(1.25), "AudioClip");
    OpenScene("PlantAndAnimalSystem", GLOBE_SOURCE_DIR "/content/plantandanimalsystem/PlantAndAnimalSystem.scene");
    ctrl = FindObjectOfType<PlantAndAnimalCtrlCorvel>();
    handler = FindObjectOfType<TouchHandler_PlantAndAnimalCorvel>();
    ASSERT_TRUE(ctrl && handler);
    ASSERT_TRUE(StepUntil([&] { return ctrl->AnimatorObj && ctrl->loaded(); })) << LogText();
    StepSeconds(2);  // the globe slides into its place in front of the camera
  }
  GameObject* Earth() const { return ctrl->AnimatorObj.get(); }
  GameObject* Model() const { return DetailModel(handler->tragetObject.get()); }
  Vector2 PointOf(const std::string& path) { return ScreenPointOf(Earth(), path); }
  void Tap(const std::string& path) { TapAt(Earth(), path); }
  // Closes the detail as "UIClose" does, in the current frame.
  void Close() {
    Earth()->SetActive(true);
    handler->HideTarget(nullptr);
    ctrl->EnableUIPanel(false);
  }

  PlantAndAnimalCtrlCorvel* ctrl = nullptr;
  TouchHandler_PlantAndAnimalCorvel* handler = nullptr;
};

TEST_F(PlantAndAnimalOverlayTest, ATapOpensTheItemWithTheGlobeHiddenAndTheThreeClipChain) {
  EXPECT_NE(GameObject::Find("UIBack"), nullptr);
  EXPECT_EQ(GameObject::Find("GetBack"), nullptr) << "the skeleton's back button gives way to UIBack";
  Tap("Panda/dongwu");
  EXPECT_TRUE(handler->showView);
  EXPECT_TRUE(ctrl->showPlantandAnimalInfo);
  EXPECT_FALSE(Earth()->activeSelf());
  EXPECT_EQ(GameObject::Find("UIBack"), nullptr);
  EXPECT_EQ(PanelText("TitleModel"), "大熊猫");
  EXPECT_EQ(ctrl->countryName, "china");
  EXPECT_EQ(GameObject::Find("country_Image")->GetComponent<ui::Image>()->sprite(), Resources::Load<Sprite>("flag/china"));
  EXPECT_EQ(PanelText("CountryText"), "中国") << "the later of two records of one name";

  // "cn", then "en", then "sound", each once the one before has played to its end.
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 3.0f; })) << LogText();
  StepSeconds(2.9);
  EXPECT_FLOAT_EQ(PlayingLength(), 3.0f);
  bool overlapped = false;
  ASSERT_TRUE(StepUntil([&] {
    overlapped |= PlayingCount() > 1;
    return PlayingLength() == 2.0f;
  })) << LogText();
  StepSeconds(1.9);
  EXPECT_FLOAT_EQ(PlayingLength(), 2.0f);
  ASSERT_TRUE(StepUntil([&] {
    overlapped |= PlayingCount() > 1;
    return PlayingLength() == 1.0f;
  })) << LogText();
  EXPECT_FALSE(overlapped) << "never two clips at once";
  StepSeconds(1.1);
  EXPECT_EQ(PlayingClip(), "") << "nothing follows the sound";

  ASSERT_TRUE(StepUntil([&] { return Model() != nullptr; })) << LogText();
  StepFrames(2);
  EXPECT_EQ(Model()->name(), "1_Panda");
  EXPECT_NE(Model()->GetComponent<BoxCollider>(), nullptr);
  // The tighter fit: lookLength a within a -/+ 0.32a.
  EXPECT_NEAR(handler->lenMax / handler->lookLength, 1.32f, 1e-4);
  EXPECT_NEAR(handler->lenMin / handler->lookLength, 0.68f, 1e-4);

  Press("englishBtn");
  EXPECT_TRUE(StepUntil([&] { return PlayingLength() == 2.0f; })) << "the English button plays the .ogg of \"en\"";

  // Closing shows the globe and switches the item's colliders on again.
  Transform* flag = Earth()->transform()->Find("Panda/flag");
  flag->GetComponent<BoxCollider>()->SetEnabled(false);
  Press("UIClose");
  EXPECT_FALSE(handler->showView);
  EXPECT_TRUE(Earth()->activeSelf());
  EXPECT_NE(GameObject::Find("UIBack"), nullptr);
  EXPECT_EQ(GameObject::Find("ModelMode"), nullptr);
  EXPECT_TRUE(flag->GetComponent<BoxCollider>()->enabled());
  StepFrames(1);
  EXPECT_EQ(Model(), nullptr);
  EXPECT_EQ(PlayingClip(), "");
  EXPECT_FALSE(ctrl->showPlantandAnimalInfo);
}

TEST_F(PlantAndAnimalOverlayTest, TheFlagColliderOpensTheSameItemAndTheCountryFlagSaysItsName) {
  Tap("Panda/flag");
  EXPECT_TRUE(handler->showView);
  EXPECT_EQ(PanelText("TitleModel"), "大熊猫");
  ASSERT_TRUE(StepUntil([&] { return Model() != nullptr; })) << LogText();
  EXPECT_EQ(Model()->name(), "1_Panda");
  Press("country_Image");
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 1.5f; })) << LogText();
  EXPECT_TRUE(StepUntil([&] { return PlayingLength() == 1.25f; })) << "then the English name, a .wav";
}

TEST_F(PlantAndAnimalOverlayTest, ATapInTheFrameThatClosedTheDetailPicksNothingAndOneFrameLaterItDoes) {
  Tap("Panda/dongwu");
  ASSERT_TRUE(handler->showView);
  Close();
  EXPECT_FALSE(handler->SelectGameObject(PointOf("Penguin/model"), {}, nullptr)) << "the closing frame";
  StepFrames(1);
  EXPECT_TRUE(handler->SelectGameObject(PointOf("Penguin/model"), {}, nullptr)) << "the next frame";
  EXPECT_EQ(handler->selectedTransform->gameObject()->name(), "Penguin");
}

TEST_F(PlantAndAnimalOverlayTest, AModelAskedForBeforeTheViewClosedOrForAnEarlierPickNeverShows) {
  ASSERT_TRUE(handler->SelectGameObject(PointOf("Panda/dongwu"), {}, nullptr));
  handler->ShowTarget(nullptr);
  Close();
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(20);
  EXPECT_EQ(Model(), nullptr);

  ASSERT_TRUE(handler->SelectGameObject(PointOf("Panda/dongwu"), {}, nullptr));
  handler->ShowTarget(nullptr);
  Close();
  StepFrames(1);
  ASSERT_TRUE(handler->SelectGameObject(PointOf("Penguin/model"), {}, nullptr));
  handler->ShowTarget(nullptr);
  ASSERT_TRUE(StepUntil([&] { return Model() != nullptr; })) << LogText();
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(20);
  ASSERT_EQ(handler->tragetObject->childCount(), 1) << LogText();
  EXPECT_EQ(Model()->name(), "2_Penguin");
}

TEST_F(PlantAndAnimalOverlayTest, LookupsThatFindNothingAreSkippedWithOneLogLine) {
  EXPECT_EQ(CountLog("PlantAndAnimalCtrlCorvel: a second item named Panda; the first is kept"), 1);
  EXPECT_EQ(CountLog("has no AssetName; skipped"), 1);

  // No country: the flag and the name are hidden.
  Tap("Penguin/model");
  EXPECT_EQ(PanelText("TitleModel"), "企鹅");
  EXPECT_EQ(GameObject::Find("country_Image"), nullptr);
  EXPECT_EQ(GameObject::Find("CountryText"), nullptr);
  Press("UIClose");
  StepFrames(1);

  // No record: the panel keeps what it showed and nothing plays; the model still loads.
  Tap("Ghost/model");
  EXPECT_TRUE(handler->showView);
  EXPECT_EQ(CountLog("PlantAndAnimalCtrlCorvel: no item named Ghost"), 1);
  EXPECT_EQ(PanelText("TitleModel"), "企鹅");
  ASSERT_TRUE(StepUntil([&] { return Model() != nullptr; })) << LogText();
  EXPECT_EQ(PlayingClip(), "");
  Press("UIClose");
  StepFrames(1);

  // A collider of another name picks nothing.
  Tap("Rock/stone");
  EXPECT_FALSE(handler->showView);
}

}  // namespace

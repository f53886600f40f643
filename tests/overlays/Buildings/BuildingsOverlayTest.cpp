// The famous-buildings overlay in its real scene (content/buildings/Buildings.scene on the built-in
// overlay skeleton) with a small content pack: a tap on a building opens the detail view with its
// texts, its country's flag and name (the last record of that name wins) and the narration "cn"
// then "en"; the stored asset name matches trimmed and ignoring case; the flag says the country's
// name; a model asked for before the view closed or for an earlier pick never shows; lookups that
// find nothing are skipped with one log line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "overlays/Buildings/BuildingCtrlCorvel.h"
#include "overlays/Buildings/BuildingTouchHandlerCorvel.h"
#include "tests/overlays/base/OverlaySceneTest.h"

using namespace engine;
using namespace globe;

namespace {

class BuildingsOverlayTest : public overlaytest::OverlaySceneTest {
 protected:
  void SetUp() override {
    OverlaySceneTest::SetUp();
    pack.Add("BuildingsData/ConfigBuildingSet.xml", "data/ConfigBuildingSet.xml",
             ReadText(GLOBE_TEST_DIR "/fixtures/ConfigBuildingSet.xml"))
        .Add("BuildingsData/ConfigCountrySet.xml", "data/ConfigCountrySet.xml",
             ReadText(GLOBE_TEST_DIR "/fixtures/ConfigCountrySet.xml"))
        .Add("BuildingsModels/TargetModels/Earth.prefab", "models/Earth.prefab",
             ReadText(GLOBE_TEST_DIR "/fixtures/Earth.prefab"), "Prefab")
        .Add("BuildingsModels/LoadModels/1_Wall/1/Wall.prefab", "models/Wall.gltf", overlaytest::TriangleModel("Wall"),
             "Model")
        .Add("BuildingsModels/LoadModels/4_Tower/1/Tower.prefab", "models/Tower.gltf",
             overlaytest::TriangleModel("Tower"), "Model")
        .Add("BuildingsAudios/cn/GreatWall.ogg", "audio/cn/GreatWall.ogg", servicetest::Wav(3.0), "AudioClip")
        .Add("BuildingsAudios/en/GreatWall.ogg", "audio/en/GreatWall.ogg", servicetest::Wav(2.0), "AudioClip")
        .Add("BuildingsAudios/ps/GreatWall.ogg", "audio/ps/GreatWall.ogg", servicetest::Wav(2.5), "AudioClip")
        .Add("StateAudios/cn/china.ogg", "audio/state/cn/china.ogg", servicetest::Wav(1.5), "AudioClip")
        .Add("StateAudios/en/china.wav", "audio/state/en/china.wav", servicetest::Wav(1.25), "AudioClip");
    OpenScene("Buildings", GLOBE_SOURCE_DIR "/content/buildings/Buildings.scene");
    ctrl = FindObjectOfType<BuildingCtrlCorvel>();
    handler = FindObjectOfType<BuildingTouchHandlerCorvel>();
    ASSERT_TRUE(ctrl && handler);
    ASSERT_TRUE(StepUntil([&] { return ctrl->earth() && ctrl->loaded(); })) << LogText();
    StepSeconds(2);  // the globe slides into its place in front of the camera
  }
  void Tap(const std::string& path) { TapAt(ctrl->earth(), path); }
  GameObject* Model() const { return DetailModel(handler->tragetObject.get()); }
  Sprite* Flag() const {
    GameObject* flag = GameObject::Find("country_Image");
    return flag ? flag->GetComponent<ui::Image>()->sprite() : nullptr;
  }
  // Opens an item's detail in the current frame, as a tap does.
  void Open(const std::string& item) {
    ASSERT_TRUE(handler->SelectGameObject(ScreenPointOf(ctrl->earth(), item + "/model"), {}, nullptr)) << item;
    handler->ShowTarget(nullptr);
  }

  BuildingCtrlCorvel* ctrl = nullptr;
  BuildingTouchHandlerCorvel* handler = nullptr;
};

TEST_F(BuildingsOverlayTest, ATapOpensTheBuildingWithItsCountryAndNarrationAndUICloseBringsTheGlobeBack) {
  EXPECT_FLOAT_EQ(handler->lenMin, handler->configuredLength() - 3) << "the zoom range after a reset";
  EXPECT_FLOAT_EQ(handler->lenMax, handler->configuredLength() + 5);
  Tap("GreatWall/model");
  EXPECT_TRUE(handler->showView);
  EXPECT_FALSE(ctrl->earth()->activeSelf());
  EXPECT_EQ(GameObject::Find("Bar"), nullptr);
  // The stored name "  greatWALL " matches the picked "GreatWall".
  EXPECT_EQ(PanelText("TitleModel"), "长城");
  EXPECT_EQ(PanelText("TitleEN"), "The Great Wall");
  // The country line: the built-in flag and the name of the later "china" record.
  EXPECT_EQ(ctrl->shownCountry(), "china");
  EXPECT_EQ(Flag(), Resources::Load<Sprite>("flag/china"));
  EXPECT_EQ(PanelText("CountryText"), "中国");
  EXPECT_EQ(ctrl->GetCountryChineseNameByAssetName("china"), "中国");
  EXPECT_EQ(ctrl->GetCountryChineseNameByAssetName("nowhere"), std::nullopt);

  // "cn" then, once it has played, "en" (both .ogg).
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 3.0f; })) << LogText();
  EXPECT_EQ(PlayingClip(), "GreatWall");
  StepSeconds(2.9);
  EXPECT_FLOAT_EQ(PlayingLength(), 3.0f);
  EXPECT_TRUE(StepUntil([&] { return PlayingLength() == 2.0f; })) << "the English narration follows";

  ASSERT_TRUE(StepUntil([&] { return Model() != nullptr; })) << LogText();
  StepFrames(2);
  EXPECT_EQ(Model()->name(), "1_Wall");
  EXPECT_TRUE(LogContains("Loading Process Success1_Wall"));
  EXPECT_NE(Model()->GetComponent<BoxCollider>(), nullptr);
  // The fit: lookLength 1.1a within a -/+ 0.32a.
  EXPECT_NEAR(handler->lenMin / handler->lookLength, 0.68f / 1.1f, 1e-4);
  EXPECT_NEAR(handler->lenMax / handler->lookLength, 1.32f / 1.1f, 1e-4);

  Press("voicBtn");
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 2.5f; })) << LogText();

  Press("UIClose");
  EXPECT_FALSE(handler->showView);
  EXPECT_TRUE(ctrl->earth()->activeSelf());
  EXPECT_EQ(GameObject::Find("ModelMode"), nullptr);
  EXPECT_NE(GameObject::Find("Bar"), nullptr);
  StepFrames(1);
  EXPECT_EQ(Model(), nullptr);
  EXPECT_EQ(PlayingClip(), "");
  Tap("GreatWall/model");
  EXPECT_TRUE(handler->showView) << "the closed building is picked again";
}

TEST_F(BuildingsOverlayTest, TheFlagSaysTheCountrysNameInChineseThenInEnglish) {
  Tap("GreatWall/model");
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 3.0f; })) << LogText();
  Press("country_Image");
  // The building's narration stops; the country's Chinese name (.ogg), then its English name (.wav).
  EXPECT_NE(PlayingLength(), 3.0f);
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 1.5f; })) << LogText();
  // The English name starts only once the Chinese one has ended: never two at once.
  bool overlapped = false;
  ASSERT_TRUE(StepUntil([&] {
    overlapped |= PlayingCount() > 1;
    return PlayingLength() == 1.25f;
  })) << LogText();
  EXPECT_FALSE(overlapped);
  StepSeconds(1.3);
  EXPECT_EQ(PlayingClip(), "") << "nothing follows the English name";
}

TEST_F(BuildingsOverlayTest, AModelAskedForBeforeTheViewClosedOrForAnEarlierPickNeverShows) {
  // Closed in the frame it was asked for: no model, and the camera keeps its reset pose.
  Open("GreatWall");
  ctrl->GetClose(nullptr);
  const float reset = handler->lookLength;
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(20);
  EXPECT_EQ(Model(), nullptr);
  EXPECT_FLOAT_EQ(handler->lookLength, reset);
  EXPECT_FALSE(LogContains("Loading Process Success"));

  // Closed and another picked in the same frame: only the later pick's model arrives.
  Open("GreatWall");
  ctrl->GetClose(nullptr);
  Open("Tower");
  ASSERT_TRUE(StepUntil([&] { return Model() != nullptr; })) << LogText();
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(20);
  Transform* stage = handler->tragetObject.get();
  ASSERT_EQ(stage->childCount(), 1) << LogText();
  EXPECT_EQ(Model()->name(), "4_Tower");
  EXPECT_EQ(PanelText("TitleModel"), "塔");
  EXPECT_EQ(CountLog("Loading Process Success"), 1);
}

TEST_F(BuildingsOverlayTest, LookupsThatFindNothingAreSkippedWithOneLogLine) {
  Tap("GreatWall/model");
  Sprite* china = Flag();
  ASSERT_NE(china, nullptr);
  Press("UIClose");

  // A country without a record and without a flag: an empty name, the flag shown before.
  Tap("Atlantis/model");
  EXPECT_EQ(PanelText("TitleModel"), "亚特兰蒂斯");
  EXPECT_EQ(PanelText("CountryText"), "");
  EXPECT_EQ(Flag(), china);
  EXPECT_EQ(CountLog("BuildingCtrlCorvel: no country record atlantis"), 1);
  EXPECT_EQ(CountLog("BuildingCtrlCorvel: no flag for the country atlantis"), 1);
  Press("UIClose");

  // No country: the flag and the name are hidden.
  Tap("Lighthouse/model");
  EXPECT_EQ(PanelText("TitleModel"), "灯塔");
  EXPECT_EQ(GameObject::Find("country_Image"), nullptr);
  EXPECT_EQ(GameObject::Find("CountryText"), nullptr);
  Press("UIClose");

  // A building without a record: the panel keeps what it showed, the view and model still open.
  Tap("Ghost/model");
  EXPECT_TRUE(handler->showView);
  EXPECT_EQ(CountLog("BuildingCtrlCorvel: no building named Ghost"), 1);
  EXPECT_EQ(PanelText("TitleModel"), "灯塔");
  ASSERT_TRUE(StepUntil([&] { return Model() != nullptr; })) << LogText();
  Press("UIClose");

  // An item without a grandchild opens its detail without a model.
  Tap("Bare/model");
  EXPECT_TRUE(handler->showView);
  StepFrames(20);
  EXPECT_EQ(Model(), nullptr);
  Press("UIClose");

  // A collider that is not named "model" picks nothing.
  Tap("Rock/rock");
  EXPECT_FALSE(handler->showView);
}

}  // namespace

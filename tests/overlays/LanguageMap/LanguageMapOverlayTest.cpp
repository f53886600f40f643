// The world-languages overlay in its real scene (content/languagemap/LanguageMap.scene on the
// built-in overlay skeleton) with a small content pack: a tap on a marker tagged "languages" or
// "Loading" opens the language panel (name, country and its built-in flag from CountryId, the
// description through the pinyin writer, the script card, the speaker, the spoken sample), the
// replay button says the last sample again, and what must not happen does not: no other
// country's flag and no earlier item's pictures beside an item's texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/ImageCodec.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "overlays/LanguageMap/LangaugeMapTouchHandlerCorvel.h"
#include "overlays/LanguageMap/LanguageCtrlCorvel.h"
#include "tests/overlays/base/OverlaySceneTest.h"

using namespace engine;
using namespace globe;

namespace {

std::string Png(int width) {
  std::string out, error;
  EXPECT_TRUE(engine::detail::EncodePng(width, 2, std::vector<Color32>(width * 2, Color32(90, 60, 30, 255)), 4, out, error));
  return out;
}

class LanguageMapOverlayTest : public overlaytest::OverlaySceneTest {
 protected:
  void SetUp() override {
    OverlaySceneTest::SetUp();
    pack.Add("LanguageMapData/ConfigLanguageSet.xml", "data/ConfigLanguageSet.xml",
             ReadText(GLOBE_TEST_DIR "/fixtures/ConfigLanguageSet.xml"), "TextAsset")
        .Add("LanguageMapModels/TargetModels/Earth.prefab", "models/Earth.prefab",
             ReadText(GLOBE_TEST_DIR "/fixtures/Earth.prefab"), "Prefab");
    // Each picture's width tells which one it is.
    pack.Add("LanguageMapLanguages/zh.png", "pic/zh.png", Png(10), "Texture2D")
        .Add("LanguageMapLanguages/eo.png", "pic/eo.png", Png(11), "Texture2D")
        .Add("LanguageMapAvatar/Chinese.png", "pic/Chinese.png", Png(20), "Texture2D")
        .Add("LanguageMapAvatar/Esperanto.png", "pic/Esperanto.png", Png(21), "Texture2D")
        .Add("LanguageMapAudios/Chinese.ogg", "audio/Chinese.ogg", servicetest::Wav(3.0), "AudioClip")
        .Add("LanguageMapAudios/Esperanto.ogg", "audio/Esperanto.ogg", servicetest::Wav(2.0), "AudioClip");
    OpenScene("LanguageMap", GLOBE_SOURCE_DIR "/content/languagemap/LanguageMap.scene");
    ctrl = FindObjectOfType<LanguageCtrlCorvel>();
    handler = FindObjectOfType<LangaugeMapTouchHandlerCorvel>();
    ASSERT_TRUE(ctrl && handler);
    ASSERT_TRUE(StepUntil([&] { return Earth() && ctrl->set(); })) << LogText();
    StepSeconds(2);  // the globe slides into its place in front of the camera
    Earth()->transform()->SetLocalRotation(Quaternion::identity());
    StepFrames(1);
  }
  static GameObject* Earth() { return GameObject::Find("Earth"); }
  GameObject* Panel() const { return ctrl->detailPanel.get(); }
  void Tap(const std::string& marker) { TapAt(Earth(), marker); }
  std::string Text(const std::string& name) const {
    Transform* t = Panel() ? Panel()->transform()->Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<ui::Text>()->text() : "<none>";
  }
  ui::Image* Image(const std::string& name) const {
    return Panel()->transform()->Find(name)->gameObject()->GetComponent<ui::Image>();
  }
  // The width of the picture an image shows, 0 while it is hidden.
  int PictureWidth(const std::string& name) const {
    ui::Image* image = Image(name);
    if (!image->gameObject()->activeSelf() || !image->overrideSprite()) return 0;
    return image->overrideSprite()->texture()->width();
  }
  // Waits until every picture load the panel started has ended.
  void WaitForPictures() {
    auto* panel = Panel()->GetComponent<LanguageDetailPanelCorvel>();
    ASSERT_TRUE(StepUntil([&] { return Tasks::CountOwner(panel) == 0; }));
  }

  LanguageCtrlCorvel* ctrl = nullptr;
  LangaugeMapTouchHandlerCorvel* handler = nullptr;
};

TEST_F(LanguageMapOverlayTest, AMarkerOpensItsLanguageWithTheFlagOfItsCountryIdAndThePinyinDescription) {
  Tap("Chinese");
  ASSERT_TRUE(handler->showView);
  EXPECT_TRUE(Panel()->activeSelf());
  EXPECT_FALSE(GameObject::Find("Bar"));
  EXPECT_TRUE(Earth()->activeSelf()) << "the globe stays beside the panel";
  EXPECT_EQ(Text("Title"), "汉语");
  EXPECT_EQ(Text("Country"), "中国");
  EXPECT_EQ(Text("Scroll View/Content/Description"), "中文（Zhōngwén）有很多方言。")
      << "Describe through the pinyin writer, even though Describe_PinYin is filled";
  ASSERT_TRUE(Image("Flag")->gameObject()->activeSelf());
  Sprite* china = Resources::Load<Sprite>("flag/china");
  ASSERT_NE(china, nullptr);
  EXPECT_EQ(Image("Flag")->overrideSprite(), china);
  EXPECT_EQ(ctrl->shownItem()->id, 1) << "the first item of the name";

  WaitForPictures();
  EXPECT_EQ(PictureWidth("Language"), 10);
  ASSERT_EQ(PictureWidth("Avatar"), 20);
  EXPECT_EQ(Image("Avatar")->overrideSprite()->pivot(), Vector2(0, 0));
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 3.0f; })) << LogText();

  // A second tap while the panel is open picks nothing; the close button ends it all.
  EXPECT_FALSE(handler->SelectGameObject(Vector2(100, 100), "", nullptr));
  ctrl->CloseDetailPanel(nullptr);
  EXPECT_FALSE(handler->showView);
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_EQ(PlayingLength(), 0.0f);
}

TEST_F(LanguageMapOverlayTest, LoadingTaggedMarkersPickLikeLanguagesOnesAndOthersDoNot) {
  Tap("Klingon");
  EXPECT_FALSE(handler->showView) << "a marker without either tag";
  Tap("Esperanto");
  ASSERT_TRUE(handler->showView);
  EXPECT_EQ(Text("Title"), "世界语");
  EXPECT_FALSE(Image("Flag")->gameObject()->activeSelf()) << "no CountryId, no flag";
  EXPECT_EQ(CountLogOfType(LogType::Error), CountLog("Asset Load Error")) << LogText();
}

TEST_F(LanguageMapOverlayTest, AFlagThatIsNotBuiltInShowsNoFlagRatherThanTheLastOne) {
  Tap("Chinese");
  ASSERT_TRUE(Image("Flag")->gameObject()->activeSelf());
  ctrl->CloseDetailPanel(nullptr);
  ctrl->EnableUIPanel(true);
  ctrl->ShowModelByName("Klingon");
  EXPECT_EQ(Text("Country"), "克林贡");
  EXPECT_FALSE(Image("Flag")->gameObject()->activeSelf());
  EXPECT_EQ(CountLog("no built-in flag flag/qonos"), 1);
}

TEST_F(LanguageMapOverlayTest, TheReplayButtonSaysTheLastSampleAlsoAfterThePanelClosedAndNothingBefore) {
  ctrl->OnPinYinBtn(nullptr);
  StepFrames(5);
  EXPECT_EQ(PlayingLength(), 0.0f) << "no item shown yet";
  Tap("Esperanto");
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 2.0f; }));
  ctrl->CloseDetailPanel(nullptr);
  EXPECT_EQ(PlayingLength(), 0.0f);
  ctrl->OnPinYinBtn(nullptr);
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 2.0f; })) << LogText();
}

TEST_F(LanguageMapOverlayTest, PicturesOfAnEarlierItemOrOfAClosedPanelNeverShow) {
  ctrl->EnableUIPanel(true);
  ctrl->ShowModelByName("Esperanto");
  WaitForPictures();
  // Chinese (its pictures still to be fetched), then Esperanto (on the device already) at once:
  // Chinese's pictures come last, and only Esperanto's show.
  ctrl->ShowModelByName("Chinese");
  ctrl->ShowModelByName("Esperanto");
  WaitForPictures();
  EXPECT_EQ(PictureWidth("Language"), 11);
  EXPECT_EQ(PictureWidth("Avatar"), 21);
  // Closed before its pictures came: they stay hidden when the panel opens again.
  ctrl->ShowModelByName("Chinese");
  ctrl->EnableUIPanel(false);
  StepSeconds(1);
  ctrl->EnableUIPanel(true);
  EXPECT_EQ(PictureWidth("Language"), 0);
  EXPECT_EQ(PictureWidth("Avatar"), 0);
  // Klingon's pictures are not in the content: both stay hidden, nothing of another item shows.
  ctrl->ShowModelByName("Klingon");
  WaitForPictures();
  EXPECT_EQ(PictureWidth("Language"), 0);
  EXPECT_EQ(PictureWidth("Avatar"), 0);
}

TEST_F(LanguageMapOverlayTest, BrokenRecordsAreSkippedWithOneLogLineAndANameWithoutARecordOpensAnEmptyPanel) {
  EXPECT_EQ(CountLog("language 4 has no AssetName; skipped"), 1) << LogText();
  ctrl->EnableUIPanel(true);
  ctrl->ShowModelByName("Nobody");
  EXPECT_EQ(CountLog("no language named Nobody"), 1);
  EXPECT_FALSE(ctrl->shownItem());
  EXPECT_EQ(Text("Title"), "");
  ctrl->EnableUIPanel(false);
}

}  // namespace

// The continents overlay in its real scene (content/continentssystem/ContinentsSystem.scene on the
// built-in overlay skeleton) with a small content pack and a small globe: the detector that hangs
// under the camera swaps the highlight textures for the region it enters, a tap on a region opens
// its record with the picture and the narration chain, and what must not happen does not: a tap
// on a region without a record opens nothing, late textures and pictures never cover newer ones.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/ImageCodec.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "overlays/ContinentsSystem/ContinentUIControlScriptCorvel.h"
#include "overlays/ContinentsSystem/ContinentsControllerCorvel.h"
#include "overlays/ContinentsSystem/ContinentsTouchHandlerCorvel.h"
#include "tests/overlays/base/OverlaySceneTest.h"

using namespace engine;
using namespace globe;

namespace {

std::string Png(Color32 colour) {
  std::string out, error;
  EXPECT_TRUE(engine::detail::EncodePng(4, 2, std::vector<Color32>(8, colour), 4, out, error));
  return out;
}

std::string PictureTemplate(const std::string& name) {
  return R"({"objects": [{"id": 1, "name": ")" + name + R"(", "transform": {"type": "RectTransform"},
             "components": [{"id": 2, "type": "Image", "fields": {"sprite": {"address": "ContinentsSystemModels/LoadModels/Continent/Images/)" +
         name + R"(.png"}}}]}]})";
}

class ContinentsOverlayTest : public overlaytest::OverlaySceneTest {
 protected:
  void SetUp() override {
    OverlaySceneTest::SetUp();
    pack.Add("ContinentsSystemData/ConfigOceanSet.xml", "data/ConfigOceanSet.xml",
             ReadText(GLOBE_TEST_DIR "/fixtures/ConfigOceanSet.xml"), "TextAsset")
        .Add("ContinentsSystemModels/TargetModels/Earth.prefab", "models/Earth.prefab",
             ReadText(GLOBE_TEST_DIR "/fixtures/Earth.prefab"), "Prefab", {"ContinentsSystemModels/Materials/hl.mat"})
        .Add("ContinentsSystemModels/Materials/hl.mat", "models/hl.mat", R"({"shader": "Unlit/Transparent"})", "Material");
    uint8_t shade = 0;  // files of different bytes: the device fetches each one itself
    for (const char* texture : {"gr_ouzhou_n", "gr_transparecy", "gr_yazhou_n", "gr_yazhou_s"})
      pack.Add(std::string("ContinentsSystemModels/LoadModels/DaZhou/") + texture + ".png",
               std::string("tex/") + texture + ".png", Png(Color32(200, 180, shade += 40, 255)), "Texture2D");
    for (const char* region : {"Europe", "Pacific"}) {
      const std::string image = std::string("ContinentsSystemModels/LoadModels/Continent/Images/") + region + ".png";
      pack.Add(image, std::string("pic/") + region + ".png", Png(Color32(30, 90, 200, 255)), "Sprite")
          .Add(std::string("ContinentsSystemModels/LoadModels/Continent/") + region + ".prefab",
               std::string("pic/") + region + ".prefab", PictureTemplate(region), "Prefab", {image});
    }
    pack.Add("ContinentsSystemAudios/cn/Europe.ogg", "audio/cn/Europe.ogg", servicetest::Wav(3.0), "AudioClip")
        .Add("ContinentsSystemAudios/en/Europe.wav", "audio/en/Europe.wav", servicetest::Wav(2.0), "AudioClip");
    OpenScene("ContinentsSystem", GLOBE_SOURCE_DIR "/content/continentssystem/ContinentsSystem.scene");
    ctrl = FindObjectOfType<ContinentUIControlScriptCorvel>();
    handler = FindObjectOfType<ContinentsTouchHandlerCorvel>();
    detector = FindObjectOfType<ContinentsControllerCorvel>();
    ASSERT_TRUE(ctrl && handler && detector);
    ASSERT_TRUE(StepUntil([&] { return ctrl->earthObj && handler->ocean && detector->material.size() == 2; }))
        << LogText();
    StepSeconds(2);  // the globe slides into its place in front of the camera
    // Face the globe squarely, so its regions lie along x beside the one at its centre.
    ctrl->earthObj->transform()->SetLocalRotation(Quaternion::identity());
    StepFrames(3);
  }
  Transform* Collider(const std::string& region) const {
    return ctrl->earthObj->transform()->Find("Regions/" + region + "/collider");
  }
  void Tap(const std::string& region) { TapAt(ctrl->earthObj.get(), "Regions/" + region + "/collider"); }
  // Puts a region's collider where the detector ends (the globe's centre) and the one there aside.
  void BringToCentre(const std::string& region, const std::string& away) {
    Collider(away)->SetLocalPosition(Vector3(0, -0.3f, 0));
    Collider(region)->SetLocalPosition(Vector3::zero());
    StepFrames(4);
  }
  std::string Highlight(size_t material) const {
    Texture* t = detector->material[material] ? detector->material[material]->mainTexture() : nullptr;
    return t ? t->name() : "<none>";
  }
  // Waits until every load the controller started (the pictures) has ended.
  void WaitForPictures() { ASSERT_TRUE(StepUntil([&] { return Tasks::CountOwner(ctrl) == 0; })); }
  GameObject* Picture() const { return ctrl->image_review->gameObject(); }

  ContinentUIControlScriptCorvel* ctrl = nullptr;
  ContinentsTouchHandlerCorvel* handler = nullptr;
  ContinentsControllerCorvel* detector = nullptr;
};

TEST_F(ContinentsOverlayTest, TheDetectorHangsUnderTheCameraAndReachesTheGlobesCentre) {
  Transform* capsule = detector->transform();
  EXPECT_EQ(capsule->parent()->gameObject()->name(), "ARCamera");
  const float d = Vector3::Distance(ctrl->earthObj->transform()->position(), capsule->position());
  EXPECT_NEAR(capsule->localScale().y, d, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(capsule->up(), Camera::main()->transform()->forward()), 1.0f, 1e-4f)
      << "its long axis along the camera's forward axis";
  // The camera moves nearer: the detector's length follows the next frame.
  ctrl->earthObj->transform()->SetPosition(ctrl->earthObj->transform()->position() * 0.5f);
  StepFrames(1);
  EXPECT_NEAR(capsule->localScale().y, Vector3::Distance(ctrl->earthObj->transform()->position(), capsule->position()),
              1e-4f);
}

TEST_F(ContinentsOverlayTest, EnteringARegionSetsItsTwoHighlightTexturesAndAnOceanOrNoRegionMakesBothTransparent) {
  // Europe sits at the centre from the start: the detector entered it.
  ASSERT_TRUE(StepUntil([&] { return Highlight(0) == "gr_ouzhou_n" && Highlight(1) == "gr_transparecy"; }))
      << Highlight(0) << " " << Highlight(1) << LogText();
  EXPECT_EQ(detector->currenttype, EnumOceanTypeCorvel::europe);
  EXPECT_TRUE(LogContains("_----------------------- collider"));

  struct Case {
    const char* region;
    const char* away;
    const char* north;
    const char* south;
    EnumOceanTypeCorvel type;
  };
  for (const Case& c : {Case{"Pacific", "Europe", "gr_transparecy", "gr_transparecy", EnumOceanTypeCorvel::pacificocean},
                        Case{"Asia", "Pacific", "gr_yazhou_n", "gr_yazhou_s", EnumOceanTypeCorvel::asia},
                        Case{"Plain", "Asia", "gr_transparecy", "gr_transparecy", EnumOceanTypeCorvel::defaultvalue}}) {
    BringToCentre(c.region, c.away);
    ASSERT_TRUE(StepUntil([&] { return Highlight(0) == c.north && Highlight(1) == c.south; }))
        << c.region << ": " << Highlight(0) << " " << Highlight(1);
    EXPECT_EQ(detector->currenttype, c.type) << c.region;
  }
}

TEST_F(ContinentsOverlayTest, ATextureOfARegionPassedEarlierNeverCoversTheRegionEnteredLast) {
  ASSERT_TRUE(StepUntil([&] { return Highlight(0) == "gr_ouzhou_n"; }));
  ASSERT_TRUE(StepUntil([&] { return Tasks::CountOwner(detector) == 0; }));
  // Asia's textures are still to be fetched, Europe's are on the device: Asia is passed, Europe
  // entered last in the same frame, and Asia's textures come last.
  detector->SetTexture("gr_yazhou_s", "gr_yazhou_n");
  detector->SetTexture("gr_transparecy", "gr_ouzhou_n");
  ASSERT_TRUE(StepUntil([&] { return Tasks::CountOwner(detector) == 0; }));
  EXPECT_EQ(Highlight(0), "gr_ouzhou_n");
  EXPECT_EQ(Highlight(1), "gr_transparecy");
}

TEST_F(ContinentsOverlayTest, ATapOnARegionOpensItsFirstRecordWithPictureAndTheChineseThenEnglishNarration) {
  Tap("Europe");
  ASSERT_TRUE(handler->showView) << LogText();
  ASSERT_TRUE(ctrl->item);
  EXPECT_EQ(ctrl->item->id, 2);
  EXPECT_EQ(ctrl->currentTargetName, "Europe");
  EXPECT_FALSE(ctrl->earthObj->activeSelf());
  EXPECT_FALSE(ctrl->bar->activeSelf());
  EXPECT_TRUE(ctrl->continentsMode->activeSelf());
  EXPECT_TRUE(ctrl->uIClose->activeSelf());
  EXPECT_EQ(GameObject::Find("TitleModel")->GetComponent<ui::Text>()->text(), "欧洲");
  EXPECT_EQ(GameObject::Find("TitleCH")->GetComponent<ui::Text>()->text(), "Ōuzhōu");
  ASSERT_TRUE(StepUntil([&] { return Picture()->activeSelf(); })) << LogText();
  ASSERT_NE(ctrl->image_review->sprite(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 3.0f; })) << LogText();
  ASSERT_TRUE(StepUntil([&] { return PlayingLength() == 2.0f; })) << "the English clip follows untapped";
  EXPECT_EQ(PlayingClip(), "Europe");
  // The language buttons play at once: "chineseBtn" the .ogg of "cn", "englishBtn" the .wav of "en".
  Press("chineseBtn");
  EXPECT_EQ(PlayingLength(), 3.0f);
  Press("englishBtn");
  EXPECT_EQ(PlayingLength(), 2.0f);
  EXPECT_EQ(PlayingCount(), 1);

  // A second tap while the detail is open picks nothing; the close button brings the globe back.
  handler->item.reset();
  EXPECT_FALSE(handler->SelectGameObject(Vector2(640, 360), "", nullptr));
  ctrl->CloseDetail();
  EXPECT_FALSE(handler->showView);
  EXPECT_TRUE(ctrl->earthObj->activeSelf());
  EXPECT_FALSE(ctrl->continentsMode->activeSelf());
  EXPECT_EQ(PlayingClip(), "");

  // The Pacific (type 10) has two records: the first one opens.
  Tap("Pacific");
  ASSERT_TRUE(handler->showView);
  EXPECT_EQ(ctrl->item->AssetName.value_or(""), "Pacific");
}

TEST_F(ContinentsOverlayTest, ATapOnARegionWithoutARecordOrBeforeTheRecordsArriveOpensNothing) {
  // The fixture's Asia record has no AssetName: it was skipped with one line when the set arrived.
  EXPECT_EQ(CountLog("region record 1 has no AssetName; skipped"), 1) << LogText();
  Tap("Asia");
  EXPECT_FALSE(handler->showView);
  EXPECT_FALSE(ctrl->continentsMode->activeSelf());
  EXPECT_TRUE(LogContains("no record for region 1"));
  // The object without a region component picks nothing either.
  Tap("Plain");
  EXPECT_FALSE(handler->showView);
  // Before the records have arrived, a tap on a region that has one opens nothing.
  handler->ocean.reset();
  Tap("Europe");
  EXPECT_FALSE(handler->showView);
  EXPECT_FALSE(ctrl->item);
  EXPECT_TRUE(LogContains("no record for region 2 (the records have not arrived)"));
}

TEST_F(ContinentsOverlayTest, APictureThatArrivesAfterTheViewClosedOrAnotherRegionOpenedNeverShows) {
  ModeItemCorvel europe, pacific;
  europe.id = 2;
  europe.AssetName = "Europe";
  pacific.id = 10;
  pacific.AssetName = "Pacific";
  // Closed before the picture came: it stays hidden.
  ctrl->Init(europe, nullptr);
  ctrl->CloseDetail();
  WaitForPictures();
  EXPECT_FALSE(Picture()->activeSelf());
  // The Pacific is opened, then Europe at once: whichever picture comes last, Europe's stays.
  ctrl->Init(pacific, nullptr);
  ctrl->Init(europe, nullptr);
  WaitForPictures();
  ASSERT_TRUE(Picture()->activeSelf());
  EXPECT_EQ(ctrl->image_review->sprite()->texture()->name(), "Europe");
  ctrl->CloseDetail();
}

}  // namespace

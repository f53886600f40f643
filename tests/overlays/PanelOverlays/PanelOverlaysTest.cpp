// The panel overlays in their real scenes (content/famouspeople, universities, seaanimals on the
// built-in overlay skeleton) with small content packs made here: a tap on a tagged marker opens
// the panel with the record's texts and the overlay's detail (a picture, or a model turned by -45
// degrees), the opening narration plays, "UIClose" brings the globe back. A picture loaded for an
// item that is no longer shown never appears, also when the later item's own picture fails; a
// model that arrives after the view closed never appears; content that breaks the rules is
// skipped with one log line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Find.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "overlays/PanelOverlays/PanelOverlays.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

// A detail model: one triangle two units across, stored turned a quarter round its up axis.
const char* kTurnedModel =
    R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
    R"("nodes":[{"name":"Model","rotation":[0,0.7071068,0,0.7071068],"children":[1]},)"
    R"({"name":"body","mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)"
    R"("buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAAAAQAAAAAAAAAAAAAAAAAAAAEAAAAAAAAABAAIAAAA="}],)"
    R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],)"
    R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[2,2,0]},)"
    R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";

// One record of an item set.
std::string Record(const char* element, int id, const std::string& name, const std::string& chinese) {
  std::string xml = Format("<{0} id=\"{1}\"><Chinese>{2}</Chinese><English>{3} en</English>", element, id, chinese,
                           name.empty() ? "Nameless" : name);
  if (!name.empty()) xml += "<AssetName>" + name + "</AssetName>";
  return xml + "<Describe>" + chinese + "的介绍。</Describe></" + element + ">";
}

// A globe: the surface, one marker per name with the tag (a collider named with the name),
// "Ghost" tagged but without a record and "Rock" untagged, on a circle facing the camera.
std::string EarthPrefab(const std::string& tag, const std::vector<std::string>& names) {
  std::string objects = R"({"id": 1, "name": "Earth"}, {"id": 2, "name": "Earth002", "parent": 1},)"
                        R"({"id": 3, "name": "polySurface4", "parent": 2})";
  std::vector<std::string> all = names;
  all.push_back("Ghost");
  all.push_back("Rock");
  for (size_t i = 0; i < all.size(); ++i) {
    const float x = -0.12f + 0.06f * static_cast<float>(i % 5);
    const float y = i < 5 ? 0.05f : -0.05f;
    objects += Format(R"(, {{"id": {0}, "name": "{1}", "parent": 1, "tag": "{2}", )"
                      R"("transform": {{"position": [{3}, {4}, -0.15], "scale": [0.03, 0.03, 0.03]}}, )"
                      R"("components": [{{"id": {5}, "type": "SphereCollider"}}]}})",
                      10 + i, all[i], all[i] == "Rock" ? "Untagged" : tag, x, y, 100 + i);
  }
  return "{\"objects\": [" + objects + "]}";
}

// A 4x4 picture of one colour.
std::string Png(Color color) {
  Texture2D* t = Texture2D::Create(4, 4, TextureFormat::RGBA32, false, "picture");
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, color);
  t->Apply();
  std::string png = t->EncodeToPNG();
  Object::DestroyImmediate(t);
  return png;
}

const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);

class PanelOverlayTest : public nettest::NetTest {
 protected:
  // Loads the overlay's scene over pack once the record set and the globe have arrived.
  void Open(const char* sceneName, const std::string& sceneFile, const storetest::TestPack& pack) {
    Screen::SetResolution(1280, 720);
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    SceneFile::InstallSceneResolver();
    pack.WriteTo(dataDir() + "/remote");
    auto init = ContentStore::Initialize(dataDir() + "/remote");
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    SceneManager::RegisterScene(sceneName, SceneFile::Builder(GLOBE_SOURCE_DIR "/content/" + sceneFile));
    SceneManager::LoadScene(sceneName);
    StepFrames(2);
  }
  void TearDown() override {
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }
  // Taps an object of the globe where the main camera sees it.
  void TapMarker(GameObject* earth, const std::string& name) {
    Transform* marker = earth->transform()->Find(name);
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
  // The clip playing (its name and length), empty and 0 for none.
  std::string PlayingClip() const {
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
      if (s->isPlaying() && s->clip()) return s->clip()->name();
    return {};
  }
  float PlayingLength() const {
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
      if (s->isPlaying() && s->clip()) return s->clip()->length();
    return 0;
  }
  std::string Title() const {
    Transform* t = GameObject::Find("ModelMode")->transform()->Find("ModeItemPanel/TitleModel");
    return t ? t->gameObject()->GetComponent<ui::Text>()->text() : "<none>";
  }
  bool PanelShown() const {
    Transform* t = GameObject::Find("ModelMode")->transform()->Find("ModeItemPanel");
    return t && t->gameObject()->activeInHierarchy();
  }
};

// --- the picture overlays ------------------------------------------------------------------------

// The famous people and the universities: one fixture, their addresses from the row.
template <class Row>
class PictureOverlayTest : public PanelOverlayTest {
 protected:
  using Ctrl = PanelOverlayCtrlCorvel<Row>;
  using Handler = PanelOverlayTouchHandlerCorvel<Row>;

  static constexpr const char* kElement = std::is_same_v<Row, FamousPeopleRow> ? "Person" : "University";

  void SetUp() override {
    NetTest::SetUp();
    const bool people = std::is_same_v<Row, FamousPeopleRow>;
    const std::string set = people ? "FamousPersonSetCorvel" : "UniversitySetCorvel";
    const std::string items = people ? "People" : "Universitys";
    std::string xml = "<" + set + "><" + items + ">" + Record(kElement, 1, "Ada", "甲") + Record(kElement, 2, "Bo", "乙") +
                      Record(kElement, 3, "Cy", "丙") + Record(kElement, 4, "", "无名") + "</" + items + "></" + set + ">";
    const std::string audio = std::string(Row::Category) + "Audios/";
    storetest::TestPack pack;
    pack.Add(std::string(Row::DataGroup) + Row::SetFile, "data/set.xml", xml, "TextAsset")
        .Add(std::string(Row::ModelGroup) + "TargetModels/Earth.prefab", "models/Earth.prefab",
             EarthPrefab(Row::Tag, {"Ada", "Bo", "Cy"}), "Prefab")
        .Add(std::string(Row::PictureGroup) + "Ada.png", "pictures/Ada.png", Png(kRed), "Texture2D")
        .Add(std::string(Row::PictureGroup) + "Bo.png", "pictures/Bo.png", Png(kBlue), "Texture2D")
        .Add(audio + "ps/Ada.wav", "audio/ps/Ada.wav", servicetest::Wav(3.0), "AudioClip")
        .Add(audio + "cn/Ada.wav", "audio/cn/Ada.wav", servicetest::Wav(2.0), "AudioClip");
    // "Cy" has no picture in the pack: its load fails.
    const std::string scene = people ? "famouspeople/FamousPeople.scene" : "universities/Universities.scene";
    Open(Row::Category, scene, pack);
    ctrl = FindObjectOfType<Ctrl>();
    handler = FindObjectOfType<Handler>();
    ASSERT_TRUE(ctrl && handler);
    ASSERT_TRUE(StepUntil([&] { return ctrl->earthObject && ctrl->HasRecordSet(); })) << LogText();
    StepSeconds(2);  // the globe slides into its place in front of the camera
  }
  ui::RawImage* Image() const { return ctrl->m_Image.get(); }
  bool PictureShows(Color color) const {
    auto* texture = Image() ? dynamic_cast<Texture2D*>(Image()->texture()) : nullptr;
    return texture && Image()->gameObject()->activeInHierarchy() && texture->GetPixel(0, 0) == color;
  }
  bool PictureHidden() const { return !Image()->gameObject()->activeInHierarchy(); }
  // Steps until the store has loaded an item's picture and the controller's poll has seen it.
  void AwaitPictureLoad(const std::string& name) {
    auto op = ContentStore::LoadAsset<Texture2D>(std::string(Row::PictureGroup) + name + ".png");
    ASSERT_TRUE(this->StepUntil([&] { return op->isDone(); }));
    this->StepFrames(2);
    ContentStore::Release(op);
  }

  Ctrl* ctrl = nullptr;
  Handler* handler = nullptr;
};

using PictureRows = ::testing::Types<FamousPeopleRow, UniversitiesRow>;
TYPED_TEST_SUITE(PictureOverlayTest, PictureRows);

TYPED_TEST(PictureOverlayTest, ATapOpensThePanelWithThePictureAndTheSummaryAndUICloseBringsTheGlobeBack) {
  GameObject* earth = this->ctrl->earthObject.get();
  EXPECT_FALSE(this->PanelShown()) << "the panel starts hidden";
  this->TapMarker(earth, "Ada");
  EXPECT_TRUE(this->handler->showView);
  EXPECT_FALSE(earth->activeSelf());
  EXPECT_FALSE(this->ctrl->uIBar->activeSelf());
  EXPECT_TRUE(this->ctrl->uIClose->activeSelf());
  EXPECT_TRUE(this->PanelShown());
  EXPECT_EQ(this->Title(), "甲");
  EXPECT_EQ(this->ctrl->currentTargetName, "Ada");
  // The summary plays at once (a .wav clip), and the picture shows once it has arrived.
  ASSERT_TRUE(this->StepUntil([&] { return this->PlayingClip() == "Ada"; })) << this->LogText();
  EXPECT_FLOAT_EQ(this->PlayingLength(), 3.0f);
  ASSERT_TRUE(this->StepUntil([&] { return this->PictureShows(kRed); })) << this->LogText();
  // A second tap while the detail is shown picks nothing.
  EXPECT_FALSE(this->handler->SelectGameObject({640, 360}, {}, nullptr));

  // The Chinese button stops the summary and plays the "cn" clip, also a .wav.
  this->Press("chineseBtn");
  ASSERT_TRUE(this->StepUntil([&] { return this->PlayingLength() == 2.0f; })) << this->LogText();

  this->Press("UIClose");
  EXPECT_FALSE(this->handler->showView);
  EXPECT_TRUE(earth->activeSelf());
  EXPECT_TRUE(this->ctrl->uIBar->activeSelf());
  EXPECT_FALSE(this->ctrl->uIClose->activeSelf());
  EXPECT_FALSE(this->PanelShown());
  EXPECT_TRUE(this->PictureHidden());
  EXPECT_EQ(this->PlayingClip(), "");
  // The tracking state changes nothing in this overlay.
  FindObjectOfType<CorvelTrackableHandler>()->SendTrackableState(false);
  EXPECT_TRUE(earth->activeSelf());
  this->TapMarker(earth, "Bo");
  EXPECT_EQ(this->Title(), "乙");
  ASSERT_TRUE(this->StepUntil([&] { return this->PictureShows(kBlue); })) << this->LogText();
}

TYPED_TEST(PictureOverlayTest, APictureThatArrivesForAnItemNoLongerShownNeverAppears) {
  // A's picture is still loading when B is shown (loads end in a later frame); B's own fails.
  this->ctrl->EnableUIPanel(true);
  this->ctrl->ShowModelByName("Ada");
  this->ctrl->ShowModelByName("Cy");
  this->AwaitPictureLoad("Ada");
  EXPECT_TRUE(this->LogContains("Asset Load Error: Unknown content address '" + std::string(TypeParam::PictureGroup) + "Cy.png'"));
  EXPECT_EQ(this->Title(), "丙");
  EXPECT_TRUE(this->PictureHidden()) << "never A's picture with B's texts";
  EXPECT_EQ(this->Image()->texture(), nullptr);

  // A's picture arriving after the view closed does not show either.
  this->ctrl->ShowModelByName("Ada");
  this->ctrl->EnableUIPanel(false);
  this->ctrl->EnableUIPanel(true);
  this->AwaitPictureLoad("Ada");
  EXPECT_TRUE(this->PictureHidden());

  // Once the view shows the item again, its picture comes.
  this->ctrl->ShowModelByName("Bo");
  ASSERT_TRUE(this->StepUntil([&] { return this->PictureShows(kBlue); })) << this->LogText();
}

TYPED_TEST(PictureOverlayTest, BrokenContentIsSkippedWithOneLogLine) {
  const std::string name = TypeParam::CtrlName;
  EXPECT_EQ(this->CountLog(name + ": item 4 has no AssetName; skipped"), 1);
  // A marker without a record opens the view with the panel as it was, no picture, no narration.
  this->TapMarker(this->ctrl->earthObject.get(), "Ghost");
  EXPECT_TRUE(this->handler->showView);
  EXPECT_EQ(this->CountLog(name + ": no item named Ghost"), 1);
  EXPECT_EQ(this->Title(), "");
  EXPECT_TRUE(this->PictureHidden());
  EXPECT_EQ(this->PlayingClip(), "");
  this->Press("UIClose");
  // An object without the overlay's tag picks nothing.
  this->TapMarker(this->ctrl->earthObject.get(), "Rock");
  EXPECT_FALSE(this->handler->showView);
}

// --- the sea animals -----------------------------------------------------------------------------

TEST(SeaAnimalsRowTest, TheDetailIdHasALeadingZeroForIdsOfNineAndBelow) {
  struct Case {
    int id;
    const char* id_;
  };
  for (const Case& c : {Case{7, "07_Kelo"}, Case{9, "09_Kelo"}, Case{10, "10_Kelo"}, Case{12, "12_Kelo"}}) {
    EXPECT_EQ(SeaAnimalsRow::DetailId(c.id, "Kelo"), c.id_) << c.id;
    EXPECT_EQ(SeaAnimalsRow::DetailGroup(c.id_), std::string("SeaAnimalsModels/") + c.id_ + "/");
  }
}

class SeaAnimalsOverlayTest : public PanelOverlayTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    std::string xml = "<SeaAnimalsSetCorvel><Animals>" + Record("Animal", 7, "Kelo", "海龙") +
                      Record("Animal", 12, "Mola", "翻车鱼") + "</Animals></SeaAnimalsSetCorvel>";
    storetest::TestPack pack;
    pack.Add("SeaAnimalsData/ConfigSeaAnimalsSet.xml", "data/set.xml", xml, "TextAsset")
        .Add("SeaAnimalsModels/TargetModels/Earth.prefab", "models/Earth.prefab",
             EarthPrefab("seaanimals", {"Kelo", "Mola"}), "Prefab")
        .Add("SeaAnimalsModels/07_Kelo/Kelo.prefab", "models/Kelo.gltf", kTurnedModel, "Model")
        .Add("SeaAnimalsModels/12_Mola/Mola.prefab", "models/Mola.gltf", kTurnedModel, "Model")
        .Add("SeaAnimalsAudios/cn/Kelo.ogg", "audio/cn/Kelo.ogg", servicetest::Wav(1.5), "AudioClip")
        .Add("SeaAnimalsAudios/en/Kelo.ogg", "audio/en/Kelo.ogg", servicetest::Wav(1.0), "AudioClip")
        .Add("SeaAnimalsAudios/sounds/Kelo.ogg", "audio/sounds/Kelo.ogg", servicetest::Wav(0.5), "AudioClip");
    Open("SeaAnimals", "seaanimals/SeaAnimals.scene", pack);
    ctrl = FindObjectOfType<SeaAnimalCtrlCorvel>();
    handler = FindObjectOfType<SeaAnimalsTouchHandlerCorvel>();
    ASSERT_TRUE(ctrl && handler);
    ASSERT_TRUE(StepUntil([&] { return ctrl->earthObject && ctrl->HasRecordSet(); })) << LogText();
    StepSeconds(2);
  }
  GameObject* DetailModel() const {
    Transform* stage = handler->tragetObject.get();
    return stage->childCount() ? stage->GetChild(0)->gameObject() : nullptr;
  }

  SeaAnimalCtrlCorvel* ctrl = nullptr;
  SeaAnimalsTouchHandlerCorvel* handler = nullptr;
};

TEST_F(SeaAnimalsOverlayTest, ATapOpensTheModelTurnedByMinus45AndTheNarrationChain) {
  GameObject* earth = ctrl->earthObject.get();
  TapMarker(earth, "Kelo");
  EXPECT_TRUE(handler->showView);
  EXPECT_FALSE(earth->activeSelf());
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Title(), "海龙");
  EXPECT_TRUE(LogContains("SeaAnimalCtrlCorvel: Kelo, id 7"));
  // The model of id 7 comes from the group with the leading zero, named with its detail id, and
  // shows turned by -45 degrees about its vertical axis although it was stored turned by 90.
  ASSERT_TRUE(StepUntil([&] { return DetailModel() != nullptr; })) << LogText();
  StepFrames(2);
  EXPECT_EQ(DetailModel()->name(), "07_Kelo");
  EXPECT_LT(Quaternion::Angle(DetailModel()->transform()->localRotation(), Quaternion::Euler(0, -45, 0)), 0.01f);
  EXPECT_NE(DetailModel()->GetComponent<BoxCollider>(), nullptr);
  EXPECT_FLOAT_EQ(handler->lenMax, handler->lookLength) << "lookLength 2a, lenMax 2a";
  EXPECT_GT(handler->lookLength, 0.0f);
  // Chinese (1.5 s), then English (1 s), then the animal's sound, each not before the previous one
  // has ended (the next clip's load takes real time): read from the audio monitor, so a slow model
  // load cannot hide a clip.
  auto starts = [] { return AudioMonitor::Where(AudioEventKind::Started, {}, "Kelo"); };
  ASSERT_TRUE(StepUntil([&] { return starts().size() >= 3; })) << LogText();
  const auto chain = starts();
  EXPECT_GE(chain[1].time - chain[0].time, 1.5 - 1e-3);
  EXPECT_GE(chain[2].time - chain[1].time, 1.0 - 1e-3);

  Press("UIClose");
  EXPECT_FALSE(handler->showView);
  EXPECT_TRUE(earth->activeSelf());
  EXPECT_FALSE(PanelShown());
  StepFrames(1);
  EXPECT_EQ(DetailModel(), nullptr);

  // Id 12: no leading zero.
  TapMarker(earth, "Mola");
  ASSERT_TRUE(StepUntil([&] { return DetailModel() != nullptr; })) << LogText();
  EXPECT_EQ(DetailModel()->name(), "12_Mola");
}

TEST_F(SeaAnimalsOverlayTest, AModelThatArrivesAfterTheViewClosedNeverAppears) {
  TapMarker(ctrl->earthObject.get(), "Kelo");
  ASSERT_TRUE(handler->showView);
  handler->HideTarget(nullptr);
  ctrl->EnableUIPanel(false);
  // Once the store has the model, the loader's cancelled load would have placed it by now.
  auto op = ContentStore::LoadAsset<Prefab>("SeaAnimalsModels/07_Kelo/Kelo.prefab");
  ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
  StepFrames(3);
  ContentStore::Release(op);
  EXPECT_EQ(DetailModel(), nullptr);
}

TEST_F(SeaAnimalsOverlayTest, AMarkerWithoutARecordOpensTheViewWithoutModelOrNarration) {
  TapMarker(ctrl->earthObject.get(), "Ghost");
  EXPECT_TRUE(handler->showView);
  EXPECT_EQ(CountLog("SeaAnimalCtrlCorvel: no item named Ghost"), 1);
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(10);
  EXPECT_EQ(DetailModel(), nullptr);
  EXPECT_EQ(PlayingClip(), "");
}

}  // namespace

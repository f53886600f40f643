// The Chinese national features lesson on its own scene (content/chinesenationalfeature/) with its
// nation file, small pictures and clips of known lengths: the marker flow of the toggles, the
// information panel, the legend, the camera's pan and zoom with their clamps, and bad content.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "lessons/ChineseNationalFeature/NationalFeature.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::NationalController;
using globe::NationalEventManager;
using globe::NationalInfoManager;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Png() {
  Texture2D* t = Texture2D::Create(4, 4);
  t->SetPixels(std::vector<Color>(16, Color(0.3f, 0.5f, 0.3f, 1)));
  t->Apply();
  return t->EncodeToPNG();
}

constexpr const char* kM = "ChineseNationalFeature";
const char* kNations[] = {"zangzu", "weiwuerzu", "mengguzu", "zhuangzu"};

class NationalFeatureTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    const std::string m = kM;
    pack.Add("chinesenationalfeature_audios/clickAudio.mp3", "cn/click.wav", servicetest::Wav(0.0625), "AudioClip")
        .Add(m + "Images/ChinaMap.png", "cn/map.png", Png(), "Sprite")
        .Add(m + "Images/Frame.png", "cn/frame.png", Png(), "Sprite")
        .Add(m + "Materials/Point.mat", "cn/point.mat", Read(GLOBE_SOURCE_DIR "/content/chinesenationalfeature/Point.mat"),
             "Material");
    for (const char* n : kNations) {
      const std::string key = n;
      pack.Add("chinesenationalfeature_audios/" + key + ".ogg", "cn/" + key + ".wav", servicetest::Wav(3.0), "AudioClip")
          .Add(m + "Images/minzu_pic_" + key + ".png", "cn/p" + key + ".png", Png(), "Sprite");
    }
    SceneManager::RegisterScene(kM, SceneFile::Builder(GLOBE_SOURCE_DIR "/content/chinesenationalfeature/"
                                                       "ChineseNationalFeature.scene"));
  }
  void Open(const std::string& data, bool waitForClips = true) {
    pack.Add("chinesenationalfeature_config/ConfigNationsSet.xml", "cn/data.xml", data, "TextAsset");
    InitStoreFromDirectory();
    for (const auto& f : pack.files) Download(f.address);
    SceneManager::LoadScene(kM);
    StepFrames(1);
    info = FindObjectOfType<NationalInfoManager>();
    events = FindObjectOfType<NationalEventManager>();
    camera = FindObjectOfType<NationalController>();
    ASSERT_NE(info, nullptr);
    if (waitForClips) {
      ASSERT_TRUE(StepUntil([&] { return info->sounds().size() == 5; }));
    }
  }
  void OpenWithNations() { Open(Read(GLOBE_SOURCE_DIR "/content/chinesenationalfeature/ConfigNationsSet.xml")); }
  ui::Toggle* Toggle(const std::string& key) const {
    return events->rightPanel->Find(key)->GetComponent<ui::Toggle>();
  }
  std::vector<Transform*> Markers(const std::string& key) const {
    std::vector<Transform*> out;
    Transform* model = events->Layer(key)->transform()->Find("model");
    for (int i = 0; i < model->childCount(); ++i) out.push_back(model->GetChild(i));
    return out;
  }
  static bool AllAt(const std::vector<Transform*>& markers, float s) {
    for (Transform* m : markers)
      if (std::abs(m->localScale().x - s) > 1e-4f) return false;
    return true;
  }
  static int Started(const std::string& clip) {
    int n = 0;
    for (const std::string& c : AudioMonitor::StartedClips())
      if (c.find(clip) != std::string::npos) ++n;
    return n;
  }
  float PanelY() const { return info->infoParent()->anchoredPosition().y; }

  NationalInfoManager* info = nullptr;
  NationalEventManager* events = nullptr;
  NationalController* camera = nullptr;
};

TEST_F(NationalFeatureTest, TheCountryOpensItsMarkersPopInAndANationSelectionMovesThemAlong) {
  OpenWithNations();
  // The whole country: its layer on, its markers popping in on the shared disc, the legend small,
  // no information block.
  EXPECT_TRUE(Toggle("quanguo")->isOn());
  EXPECT_TRUE(events->Layer("quanguo")->activeSelf());
  EXPECT_FALSE(events->NationInfoTransform->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(events->legendButton->transform()->localScale().x, 0.5f);
  const auto country = Markers("quanguo");
  EXPECT_EQ(country.front()->GetComponent<MeshFilter>()->sharedMesh(), events->circleMesh());
  StepSeconds(2.6);
  EXPECT_TRUE(AllAt(country, 1)) << "all in after at most 2 + 0.5 s";

  // A nation: the country's markers go to 0 with its layer, the nation's pop in from 0.
  Toggle("zangzu")->SetIsOn(true);
  EXPECT_FALSE(events->Layer("quanguo")->activeSelf());
  EXPECT_TRUE(AllAt(country, 0));
  const auto tibet = Markers("zangzu");
  EXPECT_TRUE(events->Layer("zangzu")->activeSelf());
  EXPECT_TRUE(AllAt(tibet, 0));
  EXPECT_FALSE(events->legendButton->gameObject()->activeSelf());
  EXPECT_TRUE(events->NationInfoTransform->gameObject()->activeSelf());
  EXPECT_EQ(info->RankCount->text(), "No.9");
  EXPECT_EQ(info->ButtonName->text(), "藏族简介");
  EXPECT_NE(info->NotionImage->sprite(), nullptr);
  EXPECT_EQ(info->soundPlayer->name(), "zangzu");

  // Another nation while those still pop in: the earlier ones jump to full size, the new ones
  // start from 0.
  StepSeconds(0.2);
  Toggle("weiwuerzu")->SetIsOn(true);
  EXPECT_TRUE(AllAt(tibet, 1));
  EXPECT_TRUE(AllAt(Markers("weiwuerzu"), 0));
  EXPECT_EQ(info->RankCount->text(), "No.3");

  // Back to the country: the legend shows small again and the information block hides.
  Toggle("quanguo")->SetIsOn(true);
  EXPECT_TRUE(events->legendButton->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(events->legendButton->transform()->localScale().x, 0.5f);
  EXPECT_FALSE(events->NationInfoTransform->gameObject()->activeSelf());
  EXPECT_EQ(info->RankCount->text(), "No.3") << "the country has no record: the panel keeps its content";
}

TEST_F(NationalFeatureTest, ThePanelOpensWithClickAndNarrationAndFoldsSilently) {
  OpenWithNations();
  StepSeconds(0.6);
  EXPECT_EQ(info->FoldedPosition(), Vector2(0, 56 - 13 - 340));
  EXPECT_FLOAT_EQ(PanelY(), 56 - 13 - 340);
  Toggle("zhuangzu")->SetIsOn(true);
  AudioMonitor::Clear();
  info->InfomationButton->Press();
  EXPECT_EQ(Started("clickAudio"), 1);
  EXPECT_EQ(Started("zhuangzu"), 1);
  EXPECT_FLOAT_EQ(info->backdrop()->color().a, 0.9f);
  StepSeconds(0.2);
  info->InfomationButton->Press();  // a second open completes the first slide and narrates again
  EXPECT_FLOAT_EQ(PanelY(), 0);
  EXPECT_EQ(Started("zhuangzu"), 2);
  EXPECT_EQ(AudioMonitor::Where(AudioEventKind::Started, {}, "zhuangzu").back().clipTime, 0);
  StepSeconds(0.6);
  info->CloseButton->Press();
  EXPECT_FALSE(info->audioSource->isPlaying());
  EXPECT_FLOAT_EQ(info->backdrop()->color().a, 0);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(PanelY(), 56 - 13 - 340);
}

TEST_F(NationalFeatureTest, PinchZoomsWithinItsLimitsAndOnlyADragThatBeganOnTheMapPans) {
  OpenWithNations();
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam->orthographic());
  auto finger = [](int id, Vector2 now, Vector2 before) {
    GestureFinger f;
    f.index = id;
    f.screenPosition = now;
    f.lastScreenPosition = before;
    return f;
  };
  // Two fingers spreading from 100 to 200 px apart: ratio 0.5, size 4.5 → 2.25, held at 2.5.
  const std::vector<GestureFinger> spread = {finger(0, {540, 400}, {590, 400}), finger(1, {740, 400}, {690, 400})};
  const std::vector<GestureFinger> close = {finger(0, {590, 400}, {540, 400}), finger(1, {690, 400}, {740, 400})};
  // The fingers went down over the information panel: they zoom but do not pan.
  camera->Gesture_OnFingerDown(finger(0, {300, 20}, {300, 20}));
  EXPECT_FALSE(camera->canMove());
  camera->Gesture_OnGesture(spread);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 2.5f);
  for (int i = 0; i < 3; ++i) camera->Gesture_OnGesture(close);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 6.5f);
  const std::vector<GestureFinger> drag = {finger(0, {400, 400}, {700, 300})};
  camera->Gesture_OnGesture(drag);
  EXPECT_EQ(cam->transform()->position().x, 0) << "no pan from a drag that began on the panel";

  // On the map: each frame's movement × 0.01 the other way, held within ±6.
  camera->Gesture_OnFingerDown(finger(0, {500, 400}, {500, 400}));
  EXPECT_TRUE(camera->canMove());
  camera->Gesture_OnGesture(drag);
  EXPECT_NEAR(cam->transform()->position().x, 3, 1e-4);
  EXPECT_NEAR(cam->transform()->position().y, -1, 1e-4);
  for (int i = 0; i < 3; ++i) camera->Gesture_OnGesture(drag);
  EXPECT_FLOAT_EQ(cam->transform()->position().x, 6);
  EXPECT_NEAR(cam->transform()->position().y, -4, 1e-4);
  for (int i = 0; i < 3; ++i) camera->Gesture_OnGesture(drag);
  EXPECT_FLOAT_EQ(cam->transform()->position().y, -6);
  // A nation's toggle lets a drag through too (its name is a key); the finger's lift stops panning.
  camera->Gesture_OnFingerDown(finger(0, {1150, 500}, {1150, 500}));
  EXPECT_TRUE(camera->canMove());
  camera->Gesture_OnFingerUp(finger(0, {1150, 500}, {1150, 500}));
  EXPECT_FALSE(camera->canMove());
}

TEST_F(NationalFeatureTest, APressAnywhereButTheLegendShrinksItAndTheLegendGrows) {
  OpenWithNations();
  events->legendButton->Press();
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(events->legendButton->transform()->localScale().x, 1);
  InputInjector::Tap({640, 400});  // the map
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(events->legendButton->transform()->localScale().x, 0.5f);
  InputInjector::Tap({150, 540});  // the legend
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(events->legendButton->transform()->localScale().x, 1);
}

TEST_F(NationalFeatureTest, TheDiscIsThirtySixTrianglesRoundTheOrigin) {
  Mesh* disc = NationalEventManager::DiamondToCircle();
  ASSERT_EQ(disc->vertexCount(), 37);
  const std::vector<int> t = disc->triangles();
  ASSERT_EQ(t.size(), 108u);
  EXPECT_EQ((std::vector<int>{t[0], t[1], t[2]}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ((std::vector<int>{t[105], t[106], t[107]}), (std::vector<int>{0, 36, 1}));
  EXPECT_NEAR(disc->vertices()[1].x, 0.0025f, 1e-7);
  EXPECT_NEAR(disc->vertices()[10].y, 0.0025f, 1e-7) << "a quarter turn on";
}

// Bad content: a file that does not parse gives no nation and one warning; a picture whose name
// has fewer than three parts is left out and the others still file.
TEST_F(NationalFeatureTest, BadContentLeavesNationsOrPicturesOutWithoutStoppingTheLesson) {
  Open("<NationsSet><Items><NationItem><AssetName>zangzu", false);
  Sprite* odd = Sprite::Create(Texture2D::Create(2, 2), Rect(0, 0, 2, 2), {0.5f, 0.5f}, 100, {}, "picture");
  info->NotionSprite.push_back(Ref<Sprite>(odd));
  info->FileSprites();
  ASSERT_TRUE(StepUntil([&] { return LogContains("ConfigNationsSet.xml"); }));
  StepFrames(3);
  EXPECT_TRUE(info->infoDic.empty());
  EXPECT_TRUE(info->sounds().empty()) << "no clip is loaded at all";
  EXPECT_EQ(info->sprites().size(), 4u);
  EXPECT_EQ(CountLogOfType(LogType::Warning), 2) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Error), 0);
  Toggle("mengguzu")->SetIsOn(true);
  EXPECT_TRUE(events->Layer("mengguzu")->activeSelf()) << "layers and markers still switch";
  EXPECT_EQ(info->ButtonName->text(), "中国民族简介 ▲");
}

}  // namespace

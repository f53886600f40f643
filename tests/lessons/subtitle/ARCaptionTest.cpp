// The caption frame joined to the AR globe lesson frame, on the world population lesson's scene
// (content/shijierenkou/) with a small globe whose effects group has one child per caption key,
// the real mode mask and clips of known lengths: the frame in which the globe arrives shows the
// first key, every found and entry into 3-D mode returns to it, a key's effect replaces the
// previous one's, the panel's sequence form, and nothing stays subscribed once the scene is gone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/StuARModeMaskCorvel.h"
#include "engine/content/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "lessons/arframe/ArFrame.h"
#include "lessons/subtitle/SubtitleFrame.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::LumavoModelTrackableHandler;
using namespace globe::subtitle;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lesson's globe as its content has it: the surface and one effect per key, all hidden.
constexpr const char* kGlobe = R"({ "objects": [
  { "id": 1, "name": "Earth" },
  { "id": 2, "name": "Earth_good", "parent": 1, "components": [ { "id": 21, "type": "MeshRenderer" } ] },
  { "id": 3, "name": "Earth_effects", "parent": 1 },
  { "id": 4, "name": "zongti", "parent": 3, "active": false },
  { "id": 5, "name": "yazhou", "parent": 3, "active": false },
  { "id": 6, "name": "ouzhou", "parent": 3, "active": false },
  { "id": 7, "name": "beimei", "parent": 3, "active": false } ] })";

// Counts the enables of its object (an effect shown again runs it again).
class EnableCounter : public MonoBehaviour {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class ARCaptionTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    pack.Add("ShijieRenkouModel/Earth.prefab", "renkou/earth.prefab", kGlobe, "Prefab")
        .Add("CorvelCommonPrefabs/StuARModeMask.prefab", "common/mask.prefab",
             Read(GLOBE_SOURCE_DIR "/content/arcommon/StuARModeMask.prefab"), "Prefab")
        .Add("ShijieRenkouAudio/click.mp3", "renkou/click.wav", servicetest::Wav(0.0625), "AudioClip");
    for (const char* key : {"yazhou", "ouzhou", "beimei"})
      pack.Add(std::string("ShijieRenkouAudio/") + key + ".ogg", std::string("renkou/") + key + ".wav",
               servicetest::Wav(1.0), "AudioClip");
    SceneManager::RegisterScene("ShijieRenkou",
                                SceneFile::Builder(GLOBE_SOURCE_DIR "/content/shijierenkou/ShijieRenkou.scene"));
  }

  // Opens the lesson and steps until the frame in which the hub has the globe.
  void OpenUntilTheGlobeArrives() {
    SceneManager::LoadScene("ShijieRenkou");
    StepFrames(1);
    ASSERT_TRUE(StepUntil([] { return Hub()->ModelContent() != nullptr; }));
  }
  // Opened, with every clip loaded and the slide in front of the camera over.
  void OpenLoaded() {
    OpenUntilTheGlobeArrives();
    ASSERT_TRUE(StepUntil([] { return Controller()->buttonClick && Mask(); }));
    StepSeconds(0.5);
  }
  static LumavoModelTrackableHandler* Hub() { return FindObjectOfType<LumavoModelTrackableHandler>(); }
  static CTController* Controller() { return FindObjectOfType<CTController>(); }
  static CTIntroductionText* Panel() { return FindObjectOfType<CTIntroductionText>(); }
  static GameObject* Mask() { return GameObject::Find("ARModeMask"); }
  static void Press(const std::string& key) {
    GameObject::Find("Buttons")->transform()->Find(key)->GetComponent<ui::Button>()->Press();
  }
  static bool Selected(const std::string& key) {
    Transform* image = GameObject::Find("Buttons")->transform()->Find(key + "/Select_Image");
    return image && image->gameObject()->activeSelf();
  }
  // The keys whose effect object is shown, in child order.
  static std::string Effects() {
    std::string shown;
    Transform* group = GameObject::Find("Earth")->transform()->Find("Earth_effects");
    for (int i = 0; i < group->childCount(); ++i)
      if (group->GetChild(i)->gameObject()->activeSelf()) shown += (shown.empty() ? "" : " ") + group->GetChild(i)->gameObject()->name();
    return shown;
  }
  static bool Shown(const char* group) {
    CanvasGroup* g = GameObject::Find(group)->GetComponent<CanvasGroup>();
    return g->alpha() == 1 && g->interactable();
  }
  static float PanelY() { return Panel()->rectTransform->anchoredPosition().y; }
  static AudioSource* Narration() { return Panel()->audioSource.get(); }
};

TEST_F(ARCaptionTest, TheFrameInWhichTheGlobeArrivesShowsTheFirstKeyItsEffectAndTheCaptionRow) {
  InitStoreFromDirectory();
  OpenUntilTheGlobeArrives();
  // The same frame: 3-D mode, the groups shown, the first key (the overview) selected with its
  // effect and the click, no caption and no narration; the panel low for the empty caption.
  EXPECT_TRUE(Hub()->EasyVR());
  for (const char* group : {"Buttons", "CTController", "Legend"}) EXPECT_TRUE(Shown(group)) << group;
  EXPECT_EQ(Controller()->lastKey, "zongti");
  EXPECT_TRUE(Selected("zongti"));
  EXPECT_EQ(Effects(), "zongti");
  EXPECT_EQ(Panel()->text->text(), "");
  EXPECT_EQ(PanelY(), -150);
  EXPECT_FALSE(Narration()->isPlaying());

  // A caption key: its text and narration at once (the scene leaves the delay at 0), its effect
  // instead of the overview's, its selection instead of the overview's; the panel at 0.
  ASSERT_TRUE(StepUntil([] { return Controller()->buttonClick != nullptr; }));
  Press("yazhou");
  EXPECT_EQ(Effects(), "yazhou");
  EXPECT_TRUE(Selected("yazhou"));
  EXPECT_FALSE(Selected("zongti"));
  EXPECT_EQ(Panel()->text->text(), Controller()->bodyIntroductions["yazhou"]);
  EXPECT_EQ(Narration()->clip(), Controller()->bodyAudioClips["yazhou"].get());
  EXPECT_TRUE(Narration()->isPlaying());
  EXPECT_TRUE(Controller()->buttonClickSource->isPlaying());
  EXPECT_EQ(PanelY(), 0);
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(ARCaptionTest, EveryFoundAndEveryEntryIntoThreeDModeReturnsToTheFirstKey) {
  InitStoreFromDirectory();
  OpenLoaded();
  struct Case {
    const char* how;
    void (*run)();
  };
  const Case cases[] = {
      {"found", [] {
         Hub()->SetToScanMode();
         Hub()->HandleFound();
       }},
      {"3-D button", [] { Mask()->GetComponent<globe::StuARModeMaskCorvel>()->plainARBtn->Press(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Press("ouzhou");
    Panel()->ArrowClick();  // collapsed
    StepSeconds(0.5);
    ASSERT_TRUE(Panel()->isRetract);
    c.run();
    EXPECT_EQ(Controller()->lastKey, "zongti");
    EXPECT_EQ(Effects(), "zongti");
    EXPECT_TRUE(Selected("zongti"));
    EXPECT_FALSE(Selected("ouzhou"));
    EXPECT_FALSE(Panel()->isRetract) << "the start expands a collapsed panel";
    StepSeconds(0.5);
    EXPECT_EQ(PanelY(), 0) << "expanded to 0, whatever the caption";
  }
}

TEST_F(ARCaptionTest, PressingTheSelectedKeyAgainRestartsItsNarrationAndKeepsItsEffectAndSelection) {
  InitStoreFromDirectory();
  OpenLoaded();
  Press("beimei");
  StepSeconds(0.5);
  ASSERT_GT(Narration()->time(), 0.3f);
  // The effect is hidden and shown again within the press, so it starts afresh.
  GameObject* effect = GameObject::Find("Earth")->transform()->Find("Earth_effects/beimei")->gameObject();
  auto* counter = effect->AddComponent<EnableCounter>();
  const int before = counter->enables;
  Press("beimei");
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(counter->enables, before + 1);
  EXPECT_EQ(Effects(), "beimei");
  EXPECT_TRUE(Selected("beimei"));
  EXPECT_EQ(Controller()->lastKey, "beimei");
  StepFrames(1);
  EXPECT_LT(Narration()->time(), 0.1f) << "restarted";
  EXPECT_TRUE(Narration()->isPlaying());
}

TEST_F(ARCaptionTest, TheSequencePanelCollapsesToItsTopAndAnyKeyExpandsIt) {
  InitStoreFromDirectory();
  OpenLoaded();
  Press("yazhou");
  const float height = Panel()->rectTransform->rect().height;
  const Vector3 arrow = Panel()->arrow->localScale();
  Panel()->arrow->GetComponent<ui::Button>()->Press();
  EXPECT_EQ(PanelY(), 0) << "the tween is built a frame later";
  StepFrames(1);
  EXPECT_TRUE(LogContains("----------- 创建动画"));
  EXPECT_TRUE(LogContains("----------- 等待完成。"));
  StepSeconds(0.3);
  EXPECT_EQ(PanelY(), 80 - height);
  EXPECT_EQ(Panel()->arrow->localScale(), Vector3(arrow.x, -arrow.y, arrow.z));
  EXPECT_TRUE(LogContains("-------------- 收起动画开始"));
  EXPECT_TRUE(LogContains("-------------- 收起动画完成"));
  // The overview key while collapsed: expanded to 0, arrow upright, although its caption is empty.
  Press("zongti");
  StepSeconds(0.3);
  EXPECT_FALSE(Panel()->isRetract);
  EXPECT_EQ(PanelY(), 0);
  EXPECT_EQ(Panel()->arrow->localScale(), arrow);
  // Expanded, the empty caption's place is -150 on its next change.
  Panel()->IntroductionTextAdaptive();
  EXPECT_EQ(PanelY(), -150);
}

TEST_F(ARCaptionTest, LeavingTheLessonLeavesNothingSubscribed) {
  InitStoreFromDirectory();
  OpenLoaded();
  SceneManager::RegisterScene("Elsewhere", SceneFile::Builder(GLOBE_SOURCE_DIR "/content/earthplate/EarthPlate.scene"));
  SceneManager::LoadScene("Elsewhere");
  StepFrames(2);
  EXPECT_TRUE(globe::arframe::EventDelegation::plainAR(globe::arframe::rows::kShijieRenkou).Empty());
  EXPECT_EQ(Controller(), nullptr);
}

}  // namespace

// The caption frame's detail-panel form on the world precipitation lesson's own scene and globe
// (content/shijiejiangshui/): the overview shows every rain area, a plain key hides them all and
// plays its state on the effects animator, a panel key puts its caption in the detail panel with
// its narration while the text panel and the effects stay, the panel's replay goes through the
// text panel, and the 3-D labels' outline.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "lessons/subtitle/SubtitleFrame.h"
#include "tests/frame/common/ServiceTestSupport.h"
#include "tests/lessons/PrefabWithoutMeshes.h"

using namespace engine;
using globe::LumavoModelTrackableHandler;
using namespace globe::subtitle;

namespace {

// As the bytes are passed on unchecked, an unreadable path gives an empty asset, not a failure at
// this point.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr const char* kFolder = GLOBE_SOURCE_DIR "/content/shijiejiangshui/";

class PrecipitationTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    const std::string folder = kFolder, anims = "ShijieJiangshuiAnimations/";
    std::vector<std::string> clips;
    // These three keys each have an effects state and a one-second narration. "2-9-4" is added
    // separately below, because its animation belongs to the detail panel's own controller and its
    // narration lasts two seconds.
    for (const char* key : {"2-9-1", "2-9-2", "2-9-3"}) {
      clips.push_back(anims + key + ".anim");
      pack.Add(clips.back(), std::string("sj/") + key + ".anim", Read(folder + key + ".anim"), "AnimationClip");
      pack.Add(std::string("ShijieJiangshuiAudio/") + key + ".ogg", std::string("sj/") + key + ".wav", servicetest::Wav(1.0),
               "AudioClip");
    }
    pack.Add(anims + "Effects.controller", "sj/Effects.controller", Read(folder + "Effects.controller"),
             "AnimatorController", clips)
        .Add(anims + "Panel_2-9-4.anim", "sj/Panel.anim", Read(folder + "Panel_2-9-4.anim"), "AnimationClip")
        .Add(anims + "Panel.controller", "sj/Panel.controller", Read(folder + "Panel.controller"), "AnimatorController",
             {anims + "Panel_2-9-4.anim"})
        .Add("ShijieJiangshuiModel/Earth.prefab", "sj/earth.prefab", lessontest::PrefabWithoutMeshes(folder + "Earth.prefab"),
             "Prefab", {anims + "Effects.controller"})
        .Add("ShijieJiangshuiAudio/2-9-4.ogg", "sj/2-9-4.wav", servicetest::Wav(2.0), "AudioClip")
        .Add("ShijieJiangshuiAudio/click.mp3", "sj/click.wav", servicetest::Wav(0.0625), "AudioClip")
        .Add("CorvelCommonPrefabs/StuARModeMask.prefab", "common/mask.prefab",
             Read(GLOBE_SOURCE_DIR "/content/arcommon/StuARModeMask.prefab"), "Prefab");
    SceneManager::RegisterScene("ShijieJiangshui", SceneFile::Builder(folder + "ShijieJiangshui.scene"));
  }

  // Leaves the lesson at its overview with all captions loaded, which is the state both lesson
  // tests start from.
  void OpenLoaded() {
    Download("ShijieJiangshuiAnimations/Panel.controller");  // as the catalogue's download leaves it
    SceneManager::LoadScene("ShijieJiangshui");
    StepFrames(1);
    // The controller's click is loaded after the narrations, so a non-null buttonClick means that
    // they have been dealt with. The globe and the mask arrive on their own and are waited for as
    // well.
    ASSERT_TRUE(StepUntil([] {
      return Hub()->ModelContent() != nullptr && Controller()->buttonClick && GameObject::Find("ARModeMask");
    }));
    Hub()->SetToScanMode();
    Hub()->HandleFound();  // the start again, with every caption loaded
    StepSeconds(0.5);
  }
  static LumavoModelTrackableHandler* Hub() { return FindObjectOfType<LumavoModelTrackableHandler>(); }
  static CTController* Controller() { return FindObjectOfType<CTController>(); }
  static CTIntroductionText* Panel() { return FindObjectOfType<CTIntroductionText>(); }
  // Goes through the Canvas transform's child lookup, because the panel has to be reachable while
  // it is hidden; the overview test asks for it in that state.
  static GameObject* Detail() { return GameObject::Find("Canvas")->transform()->Find("Panel")->gameObject(); }
  static void Press(const std::string& key) {
    GameObject::Find("Buttons")->transform()->Find(key)->GetComponent<ui::Button>()->Press();
  }
  // Lists the active children of the effects group in child order, so the expected string has to
  // name them in that order. An empty string means that all areas are hidden.
  static std::string Effects() {
    std::string shown;
    Transform* group = Controller()->earthEffects->transform();
    for (int i = 0; i < group->childCount(); ++i)
      if (group->GetChild(i)->gameObject()->activeSelf()) shown += (shown.empty() ? "" : " ") + group->GetChild(i)->gameObject()->name();
    return shown;
  }
  static AudioSource* Narration() { return Panel()->audioSource.get(); }
};

// Covers the way from the overview to a single area and back. The two directions differ: a plain
// key hides the areas and leaves the showing to the animator, while the overview shows them
// itself.
TEST_F(PrecipitationTest, TheOverviewShowsEveryAreaAndAPlainKeyHidesThemBeforeItsState) {
  InitStoreFromDirectory();
  OpenLoaded();
  ASSERT_NE(Controller()->earthEffects.get(), nullptr);
  EXPECT_EQ(Controller()->lastKey, "2-9-0");
  EXPECT_EQ(Effects(), "2-9-1 2-9-2 2-9-3");
  EXPECT_FALSE(Detail()->activeSelf());
  EXPECT_EQ(Panel()->text->text(), "");
  EXPECT_FALSE(Narration()->isPlaying());

  Press("2-9-2");
  // Checked before any frame has run, so this is the work of the press alone. One frame later the
  // animator has switched on the area that belongs to its state.
  EXPECT_EQ(Effects(), "") << "all hidden before the state runs";
  StepFrames(1);
  EXPECT_EQ(Effects(), "2-9-2");
  EXPECT_TRUE(Controller()->animator->GetCurrentAnimatorStateInfo(0).IsName("2-9-2"));
  EXPECT_EQ(Panel()->text->text(), Controller()->bodyIntroductions["2-9-2"]);
  EXPECT_EQ(Narration()->clip(), Controller()->bodyAudioClips["2-9-2"].get());
  // The overview again: every area at once, no state started, the narration ended, the click.
  Press("2-9-0");
  StepFrames(1);
  EXPECT_EQ(Effects(), "2-9-1 2-9-2 2-9-3");
  EXPECT_FALSE(Narration()->isPlaying());
  EXPECT_TRUE(Controller()->buttonClickSource->isPlaying());
  EXPECT_EQ(Panel()->text->text(), "");
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

// A panel key has its own target for the caption but shares the narration player with the text
// panel. The test first gives the text panel and the effects something to lose, then checks that
// they keep it.
TEST_F(PrecipitationTest, APanelKeyShowsItsCaptionInTheDetailPanelAndLeavesTheTextPanelAndTheEffects) {
  InitStoreFromDirectory();
  OpenLoaded();
  Press("2-9-1");
  StepSeconds(0.5);
  // Kept as a string, so that the later comparison is with the text as it was before the panel key
  // was pressed.
  const std::string caption = Panel()->text->text();
  Press("2-9-4");
  EXPECT_TRUE(Detail()->activeSelf());
  EXPECT_EQ(Detail()->GetComponentInChildren<ui::Text>()->text(), Controller()->bodyIntroductions["2-9-4"]);
  EXPECT_EQ(Panel()->text->text(), caption) << "the text panel keeps its caption";
  EXPECT_EQ(Narration()->clip(), Controller()->bodyAudioClips["2-9-4"].get());
  EXPECT_TRUE(Narration()->isPlaying());
  EXPECT_TRUE(Controller()->buttonClickSource->isPlaying());
  StepFrames(1);
  // The effects are read again after a frame, because a state started by the press would only show
  // its result then.
  EXPECT_EQ(Effects(), "2-9-1") << "the effects keep their state";
  EXPECT_TRUE(Detail()->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("2-9-4"));

  // The detail panel's replay: the narration again, the text panel's replay button pulses.
  StepSeconds(0.5);
  // The narration is about half a second into its two seconds here. If the replay did nothing, its
  // time would be above 0.5 after the next step; below 0.2 means that it began again.
  Transform* own = Detail()->transform()->Find("Audio");
  own->GetComponent<ui::Button>()->Press();
  StepSeconds(0.1);
  EXPECT_LT(Narration()->time(), 0.2f);
  // The shrinking button is the text panel's, while the pressed one keeps its scale of 1. This is
  // how the test sees that the replay is passed on to the text panel. The check comes 0.1 s in,
  // while the pulse is still running.
  EXPECT_LT(Panel()->audioButton->transform()->localScale().x, 0.9f);
  EXPECT_EQ(own->localScale().x, 1);

  // Closed by its close button; any plain key hides it too.
  Detail()->transform()->Find("Close")->GetComponent<ui::Button>()->Press();
  EXPECT_FALSE(Detail()->activeSelf());
  // The panel is opened again first, so that the plain key after it has something to hide.
  Press("2-9-4");
  Press("2-9-3");
  EXPECT_FALSE(Detail()->activeSelf());

  // Without a replay button on the text panel a panel key plays neither narration nor click.
  Panel()->audioButton = nullptr;
  // The preceding press of "2-9-3" started both players. They are stopped so that the two checks
  // below speak only of the panel key.
  Controller()->buttonClickSource->Stop();
  Narration()->Stop();
  Press("2-9-4");
  EXPECT_TRUE(Detail()->activeSelf());
  EXPECT_FALSE(Narration()->isPlaying());
  EXPECT_FALSE(Controller()->buttonClickSource->isPlaying());
}

// Needs no lesson scene: it builds one visible and one hidden label under a common root.
TEST_F(PrecipitationTest, FontOutlineOutlinesTheLabelsActiveOnItsFirstFrame) {
  GameObject* root = GameObject::Create("Labels");
  auto* shown = GameObject::Create("Shown")->AddComponent<TextMesh>();
  auto* hidden = GameObject::Create("Hidden")->AddComponent<TextMesh>();
  shown->transform()->SetParent(root->transform(), false);
  hidden->transform()->SetParent(root->transform(), false);
  // The label is hidden before FontOutline is added and its first frame runs. In another order it
  // would be outlined too, and the test would lose its case.
  hidden->gameObject()->SetActive(false);
  root->AddComponent<FontOutline>();
  StepFrames(1);
  EXPECT_FLOAT_EQ(shown->outlineWidth(), 0.1f);
  // Showing the label later and stepping once more tells a single pass from one repeated every
  // frame: the width stays 0, while the first label has 0.1.
  hidden->gameObject()->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(hidden->outlineWidth(), 0) << "nothing happens on later frames";
}

}  // namespace

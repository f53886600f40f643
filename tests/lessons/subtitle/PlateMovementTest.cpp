// The caption frame's buttons without captions on the AR frame: the plate movement lesson's own
// scene and globe (content/platemovementeffect/) with its effects animator, no click and no
// narration: each button plays its state from the start, a found and the 3-D button return to the
// first button and its animation, and the lesson loads nothing but its globe and mask.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/StuARModeMaskCorvel.h"
#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "lessons/subtitle/SubtitleFrame.h"
#include "tests/frame/common/ServiceTestSupport.h"
#include "tests/lessons/PrefabWithoutMeshes.h"

using namespace engine;
using globe::LumavoModelTrackableHandler;
using namespace globe::subtitle;

namespace {

// Reads the file in binary mode, so its bytes go into the pack unchanged. A path that cannot be
// opened yields an empty string and no error here, so a wrong folder shows up later as an asset
// with no content.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// GLOBE_SOURCE_DIR has to be a string literal, as it is joined to the path at compile time.
// kFolder is a path on disk, while kGroup is the prefix of the addresses the pack answers to.
constexpr const char* kFolder = GLOBE_SOURCE_DIR "/content/platemovementeffect/";
constexpr const char* kGroup = "PlateMovementEffectModel/TargetModels/";

class PlateMovementTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    const std::string group = kGroup, folder = kFolder;
    // The clip addresses are collected for the controller's entry, which lists them, and the
    // prefab's entry in turn lists the controller. All three levels have to spell an address the
    // same way, for instance kGroup + "zhanglie.anim".
    std::vector<std::string> clips;
    for (const char* key : {"pengzhuang", "zhanglie", "xiachong"}) {
      clips.push_back(group + key + ".anim");
      pack.Add(clips.back(), std::string("plate/") + key + ".anim", Read(folder + key + ".anim"), "AnimationClip");
    }
    pack.Add(group + "Effects.controller", "plate/Effects.controller", Read(folder + "Effects.controller"),
             "AnimatorController", clips)
        .Add(group + "Earth.prefab", "plate/earth.prefab", lessontest::PrefabWithoutMeshes(folder + "Earth.prefab"),
             "Prefab", {group + "Effects.controller"})
        .Add("CorvelCommonPrefabs/StuARModeMask.prefab", "common/mask.prefab",
             Read(GLOBE_SOURCE_DIR "/content/arcommon/StuARModeMask.prefab"), "Prefab");
    SceneManager::RegisterScene("PlateMovementEffect", SceneFile::Builder(folder + "PlateMovementEffect.scene"));
  }

  // Waits for both the hub's globe and the mode mask, because the 3-D case needs the mask's
  // button. A failed ASSERT_TRUE returns from this helper only, so the calling test still runs its
  // next line.
  void OpenLoaded() {
    SceneManager::LoadScene("PlateMovementEffect");
    StepFrames(1);
    ASSERT_TRUE(StepUntil([] { return Hub()->ModelContent() != nullptr && GameObject::Find("ARModeMask"); }));
    StepSeconds(0.5);
  }
  static LumavoModelTrackableHandler* Hub() { return FindObjectOfType<LumavoModelTrackableHandler>(); }
  static CTController* Controller() { return FindObjectOfType<CTController>(); }
  // Follows Controller() without a null check, so a scene with a CTController has to be open.
  // Time() and Playing() rest on the same condition.
  static Animator* Effects() { return Controller()->animator.get(); }
  static void Press(const std::string& key) {
    GameObject::Find("Buttons")->transform()->Find(key)->GetComponent<ui::Button>()->Press();
  }
  // Joins the names of all rows whose Select_Image is active, separated by spaces. Comparing the
  // result with one name therefore also proves that no second button is lit: two lit ones would
  // give "pengzhuang zhanglie", and none gives an empty string.
  static std::string Selected() {
    std::string selected;
    Transform* row = GameObject::Find("Buttons")->transform();
    for (int i = 0; i < row->childCount(); ++i)
      if (row->GetChild(i)->Find("Select_Image")->gameObject()->activeSelf())
        selected += (selected.empty() ? "" : " ") + row->GetChild(i)->gameObject()->name();
    return selected;
  }
  static bool Playing(const char* state) { return Effects()->GetCurrentAnimatorStateInfo(0).IsName(state); }
  static float Time() { return Effects()->GetCurrentAnimatorStateInfo(0).normalizedTime; }
};

// The test first lets a state run for a second and then presses the same key again. A button that
// ignored a repeated press would pass the checks on the state's name but fail the one on its time.
TEST_F(PlateMovementTest, EachButtonPlaysItsStateFromTheStartAndStaysSelected) {
  InitStoreFromDirectory();
  OpenLoaded();
  ASSERT_NE(Effects(), nullptr) << "the effects group is taken when the hub has the globe";
  EXPECT_TRUE(Playing("pengzhuang"));
  EXPECT_EQ(Selected(), "pengzhuang");
  Press("zhanglie");
  StepSeconds(1.0);
  EXPECT_TRUE(Playing("zhanglie"));
  // Being past 0.3 here is what gives the second press something to reset; the check for less than
  // 0.1 would prove little if the state had hardly advanced.
  EXPECT_GT(Time(), 0.3f);
  EXPECT_EQ(Selected(), "zhanglie");
  EXPECT_TRUE(GameObject::Find("EarthEffects")->transform()->Find("zhanglie")->gameObject()->activeSelf());
  // Pressed again: from the start, still the one selected.
  Press("zhanglie");
  StepFrames(1);
  EXPECT_TRUE(Playing("zhanglie"));
  EXPECT_LT(Time(), 0.1f);
  EXPECT_EQ(Selected(), "zhanglie");
  EXPECT_FALSE(Controller()->buttonClickSource->isPlaying()) << "the lesson has no click";
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(PlateMovementTest, AFoundAndTheThreeDButtonReturnToTheFirstButtonAndRestartItsAnimation) {
  InitStoreFromDirectory();
  OpenLoaded();
  // The cases hold plain function pointers, so their lambdas may not capture anything. They can
  // still call Hub(), because the fixture's helpers are static.
  struct Case {
    const char* how;
    void (*run)();
  };
  const Case cases[] = {
      {"found", [] {
         Hub()->SetToScanMode();
         Hub()->HandleFound();
       }},
      // Both of the lesson's starts run: directly and through the found that 3-D mode raises.
      {"3-D button", [] { GameObject::Find("ARModeMask")->GetComponent<globe::StuARModeMaskCorvel>()->plainARBtn->Press(); }},
  };
  // Both cases run in the same open scene, one after the other. Pressing "xiachong" at the start
  // of each round moves the selection and the animation away from "pengzhuang", so the second
  // round does not pass on what the first one left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Press("xiachong");
    StepSeconds(1.5);
    c.run();
    // One frame is enough for the animator to enter the state and short enough for its time to
    // remain under 0.1.
    StepFrames(1);
    EXPECT_EQ(Selected(), "pengzhuang");
    EXPECT_EQ(Controller()->lastKey, "pengzhuang");
    EXPECT_TRUE(Playing("pengzhuang"));
    EXPECT_LT(Time(), 0.1f);
  }
}

}  // namespace

// The main rivers lesson on its own scene (content/chinesemainrivers/): a station opens the data
// form with its river's and station's names and plays its state from the start, which shows only
// that river's curve; the close button hides the form; a key the table does not know only hides
// the curves.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lessons/ChineseMainRivers/CanvasControl.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::mainrivers::CanvasControl;

namespace {

constexpr const char* kScene = "ChineseMainRivers";
const std::string kContent = GLOBE_SOURCE_DIR "/content/chinesemainrivers/";
// Each key names a clip file, an animator state (both with "Data" appended) and a curve object
// under the form's "Data" child, so the spelling must agree in all three.
const char* const kKeys[] = {"Wuhan", "Haerbin", "Huayuankou", "Wuzhou"};

// Returns the file's bytes unchanged. A path that cannot be opened gives an empty string, so a
// wrong name only shows up later, when the content is used.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every test starts with the lesson scene freshly loaded and its form still closed, then drives
// CanvasControl directly and reads the result back from the scene's objects.
class MainRiversTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // One frame is 0.05 seconds, short enough that a curve just started is still below 0.2 after a
    // single step.
    frameTime = 0.05;
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    const std::string anims = "ChineseMainRiversAnimations/";
    std::vector<std::string> clips;
    for (const char* key : kKeys) {
      // The addresses are collected as the clips are added, because the controller's entry below
      // takes the whole list.
      clips.push_back(anims + key + "Data.anim");
      pack.Add(clips.back(), std::string("mr/") + key + "Data.anim", Read(kContent + key + "Data.anim"), "AnimationClip");
    }
    pack.Add(anims + "Form.controller", "mr/Form.controller", Read(kContent + "Form.controller"), "AnimatorController", clips)
        .Add("ChineseMainRiversTextures/map.png", "mr/map.png", Read(GLOBE_SOURCE_DIR "/tests/tools/fixtures/tiny/north.png"),
             "Sprite");
    SceneManager::RegisterScene(kScene, SceneFile::Builder(kContent + kScene + ".scene"));
    // The pack has to be complete before the store starts on it, and the map and controller are
    // downloaded before the scene is loaded.
    InitStoreFromDirectory();
    Download("ChineseMainRiversTextures/map.png");
    Download(anims + "Form.controller");
    SceneManager::LoadScene(kScene);
    StepFrames(1);
  }
  static CanvasControl* Control() { return FindObjectOfType<CanvasControl>(); }
  static Transform* Form() { return Control()->form->transform(); }
  static std::string Label(const char* name) { return Form()->Find(name)->GetComponent<ui::Text>()->text(); }
  static Transform* Curve(const std::string& key) { return Form()->Find("Data/" + key); }
  // The keys of the curves that show, in table order.
  static std::string Shown() {
    // Joins the keys with spaces, so two visible curves would give "Wuhan Wuzhou" and none gives
    // an empty string. Equality with one key therefore also proves the other three hidden. The
    // objects' own flags are read, whether or not the form is open.
    std::string out;
    for (const char* key : kKeys)
      if (Curve(key)->gameObject()->activeSelf()) out += std::string(out.empty() ? "" : " ") + key;
    return out;
  }
  // The curve's vertical scale serves as its progress: near 0 at the start of its state, 1 when
  // fully drawn.
  static float Drawn(const std::string& key) { return Curve(key)->localScale().y; }
};

TEST_F(MainRiversTest, EachStationOpensTheFormWithItsRiverItsStationAndOnlyItsCurve) {
  ASSERT_NE(Control(), nullptr);
  ASSERT_TRUE(Control()->form && Control()->dataAnimator);
  EXPECT_FALSE(Control()->form->activeSelf()) << "hidden until a station is pressed";
  struct Case {
    const char* key;
    const char* title;
    const char* subtitle;
  };
  // Pressed one after the other without closing the form.
  for (const Case c : {Case{"Wuhan", "长江年变化流量线", "武汉观测站"}, Case{"Haerbin", "松花江年变化流量线", "哈尔滨观测站"},
                       Case{"Huayuankou", "黄河年变化流量线", "花园口观测站"}, Case{"Wuzhou", "西江年变化流量线", "梧州观测站"}}) {
    SCOPED_TRACE(c.key);
    Control()->ShowRiverFlowAmount(c.key);
    EXPECT_TRUE(Control()->form->activeSelf());
    EXPECT_EQ(Label("Title"), c.title);
    EXPECT_EQ(Label("SubTitle"), c.subtitle);
    // The animator needs a frame to enter the requested state before its name and the curve's
    // scale can be read.
    StepFrames(1);
    EXPECT_TRUE(Control()->dataAnimator->GetCurrentAnimatorStateInfo(0).IsName(std::string(c.key) + "Data"));
    EXPECT_EQ(Shown(), c.key);
    EXPECT_LT(Drawn(c.key), 0.2f) << "from its start";
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(Drawn(c.key), 1);
  }
}

TEST_F(MainRiversTest, ASecondPressOrAReopenDrawsTheCurveAgainAndTheCloseButtonHidesTheForm) {
  Control()->ShowRiverFlowAmount("Wuhan");
  StepSeconds(1.1);
  ASSERT_FLOAT_EQ(Drawn("Wuhan"), 1);
  // The state has already run to its end here, so the scale would stay at 1 if the press did not
  // rewind it.
  Control()->ShowRiverFlowAmount("Wuhan");
  StepFrames(1);
  EXPECT_LT(Drawn("Wuhan"), 0.2f) << "the same station restarts its state";

  // The form's close control, as the scene binds it.
  Form()->Find("Close")->GetComponent<ui::Button>()->onClick.Invoke();
  EXPECT_FALSE(Control()->form->activeSelf());
  Control()->ShowRiverFlowAmount("Wuhan");
  EXPECT_EQ(Label("Title"), "长江年变化流量线");
  EXPECT_EQ(Label("SubTitle"), "武汉观测站");
  StepFrames(1);
  EXPECT_EQ(Shown(), "Wuhan");
  EXPECT_LT(Drawn("Wuhan"), 0.2f);
}

TEST_F(MainRiversTest, AKeyTheTableDoesNotKnowOnlyHidesTheCurves) {
  // A known station goes first, so there is a title, a curve and a state that the unknown key
  // could disturb.
  Control()->ShowRiverFlowAmount("Wuzhou");
  StepSeconds(1.1);
  Control()->ShowRiverFlowAmount("Yichang");
  // Read without stepping a frame: the curves are hidden within the call itself, not by the
  // animator.
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(Control()->form->activeSelf());
  EXPECT_EQ(Label("Title"), "西江年变化流量线");
  // Two frames give the animator the chance to change state, and it must still be in the earlier
  // station's.
  StepFrames(2);
  EXPECT_TRUE(Control()->dataAnimator->GetCurrentAnimatorStateInfo(0).IsName("WuzhouData"));
  // Closed, it stays closed.
  Control()->CloseDataForm();
  // An empty key counts as unknown too, and an unknown key must not open a closed form.
  Control()->ShowRiverFlowAmount("");
  EXPECT_FALSE(Control()->form->activeSelf());
}

}  // namespace

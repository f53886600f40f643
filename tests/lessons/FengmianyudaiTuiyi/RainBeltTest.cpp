// The rain-belt shift lesson on its own scene (content/fengmianyudaituiyi/): the month buttons move
// the arrow, fade in one rain area (the others hidden at once) and show the month's caption with
// click and narration; the first press stops the canvas's hint and shows the text panel.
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
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/FengmianyudaiTuiyi/CanvasControl.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::fengmianyudai::CanvasControl;
using globe::subtitle::CTController;
using globe::subtitle::CTIntroductionText;

namespace {

// Serves as the registered scene name and as the stem of the .scene file, so the two must stay
// equal.
constexpr const char* kScene = "FengmianyudaiTuiyi";
const std::string kContent = GLOBE_SOURCE_DIR "/content/fengmianyudaituiyi/";
// Each key names a clip, a caption and an area below Map/Yuqu. There are four keys for five months
// because June and July share Liuqiyue.
const char* const kKeys[] = {"Wuyue", "Liuqiyue", "Qibayue", "Jiuyue"};

// A file that cannot be opened comes back as an empty string, so a wrong path shows only later,
// when its content is used.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class RainBeltTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // One second is 20 frames at this step. The fade checks count on it: 0.95 s is 19 frames, one
    // short of a full fade.
    frameTime = 0.05;
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    const std::string audio = "FengmianYudaiTuiyiAudio/";
    float seconds = 3.0f;  // long enough to be still playing when a test looks
    for (const char* key : kKeys) {
      // The lengths come out as 3, 3.25, 3.5 and 3.75 s, so no two narrations are equally long.
      pack.Add(audio + key + ".ogg", std::string("rb/") + key + ".wav", servicetest::Wav(seconds), "AudioClip");
      seconds += 0.25f;
    }
    // The click lasts little more than one 0.05 s frame, so tests look for it right after the
    // press, before any step. The controller lists Hint.anim as an entry it depends on, and Open
    // downloads only the controller by name.
    pack.Add(audio + "click.mp3", "rb/click.wav", servicetest::Wav(0.0625), "AudioClip")
        .Add("FengmianYudaiTuiyiTextures/map.png", "rb/map.png", Read(GLOBE_SOURCE_DIR "/tests/tools/fixtures/tiny/north.png"),
             "Sprite")
        .Add("FengmianYudaiTuiyiAnimations/Hint.anim", "rb/Hint.anim", Read(kContent + "Hint.anim"), "AnimationClip")
        .Add("FengmianYudaiTuiyiAnimations/Canvas.controller", "rb/Canvas.controller", Read(kContent + "Canvas.controller"),
             "AnimatorController", {"FengmianYudaiTuiyiAnimations/Hint.anim"});
    SceneManager::RegisterScene(kScene, SceneFile::Builder(kContent + kScene + ".scene"));
  }
  // Opens the lesson and waits until its captions and click have loaded.
  void Open() {
    // The order matters: the store has to exist before anything is downloaded, and the map and the
    // controller are fetched before the scene that uses them loads.
    InitStoreFromDirectory();
    Download("FengmianYudaiTuiyiTextures/map.png");
    Download("FengmianYudaiTuiyiAnimations/Canvas.controller");
    SceneManager::LoadScene(kScene);
    StepFrames(1);
    ASSERT_NE(Control(), nullptr);
    // The click clip serves as the sign that loading has finished; a month pressed earlier could
    // find no clip to play.
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Controller()->buttonClick); }));
  }
  static CanvasControl* Control() { return FindObjectOfType<CanvasControl>(); }
  static CTController* Controller() { return FindObjectOfType<CTController>(); }
  static CTIntroductionText* Panel() { return FindObjectOfType<CTIntroductionText>(); }
  static Transform* Canvas() { return Control()->transform(); }
  // The alpha tells how far an area's fade has come: 0 is hidden, 1 is fully in. The key must be
  // one of the areas in the scene, since the result of Find is used unchecked.
  static float Area(const std::string& key) {
    return Canvas()->Find("Map/Yuqu/" + key)->GetComponent<CanvasGroup>()->alpha();
  }
  // Find gives a plain Transform, and the anchored position exists only on a RectTransform, hence
  // the cast.
  static float ArrowY() {
    return dynamic_cast<RectTransform*>(Canvas()->Find("Yuefen/Jiantou"))->anchoredPosition().y;
  }
  static bool Narrating() { return Panel()->audioSource->isPlaying(); }
  static std::string Caption() { return Panel()->text->text(); }
};

// The five months run one after another in the same scene, so each row also checks that the area
// left at alpha 1 by the row before is cleared.
TEST_F(RainBeltTest, EachMonthMovesTheArrowFadesInItsOwnAreaAndShowsItsCaption) {
  Open();
  // Loading ends with nothing selected: the hint runs, the panel is hidden, no area shows.
  EXPECT_TRUE(Control()->animator->enabled());
  EXPECT_EQ(Panel()->GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_FALSE(Narrating());
  struct Case {
    const char* month;
    const char* key;
    float arrowY;
  };
  // The month names are the lesson's own keys and must match its table letter for letter,
  // "Auguest" included. June and July expect the same key and arrow height, so the July row fades
  // the area June has just shown from 0 again.
  for (const Case c : {Case{"May", "Wuyue", 206}, Case{"June", "Liuqiyue", -27}, Case{"July", "Liuqiyue", -27},
                       Case{"Auguest", "Qibayue", -272}, Case{"September", "Jiuyue", -430}}) {
    SCOPED_TRACE(c.month);
    Control()->OnMonthClick(c.month);
    EXPECT_FALSE(Control()->animator->enabled());
    EXPECT_EQ(Panel()->GetComponent<CanvasGroup>()->alpha(), 1);
    EXPECT_TRUE(Panel()->GetComponent<CanvasGroup>()->blocksRaycasts()) << "its arrow and replay button take presses";
    EXPECT_FLOAT_EQ(ArrowY(), c.arrowY);
    EXPECT_EQ(Caption(), Controller()->bodyIntroductions[c.key]);
    EXPECT_FALSE(Caption().empty());
    EXPECT_EQ(Panel()->audioSource->clip(), Controller()->bodyAudioClips[c.key].get());
    EXPECT_TRUE(Controller()->buttonClickSource->isPlaying());
    // No frame has passed since the press, so the hiding has to happen inside OnMonthClick and not
    // in the fade's first step.
    for (const char* key : kKeys) EXPECT_EQ(Area(key), 0) << key << ": hidden at the press";
    StepSeconds(0.5);
    // Ten frames into a one-second fade the alpha is near 0.5; the band from 0.3 to 0.7 leaves
    // room for a frame more or less.
    EXPECT_GT(Area(c.key), 0.3f);
    EXPECT_LT(Area(c.key), 0.7f);
    // 1.05 s in all since the press, one frame past the end of the fade.
    StepSeconds(0.55);
    for (const char* key : kKeys) EXPECT_EQ(Area(key), std::string(key) == c.key ? 1 : 0) << key;
    EXPECT_TRUE(Narrating());
  }
}

// The second press comes at 0.5 s. A fade still timed from the first press would be full after
// another half second, so looking 0.95 s after the second press tells the two apart.
TEST_F(RainBeltTest, AQuickSecondPressEndsTheFirstFadeAndFadesItsOwnAreaFromZero) {
  Open();
  Control()->OnMonthClick("May");
  StepSeconds(0.5);
  Control()->OnMonthClick("June");
  EXPECT_EQ(Area("Wuyue"), 0);
  StepSeconds(0.95);
  EXPECT_LT(Area("Liuqiyue"), 1) << "its own second, from the second press";
  // The twentieth frame completes the second, and the alpha must be exactly 1, not merely close to
  // it.
  StepFrames(1);
  EXPECT_EQ(Area("Liuqiyue"), 1);
  EXPECT_EQ(Area("Wuyue"), 0) << "the first fade ended with the second press";

  // The same month again: hidden, from 0 again, its narration from its start.
  StepSeconds(0.3);
  // 1.3 s after June's press its 3.25 s narration is still running, so a smaller time after the
  // next press can only mean that it started over.
  const float played = Panel()->audioSource->time();
  Control()->OnMonthClick("June");
  EXPECT_EQ(Area("Liuqiyue"), 0);
  EXPECT_LT(Panel()->audioSource->time(), played);
  StepSeconds(1.05);
  EXPECT_EQ(Area("Liuqiyue"), 1);
}

TEST_F(RainBeltTest, AMonthTheTableDoesNotKnowOnlyStopsTheHint) {
  Open();
  Control()->OnMonthClick("Octobre");
  EXPECT_FALSE(Control()->animator->enabled());
  // The scene's starting height is also May's, so this shows that the arrow stayed put, since no
  // month has been pressed successfully yet.
  EXPECT_FLOAT_EQ(ArrowY(), 206) << "where the scene put it";
  EXPECT_EQ(Panel()->GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_FALSE(Controller()->buttonClickSource->isPlaying());
  // A rain key without its area hides every area and fades nothing in.
  Control()->OnMonthClick("May");
  StepSeconds(1.1);
  // The table entry is changed in place to a key for which there is no area. May has been faded in
  // fully beforehand, so there is something to hide when it is pressed again.
  Control()->monthDic["May"] = "Shiyue";
  Control()->OnMonthClick("May");
  StepSeconds(1.1);
  for (const char* key : kKeys) EXPECT_EQ(Area(key), 0) << key;
}

TEST_F(RainBeltTest, ThePanelCollapsesTo280AndAnEmptyCaptionExpandsAsOneLine) {
  Open();
  Control()->OnMonthClick("May");
  // Taken before the panel collapses, as the reference for the position checked at the end.
  const float start = Panel()->initTextHeight;
  EXPECT_FLOAT_EQ(Panel()->rectTransform->anchoredPosition().y, Panel()->PanelPosition(Panel()->LaidOutLines()));
  // The collapse is a movement over time; the half second after it lets the panel reach its end
  // position.
  Panel()->ArrowClick();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Panel()->rectTransform->anchoredPosition().y, -280);
  // A month pressed while collapsed expands the panel again.
  Controller()->bodyIntroductions["Qibayue"] = "";
  // The caption was emptied before this press because the press is what puts it on the panel. An
  // empty text must still give a defined position, 35 below the starting value, and not one worked
  // out from zero lines.
  Control()->OnMonthClick("Auguest");
  StepSeconds(0.5);
  EXPECT_FALSE(Panel()->isRetract);
  EXPECT_FLOAT_EQ(Panel()->rectTransform->anchoredPosition().y, start - 35);
}

}  // namespace

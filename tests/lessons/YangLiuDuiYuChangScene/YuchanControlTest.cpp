// The fishery lesson's text panel and double blink on small scenes built in code, the panel's text
// laid out with the fixed-advance test font (20 px characters, ten to a line of 200 px).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Font.h"
#include "engine/text/TestFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lessons/YangLiuDuiYuChangScene/YuchanControl.h"

using namespace engine;
using globe::AnDubleFadeIn;
using globe::YuchanControl;

namespace {

// The length is given in samples, one channel at 8000 a second, so 0.1 s gives 800 and 5 s gives
// 40000. No sample data is written: the tests look only at the clip's name and at whether a source
// is playing.
AudioClip* Clip(const std::string& name, float seconds) {
  AudioClip* c = AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000, false);
  return c;
}

class YuchanControlTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // At 0.05 s a frame, the 0.4 s of Settle come to eight frames and one 0.3 s fade to six.
    frameTime = 0.05;
    SetDefaultFont(std::make_shared<TestFont>());
  }
  void TearDown() override {
    // The default font is shared state, so it is taken back before the base teardown; otherwise
    // the test font would stay on for tests that run later.
    SetDefaultFont(nullptr);
    EngineTest::TearDown();
  }
  RectTransform* Ui(const std::string& name, Transform* parent, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    return rt;
  }
  // The lesson's panel with a scene text of `chars` wide characters (a line holds ten).
  void Build(int chars) {
    GameObject* root = GameObject::Create("Lesson");
    // The tree is built inactive, so the control starts only at SetActive(true) below, once its
    // fields are filled in. Activating it earlier would start it with empty references.
    root->SetActive(false);
    RectTransform* canvas = Ui("Canvas", root->transform(), {1280, 720});
    canvas->gameObject()->AddComponent<Canvas>();
    panel = Ui("Panel", canvas, {240, 200});
    RectTransform* label = Ui("Text", panel, {200, 180});
    text = label->gameObject()->AddComponent<ui::Text>();
    text->SetFontSize(20);
    text->SetText(Wide(chars));
    arrow = Ui("Arrow", panel, {40, 40});
    arrow->gameObject()->AddComponent<ui::Button>();
    RectTransform* replay = Ui("Replay", panel, {40, 40});
    RectTransform* togs = Ui("Togs", canvas, {200, 100});
    bilu = Ui("bilu", togs, {100, 40})->gameObject()->AddComponent<ui::Toggle>();
    other = Ui("beihai", togs, {100, 40})->gameObject()->AddComponent<ui::Toggle>();
    // Both choices begin off and silently, so a later SetIsOn(true) is a real change that notifies
    // its listeners.
    bilu->SetIsOnWithoutNotify(false);
    other->SetIsOnWithoutNotify(false);
    GameObject* clickHolder = GameObject::Create("Click");
    clickHolder->transform()->SetParent(root->transform(), false);
    auto* click = clickHolder->AddComponent<AudioSource>();
    click->SetClip(Clip("click", 0.1f));
    // The two layers stand outside the lesson's root and begin in the state of the first choice:
    // the bilu layer active, the beihai layer inactive.
    layerA = GameObject::Create("BiluLayer");
    layerB = GameObject::Create("BeihaiLayer");
    layerB->SetActive(false);

    control = canvas->gameObject()->AddComponent<YuchanControl>();
    control->rectTransform = Ref<RectTransform>(panel);
    control->arrow = Ref<RectTransform>(arrow);
    control->audioButton = Ref<ui::Button>(replay->gameObject()->AddComponent<ui::Button>());
    control->text = Ref<ui::Text>(text);
    control->togs = Ref<GameObject>(togs->gameObject());
    control->buttonClickSource = Ref<AudioSource>(click);
    control->audioPath1 = Ref<AudioClip>(Clip("peru", 5));
    control->audioPath2 = Ref<AudioClip>(Clip("meeting", 4));
    control->bilu = Ref<GameObject>(layerA);
    control->beihai = Ref<GameObject>(layerB);
    root->SetActive(true);
    StepFrames(1);
  }
  // Repeats one full-width character, which takes three bytes in UTF-8, so n counts characters and
  // not bytes. At 20 px each, 15 of them need 300 px and wrap to two lines in the 200 px label.
  static std::string Wide(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "渔";
    return s;
  }
  float Y() const { return panel->anchoredPosition().y; }
  // Long enough for a fold or unfold to finish; 0.1 s is not, which the test of a press during the
  // move relies on.
  void Settle() { StepSeconds(0.4); }

  YuchanControl* control = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* arrow = nullptr;
  ui::Text* text = nullptr;
  ui::Toggle* bilu = nullptr;
  ui::Toggle* other = nullptr;
  GameObject* layerA = nullptr;
  GameObject* layerB = nullptr;
};

TEST_F(YuchanControlTest, TheTextIsLaidOutForItsLinesWhenTheSceneOpensAndWhenThePanelUnfolds) {
  // Each row: characters of scene text, its lines, the panel's Y when the scene opens and after a
  // fold and an unfold.
  struct Case {
    int chars, lines;
    float opened, unfolded;
  };
  // 25 characters fill lines of 10, 10 and 5, hence three lines. The opening height and the
  // unfolded height are separate values: one line opens at 0 but unfolds to -35, while two and
  // three lines unfold 20 higher than they opened. Without text both are -150.
  const Case cases[] = {{0, 0, -150, -150}, {7, 1, 0, -35}, {15, 2, -35, -15}, {25, 3, 19, 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chars);
    Build(c.chars);  // a lesson of its own beside the earlier ones
    EXPECT_EQ(control->LineCount(), c.lines);
    EXPECT_FLOAT_EQ(Y(), c.opened);
    control->ArrowClick();
    Settle();
    // The folded height does not depend on the text. With no lines the panel even rises to it,
    // from -150 to -85.
    EXPECT_FLOAT_EQ(Y(), -85);
    EXPECT_FLOAT_EQ(arrow->localScale().y, -1) << "the arrow mirrored";
    control->ArrowClick();
    Settle();
    EXPECT_FLOAT_EQ(Y(), c.unfolded);
    EXPECT_FLOAT_EQ(arrow->localScale().y, 1);
  }
}

TEST_F(YuchanControlTest, OpensWithThePeruNarrationAndTheClickAndSwitchesChoicesWhileFolded) {
  Build(25);
  // Build leaves audioSource unset, so the source found here was made by the control itself, as
  // its own child.
  ASSERT_TRUE(control->audioSource);
  EXPECT_EQ(control->audioSource->gameObject()->name(), "AudioSource");
  EXPECT_EQ(control->audioSource->transform()->parent(), control->transform());
  EXPECT_EQ(control->audioSource->clip()->name(), "peru");
  EXPECT_TRUE(control->audioSource->isPlaying());
  EXPECT_TRUE(control->buttonClickSource->isPlaying());

  control->ArrowClick();
  Settle();
  // Silences any click left from the opening or the arrow, so the check below can only catch one
  // started by the choice.
  control->buttonClickSource->Stop();
  other->SetIsOn(true);
  EXPECT_EQ(control->audioSource->clip()->name(), "meeting");
  EXPECT_TRUE(control->audioSource->isPlaying());
  EXPECT_FALSE(control->buttonClickSource->isPlaying()) << "a choice plays no click";
  EXPECT_TRUE(layerB->activeSelf());
  EXPECT_FALSE(layerA->activeSelf());
  // The new text may have another number of lines, yet a folded panel must not move for it; the
  // height is checked again after Settle.
  EXPECT_EQ(text->text(), YuchanControl::kMeetingText);
  Settle();
  EXPECT_FLOAT_EQ(Y(), -85) << "still folded";
  bilu->SetIsOn(true);
  EXPECT_EQ(control->audioSource->clip()->name(), "peru");
  EXPECT_TRUE(layerA->activeSelf());
  EXPECT_FALSE(layerB->activeSelf());
  EXPECT_EQ(text->text(), YuchanControl::kPeruText);
}

TEST_F(YuchanControlTest, AFoldPressDuringTheMoveStartsTheOppositeMoveFromWhereThePanelIs) {
  Build(25);
  control->ArrowClick();
  StepSeconds(0.1);
  const float between = Y();
  EXPECT_LT(between, 19);
  EXPECT_GT(between, -85);
  control->ArrowClick();
  StepFrames(1);
  // The panel has 104 units between 19 and -85. The margin of 15 leaves room for one frame of
  // travel in the new direction.
  EXPECT_NEAR(Y(), between, 15) << "no jump";
  Settle();
  // The reversed move ends at the unfolded height for three lines, 39, and not at the 19 where the
  // panel stood before the first press.
  EXPECT_FLOAT_EQ(Y(), 39);
}

TEST_F(YuchanControlTest, TheDoubleBlinkShowsTheSpriteAfterASecondAndBlinksTwice) {
  frameTime = 0.05;
  GameObject* go = GameObject::Create("Fishery");
  go->SetActive(false);
  auto* sprite = go->AddComponent<SpriteRenderer>();
  go->AddComponent<AnDubleFadeIn>();
  go->SetActive(true);
  EXPECT_FALSE(sprite->enabled());
  // 0.95 s and then 1.05 s bracket the one-second wait with a frame on either side, so the test
  // does not depend on the exact frame in which the sprite appears.
  StepSeconds(0.95);
  EXPECT_FALSE(sprite->enabled());
  StepSeconds(0.1);
  EXPECT_TRUE(sprite->enabled());
  // Alpha down to 0 and back up, twice (0.3 s each way), then held opaque.
  int blinks = 0;
  // Two thresholds keep one fade from counting twice: after a dip below 0.1 the alpha must climb
  // above 0.9 before the next dip counts. The 30 frames last 1.5 s, enough for four fades of 0.3
  // s, 1.2 s in all.
  bool high = true;
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    const float a = sprite->color().a;
    if (high && a < 0.1f) {
      ++blinks;
      high = false;
    } else if (!high && a > 0.9f) {
      high = true;
    }
  }
  EXPECT_EQ(blinks, 2);
  EXPECT_FLOAT_EQ(sprite->color().a, 1);

  // Disabled during the wait: the blink never comes; the sprite stays hidden until re-enabled.
  go->SetActive(false);
  go->SetActive(true);
  StepSeconds(0.5);
  go->SetActive(false);
  StepSeconds(1);
  // 1.5 s have passed since the previous enable, more than the wait, and still the sprite must be
  // hidden. The wait starts over here, so the full second has to pass again before it shows.
  go->SetActive(true);
  EXPECT_FALSE(sprite->enabled());
  StepSeconds(1.05);
  EXPECT_TRUE(sprite->enabled());
}

}  // namespace

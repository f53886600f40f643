// The explanation lessons' introduction panel: its height rules per module, line breaks, the
// arrow's slide, the audio button's click-then-narration and pulse, and keys it does not know.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Font.h"
#include "engine/text/TestFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/explanation/ExplanationFamily.h"
#include "lessons/explanation/FrontAlignManager.h"
#include "lessons/explanation/InterodutionPanel.h"

using namespace engine;
using namespace globe::explanation;

namespace {

// The rule test and the panels built by MakePanel both start from these two designed heights, so
// an expected height is 300 plus or minus a share of 144. One line of text is 24 units, a sixth of
// the text height.
constexpr float kPanelHeight = 300;
constexpr float kTextHeight = 144;  // six lines of the test font at size 20

TEST(PanelHeightRuleTest, EachModuleGrowsAndShrinksByItsOwnRule) {
  // The two factors are multiplied by the text height before they are compared: a height of 0.5
  // means 300 + 72 = 372, and a shift of -0.25 means the anchored y drops by 36.
  struct Case {
    const ExplanationRow* row;
    int lines;
    float height;  // in designed text heights above the designed panel height
    float shift;   // anchored y change, in designed text heights
  };
  // Four rules are pinned down here. Weakening counts from six lines at a sixth per line, both
  // ways: 8 lines give 2/6, so 300 + 48 = 348. Heat preservation counts from four lines at a
  // quarter per line and shifts by minus half the height change. Heating grows the same way from
  // four lines but does not shrink at two. The cyclone panel keeps its designed height at ten
  // lines, yet at eleven it counts from four: 7/4 gives the jump to 1.75.
  const std::vector<Case> cases = {
      {&kAtmosphericWeakening, 6, 0, 0},          {&kAtmosphericWeakening, 5, -1.0f / 6, 0},
      {&kAtmosphericWeakening, 8, 1.0f / 3, 0},   {&kAtmosphericWeakening, 1, -5.0f / 6, 0},
      {&kAtmosphericHeatPreservation, 6, 0.5f, -0.25f}, {&kAtmosphericHeatPreservation, 3, -0.25f, 0.125f},
      {&kAtmosphericHeatPreservation, 4, 0, 0},   {&kAtmosphericHeating, 4, 0, 0},
      {&kAtmosphericHeating, 2, 0, 0},            {&kAtmosphericHeating, 6, 0.5f, 0},
      {&kCycloneAndAnticyclone, 10, 0, 0},        {&kCycloneAndAnticyclone, 3, 0, 0},
      {&kCycloneAndAnticyclone, 11, 1.75f, 0},    {&kCycloneAndAnticyclone, 12, 2.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row->module) + " with " + std::to_string(c.lines) + " lines");
    const PanelSize size = PanelHeightFor(c.row->height, c.lines, kPanelHeight, kTextHeight);
    EXPECT_NEAR(size.height, kPanelHeight + c.height * kTextHeight, 1e-3);
    EXPECT_NEAR(size.shiftY, c.shift * kTextHeight, 1e-3);
  }
}

class IntroductionPanelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    SetDefaultFont(std::make_shared<TestFont>());
  }
  void TearDown() override {
    // The default font is shared state, so it is cleared while the base fixture is still up and
    // does not carry over into the next test.
    SetDefaultFont(nullptr);
    EngineTest::TearDown();
  }

  static RectTransform* Rect(GameObject* go) { return RectTransform::From(go->transform()); }

  // Both anchors are set to the same point, so the size delta is the element's size itself and the
  // position is an offset from that point of the parent. Size and position are set after the
  // parent, because they are meant relative to it. A null parent leaves the object at the root.
  static GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                              Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    r->SetAnchorMin(anchor);
    r->SetAnchorMax(anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return go;
  }

  // A panel of the module's form, at its in-view spot, with ten wide characters to a text line.
  template <const ExplanationRow& R>
  InterodutionPanel* MakePanel(std::vector<TopicData> topics) {
    GameObject* screen = UiObject("Screen", nullptr, {0, 0}, {1280, 720});
    GameObject* go = UiObject("Panel", screen, {-294, 40}, {480, kPanelHeight}, {1, 0.5f});
    // The object stays inactive while its fields are filled, so the panel does not start before
    // its text, buttons, audio source and topics are there. Activating it earlier would let it
    // record its initial sizes or hook up its buttons too soon.
    go->SetActive(false);
    auto* panel = go->AddComponent<InterodutionPanelOf<R>>();
    GameObject* text = UiObject("Text", go, {0, 20}, {200, kTextHeight});
    panel->interodutionText = Ref<ui::Text>(text->AddComponent<ui::Text>());
    panel->interodutionText->SetFontSize(20);
    panel->audioButton = Ref<ui::Button>(UiObject("Audio", go, {190, -115}, {56, 56})->AddComponent<ui::Button>());
    panel->arrowButton = Ref<ui::Button>(UiObject("Arrow", go, {-262, 0}, {40, 80})->AddComponent<ui::Button>());
    // The source sits on the object named "Panel", and that is the name the audio test passes to
    // AudioMonitor::Where.
    panel->audioSource = Ref<AudioSource>(go->AddComponent<AudioSource>());
    panel->datas = std::move(topics);
    go->SetActive(true);
    StepFrames(1);  // it starts
    return panel;
  }

  // Breaks are put between the lines and none after the last, so the laid-out count is exactly n.
  // Zero gives an empty string.
  static std::string Lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += i ? "\n行" : "行";
    return s;
  }
  // At 1000 mono samples a second the sample count is the length in milliseconds: 2 s make 2000
  // samples.
  static AudioClip* Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
  }
};

TEST_F(IntroductionPanelTest, ATopicsTextSizesThePanelByItsLaidOutLineCount) {
  InterodutionPanel* weakening = MakePanel<kAtmosphericWeakening>({{"", "a", Lines(8)}, {"", "b", Lines(5)}});
  RectTransform* rect = Rect(weakening->gameObject());
  // The designed sizes have been recorded by the end of the first frame, before a topic changes
  // the panel. The later heights are worked out from them.
  EXPECT_EQ(weakening->initSize, Vector2(480, kPanelHeight));
  EXPECT_EQ(weakening->initTextSize, Vector2(200, kTextHeight));
  weakening->SetInterodutionData("a");
  EXPECT_NEAR(rect->rect().height, kPanelHeight + kTextHeight / 3, 1e-3);
  // Five lines give 300 - 24 = 276. The result is measured from the designed 300 and not from the
  // 348 that topic "a" left, so changes do not add up from topic to topic.
  weakening->SetInterodutionData("b");
  EXPECT_NEAR(rect->rect().height, kPanelHeight - kTextHeight / 6, 1e-3);
  EXPECT_FLOAT_EQ(rect->rect().width, 480);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(-294, 40)) << "only the heat-preservation panel moves";

  // A long line wraps at the text's width and counts as the lines it makes.
  InterodutionPanel* preservation = MakePanel<kAtmosphericHeatPreservation>({{"", "c", std::string(30, 'x') + "\n" + Lines(4)}});
  preservation->SetInterodutionData("c");  // 30 narrow characters make two lines: six in all
  RectTransform* moved = Rect(preservation->gameObject());
  // Six lines are two above this module's four, so the panel grows by 2/4 of 144 to 372 and its y
  // drops by half of that growth, from 40 to 4.
  EXPECT_NEAR(moved->rect().height, kPanelHeight + kTextHeight / 2, 1e-3);
  EXPECT_NEAR(moved->anchoredPosition().y, 40 - kTextHeight / 4, 1e-3);
}

TEST_F(IntroductionPanelTest, AStoredBackslashNBreaksTheLineOnlyWhereTheModuleSaysSo) {
  // The doubled backslash in the literal makes two characters, a backslash and an n, so the text
  // holds no real line break until the panel puts one in.
  const std::vector<TopicData> topics = {{"", "k", "上行\\n下行"}};
  InterodutionPanel* breaks = MakePanel<kAtmosphericWeakening>(topics);
  breaks->SetInterodutionData("k");
  EXPECT_EQ(breaks->interodutionText->text(), "上行\n下行");
  // The count is checked as well as the string, because the panel's height follows the laid-out
  // lines.
  EXPECT_EQ(breaks->interodutionText->cachedTextGenerator().LineCount(), 2);
  InterodutionPanel* asStored = MakePanel<kAtmosphericHeating>(topics);
  asStored->SetInterodutionData("k");
  EXPECT_EQ(asStored->interodutionText->text(), "上行\\n下行");
  EXPECT_EQ(asStored->interodutionText->cachedTextGenerator().LineCount(), 1);
}

TEST_F(IntroductionPanelTest, TheArrowSlidesThePanelOutAndBackAndATopicAlwaysBringsItBack) {
  InterodutionPanel* panel = MakePanel<kAtmosphericWeakening>({{"", "a", "甲"}, {"", "b", "乙"}});
  RectTransform* rect = Rect(panel->gameObject());
  Transform* arrow = panel->arrowButton->transform();
  panel->SetInterodutionData("a");

  panel->arrowButton->Press();
  // The flag and the arrow's turn change in the press itself, before a frame has run. Only the
  // position takes time.
  EXPECT_FALSE(panel->isShow);
  EXPECT_EQ(arrow->localEulerAngles(), Vector3(0, 0, 180));
  // Halfway through, the panel must lie strictly between its two places, which shows that it
  // slides and does not jump. It has arrived by 0.4 s.
  StepSeconds(0.2);
  EXPECT_GT(rect->anchoredPosition().x, -294);
  EXPECT_LT(rect->anchoredPosition().x, 193);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, InterodutionPanel::kOutOfViewX);

  // Out of view, a topic brings the panel back with its text.
  panel->SetInterodutionData("b");
  EXPECT_TRUE(panel->isShow);
  EXPECT_EQ(arrow->localEulerAngles(), Vector3(0, 0, 0));
  EXPECT_EQ(panel->interodutionText->text(), "乙");
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, InterodutionPanel::kInViewX);

  // Twice: back in view with the text it had.
  panel->arrowButton->Press();
  StepSeconds(0.1);
  panel->arrowButton->Press();
  StepSeconds(0.4);
  EXPECT_TRUE(panel->isShow);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, InterodutionPanel::kInViewX);
  EXPECT_EQ(panel->interodutionText->text(), "乙");

  // The heat-preservation panel takes 0.75 s.
  InterodutionPanel* slow = MakePanel<kAtmosphericHeatPreservation>({{"", "a", "甲"}});
  slow->arrowButton->Press();
  // The weakening panel had arrived after 0.4 s, while this one must still be short of its place.
  // The next step brings the total to 0.8 s, just past its duration.
  StepSeconds(0.4);
  EXPECT_LT(Rect(slow->gameObject())->anchoredPosition().x, InterodutionPanel::kOutOfViewX);
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(Rect(slow->gameObject())->anchoredPosition().x, InterodutionPanel::kOutOfViewX);
}

TEST_F(IntroductionPanelTest, TheAudioButtonSoundsTheClickThenRestartsTheNarrationAndPulses) {
  InterodutionPanel* panel = MakePanel<kAtmosphericWeakening>({{"", "a", "甲"}});
  int clicks = 0;
  panel->buttonClipAction = [&] { ++clicks; };
  // This length is the delay between the click and the narration, so the test can set it without a
  // real click clip.
  panel->buttonClipLen = 0.25f;
  panel->audioClips["a"] = Ref<AudioClip>(Clip("a", 2));

  // Before any topic the button does nothing at all.
  panel->audioButton->Press();
  StepFrames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(panel->audioSource->isPlaying());
  EXPECT_EQ(panel->audioButton->transform()->localScale(), Vector3::one());

  panel->SetInterodutionData("a");
  // The narration is now about 1 s into its 2 s clip, so the press below interrupts a running
  // play. Clearing the monitor then leaves only the events that the press causes.
  StepSeconds(1);
  AudioMonitor::Clear();
  panel->audioButton->Press();
  EXPECT_EQ(clicks, 1) << "the click sounds at once";
  const auto scheduled = AudioMonitor::Where(AudioEventKind::Scheduled, "Panel", "a");
  ASSERT_EQ(scheduled.size(), 1u);
  // For a scheduled play the event's clipTime carries the delay, here the click's 0.25 s. For the
  // started play further down it is the position in the clip.
  EXPECT_FLOAT_EQ(static_cast<float>(scheduled[0].clipTime), 0.25f);
  StepSeconds(0.2);
  EXPECT_NEAR(panel->audioButton->transform()->localScale().x, 0.2f, 1e-4);
  // This makes 0.3 s since the press, past the 0.25 s delay, so the narration has begun and the
  // button has its full scale again.
  StepSeconds(0.1);
  EXPECT_EQ(panel->audioButton->transform()->localScale(), Vector3::one());
  const auto started = AudioMonitor::Where(AudioEventKind::Started, "Panel", "a");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].clipTime, 0) << "from the beginning";
}

TEST_F(IntroductionPanelTest, AKeyWithoutTextChangesNothingAndOneWithoutClipLeavesTheNarration) {
  InterodutionPanel* panel = MakePanel<kAtmosphericWeakening>({{"", "a", "甲"}, {"", "silent", "静"}});
  panel->audioClips["a"] = Ref<AudioClip>(Clip("a", 3));
  panel->SetInterodutionData("a");
  StepSeconds(0.5);
  ASSERT_TRUE(panel->audioSource->isPlaying());

  panel->SetInterodutionData("unknown");
  EXPECT_EQ(panel->curKey, "a");
  EXPECT_EQ(panel->interodutionText->text(), "甲");
  EXPECT_TRUE(panel->audioSource->isPlaying());

  // Key and text move on although the map has no clip for this topic. The audio source keeps clip
  // "a", so curKey and the clip being heard can differ.
  panel->SetInterodutionData("silent");
  EXPECT_EQ(panel->curKey, "silent");
  EXPECT_EQ(panel->interodutionText->text(), "静");
  EXPECT_TRUE(panel->audioSource->isPlaying()) << "the running narration goes on";
  EXPECT_EQ(panel->audioSource->clip()->name(), "a");
}

TEST_F(IntroductionPanelTest, ThePlainPanelHidesByItsModulesDistanceAndReplaysItsOwnClipAfterTheClick) {
  for (const PlainPanelRow* row : {&kColdFront, &kWarmFront}) {
    SCOPED_TRACE(row->module);
    GameObject* screen = UiObject("Screen", nullptr, {0, 0}, {1280, 720});
    GameObject* go = UiObject("Front", screen, {0, 120}, {600, 300});
    go->SetActive(false);
    // The two branches create different classes, so one of them is cast to the common base to give
    // the conditional expression a single type.
    PlainInterodutionPanel* panel = row == &kColdFront
                                        ? static_cast<PlainInterodutionPanel*>(go->AddComponent<PlainInterodutionPanelOf<kColdFront>>())
                                        : go->AddComponent<PlainInterodutionPanelOf<kWarmFront>>();
    panel->audioButton = Ref<ui::Button>(UiObject("Audio", go, {0, 0}, {56, 56})->AddComponent<ui::Button>());
    panel->arrowButton = Ref<ui::Button>(UiObject("Arrow", go, {0, 0}, {40, 80})->AddComponent<ui::Button>());
    panel->audioSource = Ref<AudioSource>(go->AddComponent<AudioSource>());
    panel->audioSource->SetClip(Clip("front", 3));
    go->SetActive(true);
    StepFrames(1);
    // The resting y is read from where the panel stands when it starts, and the hidden y lies the
    // row's hideDistance below it.
    EXPECT_FLOAT_EQ(panel->initY, 120);
    EXPECT_FLOAT_EQ(panel->targetY, 120 - row->hideDistance);

    panel->arrowButton->Press();
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Rect(go)->anchoredPosition().y, 120 - row->hideDistance);
    EXPECT_EQ(panel->arrowButton->transform()->localEulerAngles(), Vector3(0, 0, 180));
    panel->arrowButton->Press();
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Rect(go)->anchoredPosition().y, 120);

    // The panel's action holds a reference to this counter, which lives for one pass of the loop.
    // The panel is destroyed before the pass ends.
    int clicks = 0;
    panel->buttonClipAction = [&] { ++clicks; };
    panel->buttonClipLen = 0.25f;
    AudioMonitor::Clear();
    panel->audioButton->Press();
    EXPECT_EQ(clicks, 1);
    const auto scheduled = AudioMonitor::Where(AudioEventKind::Scheduled, "Front", "front");
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(scheduled[0].clipTime), 0.25f);
    StepSeconds(0.3);
    EXPECT_EQ(panel->audioButton->transform()->localScale(), Vector3::one());
    GameObject::Destroy(screen);
    StepFrames(1);
  }
}

TEST_F(IntroductionPanelTest, TheFrontAlignManagersLayTheirHolesOutWhenCreatedBeforeTheFirstFrame) {
  GameObject* screen = UiObject("Screen", nullptr, {0, 0}, {1280, 720});
  GameObject* board = UiObject("Board", screen, {0, 0}, {800, 450});  // authored at 300 high
  GameObject* marker = UiObject("Marker", board, {0, 0}, {10, 10});
  GameObject* go = UiObject("Align", screen, {0, 0}, {10, 10});
  go->SetActive(false);
  auto* align = go->AddComponent<FrontAlignManager<kColdFront>>();
  // The hole is given for a board 300 high. The board is 450 high, so the scale is 450 / 300 =
  // 1.5: the size 20 becomes 30 and the position (100, 50) becomes (150, 75).
  align->holes = {{Ref<RectTransform>(Rect(board)), {100, 50}, {20, 20}, globe::UIAlignUtil::AdaptiveType::None, 300}};
  align->holeUIElements = {Ref<RectTransform>(Rect(marker))};
  go->SetActive(true);
  // No frame is stepped after the activation, so the holes must be laid out while the object is
  // being activated.
  EXPECT_FLOAT_EQ(align->holes[0].adaptiveScale, 1.5f);
  EXPECT_NEAR(Rect(marker)->rect().width, 30, 1e-3);
  // The marker's position is brought into the board's local space, where the scaled hole position
  // can be compared directly.
  const Vector3 local = Rect(board)->InverseTransformPoint(Rect(marker)->position());
  EXPECT_NEAR(local.x, 150, 1e-3);
  EXPECT_NEAR(local.y, 75, 1e-3);
}

}  // namespace

// Buttons, toggles and groups, sliders, scrollbars and scroll views, driven by injected input.
#include <gtest/gtest.h>

#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

using namespace engine::uitest;

// A scene-callable target for persistent calls.
class ClickCounter : public MonoBehaviour {
 public:
  int count = 0;
  void Count() { ++count; }
  // Registers the method under the name that AddPersistentListener is given as a string.
  static void Reflect(TypeBuilder<ClickCounter>& t) { t.Method("Count", &ClickCounter::Count); }
};

}  // namespace
}  // namespace engine

// Takes the full type name at global scope, so the namespaces are closed before it and opened
// again after it.
ENGINE_TEST_TYPE(engine::ClickCounter, engine::MonoBehaviour, "UITest.ClickCounter")

namespace engine {
namespace {

// Each test starts with an event system and an empty canvas on a 1000 by 800 screen, so the
// rectangles passed to the helpers can be read as pixels.
class ControlsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1000, 800);
    MakeEventSystem();
    canvas = MakeCanvas();
  }
  // The two frames let both the press and the release be handled before the caller checks
  // anything.
  void Tap(Vector2 p) {
    InputInjector::Tap(p);
    StepFrames(2);
  }
  Canvas* canvas = nullptr;
};

// Tells the two kinds of listener apart: RemoveAllListeners drops the one added from code and
// keeps the persistent call, so the second tap raises the counter to 2 and leaves listened at 1.
TEST_F(ControlsTest, ButtonClicksRunSceneCallsAndListenersAndRemoveAllListenersKeepsTheSceneCalls) {
  Button* b = MakeButton(canvas->transform(), "B", Rect(100, 100, 100, 100));
  auto* counter = GameObject::Create("Counter")->AddComponent<ClickCounter>();
  b->onClick.AddPersistentListener(counter, "Count");
  int listened = 0;
  b->onClick.AddListener([&] { ++listened; });
  Tap({150, 150});
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(listened, 1);
  b->onClick.RemoveAllListeners();
  Tap({150, 150});
  EXPECT_EQ(counter->count, 2);
  EXPECT_EQ(listened, 1);
  b->SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(counter->count, 2);
  // Made interactable again so that the inactive object is the one thing left to stop the direct
  // Press call.
  b->SetInteractable(true);
  b->gameObject()->SetActive(false);
  b->Press();
  EXPECT_EQ(counter->count, 2) << "an inactive button does not click";
}

TEST_F(ControlsTest, TheColourTintFollowsTheSelectionState) {
  Button* b = MakeButton(canvas->transform(), "B", Rect(100, 100, 100, 100));
  // With navigation off the press does not select the button, so the tint can return to the normal
  // colour after the release instead of the selected one.
  b->navigation.mode = Navigation::Mode::None;
  CanvasRenderer* r = b->image()->canvasRenderer();
  EXPECT_EQ(r->GetColor(), Color::white());
  InputInjector::Press({150, 150});
  // Ten frames give the colour fade time to finish; the checks compare exact colours.
  StepFrames(10);
  EXPECT_EQ(r->GetColor(), b->colors().pressedColor);
  InputInjector::Release();
  StepFrames(10);
  EXPECT_EQ(r->GetColor(), Color::white()) << "lifted finger: not pressed, not inside";
  b->SetInteractable(false);
  StepFrames(10);
  EXPECT_EQ(r->GetColor(), b->colors().disabledColor);
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
}

// Three toggles stand at x 0, 200 and 400 and share one change log, where "1+" means toggle 1
// reported on and "0-" that toggle 0 reported off. The order of entries matters: the toggle being
// switched off reports before the one switched on.
TEST_F(ControlsTest, AToggleGroupKeepsOneToggleOnAndReportsEveryChange) {
  RectTransform* groupRect = MakeBox(canvas->transform(), "Group", Rect(0, 0, 600, 100));
  auto* group = groupRect->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    Image* bg = MakeImage(groupRect, "T" + std::to_string(i), Rect(i * 200.0f, 0, 100, 100));
    Image* check = MakeImage(bg->transform(), "Check", Rect(25, 25, 50, 50));
    auto* t = bg->gameObject()->AddComponent<Toggle>();
    t->graphic = check;
    // Switched off silently before joining the group, so the group finds none on when it starts.
    t->SetIsOnWithoutNotify(false);
    t->SetGroup(group);
    // The index is captured by value because the loop variable is gone when the listener runs; the
    // log is captured by reference and shared.
    t->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  auto states = [&] {
    std::string s;
    for (Toggle* t : toggles) s += t->isOn() ? "1" : "0";
    return s;
  };
  StepFrames();  // the group starts: with none on, the first one is switched on
  EXPECT_EQ(states(), "100");
  changes.clear();

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* states;
    std::vector<std::string> changes;
  };
  // The steps run in sequence on the same toggles, each from the state the last one left. Clicking
  // the toggle that is on cannot switch it off, yet it reports "1+" again. SetIsOnWithoutNotify
  // still makes the group switch the third toggle off, but neither reports it. Once allowSwitchOff
  // is set, two clicks on the third toggle switch it on and off.
  const Step steps[] = {
      {"click the second", [&] { Tap({250, 50}); }, "010", {"0-", "1+"}},
      {"click the one that is on", [&] { Tap({250, 50}); }, "010", {"1+"}},
      {"switch the third on from code", [&] { toggles[2]->SetIsOn(true); }, "001", {"1-", "2+"}},
      {"without notifying", [&] { toggles[0]->SetIsOnWithoutNotify(true); }, "100", {}},
      {"all off", [&] { group->SetAllTogglesOff(); }, "000", {"0-"}},
      {"allow switching off, click the third twice", [&] {
         group->allowSwitchOff = true;
         Tap({450, 50});
         Tap({450, 50});
       }, "000", {"2+", "2-"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    changes.clear();
    s.act();
    EXPECT_EQ(states(), s.states);
    EXPECT_EQ(changes, s.changes);
    // The group's own answer must agree with the toggles after every step, including the two that
    // end with none on.
    EXPECT_EQ(group->AnyTogglesOn(), std::string(s.states) != "000");
  }
  toggles[1]->SetIsOn(true);
  EXPECT_EQ(group->GetFirstActiveToggle(), toggles[1]);
  EXPECT_EQ(group->ActiveToggles().size(), 1u);
  // The check mark shows while on.
  StepFrames(10);
  EXPECT_EQ(toggles[1]->graphic->canvasRenderer()->GetAlpha(), 1.0f);
  EXPECT_EQ(toggles[0]->graphic->canvasRenderer()->GetAlpha(), 0.0f);
}

// The first part sets values from code and reads back the value, its normalized form and the
// anchors. The second drives the same slider with a pointer.
TEST_F(ControlsTest, SliderValuesAreClampedRoundedAndMoveTheFillAndHandle) {
  RectTransform* area = MakeBox(canvas->transform(), "Slider", Rect(100, 100, 400, 40));
  area->gameObject()->AddComponent<Image>();
  auto* slider = area->gameObject()->AddComponent<Slider>();
  RectTransform* fill = MakeRect(area, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  RectTransform* handleArea = MakeRect(area, "Handle Slide Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  RectTransform* handle = MakeRect(handleArea, "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {20, 0});
  handle->gameObject()->AddComponent<Image>();
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  struct Case {
    float min, max;
    bool whole;
    float set;
    float value, normalized;
  };
  // Values are clamped to the range, so 7 becomes 1 and -3 becomes 0. Whole numbers round halves
  // to even: 2.5 gives 2 and 3.5 gives 4. The normalized value is the share of the range, so 0 in
  // -5..5 is 0.5. An empty range, 2..2, gives 0 rather than a division by zero.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f, 0.25f},  {0, 1, false, 7, 1, 1},          {0, 1, false, -3, 0, 0},
      {0, 10, true, 2.5f, 2, 0.2f},        {0, 10, true, 3.5f, 4, 0.4f},    {0, 10, true, 7.4f, 7, 0.7f},
      {-5, 5, false, 0, 0, 0.5f},          {2, 2, false, 9, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.set));
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized);
    // The fill grows by its upper anchor, while the handle is moved by its anchors, so both follow
    // the normalized value without a frame being stepped.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, c.normalized);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, c.normalized);
  }

  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  slider->SetValue(0);
  // Drops the changes recorded during the cases and this setup, so the list compared at the end
  // holds just the two pointer changes.
  changes.clear();
  slider->SetValueWithoutNotify(6);
  EXPECT_EQ(slider->value(), 6.0f);
  EXPECT_TRUE(changes.empty());

  // A press beside the handle jumps to the pointer; dragging follows it in whole steps.
  InputInjector::Press({200, 120});
  StepFrames();
  // The pointer is 100 of 400 px along: 0.25 of 10 is 2.5, rounded to 2. The handle then stands at
  // the rounded value, 100 + 0.2 * 400 = 180, not under the pointer. The later move to 395 gives
  // 7.375 and so 7.
  EXPECT_EQ(slider->value(), 2.0f);
  EXPECT_NEAR(ScreenRect(handle).center().x, 180, 1e-3);
  InputInjector::Move({395, 120});
  StepFrames();
  EXPECT_EQ(slider->value(), 7.0f);
  InputInjector::Release();
  StepFrames();
  EXPECT_EQ(changes, (std::vector<float>{2, 7}));
}

TEST_F(ControlsTest, ScrollbarStepsAndFollowsItsScrollView) {
  RectTransform* bar = MakeBox(canvas->transform(), "Scrollbar", Rect(600, 100, 20, 400));
  bar->gameObject()->AddComponent<Image>();
  RectTransform* slideArea = MakeRect(bar, "Sliding Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  RectTransform* handle = MakeRect(slideArea, "Handle", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  handle->gameObject()->AddComponent<Image>();
  auto* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
  scrollbar->SetHandleRect(handle);
  scrollbar->SetDirection(Scrollbar::Direction::BottomToTop);
  scrollbar->SetSize(0.25f);
  scrollbar->SetValue(0.5f);
  // The handle covers a quarter of the track and travels over the other three quarters: it starts
  // at 0.5 * (1 - 0.25) = 0.375 and ends 0.25 further, at 0.625.
  EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.375f);
  EXPECT_FLOAT_EQ(handle->anchorMax().y, 0.625f);
  scrollbar->SetNumberOfSteps(3);
  scrollbar->SetValue(0.8f);
  // Three steps allow 0, 0.5 and 1, and 0.8 is nearest to 1.
  EXPECT_FLOAT_EQ(scrollbar->value(), 1.0f);
  // Zero switches stepping off. With three steps left on, the bar could not show the 0.25 expected
  // below.
  scrollbar->SetNumberOfSteps(0);

  RectTransform* view = MakeBox(canvas->transform(), "View", Rect(100, 100, 300, 400));
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 1200});
  scroll->content = content;
  scroll->horizontal = false;
  scroll->SetVerticalScrollbar(scrollbar);
  StepFrames();
  EXPECT_NEAR(scrollbar->size(), 400.0f / 1200.0f, 1e-5);
  EXPECT_NEAR(scrollbar->value(), 1.0f, 1e-5) << "the top of the content is shown";
  scroll->SetVerticalNormalizedPosition(0.25f);
  StepFrames();
  // The content can travel 1200 - 400 = 800. Position 1 is the top, so 0.25 lies (1 - 0.25) * 800
  // = 600 down, and 0 lies at the full 800.
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
  EXPECT_NEAR(scrollbar->value(), 0.25f, 1e-5);
  scrollbar->SetValue(0.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3) << "the scrollbar moves the content";
}

// The view keeps its default movement type and inertia, with 1000 px of content in a 400 px
// window. The first drag tests the pull past an edge and the return, the second the motion after
// release.
TEST_F(ControlsTest, ElasticContentSpringsBackAndInertiaCarriesAReleasedDrag) {
  RectTransform* view = MakeBox(canvas->transform(), "View", Rect(100, 100, 300, 400));
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 1000});
  scroll->content = content;
  scroll->horizontal = false;
  std::vector<Vector2> positions;
  scroll->onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p); });

  // Pulled 300 down past the top: the content gives way by the rubber band's 116.8...
  InputInjector::Drag({200, 200}, {200, -200}, 4);
  StepFrames(5);
  // The drag moves in four steps of 100 px. The first one crosses the drag threshold and just
  // starts the drag, which leaves a pull of 300.
  EXPECT_NEAR(content->anchoredPosition().y, -116.814f, 1e-2);
  // ...and springs back once released.
  StepFrames(120);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
  EXPECT_FALSE(positions.empty());

  // A quick upward flick keeps moving after the release and slows down.
  InputInjector::Drag({200, 150}, {200, 450}, 3);
  StepFrames(5);
  // From here positions and speeds are compared with each other, not with fixed numbers: the
  // content must go on moving after the release while its speed falls.
  float atRelease = content->anchoredPosition().y;
  EXPECT_GT(scroll->velocity().y, 0.0f);
  StepFrames(5);
  float later = content->anchoredPosition().y;
  EXPECT_GT(later, atRelease);
  float v1 = scroll->velocity().y;
  StepFrames(5);
  EXPECT_LT(scroll->velocity().y, v1);
  scroll->StopMovement();
  EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

}  // namespace
}  // namespace engine

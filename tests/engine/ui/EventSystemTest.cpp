// The event system: which graphic a pointer hits, and which events reach which objects.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

using namespace engine::uitest;

// Runs a function in Update (after the event system of the same frame).
class Probe : public MonoBehaviour {
 public:
  std::function<void()> onUpdate;
  // The function may still be empty when a frame runs, and calling an empty std::function throws.
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

// Fails inside the component's click handler, unlike the throwing onClick listener it is tested
// with. Different messages let the log tell the two apart.
class Thrower : public MonoBehaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { throw InvalidOperationError("handler failed"); }
};

// Tests either ask the event system directly through HitsAt, with no frame stepped, or inject
// input, step frames and read the events that recorders wrote to their shared log.
class EventSystemTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log is static and outlives a test, so entries of an earlier test would otherwise show up
    // in this one.
    EventRecorder::Log().clear();
    Screen::SetResolution(1000, 800);
    es = MakeEventSystem();
    canvas = MakeCanvas();
  }
  // Returns the names in the order RaycastAll gives them, topmost first. The tests compare the
  // whole list, so an extra hit or a wrong order fails as well.
  std::vector<std::string> HitsAt(Vector2 p) {
    PointerEventData data(es);
    data.position = p;
    std::vector<RaycastResult> results;
    es->RaycastAll(data, results);
    std::vector<std::string> names;
    for (auto& r : results) names.push_back(r.gameObject->name());
    return names;
  }
  // The recorder goes on the component's own object and so receives the same events as, for
  // example, the button there.
  template <typename T = EventRecorder>
  T* Record(Component* c) {
    return c->gameObject()->AddComponent<T>();
  }
  std::vector<std::string>& log() { return EventRecorder::Log(); }

  EventSystem* es = nullptr;
  Canvas* canvas = nullptr;
};

// Ghost, Off and Hidden cover the same point as Front and each drops out for a different reason:
// not a raycast target, disabled component, inactive object. None of them may appear in the hits,
// nor hide what lies below.
TEST_F(EventSystemTest, RaycastsFindGraphicsInDrawingOrderAndSkipWhatCannotBeHit) {
  MakeImage(canvas->transform(), "Back", Rect(0, 0, 500, 500));
  MakeImage(canvas->transform(), "Front", Rect(100, 100, 200, 200));
  Image* ghost = MakeImage(canvas->transform(), "Ghost", Rect(100, 100, 200, 200));
  ghost->SetRaycastTarget(false);
  Image* off = MakeImage(canvas->transform(), "Off", Rect(100, 100, 200, 200));
  off->SetEnabled(false);
  MakeImage(canvas->transform(), "Hidden", Rect(100, 100, 200, 200))->gameObject()->SetActive(false);
  Image* clear = MakeImage(canvas->transform(), "Clear", Rect(150, 150, 20, 20));
  clear->SetColor(Color::clear());

  EXPECT_EQ(HitsAt({150, 150}), (std::vector<std::string>{"Clear", "Front", "Back"})) << "a transparent graphic is still hit";
  EXPECT_EQ(HitsAt({50, 50}), (std::vector<std::string>{"Back"}));
  EXPECT_EQ(HitsAt({100, 100}), (std::vector<std::string>{"Front", "Back"})) << "edges count";
  EXPECT_TRUE(HitsAt({600, 600}).empty());
  EXPECT_TRUE(HitsAt({-5, 50}).empty()) << "outside the screen";

  // A canvas drawn later (higher sorting order) is on top whatever the hierarchy says.
  Canvas* popup = MakeCanvas("Popup", {}, 0.5f, 5);
  MakeImage(popup->transform(), "Dialog", Rect(0, 0, 120, 120));
  // Raised above the popup's 5, the first canvas comes out on top; set back to 0, it falls behind
  // again. The order changes without a frame being stepped.
  canvas->SetSortingOrder(10);
  EXPECT_EQ(HitsAt({50, 50}), (std::vector<std::string>{"Back", "Dialog"}));
  canvas->SetSortingOrder(0);
  EXPECT_EQ(HitsAt({50, 50}), (std::vector<std::string>{"Dialog", "Back"}));
}

// UI effects scale elements as (x, y, 0): the element is still hit only where it is drawn.
TEST_F(EventSystemTest, AnElementScaledToZeroDepthIsHitWhereItIs) {
  Image* a = MakeImage(canvas->transform(), "A", Rect(100, 100, 100, 50));
  MakeImage(canvas->transform(), "B", Rect(100, 200, 100, 50));
  // A zero z scale leaves the element's matrix without an inverse, although its width and height
  // still show. The hit test has to cope with that and must not report A at points away from it.
  a->transform()->SetLocalScale({1.2f, 1.2f, 0});
  EXPECT_EQ(HitsAt({150, 125}), (std::vector<std::string>{"A"}));
  EXPECT_EQ(HitsAt({150, 225}), (std::vector<std::string>{"B"})) << "not over its neighbour";
  EXPECT_TRUE(HitsAt({400, 400}).empty());
  // Zero in x is different: the element has no area left, so there is nothing to hit.
  a->transform()->SetLocalScale({0, 1, 1});
  EXPECT_TRUE(HitsAt({150, 125}).empty()) << "flattened to a line";
}

// The first half follows one nested canvas through three states: without a raycaster Inner is not
// hit; with one it takes its place in the parent's drawing order; with its own sorting order it
// comes out on top of Above.
TEST_F(EventSystemTest, NestedCanvasesNeedTheirOwnRaycasterAndMasksClipHits) {
  RectTransform* holder = MakeBox(canvas->transform(), "Holder", Rect(0, 0, 400, 400));
  Canvas* nested = holder->gameObject()->AddComponent<Canvas>();
  MakeImage(holder, "Inner", Rect(10, 10, 50, 50));
  MakeImage(canvas->transform(), "Above", Rect(0, 0, 30, 30));
  EXPECT_EQ(HitsAt({20, 20}), (std::vector<std::string>{"Above"}));
  holder->gameObject()->AddComponent<GraphicRaycaster>();
  EXPECT_EQ(HitsAt({20, 20}), (std::vector<std::string>{"Above", "Inner"})) << "one drawing order across nesting";
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(3);
  EXPECT_EQ(HitsAt({20, 20}), (std::vector<std::string>{"Inner", "Above"}));

  Image* window = MakeImage(canvas->transform(), "Window", Rect(500, 0, 100, 100));
  window->gameObject()->AddComponent<Mask>();
  // Placed at 50,50 inside Window, it covers x 550 to 650 while the mask ends at 600. At x 560
  // both are hit; at 620 Spill is cut off.
  MakeImage(window->transform(), "Spill", Rect(50, 50, 100, 100));
  RectTransform* clip = MakeBox(canvas->transform(), "Clip", Rect(700, 0, 100, 100));
  // The third component trims 20 px from the right edge, so the clip ends at 780 instead of 800.
  // Row reaches 900, so the misses at 790 and 850 come from clipping, not from the row's own size.
  clip->gameObject()->AddComponent<RectMask2D>()->padding = Vector4(0, 0, 20, 0);
  MakeImage(clip, "Row", Rect(0, 0, 200, 50));
  EXPECT_EQ(HitsAt({560, 60}), (std::vector<std::string>{"Spill", "Window"}));
  EXPECT_TRUE(HitsAt({620, 60}).empty()) << "outside the mask";
  EXPECT_EQ(HitsAt({770, 20}), (std::vector<std::string>{"Row"}));
  EXPECT_TRUE(HitsAt({790, 20}).empty()) << "inside the padding";
  EXPECT_TRUE(HitsAt({850, 20}).empty());
}

TEST_F(EventSystemTest, CanvasGroupsCombineOverNestingAndAlphaAloneBlocksNothing) {
  // The table fills these fields by position, so their order matters. A group with present left
  // false adds no component at all.
  struct Group {
    bool present = false;
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    bool ignoreParents = false;
    bool enabled = true;
  };
  struct Case {
    const char* name;
    Group outer, inner;
    float alpha;
    bool interactable, hit;
  };
  // Alphas multiply down the tree, 0.5 * 0.5 = 0.25, unless the inner group ignores its parents,
  // when its own 0.5 counts alone. Alpha does not affect hits: at 0 the button still takes the
  // tap. Not interactable and not blocking also differ: the first still catches the pointer but
  // does not click, the second lets it through to what lies below.
  const Case cases[] = {
      {"no groups", {}, {}, 1, true, true},
      {"alphas multiply", {true, 0.5f}, {true, 0.5f}, 0.25f, true, true},
      {"faded out but still blocking", {true, 0.0f}, {}, 0, true, true},
      {"faded out, raycasts off", {true, 0.0f, true, false}, {}, 0, true, false},
      {"outer not interactable", {true, 1, false}, {true}, 1, false, true},
      {"inner ignores the outer", {true, 0.5f, false, false}, {true, 0.5f, true, true, true}, 0.5f, true, true},
      {"disabled outer counts for nothing", {true, 0.2f, false, false, false, false}, {}, 1, true, true},
      {"inner blocks off", {true}, {true, 1, true, false}, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* outer = MakeBox(canvas->transform(), "Outer", Rect(0, 0, 400, 400));
    RectTransform* inner = MakeBox(outer, "Inner", Rect(0, 0, 400, 400));
    // Leaves the object without a CanvasGroup when none is wanted, so the first case tests the
    // plain tree and not a group with default settings.
    auto apply = [](RectTransform* rt, const Group& g) {
      if (!g.present) return;
      auto* cg = rt->gameObject()->AddComponent<CanvasGroup>();
      cg->SetAlpha(g.alpha);
      cg->SetInteractable(g.interactable);
      cg->SetBlocksRaycasts(g.blocks);
      cg->SetIgnoreParentGroups(g.ignoreParents);
      cg->SetEnabled(g.enabled);
    };
    apply(outer, c.outer);
    apply(inner, c.inner);
    Button* button = MakeButton(inner, "Button", Rect(10, 10, 100, 100));
    Image* under = MakeImage(canvas->transform(), "Under", Rect(0, 0, 50, 50));
    // Created last, it would be drawn over the button. As the first sibling it lies behind, and
    // takes the pointer just when the group does not block.
    under->transform()->SetAsFirstSibling();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EXPECT_NEAR(CanvasGroup::AlphaAt(button->transform()), c.alpha, 1e-6);
    EXPECT_EQ(button->IsInteractable(), c.interactable);
    std::vector<std::string> hits = HitsAt({20, 20});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), c.hit ? "Button" : "Under") << "what lies under the group";
    InputInjector::Tap({20, 20});
    StepFrames(2);
    // A click needs both the hit and an interactable button; one of the two is not enough.
    EXPECT_EQ(clicks, c.hit && c.interactable ? 1 : 0);
    // Removed at once, because the next case builds the same tree at the same place and leftovers
    // would be hit too.
    Object::DestroyImmediate(outer->gameObject());
    Object::DestroyImmediate(under->gameObject());
  }
}

// The number after click is the click count. The exit comes last because a lifted finger is no
// longer over anything.
TEST_F(EventSystemTest, ATapRunsEnterDownUpClickExitOnTheElementItLandsOn) {
  Button* b = MakeButton(canvas->transform(), "B", Rect(100, 100, 100, 50));
  Record(b);
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  InputInjector::Tap({120, 120});
  StepFrames(3);
  EXPECT_EQ(log(), (std::vector<std::string>{"B:enter", "B:down", "B:up", "B:click1", "B:exit"}));
  EXPECT_EQ(clicks, 1);
}

// The press starts on A and ends over B. Enter and exit follow the pointer while it is held, but
// up goes back to A, and neither button clicks because press and release landed on different
// elements.
TEST_F(EventSystemTest, PointerUpGoesToThePressedElementAndClickNeedsTheSameElementAtRelease) {
  Button* a = MakeButton(canvas->transform(), "A", Rect(100, 100, 100, 100));
  Button* b = MakeButton(canvas->transform(), "B", Rect(300, 100, 100, 100));
  Record(a);
  Record(b);
  int clicksA = 0, clicksB = 0;
  a->onClick.AddListener([&] { ++clicksA; });
  b->onClick.AddListener([&] { ++clicksB; });

  InputInjector::Press({150, 150});
  InputInjector::Wait(1);
  InputInjector::Move({350, 150});
  InputInjector::Wait(1);
  InputInjector::Release();
  StepFrames(4);
  EXPECT_EQ(log(), (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
  EXPECT_EQ(clicksA + clicksB, 0);

  // Leaving and coming back before the release still clicks.
  log().clear();
  InputInjector::Press({150, 150});
  InputInjector::Wait(1);
  InputInjector::Move({350, 150});
  InputInjector::Wait(1);
  InputInjector::Move({160, 150});
  InputInjector::Wait(1);
  InputInjector::Release();
  StepFrames(5);
  // The count was 0 after the first part, so this click comes from the press that left A and
  // returned.
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(log().back(), "A:exit");
}

// The probe asks twice per frame, once for finger 0 and once without an id. The first tap is over
// the button in both its press and its release frame; the second lands on empty space, so the
// answer is no from the third frame on.
TEST_F(EventSystemTest, ThePointerIsOverUIUntilTheFrameAfterTheFingerLifted) {
  MakeButton(canvas->transform(), "B", Rect(100, 100, 100, 100));
  std::vector<std::string> seen;
  auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
  probe->onUpdate = [&] {
    std::string s = es->IsPointerOverGameObject(0) ? "over" : "-";
    s += es->IsPointerOverGameObject() ? "/over" : "/-";
    seen.push_back(s);
  };
  InputInjector::Tap({150, 150});
  InputInjector::Tap({500, 500});
  StepFrames(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"over/over", "over/over", "-/-", "-/-", "-/-"}));
}

// The content is 1000 px high in a 400 px view, so it can scroll 600. The row lies at the top of
// the content, on screen from y 400 to 500, where the first two drags begin.
TEST_F(EventSystemTest, ADragPastTheThresholdGoesToTheScrollViewAndCancelsTheButtonsClick) {
  RectTransform* view = MakeBox(canvas->transform(), "View", Rect(100, 100, 300, 400));
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 1000});
  scroll->content = content;
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // Without inertia the content moves by the drag alone, so its position can be compared with the
  // distance dragged.
  scroll->inertia = false;
  Button* row = MakeButton(content, "Row", Rect(0, 900, 300, 100));
  Record(row);
  int clicks = 0;
  row->onClick.AddListener([&] { ++clicks; });

  // Within the threshold: still a click.
  InputInjector::Drag({200, 450}, {200, 458}, 2);
  StepFrames(4);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));

  // The drag starts where the threshold was crossed (the first 50 px step), as in the original.
  log().clear();
  InputInjector::Drag({200, 450}, {200, 650}, 4);
  StepFrames(6);
  EXPECT_EQ(clicks, 1);
  // Four steps of 50 px, less the first one that crosses the threshold, move the content by 150.
  // The normalized position is then 1 - 150 / 600 = 0.75.
  EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 150.0f / 600.0f, 1e-4);
  // The button gets its up event but no click: starting the drag takes the press away from it.
  EXPECT_EQ(log(), (std::vector<std::string>{"Row:enter", "Row:down", "Row:up", "Row:exit"}));

  // Clamped at the end of the content.
  InputInjector::Drag({200, 110}, {200, 1400}, 2);
  StepFrames(4);
  // The second step alone would carry the content from 150 to 795, and clamping stops it at 600.
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);
}

TEST_F(EventSystemTest, TheMousePointerHoversClicksTwiceAndScrolls) {
  // Lets the mouse be a pointer of its own, which can hover over an element without a button
  // pressed. Simulated touches would give no enter event before the press.
  Input::SetMouseActsAsTouch(false);
  Button* b = MakeButton(canvas->transform(), "B", Rect(100, 100, 100, 100));
  Record(b);
  InputInjector::MouseMove({150, 150});
  StepFrames();
  EXPECT_EQ(log(), (std::vector<std::string>{"B:enter"}));
  EXPECT_TRUE(es->IsPointerOverGameObject());
  InputInjector::Click({150, 150});
  InputInjector::Click({150, 150});
  StepFrames(4);
  // The second click is reported as click2 because it follows the first at the same place. The
  // pointer stays over the button in between, so there is no further enter or exit.
  EXPECT_EQ(log(), (std::vector<std::string>{"B:enter", "B:down", "B:up", "B:click1", "B:down", "B:up", "B:click2"}));
  InputInjector::MouseMove({600, 600});
  StepFrames();
  EXPECT_EQ(log().back(), "B:exit");
  EXPECT_FALSE(es->IsPointerOverGameObject());

  RectTransform* view = MakeBox(canvas->transform(), "View", Rect(500, 100, 200, 200));
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 600});
  scroll->content = content;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->scrollSensitivity = 10;
  InputInjector::MouseMove({600, 200});
  InputInjector::Scroll({0, -3});
  StepFrames();
  // Three notches times a sensitivity of 10 move the content 30 px, well inside the 600 - 200 =
  // 400 px it can scroll, so clamping plays no part.
  EXPECT_NEAR(content->anchoredPosition().y, 30, 1e-4) << "the wheel rolled towards the user shows what is below";
}

// Two failures at different levels: a handler component beside the button, and a listener inside
// onClick after the counting one. The click still counts once, and both messages reach the log.
TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOtherHandlersStillRun) {
  Button* b = MakeButton(canvas->transform(), "B", Rect(100, 100, 100, 100));
  b->gameObject()->AddComponent<Thrower>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  b->onClick.AddListener([] { throw ArgumentError("listener failed"); });
  InputInjector::Tap({150, 150});
  StepFrames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(LogContains("handler failed"));
  EXPECT_TRUE(LogContains("listener failed"));
}

// Takes the click over; the trigger's own click entries do not run.
class ClickListener : public EventTrigger {
 public:
  int clicks = 0;
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

TEST_F(EventSystemTest, EventTriggerRunsItsEntriesPerTypeAndSubclassesTakeEventsOver) {
  Image* img = MakeImage(canvas->transform(), "Target", Rect(100, 100, 100, 100));
  auto* trigger = img->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> got;
  // AddEntry returns something that listeners can be added to directly. The listener gets the base
  // event type and casts it to reach the pointer position.
  trigger->AddEntry(EventTriggerType::PointerDown).AddListener([&](BaseEventData* d) {
    got.push_back("down at " + std::to_string(static_cast<int>(dynamic_cast<PointerEventData*>(d)->position.x)));
  });
  trigger->AddEntry(EventTriggerType::PointerClick).AddListener([&](BaseEventData*) { got.push_back("click"); });
  // A second entry of the same type does not replace the first; both run, in the order they were
  // added.
  trigger->AddEntry(EventTriggerType::PointerClick).AddListener([&](BaseEventData*) { got.push_back("click again"); });
  InputInjector::Tap({110, 150});
  StepFrames(2);
  EXPECT_EQ(got, (std::vector<std::string>{"down at 110", "click", "click again"}));

  Image* other = MakeImage(canvas->transform(), "Listener", Rect(300, 100, 100, 100));
  auto* listener = other->gameObject()->AddComponent<ClickListener>();
  bool entryRan = false;
  // The entry is registered as usual, but the override does not call the base handler, so the
  // click is counted and the entry stays silent.
  listener->AddEntry(EventTriggerType::PointerClick).AddListener([&](BaseEventData*) { entryRan = true; });
  InputInjector::Tap({350, 150});
  StepFrames(2);
  EXPECT_EQ(listener->clicks, 1);
  EXPECT_FALSE(entryRan);
}

// The background is a plain image that cannot be selected, and tapping it clears the selection.
// The button's state follows: Selected after its tap, Normal after the other.
TEST_F(EventSystemTest, PressingAButtonSelectsItAndPressingElsewhereDeselectsIt) {
  Button* b = MakeButton(canvas->transform(), "B", Rect(100, 100, 100, 100));
  MakeImage(canvas->transform(), "Background", Rect(300, 100, 100, 100));
  InputInjector::Tap({150, 150});
  StepFrames(2);
  EXPECT_EQ(es->currentSelectedGameObject(), b->gameObject());
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Selected);
  InputInjector::Tap({350, 150});
  StepFrames(2);
  EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
  // With navigation off a tap on the button no longer selects it, so the selection stays empty.
  b->navigation.mode = Navigation::Mode::None;
  InputInjector::Tap({150, 150});
  StepFrames(2);
  EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace engine

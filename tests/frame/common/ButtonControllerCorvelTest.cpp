// The named-button registry: lookups by name and path, the press animation and when handlers run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/Debuger.h"

using namespace engine;
using globe::ButtonControllerCorvel;

namespace {

std::string Text(Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

class ButtonControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    globe::Debuger::EnableLog = true;
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    registry = canvas->AddComponent<ButtonControllerCorvel>();
    //  Canvas
    //    Play            button
    //    Panel
    //      Close         button
    //      Inner
    //        Deep        button (found only through the button search)
    //    Hidden          button, inactive
    play = AddButton("Play", canvas);
    GameObject* panel = AddChild("Panel", canvas);
    close = AddButton("Close", panel);
    deep = AddButton("Deep", AddChild("Inner", panel));
    hidden = AddButton("Hidden", canvas);
    hidden->SetActive(false);
    StepFrames(1);  // a frame has run, so presses see its frame time
  }

  GameObject* AddChild(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  GameObject* AddButton(const std::string& name, GameObject* parent, Vector2 size = {300, 120}) {
    GameObject* go = AddChild(name, parent);
    go->AddComponent<ui::Image>();
    go->AddComponent<ui::Button>();
    Rect(go)->SetSizeDelta(size);
    return go;
  }
  static RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
  static void Press(GameObject* go) { go->GetComponent<ui::Button>()->Press(); }
  // The centre of the button's rectangle in its parent's space.
  static Vector2 Centre(GameObject* go) {
    RectTransform* rt = Rect(go);
    rt->ForceUpdateRectTransforms();
    Vector3 p = rt->localPosition();
    return Vector2(p.x, p.y) + rt->rect().center();
  }
  // Frames until the count reaches n (at most limit frames); -1 if it never does.
  int FramesUntil(const int& count, int n, int limit = 120) {
    for (int f = 1; f <= limit; ++f) {
      StepFrames(1);
      if (count >= n) return f;
    }
    return -1;
  }

  GameObject* canvas = nullptr;
  ButtonControllerCorvel* registry = nullptr;
  GameObject *play = nullptr, *close = nullptr, *deep = nullptr, *hidden = nullptr;
  std::vector<std::string> calls;
  ButtonControllerCorvel::Handler Record(const std::string& what) {
    return [this, what](GameObject* go) { calls.push_back(what + ":" + go->name()); };
  }
};

TEST_F(ButtonControllerTest, NamesArePathsBelowTheCanvasThenButtonNames) {
  struct Case {
    const char* name;
    GameObject* expected;  // null: nothing found
  } cases[] = {
      {"Play", play}, {"Panel/Close", close}, {"Deep", deep}, {"Hidden", hidden}, {"Close/", nullptr}, {"Missing", nullptr},
  };
  for (const Case& c : cases) {
    ClearLog();
    GameObject* found = registry->RegisterListenEvent(c.name, Record("after"));
    GameObject* expected = c.expected;
    EXPECT_EQ(found, expected) << c.name;
    EXPECT_EQ(LogContains("ButtonControler: Button GameObject can't find !!"), expected == nullptr) << c.name;
    EXPECT_EQ(registry->GetRegistration(expected) != nullptr, expected != nullptr) << c.name;
  }
  // A path finds a child before any button of the same name is searched for.
  GameObject* decoy = AddButton("Play", AddChild("Other", canvas));
  EXPECT_EQ(registry->RegisterListenEvent("Play", Record("x")), play);
  EXPECT_EQ(registry->GetRegistration(decoy), nullptr);
}

TEST_F(ButtonControllerTest, APressRunsBeforeAtOnceAndAfterWhenTheAnimationHasEnded) {
  registry->RegisterListenEvent("Panel/Close", Record("first-before"), Record("first"));
  // The same button again: this record's before-handler replaces the first one's; the
  // after-handlers both run, the newer first.
  int afters = 0;
  registry->RegisterListenEvent(close, Record("before"), [&](GameObject* go) {
    ++afters;
    calls.push_back("second:" + go->name());
    EXPECT_TRUE(LogContains("ButtonControler: click button >> Close")) << "logged before the handlers";
  });
  const Vector2 size0 = Rect(close)->sizeDelta(), pos0 = Rect(close)->anchoredPosition();
  Press(close);
  EXPECT_EQ(calls, std::vector<std::string>{"before:Close"});
  int frames = FramesUntil(afters, 1);
  // 0.282 s at 60 frames a second: the shrink and the return take 17 frame steps; the handler
  // runs in the frame the last one ends in.
  EXPECT_EQ(frames, 17);
  EXPECT_GE(frames * frameTime, 0.282);
  EXPECT_EQ(calls, (std::vector<std::string>{"before:Close", "second:Close", "first:Close"}));
  EXPECT_EQ(Rect(close)->sizeDelta(), size0) << "the eased return ends exactly where it started";
  EXPECT_EQ(Rect(close)->anchoredPosition(), pos0);
}

TEST_F(ButtonControllerTest, HandlerOrderAndRepeatedPresses) {
  // noEffect: both handlers in the frame of the press, and no animation.
  registry->RegisterListenEvent("Play", Record("before"), Record("after"), true);
  const Vector2 size0 = Rect(play)->sizeDelta();
  Press(play);
  EXPECT_EQ(calls, (std::vector<std::string>{"before:Play", "after:Play"}));
  StepFrames(3);
  EXPECT_EQ(Rect(play)->sizeDelta(), size0);

  // Two quick presses: one animation and one after-handler, the before-handler for both.
  calls.clear();
  registry->RegisterListenEvent("Deep", Record("before"), Record("after"));
  Press(deep);
  StepFrames(2);
  Press(deep);
  StepFrames(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"before:Deep", "before:Deep", "after:Deep"}));

  // A lone handler given as the before-handler still runs after the animation.
  calls.clear();
  registry->RegisterListenEvent("Panel/Close", Record("lone"), nullptr);
  Press(close);
  EXPECT_TRUE(calls.empty());
  StepFrames(30);
  EXPECT_EQ(calls, std::vector<std::string>{"lone:Close"});
}

TEST_F(ButtonControllerTest, DisabledAndRemovedRegistrationsIgnorePresses) {
  int afters = 0;
  registry->RegisterListenEvent(play, [&](GameObject*) { ++afters; }, true);
  registry->EnableListenEvent(play, false);
  Press(play);
  EXPECT_EQ(afters, 0);
  registry->EnableListenEvent(play, true);
  Press(play);
  EXPECT_EQ(afters, 1);

  registry->RemoveListenEvent(play);
  Press(play);
  EXPECT_EQ(afters, 1);
  EXPECT_EQ(play->GetComponent<ui::Button>()->onClick.GetListenerCount(), 0) << "the press stripped the listener";

  // Registered again after removal: one listener, one call per press.
  registry->RemoveListenEvent(close);
  registry->RegisterListenEvent(close, [&](GameObject*) { ++afters; }, true);
  registry->RemoveListenEvent(close);
  registry->RegisterListenEvent(close, [&](GameObject*) { ++afters; }, true);
  Press(close);
  EXPECT_EQ(afters, 2);
}

TEST_F(ButtonControllerTest, ByObjectRegistrationsAddAButtonAndWorkOnceShown) {
  GameObject* label = AddChild("Label", canvas);
  label->SetActive(false);
  int afters = 0;
  registry->RegisterListenEvent(label, [&](GameObject*) { ++afters; }, true);
  ASSERT_NE(label->GetComponent<ui::Button>(), nullptr);
  label->SetActive(true);
  Press(label);
  EXPECT_EQ(afters, 1);

  struct Case {
    const char* what;
    Ref<GameObject> ui;
    std::string logged;
  } cases[] = {
      {"missing", nullptr, "第一个UI参数对象为,如果此UI默认为disable,可以尝试通过Name来注册事件"},
      {"destroyed", Ref<GameObject>(AddChild("Gone", canvas)), "第一个UI参数对象为null,如果此UI默认为disable,可以尝试通过Name来注册事件"},
  };
  Object::DestroyImmediate(cases[1].ui.get());
  for (const Case& c : cases) {
    ClearLog();
    registry->RegisterListenEvent(c.ui, [&](GameObject*) { ++afters; });
    EXPECT_TRUE(LogContains(c.logged)) << c.what << "\n" << LogText();
  }
}

TEST_F(ButtonControllerTest, TheShrinkKeepsTheCentreAsThePivotSays) {
  struct Case {
    Vector2 pivot;
    bool centreStays;  // pivots outside the table do not move the anchored position
  } cases[] = {
      {{0.5f, 0.5f}, true}, {{0, 0}, true},    {{1, 1}, true},    {{0, 1}, true},    {{1, 0}, true},
      {{1, 0.5f}, true},    {{0.5f, 1}, true}, {{0.5f, 0}, true}, {{0, 0.5f}, true}, {{0.25f, 0.75f}, false},
  };
  for (const Case& c : cases) {
    GameObject* b = AddButton("Pivot", canvas, {400, 400});
    Rect(b)->SetPivot(c.pivot);
    Rect(b)->SetAnchoredPosition({10, 20});
    const Vector2 centre0 = Centre(b), pos0 = Rect(b)->anchoredPosition(), size0 = Rect(b)->sizeDelta();
    int afters = 0;
    registry->RegisterListenEvent(b, [&](GameObject*) { ++afters; });
    Press(b);
    bool shrank = false;
    for (int f = 0; f < 30 && afters == 0; ++f) {
      shrank = shrank || Rect(b)->sizeDelta().x < size0.x;
      if (c.centreStays) {
        EXPECT_NEAR(Centre(b).x, centre0.x, 1e-3) << Text(c.pivot) << " frame " << f;
        EXPECT_NEAR(Centre(b).y, centre0.y, 1e-3) << Text(c.pivot) << " frame " << f;
      } else {
        EXPECT_EQ(Rect(b)->anchoredPosition(), pos0) << Text(c.pivot);
      }
      StepFrames(1);
    }
    EXPECT_TRUE(shrank) << Text(c.pivot);
    EXPECT_EQ(afters, 1) << Text(c.pivot);
    Object::DestroyImmediate(b);
  }
}

TEST_F(ButtonControllerTest, TheShrinkKeepsItsCurveButNeverMakesASizeNegative) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, sizeDelta;
    float width;  // of the rectangle at rest
  } cases[] = {
      {"large", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600}, 600},
      {"small", {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 30}, 60},
      // A stretched button: a negative sizeDelta is its normal state, only the size stays >= 0.
      {"stretched", {0, 0}, {1, 1}, {-60, -60}, -1},
  };
  GameObject* holder = AddChild("Holder", canvas);
  Rect(holder)->SetSizeDelta({100, 100});
  for (const Case& c : cases) {
    GameObject* b = AddButton("B", holder);
    RectTransform* rt = Rect(b);
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetSizeDelta(c.sizeDelta);
    const Vector2 size0 = rt->sizeDelta();
    const float width0 = rt->rect().width;
    int afters = 0;
    registry->RegisterListenEvent(b, [&](GameObject*) { ++afters; });
    Press(b);
    float least = width0;
    for (int f = 0; f < 30 && afters == 0; ++f) {
      EXPECT_GE(rt->rect().width, 0.0f) << c.what << " frame " << f;
      EXPECT_GE(rt->rect().height, 0.0f) << c.what << " frame " << f;
      least = std::min(least, rt->rect().width);
      StepFrames(1);
    }
    EXPECT_EQ(afters, 1) << c.what;
    if (width0 > 200) {
      // The shrink divides by the half duration in seconds: at its deepest about 3.5 times the
      // 40 units (2 x BaseScaleSize), not 40.
      EXPECT_GT(width0 - least, 3 * 40.0f) << c.what;
    } else {
      EXPECT_EQ(least, 0.0f) << c.what << ": the shrink stops at zero";
    }
    EXPECT_EQ(rt->sizeDelta(), size0) << c.what;
    Object::DestroyImmediate(b);
  }
}

TEST_F(ButtonControllerTest, SwitchingTheRegistryOffStopsTheAnimationAndGivesTheButtonBack) {
  int afters = 0;
  registry->RegisterListenEvent(play, [&](GameObject*) { ++afters; });
  const Vector2 size0 = Rect(play)->sizeDelta(), pos0 = Rect(play)->anchoredPosition();
  Press(play);
  StepFrames(3);
  ASSERT_NE(Rect(play)->sizeDelta(), size0);
  canvas->SetActive(false);
  EXPECT_EQ(Rect(play)->sizeDelta(), size0);
  EXPECT_EQ(Rect(play)->anchoredPosition(), pos0);
  StepFrames(30);
  EXPECT_EQ(afters, 0) << "a stopped animation calls nothing";
  canvas->SetActive(true);
  Press(play);
  EXPECT_EQ(FramesUntil(afters, 1), 17) << "the button takes presses again";
}

TEST_F(ButtonControllerTest, ARegistryOffACanvasStartsWithoutOne) {
  GameObject* plain = GameObject::Create("NotACanvas");
  ClearLog();
  auto* lonely = plain->AddComponent<ButtonControllerCorvel>();
  EXPECT_TRUE(LogContains("ButtonControler no add into Canvas, it is need!"));
  EXPECT_FALSE(lonely->Canvas);
  EXPECT_EQ(lonely->RegisterListenEvent("Play", Record("x")), nullptr);
  EXPECT_EQ(registry->Canvas.get(), canvas) << "a registry on a canvas takes its own object";
}

}  // namespace

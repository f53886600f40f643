// A UI scene loaded from a scene file and driven with injected taps and drags.
#include <gtest/gtest.h>

#include "engine/scene/SceneFile.h"
#include "engine/text/Font.h"
#include "engine/text/TestFont.h"
#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

// The scene's buttons, toggles and triggers call Record with their name.
class Recorder : public MonoBehaviour {
 public:
  // One list serves all recorders and lasts as long as the process, so calls from an earlier test
  // stay in it until someone clears it.
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  void Record(std::string what) { Calls().push_back(std::move(what)); }
  // Makes the method callable by the name "Record"; the string has to stay in step with whatever
  // refers to it by name.
  static void Reflect(TypeBuilder<Recorder>& t) { t.Method("Record", &Recorder::Record); }
};

}  // namespace
}  // namespace engine

// Used at global scope, which is why the namespaces close above and open again below. Members of
// an unnamed namespace can be named through the enclosing one, so engine::Recorder resolves here.
ENGINE_TEST_TYPE(engine::Recorder, engine::MonoBehaviour, "UITest.Recorder")

namespace engine {
namespace {

using namespace engine::uitest;

// Each test starts from a freshly loaded scene with an empty call list, injects input at screen
// points and compares the names recorded, in order. Input is queued, so frames must be stepped
// before its effects are read.
class UISceneTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetDefaultFont(std::make_shared<TestFont>());
    Recorder::Calls().clear();
    // Half the reference resolution: the canvas scales by 0.5, so a canvas point (x, y) from the
    // centre is the screen point (270 + x / 2, 480 + y / 2).
    Screen::SetResolution(540, 960);
    SceneFile::Loaded r = SceneFile::LoadFile(std::string(GLOBE_TEST_DIR) + "/fixtures/UIScene.json");
    ASSERT_TRUE(r.Ok());
    ASSERT_TRUE(r.Diagnostics().empty()) << r.Diagnostics().front();
    // One frame lets the loaded scene settle, and the list is cleared after it so that calls made
    // while starting up are not taken for the result of a tap.
    StepFrames();
    Recorder::Calls().clear();
  }
  void TearDown() override {
    SetDefaultFont(nullptr);
    EngineTest::TearDown();
  }
  template <typename T>
  T* Find(const std::string& path) {
    // Gives null both for a missing object and for an object without the component.
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  std::vector<std::string> TapAndRecord(Vector2 p) {
    // Clearing first means the result holds this tap's calls alone; it is returned as a copy, so a
    // later tap doesn't alter it.
    Recorder::Calls().clear();
    InputInjector::Tap(p);
    StepFrames(3);
    return Recorder::Calls();
  }
  using Calls = std::vector<std::string>;
};

TEST_F(UISceneTest, TheSceneLoadsScaledToTheScreen) {
  auto* canvas = Find<Canvas>("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  // The centre of this rectangle is (195 + 75, 650 + 30) = (270, 680), the point where the tests
  // below press Play.
  EXPECT_RECT_NEAR(ScreenRect(Find<RectTransform>("Canvas/Menu/Play")), Rect(195, 650, 150, 60));
  auto* title = Find<Text>("Canvas/Menu/Title");
  EXPECT_EQ(title->cachedTextGenerator().LineStarts(), (std::vector<int>{0, 10}));
  // Two lines of 48 canvas units; preferred sizes are not reduced by the canvas scale of 0.5.
  EXPECT_FLOAT_EQ(title->preferredHeight(), 96.0f);
  EXPECT_FALSE(Find<Button>("Canvas/Menu/Faded/Inner/Hidden")->IsInteractable());
  EXPECT_EQ(Find<Slider>("Canvas/Volume")->value(), 5.0f);
  EXPECT_FLOAT_EQ(Find<RectTransform>("Canvas/List/Viewport/Content")->rect().height, 1200.0f);
}

TEST_F(UISceneTest, TapsReachTheButtonsUnderThemThroughAFadedPanelButNotThroughACurtain) {
  EXPECT_EQ(TapAndRecord({270, 680}), (Calls{"Play:up", "Play"})) << "the faded panel above blocks nothing";
  EXPECT_EQ(TapAndRecord({270, 580}), Calls{}) << "the transparent curtain's group blocks raycasts";
  EXPECT_EQ(TapAndRecord({270, 197.5f}), Calls{"Row1"});
  EXPECT_EQ(TapAndRecord({270, 5}), Calls{}) << "a row below the viewport is clipped";
  EXPECT_EQ(TapAndRecord({500, 900}), Calls{});
}

TEST_F(UISceneTest, PointerUpReachesThePressedButtonAfterThePointerMovedAway) {
  InputInjector::Press({270, 680});
  InputInjector::Wait(1);
  // The pointer leaves for a point where a tap records nothing. The release still goes to the
  // pressed button, but "Play" itself is missing since no click follows.
  InputInjector::Move({500, 900});
  InputInjector::Wait(1);
  InputInjector::Release();
  StepFrames(4);
  EXPECT_EQ(Recorder::Calls(), Calls{"Play:up"});
}

TEST_F(UISceneTest, TheToggleGroupSwitchesAndTheSliderStepsInWholeNumbers) {
  auto* m0 = Find<Toggle>("Canvas/Modes/Mode0");
  auto* m2 = Find<Toggle>("Canvas/Modes/Mode2");
  EXPECT_TRUE(m0->isOn());
  // The toggle being switched off reports before the one switched on, and both record a call.
  EXPECT_EQ(TapAndRecord({420, 430}), (Calls{"Mode0", "Mode2"}));
  EXPECT_FALSE(m0->isOn());
  EXPECT_TRUE(m2->isOn());
  // Tapping the toggle that is already on records it again but does not turn it off.
  EXPECT_EQ(TapAndRecord({420, 430}), Calls{"Mode2"}) << "the last one on stays on";
  EXPECT_TRUE(m2->isOn());

  auto* slider = Find<Slider>("Canvas/Volume");
  TapAndRecord({360, 330});
  EXPECT_EQ(slider->value(), 8.0f);
  InputInjector::Drag({360, 330}, {301, 330}, 3);
  StepFrames(5);
  EXPECT_EQ(slider->value(), 6.0f);
  // The fill's right anchor follows the value: 6 is 0.6 of a range from 0 to 10.
  EXPECT_FLOAT_EQ(Find<RectTransform>("Canvas/Volume/Fill Area/Fill")->anchorMax().x, 0.6f);
}

TEST_F(UISceneTest, DraggingTheListScrollsItAndTapsThenReachTheRowsNowThere) {
  auto* scroll = Find<ScrollRect>("Canvas/List");
  InputInjector::Drag({270, 50}, {270, 290}, 4);
  StepFrames(6);
  EXPECT_EQ(Recorder::Calls(), Calls{}) << "the dragged row is not clicked";
  // The drag covers 240 pixels, 480 canvas units at scale 0.5, in four steps of 120. The content
  // moves by 360, three steps' worth.
  EXPECT_NEAR(scroll->content->anchoredPosition().y, 360.0f, 1e-3);
  // The position counts from 1 at the top to 0 at the bottom. With 600 units to scroll, 360 gives
  // 1 - 360 / 600 = 0.4.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.4f, 1e-5);
  // The rows now sit 180 pixels higher on screen, so hit testing has to use their scrolled places.
  EXPECT_EQ(TapAndRecord({270, 272.5f}), Calls{"Row2"});
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_EQ(TapAndRecord({270, 47.5f}), Calls{"Row7"});
}

}  // namespace
}  // namespace engine

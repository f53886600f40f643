// The bubble pop-in: first-frame set-up, show and hide paths, their events, and that a running
// animation ignores Show and Hide. Frames are 0.25 s; where a test watches the steps it sets a
// duration of 1 s after the first frame (which sets it to 0).
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/UI.h"
#include "frame/common/BubbleAnimationCorvel.h"

using namespace engine;
using globe::BubbleAnimationCorvel;

namespace {

// Steps one bubble through engine frames and reads back its position, scale, alphas and events.
// SetUp builds a bubble with an active and an inactive child, keeps the renderer of each image,
// and hooks both events into one list. The tests step one frame before anything else, because that
// frame records the shown place, hides the bubble and sets the duration to 0, so a duration set
// earlier would be lost. After it they start an animation and compare the state step by step.
class BubbleAnimationTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A quarter is exact in binary, so four steps add up to exactly 1 and the vectors can be
    // compared without a tolerance.
    frameTime = 0.25;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    rect = AddRect(canvas->transform(), "Bubble");
    // Position and scale must be set before the first frame, which records them as the shown
    // place. The z scale of 1 stands out from the 0 that the animation leaves there.
    rect->SetAnchoredPosition({10, 20});
    rect->SetLocalScale({2, 3, 1});
    panel = rect->gameObject()->AddComponent<ui::Image>()->canvasRenderer();
    label = AddRect(rect, "Label")->gameObject()->AddComponent<ui::Image>()->canvasRenderer();
    RectTransform* hidden = AddRect(rect, "Hidden");
    hidden->gameObject()->SetActive(false);
    inactive = hidden->gameObject()->AddComponent<ui::Image>()->canvasRenderer();
    bubble = rect->gameObject()->AddComponent<BubbleAnimationCorvel>();
    bubble->ShowAction += [this](BubbleAnimationCorvel* b) { events.push_back(b == bubble ? "show" : "show?"); };
    bubble->HideAction += [this](BubbleAnimationCorvel* b) {
      events.push_back(b == bubble ? "hide" : "hide?");
      // Copied while the handler runs, so a test can tell that the event came before the first
      // shrinking step.
      scaleAtHide = rect->localScale();
    };
  }

  static RectTransform* AddRect(Transform* parent, const std::string& name) {
    auto* rt = GameObject::Create(name)->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetSizeDelta({100, 50});
    return rt;
  }
  std::vector<float> Alphas() const { return {panel->GetAlpha(), label->GetAlpha(), inactive->GetAlpha()}; }
  static std::vector<float> All(float a) { return {a, a, a}; }

  RectTransform* rect = nullptr;
  CanvasRenderer* panel = nullptr;
  CanvasRenderer* label = nullptr;
  CanvasRenderer* inactive = nullptr;
  BubbleAnimationCorvel* bubble = nullptr;
  std::vector<std::string> events;
  Vector3 scaleAtHide;
};

TEST_F(BubbleAnimationTest, FirstFrameHidesTheBubbleAndRemembersItsShownPlace) {
  EXPECT_FLOAT_EQ(bubble->duration, 0.4f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(bubble->duration, 0.0f);
  EXPECT_EQ(bubble->showScale, Vector2(2, 3));
  EXPECT_EQ(bubble->showPos, Vector2(10, 20));
  EXPECT_EQ(rect->localScale(), Vector3(0, 0, 0));
  EXPECT_EQ(Alphas(), All(0)) << "inactive descendants included";
  EXPECT_TRUE(bubble->renderers.empty());
}

TEST_F(BubbleAnimationTest, ShowFliesInGrowsAndFadesInThenRaisesShowAction) {
  StepFrames(1);
  bubble->duration = 1;
  bubble->Show();
  // The first step ran at once: a quarter of the way from twice the offset and from scale 0.
  EXPECT_TRUE(bubble->isPlaying);
  // The flight starts at (20, 40): 20 - 0.25 * 10 = 17.5 and 40 - 0.25 * 20 = 35. The scale is a
  // quarter of (2, 3).
  EXPECT_EQ(rect->anchoredPosition(), Vector2(17.5f, 35));
  EXPECT_EQ(rect->localScale(), Vector3(0.5f, 0.75f, 0));
  EXPECT_EQ(Alphas(), All(0.25f));
  StepFrames(3);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 20));
  EXPECT_EQ(rect->localScale(), Vector3(2, 3, 0));
  EXPECT_EQ(Alphas(), All(1));
  EXPECT_TRUE(events.empty()) << "ShowAction only after the animation";
  StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"show"}));
  EXPECT_TRUE(bubble->isVisible);
  EXPECT_FALSE(bubble->isPlaying);
}

TEST_F(BubbleAnimationTest, HideRaisesHideActionFirstThenShrinksAndFadesOut) {
  StepFrames(1);
  bubble->Show();
  StepFrames(2);
  ASSERT_TRUE(bubble->isVisible);
  events.clear();
  // Set only now, so that the show above still ran with duration 0 and ended within two frames.
  bubble->duration = 1;  // the hide takes 0.7 s
  bubble->Hide();
  EXPECT_EQ(events, (std::vector<std::string>{"hide"}));
  EXPECT_EQ(scaleAtHide, Vector3(2, 3, 0)) << "raised before the first step";
  // Steps of 0.25 s pass 0.7 s at the third (0.75), so four frames cover the whole hide.
  StepFrames(4);
  EXPECT_FALSE(bubble->isVisible);
  EXPECT_FALSE(bubble->isPlaying);
  EXPECT_EQ(rect->localScale(), Vector3(0.01f, 0.01f, 0));
  EXPECT_EQ(rect->anchoredPosition(), Vector2(20, 40));
  EXPECT_EQ(Alphas(), All(0));
}

TEST_F(BubbleAnimationTest, ShowAndHideAreIgnoredWhileAnAnimationRuns) {
  StepFrames(1);
  bubble->duration = 1;
  bubble->Show();
  StepFrames(1);
  bubble->Hide();
  bubble->Show();
  EXPECT_TRUE(events.empty());
  // Two steps give half of (2, 3). A show started again would be back at a quarter, (0.5, 0.75).
  EXPECT_EQ(rect->localScale(), Vector3(1, 1.5f, 0)) << "the show goes on undisturbed";
  StepFrames(4);
  EXPECT_EQ(events, (std::vector<std::string>{"show"}));
}

TEST_F(BubbleAnimationTest, WithTheFirstFrameDurationBothCompleteWithinTwoFrames) {
  StepFrames(1);
  bubble->Show();
  StepFrames(1);
  EXPECT_TRUE(bubble->isVisible);
  EXPECT_EQ(rect->localScale(), Vector3(2, 3, 0));
  bubble->Hide();
  StepFrames(1);
  EXPECT_FALSE(bubble->isVisible);
  EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(BubbleAnimationTest, HideBeforeAnyShowChangesNoAlpha) {
  StepFrames(1);
  // Lies between the two ends of the fade, so a hide that wrote either 0 or 1 would be noticed.
  panel->SetAlpha(0.5f);
  bubble->Hide();
  StepFrames(2);
  EXPECT_FLOAT_EQ(panel->GetAlpha(), 0.5f);
  EXPECT_EQ(rect->localScale(), Vector3(0.01f, 0.01f, 0));
}

TEST_F(BubbleAnimationTest, SceneDataCanCallShowAndHide) {
  StepFrames(1);
  const TypeInfo* type = TypeRegistry::Of(*bubble);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->name, "BubbleAnimationCorvel");
  ASSERT_NE(type->FindMethod("Show"), nullptr);
  ASSERT_NE(type->FindMethod("Hide"), nullptr);
  EXPECT_NE(type->FindField("curve"), nullptr);
  EXPECT_NE(type->FindField("duration"), nullptr);
  type->FindMethod("Show")->call(*bubble, MethodArg::None());
  StepFrames(1);
  EXPECT_TRUE(bubble->isVisible);
}

TEST_F(BubbleAnimationTest, AnAnimationStoppedByDeactivationNoLongerBlocksShow) {
  StepFrames(1);
  bubble->duration = 1;
  bubble->Show();
  // Stops the animation midway, before its own ending has run. If the bubble still counted as
  // playing after this, the second Show would be ignored and never make it visible.
  rect->gameObject()->SetActive(false);
  rect->gameObject()->SetActive(true);
  // Lets the new show finish in the single frame stepped below; with 1 s it would still be
  // running.
  bubble->duration = 0;
  bubble->Show();
  StepFrames(1);
  EXPECT_TRUE(bubble->isVisible);
}

}  // namespace

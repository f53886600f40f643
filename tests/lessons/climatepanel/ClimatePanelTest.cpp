// The climate lessons' map highlights on small scenes built in code, on the test clock: the
// sprites' blink or fade after their object shows, and the current line's run events.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/TweenPath.h"
#include "lessons/climatepanel/ClimatePanel.h"

using namespace engine;
using globe::AnimationType;
using globe::DualImageAnimation;
using globe::LineControl;

namespace {

class ClimatePanelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    SceneManager::CreateScene("Test");
  }
  // A topic's group (inactive) with two sprites and an empty entry between them.
  DualImageAnimation* Group(AnimationType type, float delay) {
    group = GameObject::Create("Topic");
    group->SetActive(false);
    for (SpriteRenderer*& s : sprites) {
      GameObject* go = GameObject::Create("Sprite");
      go->transform()->SetParent(group->transform(), false);
      s = go->AddComponent<SpriteRenderer>();
      s->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    }
    auto* anim = group->AddComponent<DualImageAnimation>();
    anim->animationType = type;
    anim->globalDelay = delay;
    anim->targetImages = {Ref<SpriteRenderer>(sprites[0]), {}, Ref<SpriteRenderer>(sprites[1])};
    return anim;
  }
  float Alpha(int i = 0) const { return sprites[i]->color().a; }
  // Alpha falls below 0.1 and comes back above 0.9 how many times over `seconds`.
  int Blinks(double seconds) {
    int blinks = 0;
    bool high = Alpha() > 0.9f;
    for (double t = 0; t < seconds; t += frameTime) {
      StepFrames(1);
      if (high && Alpha() < 0.1f) high = false;
      else if (!high && Alpha() > 0.9f) high = true, ++blinks;
    }
    return blinks;
  }

  GameObject* group = nullptr;
  SpriteRenderer* sprites[2] = {};
};

TEST_F(ClimatePanelTest, EachAnimationStartsFromItsStartStateAfterTheDelayAndEndsOpaque) {
  // Each row: the animation, its alpha from the enable through the delay, the length of the run.
  struct Case {
    AnimationType type;
    float start, seconds;
  };
  for (const Case& c : {Case{AnimationType::BlinkTwice, 1, 1.2f}, Case{AnimationType::FadeIn, 0, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    DualImageAnimation* anim = Group(c.type, 0.5f);
    group->SetActive(true);
    for (int i : {0, 1}) EXPECT_FLOAT_EQ(Alpha(i), c.start);
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(Alpha(), c.start) << "still waiting";
    EXPECT_TRUE(anim->activeTweens.empty());
    StepSeconds(0.1);
    EXPECT_EQ(anim->activeTweens.size(), 2u) << "one tween per sprite, the empty entry skipped";
    StepSeconds(c.seconds / 2);
    EXPECT_GT(Alpha(), 0.02f);
    EXPECT_LT(Alpha(), 0.98f);
    StepSeconds(c.seconds / 2 + 0.1);
    for (int i : {0, 1}) {
      EXPECT_FLOAT_EQ(Alpha(i), 1) << "ends opaque";
      EXPECT_FLOAT_EQ(sprites[i]->color().b, 0.6f) << "only alpha changes";
    }
    group->SetActive(false);
    EXPECT_TRUE(anim->activeTweens.empty());
    for (int i : {0, 1}) EXPECT_FLOAT_EQ(Alpha(i), c.start) << "back in the start state";
  }
}

TEST_F(ClimatePanelTest, BlinkTwiceFadesOutAndInTwiceAndEndsOpaqueEvenWhenStoppedShortBefore) {
  Group(AnimationType::BlinkTwice, 0);
  group->SetActive(true);
  StepSeconds(0.4);  // cut short mid-blink
  ASSERT_LT(Alpha(), 0.9f);
  group->SetActive(false);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Alpha(), 1) << "the stopped blink writes nothing more";
  group->SetActive(true);  // restarts from the start
  EXPECT_EQ(Blinks(1.3), 2);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_FLOAT_EQ(Alpha(1), 1);
}

TEST_F(ClimatePanelTest, HidingDuringTheDelayCancelsThePendingStart) {
  // Deactivating the object and disabling only the component both cancel it.
  for (bool componentOnly : {false, true}) {
    SCOPED_TRACE(componentOnly);
    DualImageAnimation* anim = Group(AnimationType::FadeIn, 1);
    group->SetActive(true);
    StepSeconds(0.5);
    if (componentOnly) anim->SetEnabled(false);
    else group->SetActive(false);
    StepSeconds(2);
    EXPECT_TRUE(anim->activeTweens.empty());
    EXPECT_FLOAT_EQ(Alpha(), 0) << "nothing played";
  }
}

TEST_F(ClimatePanelTest, AnOtherAnimationTypeOrADestroyedSpriteIsLeftAlone) {
  DualImageAnimation* anim = Group(static_cast<AnimationType>(7), 0);
  group->SetActive(true);
  StepSeconds(1);
  EXPECT_TRUE(anim->activeTweens.empty());
  EXPECT_FLOAT_EQ(Alpha(), 0.5f);
  group->SetActive(false);
  EXPECT_FLOAT_EQ(Alpha(), 0.5f);

  anim->animationType = AnimationType::BlinkTwice;
  group->SetActive(true);
  StepSeconds(0.2);
  Object::DestroyImmediate(sprites[1]->gameObject());
  StepSeconds(1.5);  // the destroyed sprite's blink ends quietly
  EXPECT_FLOAT_EQ(Alpha(), 1);
  anim->ClearNullReferences();
  EXPECT_EQ(anim->targetImages.size(), 1u);
  EXPECT_TRUE(anim->activeTweens.empty());
  anim->AddNewImage();
  EXPECT_EQ(anim->targetImages.size(), 2u);
}

class LineControlTest : public ClimatePanelTest {
 protected:
  // A current line: the path (1 s, after `delay`) on "Line", the trail and head on its child
  // "image", the path's events wired to the line.
  void Build(float delay, bool withImage = true) {
    line = GameObject::Create("Line");
    line->SetActive(false);
    path = line->AddComponent<TweenPath>();
    path->waypoints = {{0, 0, 0}, {2, 0, 0}};
    path->duration = 1;
    if (withImage) {
      GameObject* image = GameObject::Create("image");
      image->transform()->SetParent(line->transform(), false);
      trail = image->AddComponent<TrailRenderer>();
      trail->SetEnabled(false);
      head = image->AddComponent<SpriteRenderer>();
      head->material()->SetFloat("_FillAmount", 1);
    }
    control = line->AddComponent<LineControl>();
    control->delay = delay;
    Ref<LineControl> c(control);
    path->onStart.AddListener([c] { c->OnStart(); });
    path->onComplete.AddListener([c] { c->OnComplete(); });
    line->SetActive(true);
  }
  float Fill() { return head->material()->GetFloat("_FillAmount"); }

  GameObject* line = nullptr;
  TweenPath* path = nullptr;
  TrailRenderer* trail = nullptr;
  SpriteRenderer* head = nullptr;
  LineControl* control = nullptr;
};

TEST_F(LineControlTest, ARunShowsTheTrailAndHeadAfterTheDelayThenClearsTheTrailAndFillsTheHeadAway) {
  Build(0.5f);
  StepFrames(1);
  EXPECT_EQ(control->trailRenderer.get(), trail);
  EXPECT_EQ(control->tweenPath.get(), path);
  EXPECT_EQ(control->sptRenderer.get(), head);
  StepSeconds(0.4);
  EXPECT_FALSE(LogContains("onstart")) << "the path waits its delay";
  EXPECT_FALSE(trail->enabled());
  StepSeconds(0.2);
  EXPECT_TRUE(LogContains("onstart"));
  EXPECT_TRUE(trail->enabled());
  EXPECT_TRUE(head->gameObject()->activeSelf());
  StepSeconds(0.9);
  EXPECT_TRUE(LogContains("OnComplete"));
  EXPECT_FLOAT_EQ(trail->time(), 2.5f) << "cleared, then back to its length";
  StepSeconds(0.5);
  EXPECT_GT(Fill(), 0.05f);
  EXPECT_LT(Fill(), 0.95f);
  EXPECT_TRUE(head->gameObject()->activeSelf());
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Fill(), 0);
  EXPECT_FALSE(head->gameObject()->activeSelf());

  // The next run shows the head again, and whole.
  control->OnStart();
  EXPECT_TRUE(head->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Fill(), 1);
}

TEST_F(LineControlTest, ALineWithoutItsTrailAndHeadStaysIdle) {
  Build(0, false);
  StepSeconds(1.5);  // the path's start and end reach the line
  EXPECT_TRUE(LogContains("OnComplete"));
  EXPECT_FALSE(control->trailRenderer);
  EXPECT_FALSE(control->sptRenderer);
  control->FadeTrail();
  StepSeconds(1.5);
  EXPECT_EQ(line->transform()->childCount(), 0);
}

}  // namespace

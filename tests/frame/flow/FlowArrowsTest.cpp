// The flow arrows and their path controllers on a simulated clock: even starts, the hand-over to
// the substitute, the trail retraction, the fades and the path check.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/TweenPath.h"
#include "frame/flow/FlowArrows.h"

using namespace engine;
using namespace globe;

namespace {

// A straight path along x, `length` units in `segments` equal steps.
std::vector<Vector3> Line(float length, int segments) {
  std::vector<Vector3> out;
  for (int i = 0; i <= segments; ++i) out.emplace_back(length * static_cast<float>(i) / static_cast<float>(segments), 0, 0);
  return out;
}

class FlowArrowsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    SceneManager::CreateScene("Test");
  }

  // A path object with `moving` arrows and `substitutes` waiting ones, as the built content has it.
  template <typename Arrow = OceanArrowCorvel, typename Controller = GloblePathControllerCorvel>
  Controller* MakePath(const std::vector<Vector3>& wps, float duration, float trailTime, int moving, int substitutes) {
    GameObject* root = GameObject::Create("Path");
    root->SetActive(false);
    auto* own = root->AddComponent<TweenPath>();
    own->autoPlay = false;
    own->waypoints = wps;
    own->duration = duration;
    auto* trail = root->AddComponent<TrailRenderer>();
    trail->SetTime(trailTime);
    trail->SetWidths(0.5f, 0.5f);
    trail->SetSharedMaterial(Material::Create(Shader::Find("Sprites/Default"), "trail"));
    for (int i = 0; i < moving + substitutes; ++i) {
      GameObject* go = GameObject::Create("Arrow" + std::to_string(i));
      go->transform()->SetParent(root->transform(), false);
      auto* path = go->AddComponent<TweenPath>();
      path->autoPlay = false;
      path->waypoints = wps;
      path->duration = duration;
      go->AddComponent<TrailRenderer>()->SetTime(trailTime);
      auto* arrow = go->AddComponent<Arrow>();
      arrow->isSubtitute = i >= moving;
      Ref<Arrow> ref(arrow);
      path->onStart.AddListener([ref] { if (ref) ref->OnStart(); });
      path->onComplete.AddListener([ref] { if (ref) ref->OnComplete(); });
      GameObject* head = GameObject::Create("Head");
      head->transform()->SetParent(go->transform(), false);
      auto* sprite = head->AddComponent<SpriteRenderer>();
      sprite->SetSharedMaterial(Material::Create(Shader::Find("Sprites/Fill"), "head"));
    }
    auto* ctrl = root->AddComponent<Controller>();
    root->SetActive(true);
    return ctrl;
  }
  static BaseArrowCorvel* ArrowAt(BasePathControllerCorvel* c, int i) { return c->arrows[static_cast<size_t>(i)].get(); }
  static bool Running(BaseArrowCorvel* a) { return a->path && a->path->IsPlaying(); }
  // Steps frames until the arrow's run has begun (the controller starts in the first frame, a
  // run in a later one); the seconds that took.
  double StepUntilRunning(BaseArrowCorvel* a, double limit = 20) {
    double t = 0;
    while (!Running(a) && t < limit) {
      StepFrames(1);
      t += frameTime;
    }
    return t;
  }
};

TEST_F(FlowArrowsTest, MovingArrowsStartEvenlySpacedAndTheSubstituteOnlyWaits) {
  // Three moving arrows on a 12-second path start at 0, 4 and 8 seconds.
  auto* ctrl = MakePath(Line(300, 10), 12, 0.5f, 3, 1);
  StepFrames(1);
  ASSERT_EQ(ctrl->arrows.size(), 4u);
  EXPECT_EQ(ctrl->arrowNum, 4);
  ASSERT_EQ(ctrl->m_substituteArrows.size(), 1u);
  EXPECT_EQ(ctrl->m_substituteArrows.front().get(), ArrowAt(ctrl, 3));
  const double first = StepUntilRunning(ArrowAt(ctrl, 0));
  EXPECT_LE(first, 0.15);
  const double second = StepUntilRunning(ArrowAt(ctrl, 1));
  EXPECT_NEAR(second, 4.0, 0.06);
  EXPECT_FALSE(Running(ArrowAt(ctrl, 2)));
  EXPECT_NEAR(StepUntilRunning(ArrowAt(ctrl, 2)), 4.0, 0.06);
  EXPECT_FALSE(ArrowAt(ctrl, 3)->gameObject()->activeSelf());
  EXPECT_FALSE(Running(ArrowAt(ctrl, 3)));
}

TEST_F(FlowArrowsTest, ACompletionHandsOverInTheSameFrameAndTheTrailRetractsBeforeTheArrowWaits) {
  auto* ctrl = MakePath(Line(100, 4), 2, 0.5f, 1, 1);
  StepFrames(1);
  BaseArrowCorvel* first = ArrowAt(ctrl, 0);
  BaseArrowCorvel* second = ArrowAt(ctrl, 1);
  StepUntilRunning(first);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_FALSE(second->gameObject()->activeSelf());
  // Run to the frame of the first arrow's completion.
  int frames = 0;
  while (!first->path->tween().IsComplete() && frames++ < 100) StepFrames(1);
  ASSERT_TRUE(first->path->tween().IsComplete());
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_TRUE(Running(second));
  EXPECT_FALSE(second->isSubtitute);
  EXPECT_TRUE(ctrl->m_substituteArrows.empty());
  EXPECT_NEAR(second->transform()->position().x, 0.0f, 3.0f);  // at the start, not the end
  // The finished arrow stays at the end while its trail shrinks over trailTime, then waits.
  auto* trail = first->GetComponent<TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  StepSeconds(0.25);
  EXPECT_LT(trail->time(), 0.5f);
  EXPECT_GT(trail->time(), 0.0f);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_NEAR(first->transform()->position().x, 100.0f, 1e-3f);
  StepSeconds(0.35);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(first->isSubtitute);
  ASSERT_EQ(ctrl->m_substituteArrows.size(), 1u);
  EXPECT_EQ(ctrl->m_substituteArrows.front().get(), first);
  // The restarted arrow has a new trail of the controller's time and width.
  auto* newTrail = second->GetComponent<TrailRenderer>();
  ASSERT_NE(newTrail, nullptr);
  EXPECT_FLOAT_EQ(newTrail->time(), 0.5f);
  EXPECT_FLOAT_EQ(newTrail->startWidth(), 0.5f);
}

TEST_F(FlowArrowsTest, ACompletionWithNoSubstituteWaitingSkipsTheHandOverWithOneLineAndStillRetracts) {
  // A retraction longer than the interval between completions: the second arrow completes while
  // the first is still retracting.
  auto* ctrl = MakePath(Line(100, 4), 2, 1.5f, 2, 0);
  StepFrames(1);
  StepUntilRunning(ArrowAt(ctrl, 0));
  StepSeconds(3.1);
  EXPECT_EQ(CountLog("No substitute arrow waits on Path"), 2);
  EXPECT_EQ(CountLogOfType(LogType::Error), 0);
  StepSeconds(0.5);
  // The first arrow finished retracting and waits; the second retracts still.
  EXPECT_TRUE(ArrowAt(ctrl, 0)->isSubtitute);
  EXPECT_FALSE(ArrowAt(ctrl, 0)->gameObject()->activeSelf());
}

TEST_F(FlowArrowsTest, ThePathCheckDropsALastPointWithinFiveUnitsOnlyOnPathsOfTwentyUnitsOrMore) {
  struct Case {
    float ownLength;  // the arrow's own path
    float lastGap;    // distance of the last point from the one before
    size_t kept;
  };
  for (const Case& c : {Case{19.9f, 0.0f, 3}, Case{20.0f, 5.0f, 2}, Case{20.0f, 5.01f, 3}, Case{40.0f, 4.0f, 2}}) {
    GameObject* go = GameObject::Create("Arrow");
    auto* path = go->AddComponent<TweenPath>();
    path->autoPlay = false;
    path->waypoints = Line(c.ownLength, 2);
    auto* arrow = go->AddComponent<OceanArrowCorvel>();
    auto points = std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {30, 0, 0}, {30, c.lastGap, 0}});
    Waypoints same = arrow->PathCheck(points);
    EXPECT_EQ(same.get(), points.get());
    EXPECT_EQ(points->size(), c.kept) << c.ownLength << " " << c.lastGap;
  }
}

TEST_F(FlowArrowsTest, TheHeadBloomsAndFadesOnTheFillAmount) {
  // A run of 1 s with a fade of 1 s: the fade starts in the run's first frame.
  auto* ctrl = MakePath(Line(100, 4), 1, 0.2f, 1, 1);
  StepFrames(1);
  BaseArrowCorvel* arrow = ArrowAt(ctrl, 0);
  StepUntilRunning(arrow);
  StepFrames(1);
  Material* head = arrow->sptRenderer->material();
  EXPECT_FALSE(arrow->timerSwitch);
  StepSeconds(0.5);
  EXPECT_LT(head->GetFloat("_FillAmount"), 1.0f);
  EXPECT_GT(head->GetFloat("_FillAmount"), 0.0f);

  // A longer run: the head appears after bloomDuration, fully at twice that, and the fade starts
  // arrowFadeDuration before the end.
  auto* slow = MakePath(Line(100, 4), 4, 0.2f, 1, 1);
  StepFrames(1);
  BaseArrowCorvel* a = ArrowAt(slow, 0);
  StepUntilRunning(a);
  EXPECT_FLOAT_EQ(a->sptRenderer->color().a, 0.0f);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(a->sptRenderer->color().a, 0.0f);
  StepSeconds(0.45);
  EXPECT_FLOAT_EQ(a->sptRenderer->color().a, 1.0f);
  StepSeconds(2.3);
  EXPECT_FLOAT_EQ(a->sptRenderer->material()->GetFloat("_FillAmount"), 1.0f);
  EXPECT_TRUE(a->timerSwitch);
  StepSeconds(0.2);
  EXPECT_FALSE(a->timerSwitch);
  EXPECT_LT(a->sptRenderer->material()->GetFloat("_FillAmount"), 1.0f);
}

TEST_F(FlowArrowsTest, ASpriteArrowFadesOneWaypointIntervalBeforeTheEnd) {
  // 10 waypoints and 5 s: the fade starts with 0.5 s left; the sprite arrow waits at once.
  auto* ctrl = MakePath<SpriteArrowCorvel, SpritePathControllerCorvel>(Line(90, 9), 5, 0.2f, 1, 1);
  StepFrames(1);
  auto* arrow = static_cast<SpriteArrowCorvel*>(ArrowAt(ctrl, 0));
  StepUntilRunning(arrow);
  StepSeconds(4.4);
  EXPECT_TRUE(arrow->timerSwitch);
  StepSeconds(0.15);
  EXPECT_FALSE(arrow->timerSwitch);
  StepSeconds(0.6);
  EXPECT_TRUE(arrow->isSubtitute);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
  EXPECT_TRUE(Running(ArrowAt(ctrl, 1)));
}

TEST_F(FlowArrowsTest, HidingAnArrowMovesItAndItsHeadToLayer18AndNothingElse) {
  auto* ctrl = MakePath(Line(100, 4), 4, 0.2f, 1, 0);
  StepFrames(1);
  BaseArrowCorvel* arrow = ArrowAt(ctrl, 0);
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetParent(arrow->transform(), false);
  other->SetLayer(3);
  static_cast<GloblePathControllerCorvel*>(ctrl)->Close();
  EXPECT_EQ(arrow->gameObject()->layer(), 18);
  EXPECT_EQ(arrow->transform()->GetChild(0)->gameObject()->layer(), 18);
  EXPECT_EQ(other->layer(), 3);
  static_cast<GloblePathControllerCorvel*>(ctrl)->Open();
  EXPECT_EQ(arrow->gameObject()->layer(), 17);
}

}  // namespace

namespace {

TEST_F(FlowArrowsTest, ASpriteArrowsTimeScaleFollowsItsPauseAndAScaleOfZeroOrLessHoldsItStill) {
  // Paused on a 6 s path of 10 points, time scale 2 makes the run 3 s: restarted, the fade begins
  // 2.7 s later.
  auto* ctrl = MakePath<SpriteArrowCorvel, SpritePathControllerCorvel>(Line(90, 9), 6, 0.2f, 1, 1);
  StepFrames(1);
  auto* arrow = static_cast<SpriteArrowCorvel*>(ArrowAt(ctrl, 0));
  StepUntilRunning(arrow);
  arrow->Pause();
  EXPECT_FLOAT_EQ(arrow->curduration, 6.0f);
  arrow->SetTimeScale(2);
  EXPECT_FLOAT_EQ(arrow->pathDuration, 3.0f);
  arrow->SetComplete();
  StepSeconds(2.6);
  EXPECT_TRUE(arrow->timerSwitch);
  StepSeconds(0.15);
  EXPECT_FALSE(arrow->timerSwitch);

  for (float scale : {0.0f, -1.0f}) {
    arrow->SetComplete();
    StepSeconds(0.5);
    const float before = arrow->pathDuration;
    const Vector3 at = arrow->transform()->position();
    arrow->SetTimeScale(scale);
    StepSeconds(5);
    EXPECT_FLOAT_EQ(arrow->pathDuration, before) << scale;
    EXPECT_FALSE(arrow->timerSwitch) << scale;
    EXPECT_EQ(arrow->transform()->position(), at) << scale;
    arrow->SetTimeScale(2);
  }
}

}  // namespace

namespace {

TEST_F(FlowArrowsTest, ASpriteArrowWithoutWaypointsCountsAsOnePointAndFadesOverItsWholeRun) {
  // No points: the last stretch is the whole run, so the fade starts at once and lasts the run;
  // a run of no time fades at once. Nothing divides by a count of zero.
  for (float run : {2.0f, 0.0f}) {
    SCOPED_TRACE(run);
    GameObject* go = GameObject::Create("Arrow");
    auto* arrow = go->AddComponent<SpriteArrowCorvel>();
    GameObject* head = GameObject::Create("Head");
    head->transform()->SetParent(go->transform(), false);
    auto* sprite = head->AddComponent<SpriteRenderer>();
    sprite->SetSharedMaterial(Material::Create(Shader::Find("Sprites/Fill"), "head"));
    arrow->ConfigArrow(0.2f, 0.5f, std::make_shared<std::vector<Vector3>>(), nullptr);
    ASSERT_TRUE(arrow->wps->empty());
    arrow->pathDuration = run;
    arrow->timerSwitch = true;
    StepFrames(1);
    EXPECT_FALSE(arrow->timerSwitch) << "the fade began in the first frame";
    StepSeconds(run / 2 + 0.05);
    const float alpha = sprite->color().a;
    EXPECT_FALSE(std::isnan(alpha));
    if (run > 0) {
      EXPECT_GT(alpha, 0.2f);
      EXPECT_LT(alpha, 0.8f);
    }
    StepSeconds(run / 2 + 0.1);
    EXPECT_FALSE(head->activeSelf());
  }
}

}  // namespace

namespace {

TEST_F(FlowArrowsTest, APreparedGroupWithOneSubstituteKeepsItsRunningCountAcrossHandOvers) {
  // Two moving sprite arrows 2 s apart on a 4 s path and one waiting: once both run, every
  // completion restarts the waiting one in the same frame, so two run in every frame after.
  auto* ctrl = MakePath<SpriteArrowCorvel, SpritePathControllerCorvel>(Line(90, 9), 4, 0.2f, 2, 1);
  StepFrames(1);
  StepUntilRunning(ArrowAt(ctrl, 1));
  int handOvers = 0;
  bool wasWaiting = true;
  for (int frame = 0; frame < 400; ++frame) {  // 20 s: five runs of each
    StepFrames(1);
    int running = 0;
    for (int i = 0; i < 3; ++i) running += Running(ArrowAt(ctrl, i)) ? 1 : 0;
    ASSERT_EQ(running, 2) << "frame " << frame;
    ASSERT_EQ(ctrl->m_substituteArrows.size(), 1u) << "frame " << frame;
    const bool waiting = ArrowAt(ctrl, 2)->isSubtitute;
    handOvers += wasWaiting != waiting ? 1 : 0;
    wasWaiting = waiting;
  }
  EXPECT_GE(handOvers, 4) << "the first substitute took turns with the others";
}

}  // namespace

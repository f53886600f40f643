// The path animation component: a run along its waypoints, relative to a moving transform, its
// events and its restart.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/TweenPath.h"

using namespace engine;

namespace {

class TweenPathTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    SceneManager::CreateScene("Test");
  }
};

TEST_F(TweenPathTest, APathRelativeToATransformFollowsItAndRestartsFromItsFirstWaypoint) {
  GameObject* space = GameObject::Create("Space");
  space->transform()->SetPosition({10, 0, 0});
  space->transform()->SetLocalScale({2, 2, 2});
  GameObject* go = GameObject::Create("Mover");
  auto* path = go->AddComponent<TweenPath>();
  path->waypoints = {{0, 0, 0}, {1, 0, 0}};
  path->duration = 1;
  path->relativeTo = Ref<Transform>(space->transform());
  int starts = 0, completions = 0;
  path->onStart.AddListener([&] { ++starts; });
  path->onComplete.AddListener([&] { ++completions; });
  StepSeconds(0.5);
  EXPECT_NEAR(go->transform()->position().x, 11.0f, 0.15f);
  space->transform()->SetPosition({20, 0, 0});
  StepSeconds(0.6);
  EXPECT_NEAR(go->transform()->position().x, 22.0f, 1e-4f);
  EXPECT_TRUE(path->tween().IsComplete());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completions, 1);
  path->Restart();
  StepFrames(1);
  EXPECT_LT(go->transform()->position().x, 20.3f);  // back near the first waypoint
  StepSeconds(1.1);
  EXPECT_EQ(starts, 1);  // the start event is raised the first time only
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenPathTest, TheStartDelayHoldsTheRunAndItsStartEventAndAppliesToLaterRestarts) {
  GameObject* go = GameObject::Create("Mover");
  auto* path = go->AddComponent<TweenPath>();
  path->waypoints = {{0, 0, 0}, {1, 0, 0}};
  path->duration = 1;
  path->autoPlay = false;
  int starts = 0;
  path->onStart.AddListener([&] { ++starts; });
  path->Play();
  path->SetDelay(0.5f);  // the run was made but has not started: the new delay holds it
  StepSeconds(0.45);
  EXPECT_EQ(starts, 0);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 0);
  StepSeconds(0.1);
  EXPECT_EQ(starts, 1);
  StepSeconds(1.0);
  EXPECT_TRUE(path->tween().IsComplete());
  path->SetDelay(0.3f);
  path->Restart();
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 0) << "waiting the new delay";
  StepSeconds(0.3);
  EXPECT_GT(go->transform()->position().x, 0.1f);
}

}  // namespace

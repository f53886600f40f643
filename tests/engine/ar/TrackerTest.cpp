// The tracker seam: the tracking pass reads an installed tracker instead of the simulator, and
// the simulator is back once it is removed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/ar/AR.h"
#include "engine/ar/Tracker.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using namespace engine::ar;

namespace {

class FakeTracker : public Tracker {
 public:
  void BeginPass() override { ++passes; }
  int InitialisationFrames() override { return 3; }
  int TargetCreationFrames() override { return 1; }
  InitError Initialise() override { return initError; }
  Status TargetStatus(const std::string& name) override {
    auto it = seen.find(name);
    return it == seen.end() ? Status::NoPose : it->second;
  }
  Pose TargetPose(const std::string&) override {
    Pose p;
    p.position = {0, 0, 2};
    return p;
  }
  Texture* CameraPicture() override { return nullptr; }
  int passes = 0;
  InitError initError = InitError::None;
  std::map<std::string, Status> seen;
};

class TrackerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
    fake = std::make_shared<FakeTracker>();
    Tracker::Install(fake);
  }
  void TearDown() override {
    Tracker::Install(nullptr);
    EngineTest::TearDown();
  }
  ObserverBehaviour* Scene() {
    GameObject* rig = GameObject::Create("ARCamera");
    rig->AddComponent<Camera>();
    rig->AddComponent<ARCameraBehaviour>();
    auto* target = GameObject::Create("earth")->AddComponent<ImageTargetBehaviour>();
    target->SetTargetName("earth");
    return target;
  }
  std::shared_ptr<FakeTracker> fake;
};

TEST_F(TrackerTest, TheTrackingPassReadsTheInstalledTracker) {
  ObserverBehaviour* target = Scene();
  AREngine::Initialize();
  StepFrames(2);
  EXPECT_FALSE(AREngine::IsInitialized());  // the tracker's three frames, not the simulator's one
  StepFrames(1);
  ASSERT_TRUE(AREngine::IsInitialized());
  EXPECT_EQ(fake->passes, 3);
  StepFrames(1);
  EXPECT_EQ(target->status(), Status::NoPose);

  // The simulator is told, but it is not the tracker: nothing changes.
  Simulator::SetTargetStatus("earth", Status::Tracked);
  StepFrames(1);
  EXPECT_EQ(target->status(), Status::NoPose);

  // The tracker sees it and says so: the observer reports at once and is placed by its pose.
  fake->seen["earth"] = Status::Tracked;
  Tracker::TargetChanged("earth");
  EXPECT_EQ(target->status(), Status::Tracked);
  EXPECT_NEAR(target->transform()->position().z, 2.0f, 1e-5f);
}

TEST_F(TrackerTest, AnInitialisationErrorComesFromTheTrackerAndRemovingItRestoresTheSimulator) {
  fake->initError = InitError::CameraUnavailable;
  InitError answered = InitError::None;
  AREngine::initialized += [&](InitError e) { answered = e; };
  AREngine::Initialize();
  StepFrames(4);
  EXPECT_EQ(answered, InitError::CameraUnavailable);
  EXPECT_FALSE(AREngine::IsInitialized());

  Tracker::Install(nullptr);
  ObserverBehaviour* target = Scene();
  AREngine::Initialize();
  StepFrames(2);
  ASSERT_TRUE(AREngine::IsInitialized());
  Simulator::SetTargetStatus("earth", Status::Tracked);
  StepFrames(1);
  EXPECT_EQ(target->status(), Status::Tracked);
}

}  // namespace

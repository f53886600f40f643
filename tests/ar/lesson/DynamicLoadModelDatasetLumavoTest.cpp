// The lesson target loader: when it asks for the globe's target, what it binds when the target
// arrives, the scanning panel it closes from then on, and a target that arrives too late.
#include <gtest/gtest.h>

#include "ar/lesson/DynamicLoadModelDatasetLumavo.h"
#include "ar/lesson/LumavoARControlHandler.h"
#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/scene/Find.h"
#include "tests/ar/lesson/ArSceneTestSupport.h"

using namespace engine;
using artwin::Near;
using globe::DynamicLoadModelDatasetLumavo;
using globe::LumavoModelTrackableHandler;

namespace {

// The fixture builds a camera rig, one object that carries both hub and loader, and a globe the
// hub has as its surface but not yet as its content. The engine is left unstarted, so a test
// decides whether content or target comes first. found and loaded count the hub's callbacks from
// before the first frame on.
class LessonLoaderTest : public artwin::ArSceneTest {
 protected:
  void SetUp() override {
    ArSceneTest::SetUp();
    cam = MakeARCamera();
    objectTarget = GameObject::Create("ObjectTarget");
    hub = objectTarget->AddComponent<LumavoModelTrackableHandler>();
    loader = objectTarget->AddComponent<DynamicLoadModelDatasetLumavo>();
    globe = MakeGlobe();
    hub->polySurface = Surface(globe);
    hub->OnFound += [this](std::string) { ++found; };
    hub->LoadCompleted += [this] { ++loaded; };
    StepFrames(1);
  }

  // Starts the engine and runs the frames until the requested target has arrived.
  void StartAndReceiveTarget() {
    InitialiseAR();
    // Three frames cover the delay between the engine's start and the target's arrival. The
    // late-arrival test depends on that same delay.
    StepFrames(3);
  }
  static std::vector<ar::ModelTargetBehaviour*> Targets() { return FindObjectsOfType<ar::ModelTargetBehaviour>(true); }

  ar::ARCameraBehaviour* cam = nullptr;
  GameObject* objectTarget = nullptr;
  LumavoModelTrackableHandler* hub = nullptr;
  DynamicLoadModelDatasetLumavo* loader = nullptr;
  GameObject* globe = nullptr;
  int found = 0, loaded = 0;
};

TEST_F(LessonLoaderTest, TheFirstStartedEventCreatesOneTargetThatReachesTheHub) {
  // SetUp adds no viewer itself, so the single one found here was brought in by the loader.
  EXPECT_EQ(objectTarget->GetComponents<globe::LumavoARControlHandler>().size(), 1u);
  // The content has to go in before the target. Content raises LoadCompleted once and a target
  // that finds content present raises it again, which gives the 2 below; in the opposite order the
  // hub raises it a single time.
  hub->SetModelContent(globe);
  StartAndReceiveTarget();
  ASSERT_EQ(Targets().size(), 1u);
  ar::ModelTargetBehaviour* target = Targets().front();
  EXPECT_EQ(target->gameObject()->name(), "DynamicModelTarget_earth");
  EXPECT_EQ(hub->modelTarget(), target);
  EXPECT_TRUE(loader->initialized);
  EXPECT_EQ(loaded, 2) << "content, then the target after it";
  EXPECT_TRUE(LogContains("---------------------创建ModelTarget耗时: "));
  EXPECT_TRUE(LogContains("豪秒"));

  // Another camera rig in the same scene raises started again: no second target.
  GameObject* second = GameObject::Create("SecondCamera");
  second->AddComponent<ar::ARCameraBehaviour>();
  StepFrames(4);
  EXPECT_EQ(Targets().size(), 1u);

  // The target's found and lost reach the hub.
  ar::Simulator::SetTargetStatus("earth", ar::Status::Tracked);
  // The simulator's status reaches the hub during a frame, so every change needs a step before it
  // is checked. Found hangs the globe on the target, lost hangs it back on the camera.
  StepFrames(1);
  EXPECT_TRUE(hub->ShowVR());
  EXPECT_EQ(globe->transform()->parent(), target->transform());
  ar::Simulator::SetTargetStatus("earth", ar::Status::NoPose);
  StepFrames(1);
  EXPECT_FALSE(hub->ShowVR());
  EXPECT_EQ(globe->transform()->parent(), cam->transform());
}

TEST_F(LessonLoaderTest, OnceTheTargetExistsEveryFoundAndEveryThreeDEntryHidesTheScanningPanel) {
  GameObject* mask = PlaceTemplateFile("content/arcommon/StuARModeMask.prefab", "ARModeMask");
  ASSERT_NE(mask, nullptr);
  GameObject* panel = mask->transform()->Find("MaskBox/UI")->gameObject();
  hub->SetModelContent(globe);

  panel->SetActive(true);
  hub->SetToLostMode();
  EXPECT_TRUE(panel->activeSelf()) << "no target yet: the hub itself never touches the mask";

  StartAndReceiveTarget();
  ASSERT_EQ(Targets().size(), 1u);
  // The panel is switched on again by hand before each check, because a panel that was already off
  // would pass without anything having hidden it.
  panel->SetActive(true);
  hub->SetToLostMode();
  EXPECT_FALSE(panel->activeSelf());

  panel->SetActive(true);
  // Entering 3-D mode has switched the camera behaviour off. Without switching it on again the
  // tracked status below would not test a find during live tracking.
  cam->SetEnabled(true);
  ar::Simulator::SetTargetStatus("earth", ar::Status::Tracked);
  StepFrames(2);
  EXPECT_TRUE(hub->ShowVR());
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LessonLoaderTest, ATargetArrivingAfterItsLoaderIsGoneIsDestroyedAndNothingElseHappens) {
  hub->SetModelContent(globe);
  InitialiseAR();  // started: the target is on its way
  // initialized is already true although no frame has run: the loader has made its request, but
  // the target has not been delivered. That is the gap in which the owner is destroyed.
  ASSERT_TRUE(loader->initialized);
  Object::Destroy(objectTarget);
  // Four frames are one more than a normal arrival is given, so an empty result is not just a
  // target that is still pending.
  StepFrames(4);
  EXPECT_TRUE(Targets().empty());
  EXPECT_EQ(CountObjectsNamed("DynamicModelTarget_earth"), 0);
  EXPECT_FALSE(LogContains("创建ModelTarget耗时"));
  EXPECT_EQ(CountLogOfType(LogType::Error) + CountLogOfType(LogType::Exception), 0);
}

TEST_F(LessonLoaderTest, TheStartedSubscriptionIsSingleAndEndsWithTheLoader) {
  const size_t subscribed = ar::AREngine::started.Count();
  loader->SetEnabled(false);
  loader->SetEnabled(true);
  // The count is compared with its earlier value, not with 1, so other subscribers of the engine's
  // event do not matter. Switching the loader off and on must neither add a second subscriber nor
  // lose the first.
  EXPECT_EQ(ar::AREngine::started.Count(), subscribed);
  // The immediate form of destroy lets the next line read the reduced count without running a
  // frame.
  Object::DestroyImmediate(loader);
  EXPECT_EQ(ar::AREngine::started.Count(), subscribed - 1);
  InitialiseAR();
  StepFrames(3);
  EXPECT_TRUE(Targets().empty());
}

}  // namespace

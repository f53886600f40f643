// AR start-up of a scene: the engine's initialisation and focus, the removal of the engine's
// automatic camera attach, and the globe's model target from its creation to found and lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/tracking/ARInitialization.h"
#include "ar/tracking/StopAutoAddARCameraCorvel.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Find.h"
#include "tests/ar/tracking/TrackingScene.h"

namespace trackingtest {
namespace {

using globe::ARInitialization;
using Strings = std::vector<std::string>;

class StartupTest : public TrackingTest {
 protected:
  // The overlay scene with an ARInitialization on its own object.
  void LoadArScene(const std::string& name = "Overlay", bool withVr = false) {
    // The object is made inside the load callback, so it belongs to the new scene and vr is set
    // before the first stepped frame.
    LoadGlobeScene(name, [this, withVr] {
      GameObject* go = GameObject::Create("ARInit");
      init = go->AddComponent<ARInitialization>();
      if (withVr) init->vr = GameObject::Create("VR");
    });
  }
  // Includes inactive objects, so a target that is waiting or hidden is still counted.
  static std::vector<ar::ModelTargetBehaviour*> Targets() { return FindObjectsOfType<ar::ModelTargetBehaviour>(true); }

  // Replaced by each LoadArScene(), so after a second load it refers to the second scene's object.
  Ref<ARInitialization> init;
};

class StartupVrTest : public StartupTest, public ::testing::WithParamInterface<bool> {};

// Runs with and without a VR object. The engine starts in both cases; only the camera's enabled
// state depends on the switch.
TEST_P(StartupVrTest, InitialisationStartsTheEngineAndTheVrSwitchLeavesTheCameraOff) {
  const bool withVr = GetParam();
  // The opposite of what an AR scene allows, so each rule shows.
  Screen::SetAutorotateToPortrait(false);
  Screen::SetAutorotateToPortraitUpsideDown(true);
  Screen::SetAutorotateToLandscapeLeft(false);
  Screen::SetAutorotateToLandscapeRight(false);
  LoadArScene("Overlay", withVr);
  StepFrames(4);
  EXPECT_TRUE(ar::AREngine::IsInitialized());
  EXPECT_TRUE(init->hasRegisteredEvents);
  EXPECT_EQ(arCamera->enabled(), !withVr);
  // Focus belongs to a successful start; the failure test checks that it is not set otherwise.
  EXPECT_EQ(ar::AREngine::focusMode(), ar::FocusMode::ContinuousAuto);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
  EXPECT_TRUE(Screen::autorotateToPortrait());
  EXPECT_FALSE(Screen::autorotateToPortraitUpsideDown());
  EXPECT_TRUE(Screen::autorotateToLandscapeLeft());
  EXPECT_TRUE(Screen::autorotateToLandscapeRight());
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

INSTANTIATE_TEST_SUITE_P(Vr, StartupVrTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "VrSet" : "NoVr"; });

TEST_F(StartupTest, AFailedInitialisationIsLoggedAndTheSceneStaysInThreeDMode) {
  // Set before the scene loads, since its start-up is what asks the engine to initialise.
  ar::Simulator::SetInitError(ar::InitError::CameraUnavailable);
  LoadArScene();
  SetGlobe();
  handler->SetToLostMode();
  StepFrames(6);
  EXPECT_FALSE(ar::AREngine::IsInitialized());
  EXPECT_EQ(CountLog("AR engine initialization failed: CameraUnavailable"), 1) << LogText();
  EXPECT_NE(ar::AREngine::focusMode(), ar::FocusMode::ContinuousAuto);
  // No started event means the loader never requests a target.
  EXPECT_TRUE(Targets().empty());
  // Content hanging below the camera is the mark of 3-D mode, which must work without the AR
  // engine.
  EXPECT_EQ(handler->ModelContent()->transform()->parent(), camera->transform());
}

TEST_F(StartupTest, ASecondArSceneAsksForNothingAndTheFirstScenesHandlersAreGone) {
  LoadArScene("First");
  StepFrames(4);
  // Without this the second scene would initialise the engine itself and the test would prove
  // nothing.
  ASSERT_TRUE(ar::AREngine::IsInitialized());

  LoadArScene("Second");
  StepFrames(4);
  EXPECT_FALSE(init->hasRegisteredEvents) << "an initialised engine needs no handlers";
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
  // Only the second scene's loader listens; nothing of the first scene is called any more.
  EXPECT_EQ(ar::AREngine::initialized.Count(), 0u);
  // A count of two would mean the first scene's loader was still subscribed after its scene was
  // unloaded.
  EXPECT_EQ(ar::AREngine::started.Count(), 1u);
  // The new scene's camera raised started again, and its loader made its own target.
  ASSERT_EQ(Targets().size(), 1u);
  EXPECT_EQ(handler->modelTarget(), Targets().front());
}

class StopperTest : public StartupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StopperTest, TheStopperRemovesTheEnginesCameraAttachAndItself) {
  const bool withStopper = GetParam();
  // Subscribes the attach first, so the stopper has something to remove and the run without it
  // shows the attach working.
  ar::AREngine::EnsureSceneLoadedAttach();
  SceneManager::LoadSceneWith(
      "Start",
      [withStopper] {
        if (withStopper) GameObject::Create("Stopper")->AddComponent<globe::StopAutoAddARCameraCorvel>();
      },
      LoadSceneMode::Single);
  // One frame lets the stopper unsubscribe and its own destruction complete.
  StepFrames(1);
  EXPECT_EQ(ar::AREngine::SceneLoadedAttachSubscribed(), !withStopper);
  EXPECT_TRUE(FindObjectsOfType<globe::StopAutoAddARCameraCorvel>(true).empty()) << "it destroys itself";

  // A second load with a tagged main camera tests the effect, not just the subscription: the
  // camera gains the AR behaviour exactly when no stopper ran.
  SceneManager::LoadSceneWith(
      "Next",
      [] {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
      },
      LoadSceneMode::Single);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->GetComponent<ar::ARCameraBehaviour>() != nullptr, !withStopper);
  EXPECT_EQ(CountLogOfType(LogType::Warning), 0) << LogText();
}

INSTANTIATE_TEST_SUITE_P(Stopper, StopperTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WithStopper" : "Without"; });

TEST_F(StartupTest, TheModelTargetArrivesAfterStartedAndReportsFoundAndLostToTheHub) {
  LoadArScene();
  EXPECT_EQ(handler->gameObject()->GetComponents<globe::CorvelARControlHandler>().size(), 1u);
  // The content is set before the frames in which the target arrives, so the target is enabled on
  // arrival. The opposite order has its own test below.
  GameObject* globe = SetGlobe();
  handler->SetToLostMode();
  // Events are recorded from here on, so those raised while loading the scene are not in the list.
  Record();
  StepFrames(6);

  GameObject* targetObject = GameObject::Find("DynamicModelTarget_earth");
  ASSERT_NE(targetObject, nullptr);
  auto* target = targetObject->GetComponent<ar::ModelTargetBehaviour>();
  EXPECT_EQ(handler->modelTarget(), target);
  EXPECT_TRUE(target->enabled()) << "content was there first";
  auto* observerEvents = targetObject->GetComponent<ar::DefaultObserverEventHandler>();
  ASSERT_NE(observerEvents, nullptr);
  EXPECT_EQ(observerEvents->statusFilter, ar::DefaultObserverEventHandler::StatusFilter::Tracked_ExtendedTracked);
  EXPECT_TRUE(LogContains("---------------------创建ModelTarget耗时: "));
  EXPECT_TRUE(LogContains("豪秒"));
  EXPECT_EQ(events, Strings{"LoadCompleted"});

  // Scanning: the session's first report (the globe is not in view) is swallowed.
  events.clear();
  handler->SetToScanMode();
  StepFrames(2);
  EXPECT_EQ(events, Strings{"OnScanMode"});
  EXPECT_TRUE(AllShown(globe, false));

  events.clear();
  // The status change is delivered within the call, so the whole event sequence can be compared
  // without stepping a frame.
  ar::Simulator::SetTargetStatus("earth", ar::Status::Tracked);
  EXPECT_EQ(events, (Strings{"ScanEffect(surface)", "SendTrackableState(true)", "OnFound()"}));
  // On being found the globe moves from the camera to the target and follows the real object.
  EXPECT_EQ(globe->transform()->parent(), target->transform());
  ar::Simulator::SetTargetStatus("earth", ar::Status::ExtendedTracked);  // still inside the filter
  // Gives the scan effect time to finish before the globe must be completely visible.
  StepSeconds(0.5);
  EXPECT_TRUE(AllShown(globe, true));

  events.clear();
  // NoPose lies outside the filter of Tracked and ExtendedTracked, so it counts as a loss.
  ar::Simulator::SetTargetStatus("earth", ar::Status::NoPose);
  // The trackable state is sent as true on a loss as well; listeners must tell the two apart by
  // OnFound and OnLost.
  EXPECT_EQ(events, (Strings{"SendTrackableState(true)", "OnLost()"}));
  EXPECT_EQ(globe->transform()->parent(), camera->transform());
  // Checked without a frame in between: the globe is visible at once after a loss, with no effect
  // to wait for.
  EXPECT_TRUE(AllShown(globe, true));
}

TEST_F(StartupTest, ATargetBeforeTheContentWaitsDisabled) {
  LoadArScene();
  StepFrames(6);
  ASSERT_EQ(Targets().size(), 1u);
  EXPECT_FALSE(Targets().front()->enabled());
  // Supplying the content enables the waiting target immediately.
  SetGlobe();
  EXPECT_TRUE(Targets().front()->enabled());
}

TEST_F(StartupTest, ASecondStartedEventCreatesNoSecondTarget) {
  LoadArScene();
  StepFrames(6);
  ASSERT_EQ(Targets().size(), 1u);
  int started = 0;
  // Subscribed after the first start, so the counter sees only the event raised by the second
  // camera.
  ar::AREngine::started += [&] { ++started; };
  GameObject::Create("Second AR camera")->AddComponent<ar::ARCameraBehaviour>();  // raises started
  StepFrames(6);
  // Proves that the second event really fired; otherwise the unchanged target count would mean
  // nothing.
  ASSERT_EQ(started, 1);
  EXPECT_EQ(Targets().size(), 1u);
}

TEST_F(StartupTest, ATargetThatArrivesAfterItsSceneIsGoneIsDestroyed) {
  ar::Simulator::SetTargetCreationDelayFrames(10);
  LoadArScene();
  // Three frames are enough to request the target but fewer than the ten it takes to arrive, so
  // the scene changes while the request is pending.
  StepFrames(3);
  ASSERT_TRUE(loader->initialized) << "the target has been asked for";
  SceneManager::LoadSceneWith("Next", [] { GameObject::Create("Something"); }, LoadSceneMode::Single);
  // Longer than the remaining delay, so the late target has been delivered and removed by the time
  // of the checks.
  StepFrames(15);
  EXPECT_TRUE(Targets().empty());
  EXPECT_EQ(GameObject::Find("ModelTarget_earth"), nullptr);
  EXPECT_EQ(CountLogOfType(LogType::Error) + CountLogOfType(LogType::Exception), 0) << LogText();
}

}  // namespace
}  // namespace trackingtest

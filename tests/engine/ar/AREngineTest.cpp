// The AR engine: initialisation and its answers, the started event per scene, the scene-loaded
// camera attach, and what a process reset restores.
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/platform/CameraPermission.h"
#include "engine/player/Script.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/ar/ArTestSupport.h"

namespace artest {
namespace {

class AREngineTest : public ArTest {
 protected:
  void SetUp() override {
    ArTest::SetUp();
    // Subscribed after the base set-up. A process reset empties both events, so a test that resets
    // halfway has to subscribe again.
    AREngine::initialized += [this](InitError e) { answers.push_back(e); };
    AREngine::started += [this] { ++startedCount; };
  }
  std::vector<InitError> answers;
  int startedCount = 0;
};

TEST_F(AREngineTest, InitialisationAnswersAfterItsDelayThenStarts) {
  MakeCamera();
  // With a delay of 3, two frames pass in silence and the third brings the answer. Callers can
  // therefore subscribe right after Initialize and still hear it.
  Simulator::SetInitDelayFrames(3);
  AREngine::Initialize();
  EXPECT_TRUE(AREngine::IsInitializing());
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  StepFrames(2);
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(AREngine::IsInitialized());
  StepFrames(1);
  ASSERT_EQ(answers, std::vector<InitError>{InitError::None});
  EXPECT_TRUE(AREngine::IsInitialized());
  EXPECT_FALSE(AREngine::IsInitializing());
  EXPECT_EQ(startedCount, 1) << "started follows in the same frame";

  // Asking again, initialised or while under way, does nothing.
  AREngine::Initialize();
  StepFrames(5);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(startedCount, 1);
}

TEST_F(AREngineTest, RequestsMadeInTheInputPhaseStillAnswerInALaterFrame) {
  // A UI click is handled in the input phase, before the tracking pass of the same frame.
  TargetOperationPtr op;
  bool asked = false;
  // The system runs in the input phase of every frame, so the flag limits it to one request. Both
  // requests are made before the engine is ready, and the target call still hands back an
  // operation.
  engine::Frame::AddSystem(engine::FramePhase::Input, "test.ClickThatStartsAR", [&] {
    if (asked) return;
    asked = true;
    AREngine::Initialize();
    op = AREngine::CreateModelTargetAsync("earth.xml", "earth");
  }, 10);
  StepFrames(1);
  // The lambda holds references to locals of this test, so it must be gone before they are.
  engine::Frame::RemoveSystem("test.ClickThatStartsAR");
  EXPECT_TRUE(answers.empty());
  ASSERT_NE(op, nullptr);
  // With the default delay of one frame, an answer in the asking frame would come if that frame's
  // own tracking pass were counted. The engine answers in the second frame, and the target is
  // finished in the third.
  StepFrames(1);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_FALSE(op->isDone());
  StepFrames(1);
  EXPECT_TRUE(op->isDone());
}

TEST_F(AREngineTest, InitialisingTwiceWhileUnderWayAnswersOnce) {
  AREngine::Initialize();
  AREngine::Initialize();
  StepFrames(4);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(startedCount, 0) << "no camera behaviour alive: no started";
}

TEST_F(AREngineTest, FailuresAnswerWithTheirError) {
  struct Case {
    const char* name;
    PermissionSetting permission;
    InitError forced;
    InitError expected;
    bool failsAgain;  // a second initialisation fails the same way
  };
  // A forced error is used up by the attempt it fails, so asking again succeeds. A refused
  // permission is a lasting setting and fails the second attempt too.
  const Case cases[] = {
      {"forced error", PermissionSetting::Granted, InitError::LicenseInvalid, InitError::LicenseInvalid, false},
      {"permission refused", PermissionSetting::Refused, InitError::None, InitError::CameraPermissionDenied, true},
      {"granted when asked", PermissionSetting::GrantedOnRequest, InitError::None, InitError::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset comes first because it clears the event handlers and the simulator's settings; the
    // steps after it put back what this case needs.
    ResetInside();
    answers.clear();
    startedCount = 0;
    AREngine::initialized += [this](InitError e) { answers.push_back(e); };
    AREngine::started += [this] { ++startedCount; };
    CameraPermission::SetSetting(c.permission);
    Simulator::SetInitError(c.forced);
    MakeCamera();
    AREngine::Initialize();
    StepFrames(2);
    ASSERT_EQ(answers, std::vector<InitError>{c.expected});
    EXPECT_EQ(AREngine::IsInitialized(), c.expected == InitError::None);
    EXPECT_EQ(startedCount, c.expected == InitError::None ? 1 : 0);
    EXPECT_FALSE(AREngine::IsInitializing());
    // An initialised engine ignores further requests, so the retry below would bring no second
    // answer.
    if (c.expected == InitError::None) continue;
    // A failed engine may be asked again.
    AREngine::Initialize();
    StepFrames(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], c.failsAgain ? c.expected : InitError::None);
  }
}

TEST_F(AREngineTest, StartedOncePerSceneThatCarriesACameraBehaviour) {
  for (const char* scene : {"First", "Second"})
    SceneManager::RegisterScene(scene, [this] { MakeCamera(); });
  // Loading the scene runs its builder and creates the camera behaviour, but nothing is raised
  // until the engine is initialised.
  SceneManager::LoadScene("First");
  Initialise();
  EXPECT_EQ(startedCount, 1);
  StepFrames(3);
  EXPECT_EQ(startedCount, 1);

  SceneManager::LoadScene("Second");
  EXPECT_EQ(startedCount, 1) << "raised when the behaviour starts, not when it is created";
  StepFrames(1);
  EXPECT_EQ(startedCount, 2);
  // After the change of scene this must be the new scene's behaviour, not the one that went away
  // with the first.
  ARCameraBehaviour* cam = AREngine::cameraBehaviour();
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->startedReported());

  // Switching the same behaviour off and on starts no second raise.
  cam->SetEnabled(false);
  // The behaviour remembers that it has been reported, so enabling it again does not count as a
  // new start.
  StepFrames(1);
  cam->SetEnabled(true);
  StepFrames(2);
  EXPECT_EQ(startedCount, 2);
}

TEST_F(AREngineTest, OneStartedCoversEveryBehaviourAliveThen) {
  ARCameraBehaviour* a = MakeCamera("A");
  ARCameraBehaviour* b = MakeCamera("B");
  // Disabled before the engine starts, so its own start has not run when the event is raised. The
  // raise marks it as reported all the same, which keeps its later start from raising a second
  // one.
  b->SetEnabled(false);
  Initialise();
  EXPECT_EQ(startedCount, 1);
  EXPECT_TRUE(a->startedReported());
  EXPECT_TRUE(b->startedReported()) << "alive, though disabled";
  b->SetEnabled(true);  // its Start comes now: it was covered already
  StepFrames(2);
  EXPECT_EQ(startedCount, 1);

  // A behaviour created later in the same scene causes its own.
  ARCameraBehaviour* c = MakeCamera("C");
  // Behaviours are marked one by one, not the scene as a whole, so a newcomer is still unreported
  // and its start raises the event again.
  EXPECT_FALSE(c->startedReported());
  StepFrames(1);
  EXPECT_EQ(startedCount, 2);
}

TEST_F(AREngineTest, FocusModeOnlyWhileInitialised) {
  // A refused call must also leave the stored mode untouched, hence the check of the value and not
  // just of the result.
  EXPECT_FALSE(AREngine::SetFocusMode(FocusMode::ContinuousAuto));
  EXPECT_EQ(AREngine::focusMode(), FocusMode::Normal);
  Initialise();
  EXPECT_TRUE(AREngine::SetFocusMode(FocusMode::ContinuousAuto));
  EXPECT_EQ(AREngine::focusMode(), FocusMode::ContinuousAuto);
}

TEST_F(AREngineTest, SceneLoadedAttachAddsTheBehaviourToTheMainCamera) {
  SceneManager::RegisterScene("Plain", [] {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<Camera>();
  });
  EXPECT_FALSE(AREngine::SceneLoadedAttachSubscribed()) << "subscribed on first use only";
  // Has to be called before the scene is loaded: the handler acts on the scene-loaded event, looks
  // for the main camera and adds the behaviour if there is none.
  AREngine::EnsureSceneLoadedAttach();
  EXPECT_TRUE(AREngine::SceneLoadedAttachSubscribed());
  SceneManager::LoadScene("Plain");
  GameObject* cam = GameObject::Find("Main Camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->GetComponents<ARCameraBehaviour>().size(), 1u);
  EXPECT_EQ(AREngine::cameraBehaviour(), cam->GetComponent<ARCameraBehaviour>());

  // A camera that has one keeps exactly one.
  SceneManager::RegisterScene("WithAR", [this] { MakeCamera(); });
  SceneManager::LoadScene("WithAR");
  EXPECT_EQ(GameObject::Find("ARCamera")->GetComponents<ARCameraBehaviour>().size(), 1u);
}

TEST_F(AREngineTest, SceneLoadedAttachRemovedUnderItsKeyStaysRemoved) {
  SceneManager::RegisterScene("Plain", [] {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<Camera>();
  });
  // What the system does at start-up, before any other use of the engine.
  SceneManager::sceneLoaded -= AREngine::SceneLoadedAttachKey();
  EXPECT_FALSE(AREngine::SceneLoadedAttachSubscribed());
  AREngine::Initialize();  // later uses do not bring it back
  AREngine::EnsureSceneLoadedAttach();
  EXPECT_FALSE(AREngine::SceneLoadedAttachSubscribed());
  SceneManager::LoadScene("Plain");
  EXPECT_EQ(GameObject::Find("Main Camera")->GetComponent<ARCameraBehaviour>(), nullptr);
}

TEST_F(AREngineTest, ProcessResetRestoresTheEngineButKeepsTheWiring) {
  MakeCamera();
  // Each setting is moved away from its default, so that a value the reset misses shows up in the
  // checks below.
  Simulator::SetTargetStatus("earth", Status::Tracked);
  Simulator::SetInitDelayFrames(4);
  Simulator::SetTargetCreationDelayFrames(5);
  Simulator::SetInitError(InitError::Internal);
  AREngine::Initialize();  // under way when the reset comes
  StepFrames(1);

  ResetInside();
  EXPECT_FALSE(AREngine::IsInitialized());
  EXPECT_FALSE(AREngine::IsInitializing());
  EXPECT_FALSE(AREngine::SceneLoadedAttachSubscribed());
  EXPECT_TRUE(AREngine::initialized.Empty());
  EXPECT_TRUE(AREngine::started.Empty());
  EXPECT_EQ(Simulator::TargetStatus("earth"), Status::NoPose);
  // Registered script commands are wiring and not state: they have to outlive the reset, while
  // event handlers do not.
  EXPECT_TRUE(engine::ScriptCommands::Has("ar"));

  // Defaults again: no forced error, one frame to initialise, two to create a target.
  int answered = 0;
  // Counts successful answers alone, so a forced error left over from before the reset would leave
  // this at 0. A leftover delay of 4 frames would do the same, as one frame is stepped.
  AREngine::initialized += [&](InitError e) { answered += e == InitError::None; };
  AREngine::Initialize();
  StepFrames(1);
  EXPECT_EQ(answered, 1);
  auto op = AREngine::CreateModelTargetAsync("earth.xml", "earth");
  StepFrames(1);
  EXPECT_FALSE(op->isDone());
  StepFrames(1);
  EXPECT_TRUE(op->isDone());
}

}  // namespace
}  // namespace artest

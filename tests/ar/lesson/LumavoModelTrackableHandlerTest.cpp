// The lesson hub: its modes, the order of its callbacks, the slide into 3-D mode and what a
// found does to a slide that is still running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "tests/ar/lesson/ArSceneTestSupport.h"

using namespace engine;
using artwin::Near;
using globe::LumavoModelTrackableHandler;

namespace {

// The fixture works on the hub alone: no loader is added and tests hand over targets themselves.
// Each callback appends a word to calls, so a test compares the exact order of events, and clears
// the list when the earlier ones do not matter.
class LessonHubTest : public artwin::ArSceneTest {
 protected:
  void SetUp() override {
    ArSceneTest::SetUp();
    cam = MakeARCamera();
    hub = GameObject::Create("ObjectTarget")->AddComponent<LumavoModelTrackableHandler>();
    globe = MakeGlobe();
    hub->polySurface = Surface(globe);
    hub->OnFound += [this](std::string n) { calls.push_back("found:" + n); };
    hub->OnLost += [this](std::string n) { calls.push_back("lost:" + n); };
    hub->OnScanMode += [this] { calls.push_back("scan"); };
    hub->LoadCompleted += [this] { calls.push_back("loaded"); };
    // The renderer is compared with the globe's surface, so the effect running on a different
    // renderer shows up as a different word.
    hub->ScanEffect += [this](MeshRenderer* r) { calls.push_back(r == Surface(globe) ? "effect:surface" : "effect:?"); };
    StepFrames(1);
  }

  // A model target of the globe, as the loader would hand it over.
  ar::ModelTargetBehaviour* MakeTarget() {
    GameObject* go = GameObject::Create("DynamicModelTarget_earth");
    // The target stands away from the origin. A globe attached at local position zero then has a
    // world position that an unattached globe at the origin could not match.
    go->transform()->SetPosition(Vector3(0.3f, -0.2f, 0.7f));
    auto* t = go->AddComponent<ar::ModelTargetBehaviour>();
    t->SetTargetName("earth");
    return t;
  }

  ar::ARCameraBehaviour* cam = nullptr;
  LumavoModelTrackableHandler* hub = nullptr;
  GameObject* globe = nullptr;
  std::vector<std::string> calls;
};

TEST_F(LessonHubTest, EnteringThreeDModeRaisesFoundThenLostAndSlidesTheContentIn) {
  hub->SetToLostMode();  // no content yet: only the camera behaviour goes off
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(cam->enabled());

  hub->SetModelContent(globe);
  EXPECT_EQ(calls, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(AllShown(globe, false));
  calls.clear();

  hub->SetToLostMode();
  // Entering 3-D mode raises found before lost, both with an empty name. There is no scan effect
  // in the list, unlike after a real found.
  EXPECT_EQ(calls, (std::vector<std::string>{"found:", "lost:"}));
  EXPECT_EQ(globe->transform()->parent(), cam->transform());
  // Before any frame runs the content already stands at the start of the slide: the corner of the
  // view, at 1.1, twice the final distance of 0.55.
  EXPECT_TRUE(Near(globe->transform()->position(), Viewport(Vector3(1, 1, 1.1f))));
  EXPECT_TRUE(AllShown(globe, true));
  // Both material slots of the surface must be back on the lit shader, since a found puts the
  // depth mask on both.
  EXPECT_EQ(ShaderOf(Surface(globe), 0), "Standard");
  EXPECT_EQ(ShaderOf(Surface(globe), 1), "Standard");
  EXPECT_TRUE(hub->EasyVR());
  EXPECT_FALSE(hub->ShowVR());
  EXPECT_TRUE(LogContains("-------------  HandleLost start"));
  EXPECT_TRUE(LogContains("-------------  HandleLost end"));

  StepSeconds(0.3);
  EXPECT_TRUE(Near(globe->transform()->position(), Viewport(Vector3(0.5f, 0.5f, 0.55f))));
}

TEST_F(LessonHubTest, SlideTakesOnePointPerFrameFromTheFrameTimeAtItsStart) {
  frameTime = 0.0625;  // floor(0.15 / 0.0625) = 2 steps: three points
  // One frame has to pass before the slide starts, because the slide reads its step count from the
  // time of the frame before it.
  StepFrames(1);
  hub->SetModelContent(globe);
  hub->SetToLostMode();
  // The middle point lies halfway: (1 + 0.5) / 2 = 0.75 across and up, and (1.1 + 0.55) / 2 =
  // 0.825 deep. The end point is listed twice to show that the content stays there afterwards.
  const Vector3 expected[] = {{1, 1, 1.1f}, {0.75f, 0.75f, 0.825f}, {0.5f, 0.5f, 0.55f}, {0.5f, 0.5f, 0.55f}};
  for (int frame = 0; frame < 4; ++frame) {
    // The position is checked before the step, because SetToLostMode sets the first point itself
    // and each later one takes a frame.
    EXPECT_TRUE(Near(globe->transform()->position(), Viewport(expected[frame]))) << "frame " << frame;
    StepFrames(1);
  }
}

TEST_F(LessonHubTest, AFrameAsLongAsTheSlideOrAStoppedClockPlacesTheContentAtOnce) {
  // A frame of 0.2 seconds gives floor(0.15 / 0.2) = 0 steps, and a stopped clock would mean
  // dividing by zero. In both cases the content must go straight to the end point, with no frame
  // in between.
  for (double ft : {0.2, 0.0}) {
    SCOPED_TRACE(ft);
    frameTime = ft;
    StepFrames(1);
    ASSERT_EQ(Time::deltaTime(), static_cast<float>(ft));
    hub->SetModelContent(globe);
    hub->SetToLostMode();
    EXPECT_TRUE(Near(globe->transform()->position(), Viewport(Vector3(0.5f, 0.5f, 0.55f))));
    // The content is detached and moved away so that the second pass cannot succeed on the
    // position the first one left.
    globe->transform()->SetParent(nullptr);
    globe->transform()->SetPosition(Vector3(5, 5, 5));
  }
  EXPECT_EQ(CountLogOfType(LogType::Error) + CountLogOfType(LogType::Exception), 0);
}

TEST_F(LessonHubTest, AFoundStopsASlideThatIsStillRunning) {
  auto* target = MakeTarget();
  hub->SetModelTarget(target);
  hub->SetModelContent(globe);
  hub->SetToLostMode();
  // A single frame leaves most of the nine-frame slide to run, so the found below really does
  // interrupt it.
  StepFrames(1);
  calls.clear();

  hub->HandleFound();
  EXPECT_EQ(calls, (std::vector<std::string>{"effect:surface", "found:"}));
  EXPECT_EQ(globe->transform()->parent(), target->transform());
  StepFrames(15);  // longer than the slide would have run
  EXPECT_EQ(globe->transform()->parent(), target->transform());
  // A slide that was still alive would have kept moving the content towards the camera's view.
  // Local zero together with the target's world position shows that the found had the last word.
  EXPECT_TRUE(Near(globe->transform()->localPosition(), Vector3::zero()));
  EXPECT_TRUE(Near(globe->transform()->position(), Vector3(0.3f, -0.2f, 0.7f)));
}

TEST_F(LessonHubTest, ANewSlideStopsTheOneBeforeIt) {
  hub->SetModelContent(globe);
  hub->SetToLostMode();  // frame time 1/60: a slide of nine frames
  frameTime = 0.1;
  StepFrames(1);
  // With 0.1 seconds per frame the new slide has floor(0.15 / 0.1) = 1 step: the start point now
  // and the centre one frame later.
  hub->SetToLostMode();  // frame time 0.1: one step, done after the next frame
  StepFrames(1);
  const Vector3 centre = Viewport(Vector3(0.5f, 0.5f, 0.55f));
  EXPECT_TRUE(Near(globe->transform()->position(), centre));
  // The first slide would have used two of its nine frames by now. Left running, it would place
  // the content short of the centre in each of these six.
  for (int i = 0; i < 6; ++i) {
    StepFrames(1);
    EXPECT_TRUE(Near(globe->transform()->position(), centre)) << "frame " << i;
  }
}

TEST_F(LessonHubTest, ScanModeHidesTheContentAndSwallowsTheFirstLost) {
  hub->SetModelContent(globe);
  hub->SetToLostMode();
  // The camera behaviour is off on the way in, so finding it on afterwards shows that scan mode
  // switched it on.
  cam->SetEnabled(false);
  StepSeconds(0.3);
  const Vector3 centre = globe->transform()->position();
  calls.clear();

  hub->SetToScanMode();
  EXPECT_EQ(calls, (std::vector<std::string>{"scan"}));
  EXPECT_TRUE(cam->enabled());
  EXPECT_TRUE(hub->firstLost);
  EXPECT_TRUE(AllShown(globe, false));
  // Hiding leaves the object itself active, so the content is not hidden by deactivating it.
  EXPECT_TRUE(globe->activeSelf());

  calls.clear();
  // SetToScanMode sets firstLost, and the next lost just clears it: no callback, nothing shown,
  // nothing moved. The lost after that one is handled in full.
  hub->HandleLost();  // the fresh session's first report
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(hub->firstLost);
  EXPECT_TRUE(AllShown(globe, false));
  EXPECT_TRUE(Near(globe->transform()->position(), centre));

  hub->HandleLost();
  EXPECT_EQ(calls, (std::vector<std::string>{"lost:"}));
  EXPECT_TRUE(AllShown(globe, true));
  EXPECT_TRUE(cam->enabled()) << "a real lost leaves tracking on";
}

TEST_F(LessonHubTest, FoundMasksTheSurfaceAndShowsTheContentAfterAPause) {
  auto* target = MakeTarget();
  hub->SetModelContent(globe);
  hub->SetModelTarget(target);
  hub->HandleFound();
  EXPECT_TRUE(hub->ShowVR());
  EXPECT_TRUE(hub->EasyVR());
  EXPECT_EQ(ShaderOf(Surface(globe), 0), "DepthMask");
  EXPECT_EQ(ShaderOf(Surface(globe), 1), "DepthMask");
  EXPECT_TRUE(AllShown(globe, false));
  EXPECT_TRUE(Near(globe->transform()->localPosition(), Vector3::zero()));
  EXPECT_TRUE(Near(globe->transform()->localScale(), Vector3::one()));
  // The pause lies between 0.4 and 0.5 seconds. Found has already masked the surface and attached
  // the content, but it stays hidden until the pause is over.
  StepSeconds(0.4);
  EXPECT_TRUE(AllShown(globe, false));
  StepSeconds(0.1);
  EXPECT_TRUE(AllShown(globe, true));
  // Showing the content after the pause does not bring the lit shader back; the surface remains a
  // depth mask while tracked.
  EXPECT_EQ(ShaderOf(Surface(globe), 0), "DepthMask");
}

TEST_F(LessonHubTest, ALostWithinThePauseShowsTheContentLitAndTheDelayedShowDoesNothing) {
  auto* target = MakeTarget();
  hub->SetModelContent(globe);
  hub->SetModelTarget(target);
  hub->SetToLostMode();
  hub->HandleFound();
  StepSeconds(0.2);
  // The lost comes 0.2 seconds into the pause, so the delayed show is still pending. The content
  // must appear at once and not wait for it.
  hub->HandleLost();
  EXPECT_TRUE(AllShown(globe, true));
  EXPECT_EQ(ShaderOf(Surface(globe), 0), "Standard");
  // By now 0.7 seconds have passed since the found, well beyond its pause. The delayed show must
  // not mask the surface again or take the content off the camera.
  StepSeconds(0.5);
  EXPECT_EQ(ShaderOf(Surface(globe), 0), "Standard");
  EXPECT_EQ(globe->transform()->parent(), cam->transform());
}

TEST_F(LessonHubTest, ATargetBeforeTheContentWaitsDisabledAndOneAfterItReportsLoadCompleted) {
  auto* early = MakeTarget();
  hub->SetModelTarget(early);
  // A target without content is kept disabled, and the hub ignores its lost. Setting the content
  // enables it and raises LoadCompleted once for the pair.
  EXPECT_FALSE(early->enabled());
  EXPECT_TRUE(calls.empty());

  hub->HandleLost();  // a disabled target's lost changes nothing
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(LogContains("HandleLost start"));

  hub->SetModelContent(globe);
  EXPECT_TRUE(early->enabled());
  EXPECT_EQ(calls, (std::vector<std::string>{"loaded"}));

  auto* late = MakeTarget();
  hub->SetModelTarget(late);
  EXPECT_TRUE(late->enabled());
  // A second target replaces the first. As content is already present, it is enabled straight away
  // and LoadCompleted is raised again.
  EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "loaded"}));
  EXPECT_EQ(hub->modelTarget(), late);
}

TEST_F(LessonHubTest, DecorationsFollowTheContentAndSettingThemHidesBoth) {
  hub->SetModelContent(globe);
  hub->SetToLostMode();
  ASSERT_TRUE(AllShown(globe, true));
  GameObject* sun = CreatePrimitive(PrimitiveType::Sphere);
  sun->AddComponent<SphereCollider>();
  // The decoration starts inactive and has a collider as well as a renderer. SetDecorations must
  // activate the object yet leave it hidden, and it hides the globe that was visible a moment ago.
  sun->SetActive(false);
  hub->SetDecorations({sun});
  EXPECT_TRUE(sun->activeSelf());
  EXPECT_TRUE(AllShown(sun, false));
  EXPECT_TRUE(AllShown(globe, false));

  // One mode change shows decorations and content together, but the content alone is hung on the
  // camera.
  hub->SetToLostMode();
  EXPECT_TRUE(AllShown(sun, true));
  EXPECT_NE(sun->transform()->parent(), cam->transform()) << "decorations are never moved";
}

TEST_F(LessonHubTest, DestroyingTheHubDropsTheTrackingSubscribersOnly) {
  Ref<LumavoModelTrackableHandler> ref(hub);
  // SetUp subscribed to every callback checked below, so an empty one was cleared by the
  // destruction and was not simply unused.
  Object::DestroyImmediate(hub);
  ASSERT_FALSE(ref);
  EXPECT_TRUE(hub->OnFound.Empty());
  EXPECT_TRUE(hub->OnLost.Empty());
  EXPECT_TRUE(hub->ScanEffect.Empty());
  EXPECT_FALSE(hub->LoadCompleted.Empty());
  EXPECT_FALSE(hub->OnScanMode.Empty());
}

}  // namespace

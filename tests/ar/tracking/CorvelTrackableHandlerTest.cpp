// The overlay AR hub: its three modes, the callbacks in order, the scan effect's delay, the slide
// into 3-D mode and the hand-over of content and model target.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentStore.h"
#include "engine/content/Sha256.h"
#include "engine/render/Texture2D.h"
#include "tests/ar/tracking/TrackingScene.h"

namespace trackingtest {
namespace {

using globe::CorvelTrackableHandler;
using Strings = std::vector<std::string>;

// Drives the hub directly through SetToLostMode, SetToScanMode, HandleFound and HandleLost, then
// reads the result back from the scene. LoadGlobeScene has to come first, because it fills the
// handler, camera and viewer that the tests use. SetGlobe then builds the model and hands it to
// the hub. Record subscribes to the callbacks, so its place in a test matters: anything raised
// before it is absent from events. Frames are stepped by hand with frameTime as their length,
// which lets a test stop in the middle of a slide or of the scan delay. The map tests at the end
// also wait for loads from a content store.
class HandlerTest : public TrackingTest {
 protected:
  void SetUp() override {
    TrackingTest::SetUp();
    LoadGlobeScene();
    StepFrames(1);  // the slide reads the frame time of a frame that has run
  }
};

TEST_F(HandlerTest, ContentAndDecorationsAreHiddenWhenSetAndLoadCompletedIsRaised) {
  // Recording starts before SetGlobe because LoadCompleted is raised inside SetModelContent.
  Record();
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<MeshRenderer>();
  // Switched off first, so that the activeSelf check proves SetDecorations did the activating.
  sun->SetActive(false);
  handler->SetDecorations({sun});
  EXPECT_TRUE(sun->activeSelf()) << "decorations are activated and follow the content's visibility";
  // AllShown reads the enabled flags of renderers and colliders, not the active state, so an
  // object can be active and still count as hidden.
  EXPECT_TRUE(AllShown(sun, false));

  GameObject* globe = SetGlobe();
  EXPECT_EQ(handler->ModelContent(), globe);
  EXPECT_TRUE(AllShown(globe, false)) << "inactive children included";
  EXPECT_EQ(SurfaceShaders(), Shaders("Standard"));
  EXPECT_EQ(events, Strings{"LoadCompleted"});

  // Setting decorations again hides the content too.
  handler->SetToLostMode();
  // The content must be visible at this point, or the last check would pass without SetDecorations
  // having hidden anything.
  ASSERT_TRUE(AllShown(globe, true));
  handler->SetDecorations({sun});
  EXPECT_TRUE(AllShown(globe, false));
}

TEST_F(HandlerTest, SetToLostModeWithoutContentOnlySwitchesTheCameraOff) {
  Record();
  handler->SetToLostMode();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(arCamera->enabled());
}

TEST_F(HandlerTest, SetToLostModeEntersThreeDModeInFrontOfTheCamera) {
  GameObject* globe = SetGlobe();
  // Subscribed after SetGlobe, which keeps its LoadCompleted out of the list compared below.
  Record();
  handler->SetToLostMode();
  // The found callback and the state come before OnLost, so a listener that handles both ends in
  // the lost state. The comparison is exact in order and number.
  EXPECT_EQ(events, (Strings{"OnFound()", "SendTrackableState(true)", "OnLost()"}));
  EXPECT_FALSE(arCamera->enabled());
  // ShowVR is what tells the two content modes apart: it is false here and true after HandleFound,
  // while EasyVR is true in both.
  EXPECT_TRUE(handler->EasyVR());
  EXPECT_FALSE(handler->ShowVR());
  EXPECT_EQ(globe->transform()->parent(), camera->transform());
  EXPECT_TRUE(AllShown(globe, true));
  EXPECT_EQ(SurfaceShaders(), Shaders("Standard"));
  // The viewer follows: touches on, starting angles, distance back to cameraLen.
  EXPECT_FALSE(viewer->trackingStatus);
  // Angles read back from a rotation lie in 0 to 360, so -90 returns as -90 + 360 = 270.
  EXPECT_TRUE(Near(globe->transform()->localEulerAngles(), Vector3(0, 270, 25)));  // (0, -90, 25) read back
  EXPECT_FLOAT_EQ(viewer->followLength, 0.55f);
}

TEST_F(HandlerTest, TheSlideEntersFromTheTopRightAndSettlesAtTheViewCentre) {
  GameObject* globe = SetGlobe();
  handler->SetToLostMode();
  // No frame has run since SetToLostMode, so the call itself places the first point. Viewport (1,
  // 1) is the top right corner, and the depth 1.1 is twice the resting distance of 0.55.
  EXPECT_TRUE(Near(globe->transform()->position(), camera->ViewportToWorldPoint(Vector3(1, 1, 1.1f))));
  StepFrames(4);
  const Vector3 midway = globe->transform()->position();
  // The camera sits at the origin and looks along +z, so world z equals the viewport depth. The
  // margins of 1e-3 reject a slide that has not begun or has already arrived.
  EXPECT_GT(midway.z, 0.55f + 1e-3f);
  EXPECT_LT(midway.z, 1.1f - 1e-3f);
  // Together with the four frames above this makes 12, the number the other tests also allow for a
  // whole slide.
  StepFrames(8);
  EXPECT_FALSE(handler->IsSliding());
  EXPECT_TRUE(Near(globe->transform()->position(), ViewCentre(0.55f)));
}

TEST_F(HandlerTest, TheSlideTakesOnePointPerFrameOfTheFrameItStartsIn) {
  struct Case {
    double frameTime;
    size_t points;
  };
  const Vector3 start(1, 1, 1.1f), target(0.5f, 0.5f, 0.55f);
  // The counts are the whole frames that fit into 0.15 s, plus one for the starting point: at 1/60
  // s nine fit, giving 10, and at 0.05 s three fit, giving 4. A frame of 0.2 s is longer than the
  // slide and a frame of 0 s cannot be divided by, so both leave a single point.
  for (const Case& c : {Case{1.0 / 60, 10}, Case{0.05, 4}, Case{0.15, 2}, Case{0.2, 1}, Case{0.0, 1}}) {
    SCOPED_TRACE(c.frameTime);
    frameTime = c.frameTime;
    // A new frameTime counts once a frame has run with it, so one is stepped before LerpPosition
    // reads it.
    StepFrames(1);
    std::vector<Vector3> points = CorvelTrackableHandler::LerpPosition(start, target, 0.15f);
    ASSERT_EQ(points.size(), c.points);
    // The last point is the target even when it is the only one, so the content ends at the right
    // place at every frame rate.
    EXPECT_TRUE(Near(points.back(), camera->ViewportToWorldPoint(target)));
    // With a single point, front and back are the same element, the target, so the start is
    // checked only for longer slides.
    if (c.points > 1) {
      EXPECT_TRUE(Near(points.front(), camera->ViewportToWorldPoint(start)));
    }
    // Guards the zero frame time, where a division would put infinity or NaN into the positions.
    for (const Vector3& p : points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
}

TEST_F(HandlerTest, AZeroFrameTimePlacesTheContentAtTheCentreAtOnce) {
  frameTime = 0;
  StepFrames(1);
  GameObject* globe = SetGlobe();
  handler->SetToLostMode();
  // Checked without stepping a frame: the slide has one point, its target, and SetToLostMode has
  // already applied it.
  EXPECT_TRUE(Near(globe->transform()->position(), ViewCentre(0.55f)));
  EXPECT_FALSE(handler->IsSliding());
}

TEST_F(HandlerTest, ScanModeHidesTheContentAndSwallowsTheFirstLost) {
  GameObject* globe = SetGlobe();
  handler->SetToLostMode();
  // Lets the slide finish, so that the position stored next is at rest and can be compared after
  // the first lost.
  StepFrames(12);
  const Vector3 where = globe->transform()->position();
  Record();

  handler->SetToScanMode();
  EXPECT_EQ(events, Strings{"OnScanMode"});
  EXPECT_TRUE(arCamera->enabled());
  EXPECT_TRUE(handler->firstLost);
  EXPECT_TRUE(AllShown(globe, false));

  handler->HandleLost();  // a fresh tracking session always reports lost first
  EXPECT_EQ(events, Strings{"OnScanMode"});
  EXPECT_FALSE(handler->firstLost);
  EXPECT_TRUE(AllShown(globe, false));
  EXPECT_TRUE(Near(globe->transform()->position(), where));

  // With firstLost used up, this lost is handled. It raises the state and OnLost, but not the
  // OnFound that SetToLostMode raises before them.
  handler->HandleLost();
  EXPECT_EQ(events, (Strings{"OnScanMode", "SendTrackableState(true)", "OnLost()"}));
  EXPECT_TRUE(AllShown(globe, true));
  EXPECT_TRUE(arCamera->enabled()) << "a real lost leaves tracking on";
}

TEST_F(HandlerTest, FoundPutsTheContentOnTheTargetAndShowsItAfterTheScanEffect) {
  GameObject* globe = SetGlobe();
  ar::ModelTargetBehaviour* target = MakeTarget();
  // Away from the origin and the view centre, so content left under the camera or at its old place
  // would not pass for content on the target.
  target->transform()->SetPosition(Vector3(0.1f, -0.2f, 0.6f));
  handler->SetModelTarget(target);
  handler->SetToLostMode();
  StepFrames(3);  // mid-slide
  handler->SetToScanMode();
  // Uses up the firstLost that SetToScanMode has set, as a new session would, and so stays out of
  // the recorded events.
  handler->HandleLost();
  // Spoils the scale on purpose, so the check for a scale of one shows that HandleFound resets it.
  globe->transform()->SetLocalScale(Vector3(2, 2, 2));
  Record();

  handler->HandleFound();
  EXPECT_EQ(events, (Strings{"ScanEffect(surface)", "SendTrackableState(true)", "OnFound()"}));
  EXPECT_TRUE(handler->ShowVR());
  EXPECT_TRUE(handler->EasyVR());
  EXPECT_EQ(globe->transform()->parent(), target->transform());
  EXPECT_EQ(globe->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(globe->transform()->localRotation(), Quaternion::identity());
  EXPECT_EQ(globe->transform()->localScale(), Vector3::one());
  // The tracked shader is on the surface at once, while the renderers are still off, so the
  // surface is already masked when they come on.
  EXPECT_EQ(SurfaceShaders(), Shaders("DepthMask"));
  EXPECT_TRUE(viewer->trackingStatus);

  // The two steps bracket the delay: the content is still hidden after 0.43 s and has to be
  // visible after 0.43 + 0.04 = 0.47 s.
  StepSeconds(0.43);
  EXPECT_TRUE(AllShown(globe, false)) << "hidden while the scan effect plays";
  StepSeconds(0.04);
  EXPECT_TRUE(AllShown(globe, true));
  EXPECT_EQ(SurfaceShaders(), Shaders("DepthMask"));
  // No slide left running drags it off the globe.
  EXPECT_EQ(globe->transform()->localPosition(), Vector3::zero());
}

TEST_F(HandlerTest, AFoundStopsASlideThatIsStillRunning) {
  GameObject* globe = SetGlobe();
  ar::ModelTargetBehaviour* target = MakeTarget();
  // The slide would end at a depth of 0.55, so a target at 0.6 makes a slide that was not stopped
  // visible in the final position.
  target->transform()->SetPosition(Vector3(0, 0, 0.6f));
  handler->SetModelTarget(target);
  handler->SetToLostMode();
  StepFrames(2);
  // The slide has to be running here, or the test would prove nothing about stopping it.
  ASSERT_TRUE(handler->IsSliding());

  handler->HandleFound();  // a lost followed by a found within the slide's 0.15 s
  EXPECT_FALSE(handler->IsSliding());
  // More frames than a whole slide needs, so any point still waiting would have been applied by
  // now.
  StepFrames(15);
  EXPECT_EQ(globe->transform()->parent(), target->transform());
  EXPECT_EQ(globe->transform()->localPosition(), Vector3::zero());
  EXPECT_TRUE(Near(globe->transform()->position(), Vector3(0, 0, 0.6f)));
}

TEST_F(HandlerTest, ALostWithinTheScanDelayShowsTheContentLitAndTheDelayedShowDoesNothing) {
  GameObject* globe = SetGlobe();
  handler->SetModelTarget(MakeTarget());
  handler->HandleFound();
  // Shorter than the 0.43 s for which the content stays hidden after a found, so the delayed show
  // is still pending when the lost arrives.
  StepSeconds(0.2);
  // Scan mode was not entered in this test, so firstLost does not swallow this call.
  handler->HandleLost();
  EXPECT_TRUE(AllShown(globe, true));
  EXPECT_EQ(SurfaceShaders(), Shaders("Standard"));
  // 0.2 + 0.5 = 0.7 s after the found, well past the moment at which the delayed show would have
  // run.
  StepSeconds(0.5);
  EXPECT_TRUE(AllShown(globe, true));
  EXPECT_EQ(SurfaceShaders(), Shaders("Standard")) << "the found's show must not bring DepthMask back";
  EXPECT_EQ(globe->transform()->parent(), camera->transform());
}

TEST_F(HandlerTest, ATargetBeforeTheContentWaitsDisabledAndIgnoresLost) {
  Record();
  ar::ModelTargetBehaviour* target = MakeTarget();
  handler->SetModelTarget(target);
  EXPECT_FALSE(target->enabled());
  EXPECT_TRUE(events.empty());

  handler->HandleLost();
  EXPECT_TRUE(events.empty()) << "a lost while the stored target is disabled changes nothing";

  // Handing over the content enables the waiting target and raises LoadCompleted once for the two
  // together.
  SetGlobe();
  EXPECT_TRUE(target->enabled());
  EXPECT_EQ(events, Strings{"LoadCompleted"});
}

TEST_F(HandlerTest, ATargetAfterTheContentRaisesLoadCompletedAgain) {
  SetGlobe();
  Record();
  ar::ModelTargetBehaviour* target = MakeTarget();
  // The content alone has already raised LoadCompleted before Record, so in this order a listener
  // is called twice and has to cope with that.
  handler->SetModelTarget(target);
  EXPECT_EQ(handler->modelTarget(), target);
  EXPECT_TRUE(target->enabled());
  EXPECT_EQ(events, Strings{"LoadCompleted"});
}

TEST_F(HandlerTest, EnteringThreeDModeOrTrackingHidesTheMasksScanningPanel) {
  GameObject* mask = GameObject::Create("ARModeMask");
  // The panel is not handed to the hub, which has to find it by the names ARModeMask, MaskBox and
  // UI. Renaming one of them breaks the test.
  GameObject* panel = Child(Child(mask, "MaskBox"), "UI");
  SetGlobe();
  handler->SetModelTarget(MakeTarget());
  handler->SetToLostMode();
  EXPECT_FALSE(panel->activeSelf());
  // SetToLostMode has just hidden the panel. Turning it on by hand shows that scan mode leaves it
  // alone and that HandleFound hides it again.
  panel->SetActive(true);
  handler->SetToScanMode();
  EXPECT_TRUE(panel->activeSelf()) << "scan mode shows what the mask shows";
  handler->HandleFound();
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(HandlerTest, DecorationsAreShownWithTheContentButNeverMoved) {
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<MeshRenderer>();
  // Far from both the start and the end of the slide, so moving the sun along with the globe would
  // show.
  sun->transform()->SetPosition(Vector3(5, 0, 5));
  handler->SetDecorations({sun});
  GameObject* globe = SetGlobe();
  handler->SetToLostMode();
  StepFrames(12);
  EXPECT_TRUE(AllShown(sun, true));
  EXPECT_EQ(sun->transform()->parent(), nullptr);
  EXPECT_TRUE(Near(sun->transform()->position(), Vector3(5, 0, 5)));
  handler->SetToScanMode();
  EXPECT_TRUE(AllShown(sun, false));
  EXPECT_TRUE(AllShown(globe, false));
}

// The 3-D distance and the surface shader per scene.
struct SceneCase {
  // Also used as the name of the generated test, so it must be unique and hold only letters,
  // digits and underscores.
  const char* scene;
  float cameraLen;
  // The shader expected on both surface materials after HandleFound.
  const char* trackedShader;
};

// Built on TrackingTest and not on HandlerTest, whose SetUp would already have loaded a scene
// under the default name.
class HandlerSceneTest : public TrackingTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(HandlerSceneTest, DistanceAndShaderFollowTheSceneName) {
  const SceneCase& c = GetParam();
  LoadGlobeScene(c.scene);
  StepFrames(1);
  GameObject* globe = SetGlobe();
  EXPECT_FLOAT_EQ(handler->cameraLen(), c.cameraLen);
  handler->SetToLostMode();
  StepFrames(12);
  EXPECT_TRUE(Near(globe->transform()->position(), ViewCentre(c.cameraLen)));
  EXPECT_FLOAT_EQ(viewer->followLength, c.cameraLen);
  handler->SetModelTarget(MakeTarget());
  handler->HandleFound();
  EXPECT_EQ(SurfaceShaders(), Shaders(c.trackedShader));
}

// SolarSystem differs from Overlay in the distance alone and SunMoonSystem in the shader alone, so
// a mix-up of the two rules fails.
INSTANTIATE_TEST_SUITE_P(Scenes, HandlerSceneTest,
                         ::testing::Values(SceneCase{"Overlay", 0.55f, "DepthMask"},
                                           SceneCase{"SolarSystem", 1.2f, "DepthMask"},
                                           SceneCase{"SunMoonSystem", 0.55f, "Standard"}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.scene); });

// The two map textures land on the materials of their halves on every handled lost.
class HandlerMapTest : public HandlerTest {
 protected:
  // A directory remote with the two maps, told apart by their sizes.
  void InitStoreWithMaps() {
    const std::string remote = dataDir() + "/remote";
    nlohmann::json assets = nlohmann::json::object();
    auto add = [&](const std::string& half, int w, int h) {
      const std::string file = "map" + half + ".png";
      const std::string bytes = Texture2D::Create(w, h)->EncodeToPNG();
      std::filesystem::create_directories(remote);
      // The temporary stream closes at the end of the statement, so the file is complete before
      // the store reads it.
      std::ofstream(remote + "/" + file, std::ios::binary) << bytes;
      // The key ends in .jpg while the file is a PNG: the asset is asked for by its key, and
      // "file" says where the bytes are. Size and hash come from the bytes just written, so they
      // have to agree with the file.
      assets["CorvelCommonTexture/9131/map" + half + ".jpg"] = {
          {"file", file}, {"size", bytes.size()}, {"sha256", Sha256::Hex(bytes)}, {"type", "Texture2D"}};
    };
    // The northern map is 4 wide and the southern 2, so the width alone tells which one landed on
    // a material.
    add("n", 4, 2);
    add("s", 2, 4);
    nlohmann::json catalogue{{"format", 1}, {"version", "maps-1"}, {"assets", assets}, {"labels", nlohmann::json::object()}};
    std::ofstream(remote + "/catalogue.json") << catalogue.dump();
    auto op = ContentStore::Initialize(remote);
    // An ASSERT leaves only the function it stands in and needs that function to return void.
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    ASSERT_FALSE(op->failed()) << op->error();
  }
  // Loads finish on the store's worker; frames are stepped until they have (a bounded wait).
  bool StepUntil(const std::function<bool()>& done) {
    // A steady clock does not jump when the system time is changed, so the limit of 20 seconds
    // holds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      StepFrames(1);
      std::this_thread::yield();
    }
    return true;
  }
  int MainTextureWidth(size_t slot) {
    // A slot without a texture counts as width 0, which the waits below take to mean "not loaded
    // yet".
    Texture* t = surface->sharedMaterials()[slot]->mainTexture();
    return t ? t->width() : 0;
  }
};

TEST_F(HandlerMapTest, NorthernMapGoesToMaterialZeroAndSouthernToMaterialOne) {
  // The store has to be ready before SetToLostMode, which requests the maps.
  InitStoreWithMaps();
  SetGlobe();
  handler->SetToLostMode();
  ASSERT_TRUE(StepUntil([&] { return MainTextureWidth(0) != 0 && MainTextureWidth(1) != 0; }));
  EXPECT_EQ(MainTextureWidth(0), 4);
  EXPECT_EQ(MainTextureWidth(1), 2);

  // Requested again on the next handled lost.
  surface->sharedMaterials()[0]->SetMainTexture(nullptr);
  // The first material was cleared just before, so a width of 4 can come only from a new request.
  handler->HandleLost();
  ASSERT_TRUE(StepUntil([&] { return MainTextureWidth(0) != 0; }));
  EXPECT_EQ(MainTextureWidth(0), 4);
}

}  // namespace
}  // namespace trackingtest

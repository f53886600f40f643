// The overlays' mode mask from its content template: shown only while the host allows VR, its
// side bars and per-scene first frame, its buttons on a scene with an overlay hub, and the
// count-down that its asset drives.
#include <gtest/gtest.h>

#include <string>

#include "ar/modes/ARModeMaskCorvel.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "frame/host/CommonSceneUtil.h"
#include "tests/ar/lesson/ModeMaskTestSupport.h"

using namespace engine;
using artwin::Near;
using globe::ARModeMaskCorvel;
using globe::CorvelTrackableHandler;

namespace {

constexpr const char* kMaskTemplate = "content/arcommon/ARModeMask.prefab";

// The fixture pairs the mask template with an overlay scene that a test can build when it needs
// one. Tests that look at the mask alone place it without a hub.
class OverlayMaskTest : public artwin::ModeMaskTest {
 protected:
  GameObject* PlaceMask() { return PlaceMaskFrom(kMaskTemplate); }
  // An overlay scene in 3-D mode: camera rig, hub with the globe.
  CorvelTrackableHandler* MakeOverlay() {
    cam = MakeARCamera();
    auto* hub = GameObject::Create("ObjectTarget")->AddComponent<CorvelTrackableHandler>();
    globe = MakeGlobe();
    hub->polySurface = Surface(globe);
    hub->SetModelContent(globe);
    // This starts the slide into view. A test that depends on where the content is must let it
    // finish first, which 0.3 seconds does.
    hub->SetToLostMode();
    return hub;
  }
  // Makes a scene of this name the active one (objects created from now on go there).
  static void EnterScene(const std::string& name) { SceneManager::SetActiveScene(SceneManager::CreateScene(name)); }

  ar::ARCameraBehaviour* cam = nullptr;
  GameObject* globe = nullptr;
};

TEST_F(OverlayMaskTest, WithVRDisallowedTheMaskIsOffAndNothingCountsDown) {
  // The flag must be set before the mask is placed, as the mask is expected to be off immediately.
  globe::CommonSceneUtil::Instance().enableVR = false;
  GameObject* mask = PlaceMask();
  EXPECT_FALSE(mask->activeSelf());
  // Twelve seconds would be enough for the full count of 10 to run out and open the dialog, so an
  // unchanged time shows that it did not start.
  StepSeconds(12);
  EXPECT_EQ(CountObjectsNamed("ARModeEntry(Clone)"), 0);
  EXPECT_EQ(mask->GetComponent<ARModeMaskCorvel>()->time, 10);
}

TEST_F(OverlayMaskTest, SideBarsFillWhatTheScreenAddsBeyond2048) {
  ExpectSideBarsFillWhatTheScreenAddsBeyond2048<ARModeMaskCorvel>(kMaskTemplate);
}

TEST_F(OverlayMaskTest, TheFirstFrameFollowsTheScene) {
  struct Case {
    const char* scene;
    bool timerShown;
    // Three outcomes are covered: the first scene hides the count-down, the second draws the
    // canvas through a camera, and the third does neither.
    RenderMode mode;
  } cases[] = {{"SunMoonSystem", false, RenderMode::ScreenSpaceOverlay},
               {"Weather", true, RenderMode::ScreenSpaceCamera},
               {"State", true, RenderMode::ScreenSpaceOverlay}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // The scene has to be made active before the camera and the mask are created, so that both
    // belong to it when the mask's first frame runs.
    EnterScene(c.scene);
    GameObject* follower = GameObject::Create("FollowerCamera");
    auto* followerCam = follower->AddComponent<Camera>();
    GameObject* mask = PlaceMask();
    StepFrames(1);
    auto* self = mask->GetComponent<ARModeMaskCorvel>();
    EXPECT_EQ(self->timer->gameObject()->activeSelf(), c.timerShown);
    auto* canvas = mask->GetComponent<Canvas>();
    EXPECT_EQ(canvas->renderMode(), c.mode);
    if (c.mode == RenderMode::ScreenSpaceCamera) {
      EXPECT_EQ(canvas->worldCamera(), followerCam);
      EXPECT_FLOAT_EQ(canvas->planeDistance(), 100);
    }
    Object::Destroy(mask);
    // The camera goes along with the mask. Left behind, it would be a second candidate in the next
    // case, where the canvas must refer to the camera made for that case.
    Object::Destroy(follower);
    StepFrames(1);
  }
}

TEST_F(OverlayMaskTest, ScanThenPlainARReturnsTheContentToTheCentreOfTheView) {
  CorvelTrackableHandler* hub = MakeOverlay();
  GameObject* mask = PlaceMask();
  StepSeconds(0.3);
  auto* self = mask->GetComponent<ARModeMaskCorvel>();
  ASSERT_TRUE(AllShown(globe, true));

  self->scanARBtn->Press();
  EXPECT_TRUE(cam->enabled());
  // The next lost will be swallowed, as it is in a lesson. The plain AR button must still bring
  // the content back despite this flag.
  EXPECT_TRUE(hub->firstLost);
  EXPECT_TRUE(AllShown(globe, false));
  EXPECT_TRUE(Child(mask, "MaskBox")->activeSelf());
  EXPECT_TRUE(Child(mask, "MaskBox/UI")->activeSelf());

  // The content is moved well away, so its return to the centre can be credited to the button and
  // not to the slide that ended earlier.
  globe->transform()->SetPosition(Vector3(3, 3, 3));
  self->plainARBtn->Press();
  EXPECT_TRUE(LogContains("------> 点击按钮了"));
  EXPECT_FALSE(cam->enabled());
  EXPECT_FALSE(Child(mask, "MaskBox")->activeSelf());
  EXPECT_FALSE(Child(mask, "MaskBox/UI")->activeSelf());
  StepSeconds(0.3);
  EXPECT_TRUE(AllShown(globe, true));
  // The expected depth is read from the hub, so the test holds for whatever viewing distance the
  // hub uses.
  EXPECT_TRUE(Near(globe->transform()->position(), Viewport(Vector3(0.5f, 0.5f, hub->cameraLen()))));
}

TEST_F(OverlayMaskTest, TheCountDownRunsWhileScanningAndOpensTheEntryDialogOnceAtZero) {
  MakeOverlay();
  GameObject* mask = PlaceMask();
  StepFrames(1);
  auto* self = mask->GetComponent<ARModeMaskCorvel>();
  StepSeconds(3);
  EXPECT_EQ(self->time, 10) << "nothing counts before scanning";

  self->scanARBtn->Press();
  // The extra 0.05 seconds put the check just after the first one-second tick: 10 becomes 9.
  StepSeconds(1.05);
  EXPECT_EQ(self->time, 9);
  EXPECT_EQ(self->timer->text(), "9");

  // A find hides the scanning panel, which holds the count-down until the next scan.
  Child(mask, "MaskBox/UI")->SetActive(false);
  StepSeconds(4);
  EXPECT_EQ(self->time, 9);
  self->scanARBtn->Press();
  // The second scan goes on from 9 and does not start again at 10. Eight whole seconds fit into
  // 8.5, which leaves 1 and no dialog yet.
  StepSeconds(8.5);
  EXPECT_EQ(self->time, 1);
  EXPECT_EQ(CountObjectsNamed("ARModeEntry(Clone)"), 0);

  // This makes 9.5 seconds since the second scan, so the ninth tick has brought the count to 0 and
  // opened the dialog.
  StepSeconds(1);
  EXPECT_EQ(self->time, 0);
  ASSERT_EQ(CountObjectsNamed("ARModeEntry(Clone)"), 1);
  GameObject* dialog = GameObject::Find("ARModeEntry(Clone)");
  ASSERT_NE(dialog, nullptr);
  // The dialog stands at the scene root and not under the mask, so it does not depend on the
  // mask's objects staying active.
  EXPECT_EQ(dialog->transform()->parent(), nullptr);
  EXPECT_FALSE(self->timer->gameObject()->activeSelf());

  // Five more seconds show that the count-down ends at zero: it neither opens a second dialog nor
  // starts over.
  StepSeconds(5);
  EXPECT_EQ(CountObjectsNamed("ARModeEntry(Clone)"), 1);
}

}  // namespace

// The lessons' mode mask from its content template: shown only while the host allows VR, its
// side bars, and what its two buttons do.
#include <gtest/gtest.h>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/StuARModeMaskCorvel.h"
#include "engine/ui/Button.h"
#include "frame/host/CommonSceneUtil.h"
#include "tests/ar/lesson/ModeMaskTestSupport.h"

using namespace engine;
using globe::StuARModeMaskCorvel;

namespace {

constexpr const char* kMaskTemplate = "content/arcommon/StuARModeMask.prefab";

// Masks are placed from the real template, so these tests also depend on the child paths and the
// component references stored in it.
class LessonMaskTest : public artwin::ModeMaskTest {
 protected:
  GameObject* PlaceMask() { return PlaceMaskFrom(kMaskTemplate); }
};

TEST_F(LessonMaskTest, TheMaskSwitchesItselfOffWhenTheHostDisallowsVR) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    // The flag sits on a shared instance and must be set before the mask is placed: the mask
    // switches itself off while being placed, before any frame runs.
    globe::CommonSceneUtil::Instance().enableVR = allowed;
    GameObject* mask = PlaceMask();
    EXPECT_EQ(mask->activeSelf(), allowed);
    EXPECT_FALSE(Child(mask, "MaskBox/UI")->activeSelf());
    Object::Destroy(mask);
    StepFrames(1);
  }
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(LessonMaskTest, SideBarsFillWhatTheScreenAddsBeyond2048AfterTheFirstFrame) {
  ExpectSideBarsFillWhatTheScreenAddsBeyond2048<StuARModeMaskCorvel>(kMaskTemplate);
}

TEST_F(LessonMaskTest, ScanStartsAnEngineThatNeverRanAndSwitchesTrackingOnBeforeScanMode) {
  ar::ARCameraBehaviour* cam = MakeARCamera();
  // Tracking is off at the start, so if it is on during the scan callback, the button press
  // switched it on.
  cam->SetEnabled(false);
  auto* hub = GameObject::Create("ObjectTarget")->AddComponent<globe::LumavoModelTrackableHandler>();
  bool cameraOnAtScan = false;
  int scans = 0;
  hub->OnScanMode += [&] {
    ++scans;
    // The state is captured inside the callback because SetToScanMode switches the camera
    // behaviour on too. A check after the press could not tell whether that had happened before
    // the event.
    cameraOnAtScan = cam->enabled();
  };
  GameObject* mask = PlaceMask();
  StepFrames(1);
  ASSERT_FALSE(ar::AREngine::IsInitialized());

  mask->GetComponent<StuARModeMaskCorvel>()->scanARBtn->Press();
  // The start may still be in progress when the press returns, so either state is accepted here;
  // one frame later it must be complete.
  EXPECT_TRUE(ar::AREngine::IsInitializing() || ar::AREngine::IsInitialized());
  EXPECT_EQ(scans, 1);
  EXPECT_TRUE(cameraOnAtScan);
  EXPECT_TRUE(hub->firstLost);
  EXPECT_TRUE(Child(mask, "MaskBox")->activeSelf());
  EXPECT_TRUE(Child(mask, "MaskBox/UI")->activeSelf());
  StepFrames(1);
  EXPECT_TRUE(ar::AREngine::IsInitialized());
}

TEST_F(LessonMaskTest, PlainARHidesTheMaskBoxAndLeavesTheHubToTheLesson) {
  MakeARCamera();
  auto* hub = GameObject::Create("ObjectTarget")->AddComponent<globe::LumavoModelTrackableHandler>();
  GameObject* globe = MakeGlobe();
  hub->SetModelContent(globe);
  int found = 0;
  hub->OnFound += [&](std::string) { ++found; };
  GameObject* mask = PlaceMask();
  StepFrames(1);
  auto* self = mask->GetComponent<StuARModeMaskCorvel>();
  // Scanning first opens the mask box and hides the content, so the plain AR button has something
  // to close.
  self->scanARBtn->Press();
  self->plainARBtn->Press();
  EXPECT_TRUE(LogContains("------> 点击按钮了"));
  EXPECT_FALSE(Child(mask, "MaskBox")->activeSelf());
  // In a lesson the button closes the box and goes no further: the hub raises no found and the
  // content stays hidden. On an overlay scene the same button returns to 3-D mode.
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(AllShown(globe, false));
}

}  // namespace

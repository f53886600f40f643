// The entry dialog built into the application: OK goes back to 3-D mode, Cancel only closes, and
// in a lesson OK only closes; plus the one-click button.
#include <gtest/gtest.h>

#include <string>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/StuARModeMaskCorvel.h"
#include "ar/modes/ARModeEntryCorvel.h"
#include "ar/modes/OneClickARCorvel.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/content/Resources.h"
#include "engine/ui/Button.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "tests/ar/lesson/ArSceneTestSupport.h"

using namespace engine;
using globe::ARModeEntryCorvel;
using globe::CorvelTrackableHandler;

namespace {

// The fixture provides an overlay scene in scan mode and opens the dialog from its prefab. lost is
// the main measure: a return to 3-D mode raises one lost, a plain close raises none.
class EntryDialogTest : public artwin::ArSceneTest {
 protected:
  // An overlay scene in scan mode, counting its lost events.
  CorvelTrackableHandler* MakeScanningOverlay() {
    cam = MakeARCamera();
    auto* hub = GameObject::Create("ObjectTarget")->AddComponent<CorvelTrackableHandler>();
    globe = MakeGlobe();
    hub->polySurface = Surface(globe);
    hub->SetModelContent(globe);
    hub->SetToScanMode();
    // The subscription comes after the switch to scan mode, so lost counts what the dialog or
    // button causes and nothing from the set-up.
    hub->OnLost += [this](std::string) { ++lost; };
    return hub;
  }
  GameObject* OpenDialog() {
    auto* prefab = Resources::Load<Prefab>("Prefabs/ARModeEntry");
    // This has to be an EXPECT, because a fatal assertion cannot be used in a function that
    // returns a value. A missing prefab therefore gives null, which the caller asserts on.
    EXPECT_NE(prefab, nullptr);
    GameObject* dialog = prefab ? Instantiate(prefab) : nullptr;
    StepFrames(1);
    return dialog;
  }
  static void PressChild(GameObject* dialog, const std::string& path) {
    dialog->transform()->Find(path)->gameObject()->GetComponent<ui::Button>()->Press();
  }

  ar::ARCameraBehaviour* cam = nullptr;
  GameObject* globe = nullptr;
  int lost = 0;
};

TEST_F(EntryDialogTest, OkReturnsToThreeDModeAndCancelOnlyCloses) {
  struct Case {
    const char* button;
    bool threeD;
  } cases[] = {{"Panel/Ok", true}, {"Panel/cancel", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    MakeScanningOverlay();
    GameObject* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->GetComponent<globe::ButtonControllerCorvel>(), nullptr);
    // The reference turns empty once the dialog is destroyed, which shows when it has gone; a
    // plain pointer would not change.
    Ref<GameObject> ref(dialog);
    PressChild(dialog, c.button);
    EXPECT_TRUE(ref) << "the press animation plays first";
    StepSeconds(0.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(lost, c.threeD ? 1 : 0);
    // Returning to 3-D mode switches tracking off and shows the content. Cancel must leave the
    // scan as it was: camera on, content hidden.
    EXPECT_EQ(cam->enabled(), !c.threeD);
    EXPECT_EQ(AllShown(globe, true), c.threeD);
    // The reset clears the scene for the second button, and the next call to MakeScanningOverlay
    // fills cam and globe anew. lost belongs to the fixture and has to be set back by hand.
    engine::testing::ResetEngine();
    lost = 0;
  }
}

TEST_F(EntryDialogTest, InALessonTheCountDownsDialogOnlyCloses) {
  cam = MakeARCamera();
  cam->SetEnabled(false);
  auto* hub = GameObject::Create("ObjectTarget")->AddComponent<globe::LumavoModelTrackableHandler>();
  globe = MakeGlobe();
  hub->SetModelContent(globe);
  // One counter serves found and lost, because entering 3-D mode raises both and this test allows
  // neither.
  int calls = 0;
  hub->OnFound += [&](std::string) { ++calls; };
  hub->OnLost += [&](std::string) { ++calls; };
  GameObject* mask = PlaceTemplateFile("content/arcommon/StuARModeMask.prefab", "ARModeMask");
  ASSERT_NE(mask, nullptr);
  StepFrames(1);
  mask->GetComponent<globe::StuARModeMaskCorvel>()->scanARBtn->Press();
  // Half a second more than ten lets the count-down started by the scan button run out, and it
  // opens the dialog without any further input.
  StepSeconds(10.5);
  GameObject* dialog = GameObject::Find("ARModeEntry(Clone)");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CountObjectsNamed("ARModeEntry(Clone)"), 1);
  EXPECT_FALSE(mask->GetComponent<globe::StuARModeMaskCorvel>()->timer->gameObject()->activeSelf());

  Ref<GameObject> ref(dialog);
  PressChild(dialog, "Panel/Ok");
  StepSeconds(0.5);
  EXPECT_FALSE(ref);
  // The same OK button that sends an overlay back to 3-D mode must not reach the lesson's hub: no
  // callback, tracking still on and the content still hidden.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(cam->enabled()) << "still scanning";
  EXPECT_TRUE(AllShown(globe, false));
}

TEST_F(EntryDialogTest, OneClickReturnsToThreeDMode) {
  CorvelTrackableHandler* hub = MakeScanningOverlay();
  GameObject* button = GameObject::Create("OneClick");
  button->AddComponent<ui::Button>();
  button->AddComponent<globe::OneClickARCorvel>();
  StepFrames(1);
  button->GetComponent<ui::Button>()->Press();
  EXPECT_TRUE(LogContains("------> 点击按钮了"));
  // No frame runs between the press and this check: unlike the dialog's buttons, this one acts at
  // once, with no closing animation to wait for.
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(cam->enabled());
  EXPECT_TRUE(hub->EasyVR());
}

}  // namespace

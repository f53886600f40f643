// The touch-handler base: the tap window, the orbit clamps, the pinch threshold and its zero
// distance, the right part of the screen while a detail is shown, and the pick ray's layers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "overlays/base/TouchHandlerCorvel.h"

using namespace engine;
using globe::TouchHandlerCorvel;

namespace {

// Counts the detail views the base gesture code opens.
class CountingHandler : public TouchHandlerCorvel {
 public:
  // Counts the call and then hands the action on to the base, so the real selection behaviour
  // still runs while the tests count.
  void ShowTarget(Action func) override {
    ++shown;
    TouchHandlerCorvel::ShowTarget(std::move(func));
  }
  int shown = 0;
};

// Sets up one camera, one marker in front of it and a handler on a separate object. The marker
// lies at z 5 on the camera's axis, so a tap at the screen centre hits it. Tests call the handler
// directly or queue input with InputInjector, which takes effect as frames are stepped.
class TouchHandlerCorvelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
    Screen::SetResolution(1280, 720);
    GameObject* cam = GameObject::Create("Main Camera");
    // The tag is what makes this the main camera.
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    // A marker straight ahead of the camera: the collider's object under its item object.
    item = GameObject::Create("1_Item");
    item->transform()->SetPosition({0, 0, 5});
    marker = GameObject::Create("Marker");
    marker->transform()->SetParent(item->transform(), false);
    // Layer 9 lies outside the layers 1 to 7 that the pick ray ignores.
    marker->SetLayer(9);
    marker->AddComponent<SphereCollider>();
    GameObject* follower = GameObject::Create("FollowerCamera");
    follower->transform()->SetPosition({0, 0, -100});
    handler = follower->AddComponent<CountingHandler>();
    // Lets the handler start before any gesture reaches it.
    StepFrames(1);
  }
  // Half of the 1280 by 720 resolution set above, the point whose pick ray meets the marker.
  Vector2 Centre() const { return {640, 360}; }

  GameObject* item = nullptr;
  GameObject* marker = nullptr;
  CountingHandler* handler = nullptr;
};

TEST_F(TouchHandlerCorvelTest, ATapReleasedWithinTheTapWindowPicksTheHitCollidersParent) {
  struct Case {
    int heldFrames;  // at 60 frames a second
    bool picks;
  };
  // 19 frames: 0.317 s; 20 frames: 0.333 s, no longer a tap.
  for (Case c : {Case{1, true}, Case{19, true}, Case{20, false}}) {
    // The handler is shared by the cases, so the previous pick is wiped first; otherwise the
    // 20-frame case would still see the item picked by the 19-frame one.
    handler->selectedTransform = nullptr;
    handler->shown = 0;
    InputInjector::Press(Centre());
    InputInjector::Wait(c.heldFrames);
    InputInjector::Release();
    // Plays out the queued press, hold and release, with three frames to spare for the handler to
    // react.
    StepFrames(c.heldFrames + 3);
    EXPECT_EQ(handler->shown, c.picks ? 1 : 0) << c.heldFrames;
    // The selection is the item's transform, the parent of the marker that carries the collider.
    EXPECT_EQ(handler->selectedTransform.get(), c.picks ? item->transform() : nullptr) << c.heldFrames;
  }
}

TEST_F(TouchHandlerCorvelTest, ThePickRayIgnoresLayersOneToSevenAndTheUILayerBlocks) {
  struct Case {
    int layer;
    bool picks;
  };
  // The cases sit on both sides of each end of the ignored range: 0 and 1, then 7 and 8. Layer 31
  // is the highest there is.
  for (Case c : {Case{0, true}, Case{8, true}, Case{31, true}, Case{1, false}, Case{2, false}, Case{7, false}}) {
    marker->SetLayer(c.layer);
    EXPECT_EQ(handler->SelectGameObject(Centre(), {}, nullptr), c.picks) << c.layer;
  }
  // A UI-layer collider in front of the marker answers "over UI": nothing is picked.
  marker->SetLayer(9);
  GameObject* ui = GameObject::Create("Panel");
  ui->transform()->SetPosition({0, 0, 2});
  // Layer 5 is itself among 1 to 7, but merely ignoring it would let the ray run on from z 2 to
  // the marker at z 5. It has to stop the pick instead.
  ui->SetLayer(5);
  ui->AddComponent<BoxCollider>();
  EXPECT_FALSE(handler->SelectGameObject(Centre(), {}, nullptr));
}

TEST_F(TouchHandlerCorvelTest, TheTagFilterAndAnOpenDetailPickNothing) {
  // The marker has no tag yet, so the filter alone rejects a hit that succeeds once the tag is
  // set.
  EXPECT_FALSE(handler->SelectGameObject(Centre(), "dinosaur", nullptr));
  marker->SetTag("dinosaur");
  bool ran = false;
  EXPECT_TRUE(handler->SelectGameObject(Centre(), "dinosaur", [&] { ran = true; }));
  EXPECT_TRUE(ran);
  handler->showView = true;
  // The tag filter is empty again, so the open detail is the only reason left to refuse.
  EXPECT_FALSE(handler->SelectGameObject(Centre(), {}, nullptr));
}

TEST_F(TouchHandlerCorvelTest, DraggingStopsAtTheYawAndPitchClamps) {
  // The drags are made long enough to overrun the clamps, so the values land exactly on them. Each
  // takes 10 frames and gets 14.
  InputInjector::Drag({100, 360}, {1200, 360}, 10);  // right: yaw up to 30
  StepFrames(14);
  EXPECT_FLOAT_EQ(handler->mX, 30.0f);
  // Screen y grows upwards, so going from 700 to 20 moves the finger down.
  InputInjector::Drag({640, 700}, {640, 20}, 10);  // down: pitch up to 90
  StepFrames(14);
  EXPECT_FLOAT_EQ(handler->mY, 90.0f);
  InputInjector::Drag({640, 20}, {640, 700}, 10);  // up: pitch down to 0
  StepFrames(14);
  EXPECT_FLOAT_EQ(handler->mY, 0.0f);
  Vector3 p = handler->transform()->position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(TouchHandlerCorvelTest, APinchStepBelowTheMovementThresholdChangesNothing) {
  handler->lookLength = 20;
  InputInjector::Press({600, 360}, 0);
  InputInjector::Press({700, 360}, 1);
  StepFrames(2);
  // Finger 0 rests at x 600, so the distance between the fingers goes from 100 to 103 here and to
  // 160 with the next move.
  InputInjector::Move({703, 360}, 1);  // 3 pixels: resting fingers
  StepFrames(2);
  EXPECT_FLOAT_EQ(handler->lookLength, 20.0f);
  InputInjector::Move({760, 360}, 1);  // spreading: closer
  StepFrames(2);
  EXPECT_LT(handler->lookLength, 20.0f);
  EXPECT_GE(handler->lookLength, handler->lenMin);
  InputInjector::Release(0);
  InputInjector::Release(1);
  StepFrames(2);
}

TEST_F(TouchHandlerCorvelTest, APinchFromFingersOnOnePixelNeverDividesByZero) {
  handler->lookLength = 20;
  InputInjector::Press({640, 360}, 0);
  // Both fingers share a pixel, so the starting distance is 0 and a ratio against it would have no
  // finite value. The moves then give 60, which is only recorded, and 120, which is compared with
  // 60 and zooms in.
  InputInjector::Press({640, 360}, 1);
  StepFrames(2);
  InputInjector::Move({700, 360}, 1);
  StepFrames(2);
  EXPECT_FLOAT_EQ(handler->lookLength, 20.0f) << "the first step only records the distance";
  InputInjector::Move({760, 360}, 1);
  StepFrames(2);
  EXPECT_TRUE(std::isfinite(handler->lookLength));
  EXPECT_LT(handler->lookLength, 20.0f);
  Vector3 p = handler->transform()->position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  InputInjector::Release(0);
  InputInjector::Release(1);
  StepFrames(2);
}

TEST_F(TouchHandlerCorvelTest, WithTheDetailOpenTheRightPartOfTheScreenTakesNoGestures) {
  handler->showView = true;
  const float yaw = handler->mX;
  // The limit is 0.6 * 1280 = 768: this drag starts at 800, beyond it, while the next one runs
  // from 100 to 700 and stays left of it.
  InputInjector::Drag({800, 360}, {1200, 360}, 10);  // starts right of 60 % of 1280
  StepFrames(14);
  EXPECT_FLOAT_EQ(handler->mX, yaw);
  InputInjector::Drag({100, 360}, {700, 360}, 10);  // the left part still turns the camera
  StepFrames(14);
  EXPECT_NE(handler->mX, yaw);
}

TEST_F(TouchHandlerCorvelTest, ResetViewRestoresTheStartPoseAndHideTargetClearsTheSelection) {
  // Moves yaw and distance away from the start pose of -1 and 20, so that the reset has something
  // to restore.
  handler->mX = 12;
  handler->lookLength = 24;
  handler->resetView();
  EXPECT_FLOAT_EQ(handler->mX, -1.0f);
  EXPECT_FLOAT_EQ(handler->mY, 30.0f);
  EXPECT_FLOAT_EQ(handler->lookLength, 20.0f);
  // Gives HideTarget a selection to clear. It has to come before showView is set, since an open
  // detail refuses every pick.
  ASSERT_TRUE(handler->SelectGameObject(Centre(), {}, nullptr));
  handler->showView = true;
  bool ran = false;
  handler->HideTarget([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(handler->showView);
  EXPECT_EQ(handler->selectedTransform.get(), nullptr);
  EXPECT_TRUE(LogContains("Father hide Target"));
}

TEST_F(TouchHandlerCorvelTest, EnableTargetSwitchesRenderersAndCollidersIncludingInactiveOnes) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->transform()->SetParent(item->transform(), false);
  hidden->SetActive(false);
  // An inactive child is easily missed by a component search, so its collider is checked in both
  // directions.
  auto* inner = hidden->AddComponent<BoxCollider>();
  TouchHandlerCorvel::enableTarget(item, false);
  EXPECT_FALSE(marker->GetComponent<SphereCollider>()->enabled());
  EXPECT_FALSE(inner->enabled());
  TouchHandlerCorvel::enableTarget(item, true);
  EXPECT_TRUE(inner->enabled());
}

}  // namespace

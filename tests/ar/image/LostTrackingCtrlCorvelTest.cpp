// The lost-tracking view: turning and zooming under injected touches (and what it ignores), the
// sizes for the device and the scene, the eased hand-over to the view, and the re-placement three
// frames after the photo mode closes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "ar/image/LostTrackingCtrlCorvel.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayMetrics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "tests/engine/core/MathTestUtil.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using globe::LostTrackingCtrlCorvel;

using engine::testing_math::Near;
using engine::testing_math::SameRotation;

namespace {

constexpr float kDt = 1.0f / 64;  // exact in binary
// The drag scale at the defaults: followLength^1.5 x dragFactor / 10000.
const float kDefaultDragScale = std::pow(600.0f, 1.5f) * 4.5f / 10000.0f;

// Every test begins with a camera, a globe and a view that has already run its first frame. Tests
// drive the view by injected touches or by calling its methods and read its public fields
// directly.
class LostTrackingCtrlCorvelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The frame time and the active scene are set before BuildRig, which creates its objects in
    // that scene and steps a frame.
    frameTime = kDt;
    SceneManager::SetActiveScene(SceneManager::CreateScene("Lesson"));
    BuildRig();
  }

  // The camera object "ARCamera" (the main camera), and the globe in front of it with its surface
  // "Earth002/polySurface4" of two materials, the view on the globe.
  void BuildRig() {
    camera = GameObject::Create("ARCamera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    globeObject = GameObject::Create("Globe");
    // The globe hangs on the camera, so turning the camera would turn the globe with it unless the
    // view corrects that.
    globeObject->transform()->SetParent(camera->transform(), false);
    globeObject->transform()->SetLocalPosition({0, 0, 600});
    // Three different angles, so a globe that loses its world rotation on some axis is noticed.
    globeObject->transform()->SetRotation(Quaternion::Euler(10, 20, 30));
    GameObject* earth002 = GameObject::Create("Earth002");
    earth002->transform()->SetParent(globeObject->transform(), false);
    GameObject* surfaceObject = GameObject::Create("polySurface4");
    surfaceObject->transform()->SetParent(earth002->transform(), false);
    surface = surfaceObject->AddComponent<MeshRenderer>();
    surface->SetSharedMaterials({Material::Create(Shader::Find("Standard"), "mapn"),
                                 Material::Create(Shader::Find("Standard"), "maps")});
    surface->sharedMaterials()[0]->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    surface->sharedMaterials()[1]->SetColor(Color(0.8f, 0.6f, 0.4f, 1));
    // Added last, with the globe assigned before the first frame, because the view looks up the
    // surface and its materials when it starts.
    view = globeObject->AddComponent<LostTrackingCtrlCorvel>();
    view->earthObject = globeObject;
    StepFrames(1);  // the view starts
  }

  Transform* cam() const { return camera->transform(); }

  // Where the view keeps camera and globe: the camera followLength behind TargetPosition along
  // its own forward, the globe at the centre of the view.
  void ExpectPlaced() {
    EXPECT_TRUE(Near(cam()->position(), view->TargetPosition + cam()->rotation() * Vector3(0, 0, -view->followLength), 0.05f));
    EXPECT_TRUE(Near(globeObject->transform()->position(),
                     Camera::main()->ViewportToWorldPoint({0.5f, 0.5f, view->followLength}), 0.05f));
  }

  // Two fingers at c -/+ (d / 2, 0): down in one frame.
  void PressTwo(Vector2 c, float d) {
    // A distance of 100 around (640, 360) puts the fingers at x = 590 and x = 690, both at y =
    // 360.
    InputInjector::Press({c.x - d / 2, c.y}, 0);
    InputInjector::Press({c.x + d / 2, c.y}, 1);
    StepFrames(1);
  }
  // Keeps the centre and changes the distance. Both fingers move before the frame is stepped, so
  // the view sees one pinch step and not two one-finger movements.
  void MoveTwo(Vector2 c, float d) {
    InputInjector::Move({c.x - d / 2, c.y}, 0);
    InputInjector::Move({c.x + d / 2, c.y}, 1);
    StepFrames(1);
  }

  // Filled by BuildRig for each test; the fixture does not delete these objects.
  GameObject* camera = nullptr;
  GameObject* globeObject = nullptr;
  MeshRenderer* surface = nullptr;
  LostTrackingCtrlCorvel* view = nullptr;
};

TEST_F(LostTrackingCtrlCorvelTest, StartTakesTheCameraAndTheGlobe) {
  EXPECT_EQ(view->FollowCamera.get(), camera);
  EXPECT_EQ(camera->GetComponent<Camera>()->farClipPlane(), 3000);
  EXPECT_EQ(view->EarthTransform.get(), globeObject->transform());
  EXPECT_EQ(view->EarthRenderer.get(), surface);

  // A globe without the named surface falls back to its first mesh renderer.
  GameObject* other = GameObject::Create("Other");
  GameObject* part = GameObject::Create("Part");
  part->transform()->SetParent(other->transform(), false);
  auto* first = part->AddComponent<MeshRenderer>();
  // This globe has a renderer but no "Earth002/polySurface4". InitEarth is called by hand because
  // the view has already started with the other globe.
  view->earthObject = other;
  view->InitEarth();
  EXPECT_EQ(view->EarthRenderer.get(), first);
}

TEST_F(LostTrackingCtrlCorvelTest, OneFingerDragTurnsTheCameraAndTheGlobeKeepsItsWorldRotation) {
  // 600^1.5 is about 14697; times 4.5 and divided by 10000 this gives 6.61.
  EXPECT_NEAR(kDefaultDragScale, 6.61f, 0.01f);
  struct Case {
    const char* what;
    Vector2 step;      // finger movement per frame, pixels
    // Ten pixels in a frame count as one axis unit, so the 5-pixel case expects half the drag
    // scale.
    float mX, mY;      // the turn amounts of a step
    Vector3 euler;     // the camera's turn of a step, degrees about its own axes
  };
  const float a = kDefaultDragScale;
  // 6.61 x 10 / 64 is about 1.03 degrees per step, or 3.1 degrees after the three steps of a case.
  const float deg = a * 10 * kDt;  // one axis unit ("Mouse X" 1) at sensitivity 10
  const Case cases[] = {
      {"right", {10, 0}, a, 0, {0, deg, 0}},
      {"up", {0, 10}, 0, a, {-deg, 0, 0}},
      {"left, half", {-5, 0}, -a / 2, 0, {0, -deg / 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cam()->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    // Read after the camera is reset: the globe is its child, so the reset has already changed the
    // globe's world rotation.
    const Quaternion globeRotation = globeObject->transform()->rotation();
    Vector2 p(400, 300);
    InputInjector::Press(p);
    // The press gets a frame to itself, so the first measured step holds exactly one finger
    // movement.
    StepFrames(1);
    for (int i = 1; i <= 3; ++i) {
      p = p + c.step;
      InputInjector::Move(p);
      StepFrames(1);
      EXPECT_NEAR(view->mX, c.mX, 1e-3f);
      EXPECT_NEAR(view->mY, c.mY, 1e-3f);
      // Each case turns about a single axis, so the steps simply add up and the total is the
      // step's angle times i.
      const Vector3 e = c.euler * static_cast<float>(i);
      EXPECT_TRUE(SameRotation(cam()->rotation(), Quaternion::Euler(e), 0.02f)) << "after step " << i;
      EXPECT_TRUE(SameRotation(globeObject->transform()->rotation(), globeRotation, 0.02f));
      ExpectPlaced();
    }
    InputInjector::Release();
    // The frames after the release let the view see the finger gone before the next case presses
    // again.
    StepFrames(2);
  }
}

// Each step changes followLength by new distance / old distance x scrollFactor x frame time,
// downwards when the fingers spread and upwards when they close, and the result is held between
// lenMin and lenMax.
TEST_F(LostTrackingCtrlCorvelTest, PinchZoomsWithinTheBoundsAndFingersMovingTogetherDoNothing) {
  const Vector2 c(640, 360);
  struct Case {
    const char* what;
    float from, to;  // finger distance when the second finger goes down, and after one step
    float start;     // followLength before
    float expect;    // and after the step
  };
  // 150 / 64 = 2.34. Spreading from 100 to 110 takes off 1.1 x 2.34 = 2.58, so 200 becomes 197.42.
  // From 41 it would reach 38.42 and stops at 40; from 299, closing adds 2.13 and would pass 300.
  const float k = 150 * kDt;  // scrollFactor x frame time
  const Case cases[] = {
      {"spreading brings the camera nearer", 100, 110, 200, 200 - 110.0f / 100 * k},
      {"pinching moves it away", 110, 100, 200, 200 + 100.0f / 110 * k},
      {"nearer, never below lenMin", 100, 110, 41, 40},
      {"away, never beyond lenMax", 110, 100, 299, 300},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    // Set directly, so that a case can begin right beside a bound.
    view->followLength = t.start;
    cam()->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    PressTwo(c, t.from);
    EXPECT_EQ(view->lastTouchDistance, t.from);
    EXPECT_EQ(view->followLength, t.start) << "the second finger going down only starts the pinch";
    MoveTwo(c, t.to);
    EXPECT_NEAR(view->followLength, t.expect, 1e-4f);
    EXPECT_EQ(view->lastTouchDistance, t.to);
    ExpectPlaced();
    InputInjector::Release(0);
    // Each finger is released by its own index; one left down would turn the next case's press
    // into something else.
    InputInjector::Release(1);
    StepFrames(2);
  }

  // Both fingers moving the same way: neither zoom nor turn.
  view->followLength = 200;
  // The camera stands away from where the view would put it, so a re-placement would show even
  // with followLength unchanged.
  cam()->SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(0, 45, 0));
  PressTwo(c, 200);
  // Both fingers shift by (30, 10) and end at x = 570 and x = 770: still 200 apart, so there is no
  // distance change to zoom by.
  InputInjector::Move({c.x - 100 + 30, c.y + 10}, 0);
  InputInjector::Move({c.x + 100 + 30, c.y + 10}, 1);
  StepFrames(1);
  EXPECT_EQ(view->followLength, 200);
  EXPECT_TRUE(Near(cam()->position(), Vector3(1, 2, 3), 1e-4f));
  EXPECT_TRUE(SameRotation(cam()->rotation(), Quaternion::Euler(0, 45, 0), 1e-3f));
}

TEST_F(LostTrackingCtrlCorvelTest, APinchWithoutAnEarlierDistanceStartsInsteadOfDividingByZero) {
  // The second finger went down while the target was tracked, so no pinch distance was taken.
  const Vector2 c(640, 360);
  view->followLength = 200;
  // The view ignores touches while this is set. Clearing it with both fingers still down gives a
  // pinch whose start was missed.
  view->trackingStatus = true;
  PressTwo(c, 100);
  EXPECT_EQ(view->lastTouchDistance, 0);
  view->trackingStatus = false;

  MoveTwo(c, 120);
  // Dividing 120 by the stored 0 would give an infinite step, so this frame only records the
  // distance.
  EXPECT_EQ(view->followLength, 200) << "the first step only starts the pinch";
  EXPECT_EQ(view->lastTouchDistance, 120);
  MoveTwo(c, 150);
  // 150 / 120 x 2.34 = 2.93, which brings followLength from 200 to 197.07.
  EXPECT_NEAR(view->followLength, 200 - 150.0f / 120 * 150 * kDt, 1e-3f);

  // Both fingers on one spot: a distance of 0 never turns into NaN either.
  InputInjector::Release(0);
  InputInjector::Release(1);
  StepFrames(2);
  view->trackingStatus = true;
  PressTwo(c, 0);
  view->trackingStatus = false;
  // The earlier pinch in this test worked with real distances, so the 0 is put back by hand.
  view->lastTouchDistance = 0;
  // The distances run 40, 0, 60: out of a stored 0, into a 0, and out of one again, which covers a
  // zero on either side of the division.
  MoveTwo(c, 40);
  MoveTwo(c, 0);
  MoveTwo(c, 60);
  // The exact length is not of interest here, only that it is a number within the bounds and that
  // the camera position built from it is one too.
  EXPECT_TRUE(std::isfinite(view->followLength));
  EXPECT_GE(view->followLength, view->lenMin);
  EXPECT_LE(view->followLength, view->lenMax);
  EXPECT_TRUE(std::isfinite(cam()->position().z));
}

TEST_F(LostTrackingCtrlCorvelTest, TouchesOverTheInterfaceOrWhileTrackedChangeNothing) {
  // The resolution is fixed before the canvas is built, so the button covers (150, 150) and leaves
  // (800, 400) open.
  Screen::SetResolution(1280, 720);
  uitest::MakeEventSystem();
  Canvas* canvas = uitest::MakeCanvas();
  uitest::MakeButton(canvas->transform(), "Back", Rect(0, 0, 300, 300));
  StepFrames(1);

  struct Case {
    const char* what;
    Vector2 at;
    bool tracked;
    // Serves for both gestures: whether the drag turns the camera and whether the pinch changes
    // followLength.
    bool turns;
  };
  const Case cases[] = {
      {"a drag that starts on a button", {150, 150}, false, false},
      {"a drag while the target is tracked", {800, 400}, true, false},
      {"a drag in the open (the control)", {800, 400}, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    view->trackingStatus = k.tracked;
    // Between the bounds, so a pinch that gets through can change it; at a bound it might be held
    // back and look ignored.
    view->followLength = 200;
    cam()->SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::identity());
    InputInjector::Drag(k.at, k.at + Vector2(60, 40), 6);
    // Two frames more than the six of the drag, so the gesture is over before the pinch begins.
    StepFrames(8);
    // One comparison covers both outcomes. The control case proves that these same gestures do
    // reach the view, without which the two cases that expect no change would show nothing.
    EXPECT_EQ(Quaternion::Angle(cam()->rotation(), Quaternion::identity()) > 0.1f, k.turns);
    if (!k.turns) {
      EXPECT_TRUE(Near(cam()->position(), Vector3(1, 2, 3), 1e-4f));
    }

    // And a spreading pinch around the same point.
    InputInjector::Pinch(k.at, 40, 140, 6);
    StepFrames(8);
    EXPECT_EQ(view->followLength != 200, k.turns);
  }
}

TEST_F(LostTrackingCtrlCorvelTest, FitEarthSizeForTheScene) {
  // Detached with its world position kept, so the globe no longer moves with the camera and its
  // position is exactly what TargetPosition has to take over.
  globeObject->transform()->SetParent(nullptr, true);
  globeObject->transform()->SetPosition({5, 6, 7});
  struct Case {
    const char* scene;
    float scale;
    float followLength, lenMin, lenMax;
  };
  // The scale counts only in an ordinary scene: there 2 instead of 1 doubles the bounds from 175
  // and 875 to 350 and 1750, while followLength stays 400. The three SolarSystem rows expect the
  // same numbers at any of their scales.
  const Case cases[] = {
      {"SolarSystem", 1, 1008, 423.36f, 3689.28f},
      {"SolarSystem", 0.25f, 1008, 423.36f, 3689.28f},
      {"SolarSystem", 4, 1008, 423.36f, 3689.28f},
      {"PlantAndAnimalSystem", 1, 56, 24.5f, 122.5f},
      {"Lesson", 2, 400, 350, 1750},
      {"solarsystem", 1, 400, 175, 875},  // the scene name must match exactly
  };
  std::map<std::string, Scene> scenes;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.scene) + " x" + std::to_string(k.scale));
    // SolarSystem appears three times and its scene is created once, then made active again.
    if (!scenes.count(k.scene)) scenes[k.scene] = SceneManager::CreateScene(k.scene);
    SceneManager::SetActiveScene(scenes[k.scene]);
    // Reset in each round, so the identity expected outside SolarSystem shows that the call left
    // the rotation alone and did not just inherit it.
    view->TargetRoation = Quaternion::identity();
    view->FitEarthSize("any", k.scale);
    EXPECT_NEAR(view->followLength, k.followLength, 1e-3f);
    EXPECT_NEAR(view->lenMin, k.lenMin, 1e-3f);
    EXPECT_NEAR(view->lenMax, k.lenMax, 1e-2f);
    EXPECT_EQ(view->dragFactor, 50) << "not a tablet here";
    EXPECT_TRUE(Near(view->TargetPosition, Vector3(5, 6, 7), 1e-5f));
    // The camera's offset from the target before any rotation: straight back along z by
    // followLength.
    EXPECT_TRUE(Near(view->cameraLen, Vector3(0, 0, -k.followLength), 1e-3f));
    const bool solar = std::string(k.scene) == "SolarSystem";
    EXPECT_TRUE(SameRotation(view->TargetRoation,
                             solar ? Quaternion::Euler(-94.946f, -57.503f, 61.493f) : Quaternion::identity(), 1e-3f));
  }
}

TEST_F(LostTrackingCtrlCorvelTest, ATabletGetsThePadDragFactor) {
  DisplayMetrics::SetCurrent(DisplayMetrics::Tablet());
  // Device size and platform are both set before the call; the same call gave 50 in the test
  // before.
  Application::SetPlatformForTests(RuntimePlatform::Android);
  view->FitEarthSize("any", 1);
  EXPECT_EQ(view->dragFactor, 24);
  // On a tablet the third argument, 7, becomes the drag factor and the second, 3, is passed over.
  // The iOS variant below chooses the same way with its 8.
  view->SetParamsOnAndroid(500, 3, 7, 60);
  EXPECT_EQ(view->dragFactor, 7);
  view->SetParamsOniOS(500, 3, 8, 60);
  EXPECT_EQ(view->dragFactor, 8);
  EXPECT_EQ(view->followLength, 500);
  EXPECT_EQ(view->lenMin, 60);
  // Five times the 60 passed in, the same ratio as the 175 and 875 of an ordinary scene.
  EXPECT_EQ(view->lenMax, 300);
}

TEST_F(LostTrackingCtrlCorvelTest, NoTrackingEasesTheCameraAndFadesTheGlobeIn) {
  // This scene makes the end pose known: followLength 1008 and the fixed rotation used below.
  SceneManager::SetActiveScene(SceneManager::CreateScene("SolarSystem"));
  // As a child of the camera the globe would travel along while the camera is eased, and the
  // target would move with it.
  globeObject->transform()->SetParent(nullptr, true);
  globeObject->transform()->SetPosition({10, 0, 0});
  cam()->SetPositionAndRotation(Vector3(0, 5, -50), Quaternion::Euler(0, 30, 0));
  // Puts the masking shader on both materials first, so the check for "Standard" after NoTracking
  // shows a real change back.
  view->DoTracking();
  for (Material* m : surface->materials()) ASSERT_EQ(m->shader()->name(), "DepthMask");

  view->NoTracking("earth", 1);
  const Vector3 target(10, 0, 0);
  const Quaternion rotation = Quaternion::Euler(-94.946f, -57.503f, 61.493f);
  // Same rule as in ExpectPlaced: behind the target by followLength along the camera's own
  // forward.
  const Vector3 end = target + rotation * Vector3(0, 0, -1008);
  EXPECT_TRUE(Near(view->TargetPosition, target, 1e-4f));
  EXPECT_TRUE(Near(globeObject->transform()->localScale(), Vector3(142.5f, 142.5f, 142.5f), 1e-4f));
  ASSERT_EQ(view->earthMaterialStartColor.size(), 2u);
  // The fade changes alpha alone: the start colour keeps red, green and blue, with alpha 0.
  EXPECT_EQ(view->earthMaterialStartColor[1], Color(0.8f, 0.6f, 0.4f, 0));
  EXPECT_EQ(view->earthMaterialEndColor[1], Color(0.8f, 0.6f, 0.4f, 1));
  for (Material* m : surface->materials()) EXPECT_EQ(m->shader()->name(), "Standard");
  // The first step ran inside the call: a frame's worth of the 0.3 s fade.
  EXPECT_NEAR(surface->materials()[0]->color().a, kDt / 0.3f, 1e-4f);

  // About a third of the 0.3 s fade, so alpha is still below one half and the camera still well
  // short of its end.
  StepSeconds(0.1);
  EXPECT_GT(Vector3::Distance(cam()->position(), end), 10.0f) << "still on its way";
  EXPECT_LT(surface->materials()[0]->color().a, 0.5f);

  // 0.4 s in all, longer than the fade, so position, rotation and colours must have arrived.
  StepSeconds(0.3);
  EXPECT_TRUE(Near(cam()->position(), end, 1e-2f));
  EXPECT_TRUE(SameRotation(cam()->rotation(), rotation, 0.01f));
  EXPECT_EQ(surface->materials()[0]->color(), Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(surface->materials()[1]->color(), Color(0.8f, 0.6f, 0.4f, 1));

  // The task has ended: moving the camera away sticks.
  cam()->SetPosition(Vector3(1, 1, 1));
  // A task that was still running would pull the camera back during these frames.
  StepFrames(2);
  EXPECT_TRUE(Near(cam()->position(), Vector3(1, 1, 1), 1e-5f));
}

TEST_F(LostTrackingCtrlCorvelTest, UpdateCameraViewIntenalRePlacesAfterThreeEndsOfFrameWithoutTurning) {
  view->followLength = 500;
  view->TargetPosition = Vector3(1, 2, 3);
  // Turn amounts as a drag might leave them. They have to be dropped before the camera is placed,
  // or it would turn by them once more.
  view->mX = 40;
  view->mY = -25;
  const Quaternion rotation = Quaternion::Euler(10, 30, 0);
  cam()->SetPositionAndRotation(Vector3(-7, 0, 0), rotation);
  int updates = 0;
  view->OnUpdate += [&](Vector3) { ++updates; };

  view->StartCoroutine(view->UpdateCameraViewIntenal());
  // Two frames are not enough: the camera has not moved and no update was raised. The third frame
  // does both.
  StepFrames(2);
  EXPECT_TRUE(Near(cam()->position(), Vector3(-7, 0, 0), 1e-5f));
  EXPECT_EQ(updates, 0);
  StepFrames(1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(view->mX, 0);
  EXPECT_EQ(view->mY, 0);
  EXPECT_TRUE(SameRotation(cam()->rotation(), rotation, 1e-3f));
  EXPECT_TRUE(Near(cam()->position(), Vector3(1, 2, 3) + rotation * Vector3(0, 0, -500), 1e-3f));
  // The globe belongs 500 in front of the camera, and the camera sits 500 behind TargetPosition,
  // so the globe lands on TargetPosition itself.
  EXPECT_TRUE(Near(globeObject->transform()->position(), Vector3(1, 2, 3), 1e-2f));
}

}  // namespace

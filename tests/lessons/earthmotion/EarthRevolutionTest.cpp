// The earth revolution lesson: the drag along the orbit's tangent, the automatic and manual modes
// with the hand hint, a finger that must start on the earth, and the camera's pitch bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "lessons/earthmotion/EarthRevolution.h"

using namespace engine;
using namespace globe::earthmotion;

namespace {

constexpr float kPi = 3.14159265358979f;

TEST(EarthRevolutionDragTest, TheFingersHorizontalMovementStepsAlongOrBackAgainstTheTangent) {
  const Vector3 t{1, 0, 0};  // the orbit runs to the screen's right here
  struct Case {
    const char* what;
    float p;
    Vector2 move;
    float expected;
  };
  const Case cases[] = {
      {"along the tangent", 0.5f, {10, 0}, 0.51f},
      {"slanted within the range: only dx counts", 0.5f, {10, 5}, 0.51f},
      {"against it", 0.5f, {-10, 0}, 0.49f},
      {"across it: nothing", 0.5f, {0, 10}, 0.5f},
      {"too steep: nothing", 0.5f, {5, 10}, 0.5f},
      {"no movement", 0.5f, {0, 0}, 0.5f},
      {"forward past the end wraps to 0", 0.995f, {10, 0}, 0.0f},
      {"back past the start wraps to 1", 0.005f, {-10, 0}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(EarthRevolution::DragStep(c.p, c.move, t, 0.001f, 45), c.expected, 1e-6f);
  }
  // The tangent's screen direction is its x and z.
  EXPECT_NEAR(EarthRevolution::DragStep(0.5f, {0, 10}, {0, 7, 1}, 0.001f, 45), 0.5f, 1e-6f) << "dx 0: no step";
  EXPECT_NEAR(EarthRevolution::DragStep(0.5f, {3, 10}, {0, 7, 1}, 0.001f, 45), 0.503f, 1e-6f);
}

class EarthRevolutionTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    SceneManager::CreateScene("Lesson");
    // The camera looks straight down on an orbit of radius 5 round the sun at the origin.
    camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
    camGo->transform()->SetPositionAndRotation({0, 20, 0}, Quaternion::Euler(90, 0, 0));
    GameObject* sun = GameObject::Create("Sun");
    GameObject* trackGo = GameObject::Create("Track");
    auto* path = trackGo->AddComponent<SplinePath>();
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * kPi / 6;
      path->points.push_back({5 * std::cos(a), 0, 5 * std::sin(a)});
    }
    path->closed = true;
    earthGo = GameObject::Create("earth");
    earthGo->AddComponent<SphereCollider>()->SetRadius(0.8f);
    earth = earthGo->AddComponent<EarthRevolution>();
    earth->track = Ref<SplinePath>(path);
    earth->sun = Ref<Transform>(sun->transform());
    earth->revoluteSpeed = 0.1f;
    earth->rotateSpeed = 90;
    earth->factor = 1;
    earth->process = 0.25f;
    earth->slideFactor = 0.001f;
    earth->angleRange = 45;
    earthGo->transform()->SetPosition(path->EvaluatePosition(0.25f));
    GameObject* handGo = GameObject::Create("Hand");
    hand = handGo->AddComponent<SpriteRenderer>();
    earth->hand = Ref<Transform>(handGo->transform());
    earth->handSprite = Ref<SpriteRenderer>(hand);
    GameObject* sliderGo = GameObject::Create("Slider");
    sliderGo->AddComponent<RectTransform>();
    slider = sliderGo->AddComponent<ui::Slider>();
    controller = GameObject::Create("Controller")->AddComponent<EarthRevolutionController>();
    controller->earthRevolution = Ref<EarthMotionRevolution>(earth);
    controller->speedSlider = Ref<ui::Slider>(slider);
    camera = camGo->AddComponent<EarthRevolutionCameraCtrl>();
    camera->sun = Ref<Transform>(sun->transform());
    camera->lerpSpeed = 4;
    camera->manualPos = {0, 30, 0};
    camera->manualEuler = {90, 0, 0};
    controller->cameraCtrl = Ref<EarthRevolutionCameraCtrl>(camera);
  }

  Vector2 EarthOnScreen() const {
    const Vector3 s = camGo->GetComponent<Camera>()->WorldToScreenPoint(earthGo->transform()->position());
    return {s.x, s.y};
  }

  GameObject *camGo = nullptr, *earthGo = nullptr;
  EarthRevolution* earth = nullptr;
  SpriteRenderer* hand = nullptr;
  ui::Slider* slider = nullptr;
  EarthRevolutionController* controller = nullptr;
  EarthRevolutionCameraCtrl* camera = nullptr;
};

TEST_F(EarthRevolutionTest, AutomaticModeRevolvesAndIgnoresFingersManualModeDragsTheEarthAlongItsOrbit) {
  StepFrames(1);
  EXPECT_TRUE(controller->isAutoMode);
  EXPECT_TRUE(earth->isRevolute);
  EXPECT_TRUE(earth->isRotate);
  EXPECT_FLOAT_EQ(hand->color().a, 0.0f);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "the slider keeps its scene value";
  const float p = earth->process;
  StepFrames(2);
  EXPECT_NEAR(earth->process - p, 2 * 0.1f * 0.05f, 1e-5f);
  // A finger on the earth in automatic mode does nothing to it.
  InputInjector::Drag(EarthOnScreen(), EarthOnScreen() + Vector2(0, 40), 4);
  StepFrames(6);
  EXPECT_FALSE(earth->isDrag);

  // Manual mode: the earth stops, the slider hides, the hand shows and slides ahead of the earth.
  controller->OnClickManual();
  EXPECT_FALSE(controller->isAutoMode);
  EXPECT_FALSE(earth->isRevolute);
  EXPECT_FALSE(earth->isRotate);
  EXPECT_FALSE(slider->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(hand->color().a, 1.0f);
  ASSERT_TRUE(earth->sequence);
  const float stopped = earth->process;
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(earth->process, stopped);
  EXPECT_LT(Vector3::Distance(earth->hand->position(), earth->track->EvaluatePosition(stopped + 0.05f)), 0.05f);
  EXPECT_GT(hand->color().a, 0.0f);
  EXPECT_LT(hand->color().a, 1.0f);
  StepSeconds(0.6);  // the camera has glided to the view from above

  // A finger that starts away from the earth neither drags nor spins it.
  InputInjector::Drag({50, 50}, {0, 50}, 4);
  StepFrames(6);
  EXPECT_FLOAT_EQ(earth->process, stopped);
  EXPECT_FALSE(earth->isRotate);
  // One that starts on it drags it along its orbit (at p 0.28 the orbit runs to the screen's left)
  // and ends the hand hint; lifting it stops the spin.
  const Vector2 at = EarthOnScreen();
  InputInjector::Drag(at, at + Vector2(-40, -10), 4);
  StepFrames(2);
  EXPECT_TRUE(earth->isDrag);
  EXPECT_TRUE(earth->isRotate);
  EXPECT_FALSE(earth->sequence.IsActive());
  StepFrames(4);
  EXPECT_FALSE(earth->isDrag);
  EXPECT_FALSE(earth->isRotate);
  EXPECT_NEAR(earth->process, stopped + 40 * 0.001f, 1e-4f);
  EXPECT_LT(Vector3::Distance(earthGo->transform()->position(), earth->track->EvaluatePosition(earth->process)), 1e-4f);

  // Back to automatic mode; the automatic button there only plays its click.
  controller->OnClickAuto();
  EXPECT_TRUE(controller->isAutoMode);
  EXPECT_TRUE(earth->isRevolute);
  EXPECT_TRUE(slider->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(hand->color().a, 0.0f);
  controller->OnClickAuto();
  EXPECT_TRUE(controller->isAutoMode);
}

TEST_F(EarthRevolutionTest, TheCameraTiltsRoundTheSunButNeverPastItsPitchBounds) {
  camGo->transform()->SetPositionAndRotation({0, 5, -20}, Quaternion::LookRotation(Vector3(0, -5, 20)));
  StepFrames(1);
  struct Case { float dy; bool up; };
  for (const Case& c : {Case{-300, true}, Case{300, false}}) {
    SCOPED_TRACE(c.up ? "down to the top view" : "up to the level view");
    // Drag and hold, so that the turn keeps going until the bound stops it.
    camera->isSlide = true;
    for (int i = 0; i < 200; ++i) {
      camera->targetVal = -c.dy / 10;
      StepFrames(1);
      const float pitch = EarthRevolutionCameraCtrl::Pitch(camGo->transform()->forward());
      ASSERT_GT(pitch, 1.5f);
      ASSERT_LT(pitch, 90.0f);
    }
    const float pitch = EarthRevolutionCameraCtrl::Pitch(camGo->transform()->forward());
    if (c.up) EXPECT_GT(pitch, 80.0f); else EXPECT_LT(pitch, 10.0f);
    EXPECT_NEAR(camGo->transform()->position().magnitude(), std::sqrt(425.0f), 1e-2f) << "round the sun";
  }
  // After the finger lifts the turn speed eases back to zero.
  camera->targetVal = 0;
  StepFrames(80);
  EXPECT_LT(std::abs(camera->currentVal), 0.02f);
}

}  // namespace

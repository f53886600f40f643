// The three-cell circulation lesson: the sphere's drag turn at 30 and 60 frames a second, its
// scale limits and the per-frame threshold, the arrows' endless flow and a stop that leaves other
// tweens running, and the view switch that keeps one model copy.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/Shortcuts.h"
#include "lessons/earthmotion/ThreeCellCirculation.h"

using namespace engine;
using namespace globe::earthmotion;

namespace {

class ThreeCellTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Lesson");
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
  }
};

TEST_F(ThreeCellTest, AMouseDragTurnsTheSphereByTheFrameTimeAndTheScaleStaysWithinItsLimits) {
  // The pointer alone (on the desktop the held button also makes a touch, which turns it again).
  Input::SetMouseActsAsTouch(false);
  struct Case { double fps; float turn; };
  for (const Case& c : {Case{60, -100 * 10 / 60.0f}, Case{30, -100 * 10 / 30.0f}}) {
    SCOPED_TRACE(c.fps);
    frameTime = 1.0 / c.fps;
    auto* sphere = GameObject::Create("Sphere")->AddComponent<SphereControll>();
    StepFrames(1);
    InputInjector::MouseMove({300, 300});
    StepFrames(1);
    InputInjector::MouseDown(0);
    StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
      InputInjector::MouseMove({300.0f + 10 * i, 300});
      StepFrames(1);
    }
    InputInjector::MouseUp(0);
    StepFrames(2);
    EXPECT_NEAR(sphere->currentRotation.y, c.turn, 0.05f);
    EXPECT_NEAR(sphere->currentRotation.x, 0, 1e-4f);
    Object::Destroy(sphere->gameObject());
    StepFrames(1);
  }

  auto* sphere = GameObject::Create("Sphere")->AddComponent<SphereControll>();
  StepFrames(1);
  struct Zoom { float z, expected; };
  for (const Zoom& z : {Zoom{0.01f, 1.0f}, Zoom{-0.01f, 1.0f}, Zoom{0.3f, 1.3f}, Zoom{2, 2}, Zoom{-5, 0.5f}}) {
    sphere->ApplyZoom(z.z);
    EXPECT_FLOAT_EQ(sphere->transform()->localScale().x, z.expected) << z.z;
    EXPECT_FLOAT_EQ(sphere->transform()->localScale().z, z.expected) << z.z;
  }
  // The wheel: ten notches are one "Mouse ScrollWheel" unit, a scale step of 0.1.
  InputInjector::Scroll({0, 10});
  StepFrames(2);
  EXPECT_NEAR(sphere->transform()->localScale().y, 0.6f, 1e-4f);
}

TEST_F(ThreeCellTest, TheArrowsFlowWithoutEndAndStopAnStopsOnlyThem) {
  auto arrow = [](const char* name) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Create(Shader::Find("Unlit/Transparent")));
    return r;
  };
  MeshRenderer* left = arrow("Left");
  MeshRenderer* right = arrow("Right");
  auto* flow = GameObject::Create("Flow")->AddComponent<ThreeAnControll>();
  flow->arrowL.push_back(Ref<Renderer>(left));
  flow->arrowR.push_back(Ref<Renderer>(right));
  flow->StartOffsetL = 0;
  flow->EndOffsetL = 1;
  flow->StartOffsetR = 1;
  flow->EndOffsetR = 0;
  flow->delay = 2;
  frameTime = 0.05;
  // Another tween of the application, which the arrows' stop must leave alone.
  GameObject* other = GameObject::Create("Other");
  DOMoveX(other->transform(), 10, 4.0f).SetEase(Ease::Linear);
  StepFrames(1);
  StepSeconds(0.5);
  EXPECT_NEAR(left->material()->mainTextureOffset().x, 0.25f, 0.03f);
  EXPECT_NEAR(right->material()->mainTextureOffset().x, 0.75f, 0.03f);
  StepSeconds(2.0);  // a second cycle restarts from the start value
  EXPECT_NEAR(left->material()->mainTextureOffset().x, 0.25f, 0.03f);

  flow->StopAn();
  const float stopped = left->material()->mainTextureOffset().x;
  const float x = other->transform()->position().x;
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(left->material()->mainTextureOffset().x, stopped);
  EXPECT_GT(other->transform()->position().x, x + 1.0f) << "the other tween still runs";
  flow->PlayAn();
  StepSeconds(0.5);
  EXPECT_NEAR(left->material()->mainTextureOffset().x, 0.25f, 0.03f);
}

TEST_F(ThreeCellTest, TheViewSwitchKeepsOneModelCopyAndRemovesTheARSide) {
  GameObject* model = GameObject::Create("Model");
  GameObject* sanquan = GameObject::Create("SanQuan");
  GameObject* arHolder = GameObject::Create("Earth");
  arHolder->transform()->SetParent(sanquan->transform(), false);
  auto* side = sanquan->AddComponent<ARInitControll>();
  side->earth = Ref<GameObject>(model);
  side->SanQuan = Ref<Transform>(sanquan->transform());
  auto* sw = GameObject::Create("Switch")->AddComponent<ThreeARbtn>();
  sw->earth = Ref<GameObject>(model);
  sw->SanQuan = Ref<Transform>(sanquan->transform());
  StepFrames(1);
  EXPECT_EQ(arHolder->transform()->childCount(), 1) << "the AR side's copy";
  Camera::main()->transform()->SetPosition({5, 5, 5});
  sw->OnClickAR();
  StepFrames(1);
  EXPECT_EQ(sanquan->transform()->Find("Earth"), nullptr);
  ASSERT_TRUE(sw->CurObj1);
  EXPECT_EQ(sw->CurObj1->transform()->parent(), sanquan->transform());
  EXPECT_EQ(side->CurObj.get(), sw->CurObj1.get());
  EXPECT_EQ(Camera::main()->transform()->position(), Vector3(0, 0, -60));
  GameObject* copy = sw->CurObj1.get();
  sw->OnClickAR();
  StepFrames(1);
  EXPECT_EQ(sw->CurObj1.get(), copy);
  EXPECT_EQ(sanquan->transform()->childCount(), 1);
  // The AR side enabled again removes the plain-view copy.
  side->SetEnabled(false);
  side->SetEnabled(true);
  StepFrames(1);
  EXPECT_EQ(sanquan->transform()->childCount(), 0);
}

}  // namespace

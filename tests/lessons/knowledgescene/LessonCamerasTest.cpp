// The knowledge lessons' cameras under scripted touch and mouse, their labels facing the camera and
// the collider click that chooses a topic. The screen is 1280 x 720 at 96 dpi unless a case says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "lessons/knowledgescene/LessonCameras.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using namespace globe::knowledgepanel;

namespace {

Component* AddByName(GameObject* go, const std::string& type) {
  const TypeInfo* info = TypeRegistry::Find(type);
  EXPECT_NE(info, nullptr) << type;
  return info ? info->add(*go) : nullptr;
}

// The same angle, read in (-180, 180].
float Signed(float a) { return OrbitCamera::Signed(a); }

class LessonCamerasTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1280, 720);
    Input::SetMouseActsAsTouch(false);
  }

  // One frame in which finger 0 moves by dy pixels (it went down in the frame before).
  void TouchDrag(float dy, Vector2 at = {640, 360}) {
    InputInjector::Press(at);
    StepFrames(1);
    InputInjector::Move(at + Vector2(0, dy));
    StepFrames(1);
    InputInjector::Release();
    StepFrames(1);
  }
  // The mouse moves to from, then is pressed, dragged to to in one frame and released.
  void MouseDrag(Vector2 from, Vector2 to) {
    InputInjector::MouseMove(from);
    StepFrames(1);
    InputInjector::MouseDown(0);
    StepFrames(1);
    InputInjector::MouseMove(to);
    StepFrames(1);
    InputInjector::MouseUp(0);
    StepFrames(1);
  }
};

TEST_F(LessonCamerasTest, TheTwoStageTurnMovesAlongItsTwoSegments) {
  GameObject* pivot = GameObject::Create("Pivot");
  auto* cam = dynamic_cast<TwoStageTurnCamera*>(AddByName(pivot, "YanJiangHuoDong.CameraControll"));
  ASSERT_NE(cam, nullptr);
  StepFrames(1);
  struct Case {
    const char* what;
    Vector2 rotationY;
    Vector3 start;  // local Y, Z
    float d;
    int frames;
    float y, z;     // local Y and Z after, read in (-180, 180]
  };
  const Case cases[] = {
      {"down: Y falls to its bound first", {-90, 0}, {0, 0, 0}, -0.1f, 5, -45, 0},
      {"down past Y's bound: then Z rises", {-90, 0}, {0, 0, 0}, -0.1f, 12, -90, 5},
      {"up: Z falls to its bound first", {-90, 0}, {0, -90, 5}, 0.1f, 2, -90, 0},
      {"up past Z's bound: then Y turns up", {-90, 0}, {0, -90, 5}, 0.1f, 3, -81, 0},
      {"default bounds: a Y above 0 is pulled back to 0", {0, 270}, {0, 30, 0}, 0.0f, 1, 0, 0},
  };
  for (const Case& c : cases) {
    cam->rotationY = c.rotationY;
    pivot->transform()->SetLocalEulerAngles({0, c.start.y, c.start.z});
    for (int i = 0; i < c.frames; ++i) cam->Apply(c.d);
    const Vector3 e = pivot->transform()->localEulerAngles();
    EXPECT_NEAR(Signed(e.y), c.y, 1e-3) << c.what;
    EXPECT_NEAR(Signed(e.z), c.z, 1e-3) << c.what;
  }

  // Scripted input: d = 72 px × 0.5 ÷ 720 = 0.05 of |rotationY| = 90 degrees, from a touch or the mouse.
  cam->rotationY = {-90, 0};
  for (bool mouse : {false, true}) {
    pivot->transform()->SetLocalEulerAngles({0, -90, 0});
    if (mouse) MouseDrag({640, 300}, {640, 372});
    else TouchDrag(72);
    EXPECT_NEAR(Signed(pivot->transform()->localEulerAngles().y), -85.5f, 1e-3) << (mouse ? "mouse" : "touch");
  }

  // A second finger stops it; the pointer over the UI stops it.
  pivot->transform()->SetLocalEulerAngles({0, -90, 0});
  InputInjector::Press({100, 100}, 1);
  TouchDrag(72);
  InputInjector::Release(1);
  StepFrames(1);
  EXPECT_NEAR(Signed(pivot->transform()->localEulerAngles().y), -90, 1e-3) << "two fingers";
  ui::EventSystem* es = uitest::MakeEventSystem();
  Canvas* canvas = uitest::MakeCanvas();
  uitest::MakeImage(canvas->transform(), "Panel", Rect(0, 0, 1280, 720));
  StepFrames(1);
  MouseDrag({640, 300}, {640, 372});
  EXPECT_NEAR(Signed(pivot->transform()->localEulerAngles().y), -90, 1e-3) << "over the UI";
  (void)es;
}

TEST_F(LessonCamerasTest, TheTiltScalesItsAngleAndRevealsByIt) {
  GameObject* pivot = GameObject::Create("Pivot");
  auto* cam = dynamic_cast<TiltRevealCamera*>(AddByName(pivot, "DengGaoXian.CameraControll"));
  ASSERT_NE(cam, nullptr);
  GameObject* object = CreatePrimitive(PrimitiveType::Quad);
  GameObject* image = CreatePrimitive(PrimitiveType::Quad);
  cam->objects = {Ref<GameObject>(object)};
  cam->images = {Ref<GameObject>(image), Ref<GameObject>()};
  StepFrames(1);
  struct Case {
    float startX, d, x, objectAlpha, imageAlpha;
  };
  const Case cases[] = {
      {300, 0.05f, 315, 0.5f, 1 - 20.0f / 65}, {300, -0.2f, 270, 0, 0}, {330, 0.1f, 335, 0.5f, 1},
      {280, 0.0f, 280, 10.0f / 65, 10.0f / 65},
  };
  for (const Case& c : cases) {
    pivot->transform()->SetLocalEulerAngles({c.startX, 0, 0});
    cam->ApplyTilt(c.d);
    EXPECT_NEAR(pivot->transform()->localEulerAngles().x, c.x, 1e-3) << c.startX << " " << c.d;
    EXPECT_NEAR(object->GetComponent<Renderer>()->material()->color().a, c.objectAlpha, 1e-4);
    EXPECT_NEAR(image->GetComponent<Renderer>()->material()->color().a, c.imageAlpha, 1e-4);
  }
  // A touch of +72 px: d = 0.05, 300 → 315.
  pivot->transform()->SetLocalEulerAngles({300, 0, 0});
  TouchDrag(72);
  EXPECT_NEAR(pivot->transform()->localEulerAngles().x, 315, 1e-3);
}

TEST_F(LessonCamerasTest, TheOrbitStartsFromItsSignedAnglesAndClampsEveryFrame) {
  Screen::SetDpi(320);  // k = 0.5
  struct Case {
    Vector3 start;
    Vector2 drag;   // the first finger's movement in one frame
    float x, y;     // world pitch and yaw after, in (-180, 180]
  };
  const Case cases[] = {
      {{350, 0, 0}, {0, 0}, -10, 0},      // a pitch below the horizon stays where it is
      {{30, 170, 0}, {0, 0}, 30, 170},
      {{350, 0, 0}, {100, 40}, -8, -5},   // 40 × 1 × 0.5 × 0.2 × 0.5 = 2 up, 100 → 5 left
      {{40, 0, 0}, {0, 400}, 45, 0},      // clamped to the upper bound
      {{0, 0, 0}, {0, -4000}, -45, 0},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Orbit");
    go->transform()->SetRotation(Quaternion::Euler(c.start));
    AddByName(go, "BianZhiZuoYong.CameraControll");
    StepFrames(1);
    InputInjector::Press({640, 360});
    StepFrames(1);
    InputInjector::Move(Vector2(640, 360) + c.drag);
    StepFrames(1);
    InputInjector::Release();
    StepFrames(2);
    const Vector3 e = go->transform()->eulerAngles();
    EXPECT_NEAR(Signed(e.x), c.x, 1e-2) << c.start.x << " drag " << c.drag.y;
    EXPECT_NEAR(Signed(e.y), c.y, 1e-2) << c.start.y << " drag " << c.drag.x;
    GameObject::DestroyImmediate(go);
  }
}

class PanZoomTest : public LessonCamerasTest {
 protected:
  PanZoomCamera* Build(const char* type, Vector3 cameraAt = {0, 0, -5}) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition(cameraAt);
    cameraComponent = camera->AddComponent<Camera>();
    cameraObject = camera;
    GameObject* reference = GameObject::Create("Reference");
    auto* pz = dynamic_cast<PanZoomCamera*>(AddByName(reference, type));
    StepFrames(1);
    return pz;
  }
  Vector3 At() const { return cameraObject->transform()->position(); }

  GameObject* cameraObject = nullptr;
  Camera* cameraComponent = nullptr;
};

TEST_F(PanZoomTest, TheMousePansAgainstTheDragAndTheWheelZoomsBothWithinTheBounds) {
  PanZoomCamera* pz = Build("ZhongGuoTieLuGanXianFenBu.CameraControl");
  ASSERT_NE(pz, nullptr);
  EXPECT_EQ(pz->offset(), Vector3(0, 0, -5));
  // 100 px right: "Mouse X" 10 × Rspeed 0.1 = 1, the camera 1 to the left.
  MouseDrag({600, 300}, {700, 300});
  EXPECT_NEAR(At().x, -1, 1e-4);
  // Far past the edge: the camera stops at -5, and the drag back moves it at once.
  MouseDrag({100, 300}, {1200, 300});
  EXPECT_NEAR(At().x, -5, 1e-4);
  MouseDrag({700, 300}, {600, 300});
  EXPECT_NEAR(At().x, -4, 1e-4) << "no dead zone at the edge";
  // The wheel: 1 notch = 0.1 × 5 = 0.5 nearer; many notches stop at the bound, and one back moves at once.
  InputInjector::Scroll({0, 1});
  StepFrames(1);
  EXPECT_NEAR(At().z, -4.5f, 1e-4);
  InputInjector::Scroll({0, 30});
  StepFrames(1);
  EXPECT_NEAR(At().z, -3, 1e-4);
  EXPECT_NEAR(pz->currentZoom, 2, 1e-4);
  InputInjector::Scroll({0, -1});
  StepFrames(1);
  EXPECT_NEAR(At().z, -3.5f, 1e-4);
}

TEST_F(PanZoomTest, APinchZoomsFromItsSecondFrameAndTheOrthographicSizeShrinksAsTheFingersSpread) {
  struct Case {
    const char* type;
    float after;         // camera z (perspective kinds) or orthographic size after spreading 100 → 300 px
  };
  const Case cases[] = {
      {"ZhongGuoTieLu.CameraControl", -3.0f},               // z -5 + 2 = -3
      {"YangLiuDuiQiHou.CameraControll", -13.0f},           // wide bounds: -15 + 2
      {"ZhongGuoDiXingPouMian.CameraControl", 7.0f},        // size 9 - 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const bool ortho = std::string(c.type).starts_with("ZhongGuoDiXing");
    const bool wide = std::string(c.type).starts_with("YangLiu");
    PanZoomCamera* pz = Build(c.type, {0, 0, wide ? -15.0f : -5.0f});
    ASSERT_NE(pz, nullptr);
    if (ortho) {
      pz->currentZoom = 9;
      cameraComponent->SetOrthographicSize(9);
    }
    const Vector3 before = At();
    InputInjector::Press({590, 360}, 0);
    InputInjector::Press({690, 360}, 1);
    StepFrames(1);
    EXPECT_EQ(At(), before) << "the first frame of a pinch only records the fingers";
    if (!ortho) {
      EXPECT_NEAR(pz->currentZoom, 0, 1e-5);
    }
    InputInjector::Move({540, 360}, 0);
    InputInjector::Move({840, 360}, 1);
    StepFrames(1);
    InputInjector::Release(0);
    InputInjector::Release(1);
    StepFrames(2);
    if (ortho) EXPECT_NEAR(cameraComponent->orthographicSize(), c.after, 1e-4);
    else EXPECT_NEAR(At().z, c.after, 1e-4);
    GameObject::DestroyImmediate(cameraObject);
    GameObject::DestroyImmediate(pz->gameObject());
  }
}

TEST_F(PanZoomTest, AResetStaysResetAtTheNextInput) {
  for (const char* type : {"TheInfluenceOfOceanCurrentsOnNavigation.CameraControl", "ZhongGuoDiXingPouMian.CameraControl"}) {
    SCOPED_TRACE(type);
    PanZoomCamera* pz = Build(type);
    ASSERT_NE(pz, nullptr);
    MouseDrag({600, 300}, {700, 400});
    EXPECT_NE(At().x, 0);
    pz->ResetPosition();
    EXPECT_EQ(At(), Vector3(0, 0, -6));
    EXPECT_EQ(pz->currentZoom, 0);
    // The next placement (a still press and a zero move) keeps the view centred; the orthographic
    // size goes to its lower bound.
    MouseDrag({640, 300}, {640, 300});
    EXPECT_NEAR(At().x, 0, 1e-5);
    EXPECT_NEAR(At().y, 0, 1e-5);
    if (std::string(type).starts_with("ZhongGuoDiXing")) {
      EXPECT_EQ(cameraComponent->orthographicSize(), 5);
    }
    GameObject::DestroyImmediate(cameraObject);
    GameObject::DestroyImmediate(pz->gameObject());
  }
}

TEST_F(PanZoomTest, TheWideCameraPlacesItselfForAStillFingerAndThePerFingerTestAsksTheFinger) {
  PanZoomCamera* wide = Build("ShiJieQiHou.CameraControll", {0, 0, -30});
  ASSERT_NE(wide, nullptr);
  // A finger held still: the narrow kind waits, the wide kind places the camera (pulled into z -25).
  InputInjector::Press({640, 360});
  StepFrames(2);
  EXPECT_NEAR(At().z, -25, 1e-4);
  InputInjector::Release();
  StepFrames(1);

  // A finger over the UI does not move it; the mouse pointer over nothing does not matter then.
  uitest::MakeEventSystem();
  Canvas* canvas = uitest::MakeCanvas();
  uitest::MakeImage(canvas->transform(), "Panel", Rect(0, 0, 300, 720));
  StepFrames(1);
  const Vector3 before = At();
  InputInjector::Press({100, 360});
  StepFrames(1);
  InputInjector::Move({200, 360});
  StepFrames(1);
  InputInjector::Release();
  StepFrames(1);
  EXPECT_EQ(At(), before);
  InputInjector::Press({700, 360});
  StepFrames(1);
  InputInjector::Move({800, 360});
  StepFrames(1);
  InputInjector::Release();
  StepFrames(1);
  EXPECT_LT(At().x, before.x) << "a finger off the UI pans";
}

TEST_F(LessonCamerasTest, ALabelTakesTheCamerasOrientationRollIncluded) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  camera->transform()->SetRotation(Quaternion::Euler({20, 130, 35}));
  for (const char* type : {"YanJiangHuoDong.FaceCamera", "DiQiuDaXiao.BillboardText"}) {
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetPosition({3, 1, 2});
    AddByName(label, type);
    StepFrames(1);
    EXPECT_LT((label->transform()->forward() - camera->transform()->forward()).magnitude(), 1e-4) << type;
    EXPECT_LT((label->transform()->up() - camera->transform()->up()).magnitude(), 1e-4) << type;
  }
}

TEST(LessonCameraRows, EveryModuleRegistersItsOwnClassNames) {
  for (const LessonCameraRow& row : kLessonCameraRows) {
    const std::string prefix = row.prefix;
    if (row.camera != CameraKind::None) {
      EXPECT_NE(TypeRegistry::Find(prefix + CameraClassName(row.camera)), nullptr) << row.module;
    }
    EXPECT_EQ(TypeRegistry::Find(prefix + "FaceCamera") != nullptr, row.faceCamera) << row.module;
    EXPECT_EQ(TypeRegistry::Find(prefix + "BoxColliderHandler") != nullptr, row.colliderClick) << row.module;
  }
  EXPECT_NE(TypeRegistry::Find("CameraControll"), nullptr) << "YangLiuDuiYuChangScene has no namespace";
}

}  // namespace

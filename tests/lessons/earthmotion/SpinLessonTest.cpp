// The rotation and day-night lessons: the ring meshes (a closed equator, open half rings without a
// chord), the terminator's labels, the camera's pose on its sphere, the pinch zoom and its limits,
// the slider that needs its label, and the two side panels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/gestures/Gestures.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lessons/earthmotion/SpinLesson.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using namespace globe::earthmotion;

namespace {

// Builds ring meshes and lesson managers in code, advances them with StepFrames, and compares
// geometry, camera pose and interface state with worked numbers. The mesh test calls RingMesh
// directly; the others put components into the scene that SetUp creates and step a frame before
// reading what start-up produced. MakeManager wires a manager of the requested type and leaves its
// camera, slider and label in fixture fields, which the tests then read or drive. Input tests
// queue a gesture through InputInjector, then step enough frames for it to play out.
constexpr float kPi = 3.14159265358979f;

class SpinLessonTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Expected amounts below are a rate times this 0.05 s frame, so changing it breaks the factors
    // of 0.05f and the numbers of frames stepped.
    frameTime = 0.05;
    SceneManager::CreateScene("Lesson");
  }

  // A manager with its camera, earth, slider and value label.
  template <typename M>
  M* MakeManager(bool withLabel = true) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camera = camGo->AddComponent<Camera>();
    camera->SetOrthographic(true);
    GameObject* earth = GameObject::Create("Earth");
    // Off the origin, so a camera that circled the world's centre instead of the earth would fail
    // the pose checks.
    earth->transform()->SetPosition({1, 2, 3});
    GameObject* sliderGo = GameObject::Create("Slider");
    sliderGo->AddComponent<RectTransform>();
    slider = sliderGo->AddComponent<ui::Slider>();
    // Deliberately not 1, and set without a notification: a later reading of 1 must then come from
    // the manager's own start.
    slider->SetValueWithoutNotify(0.3f);
    auto* m = GameObject::Create("Manager")->AddComponent<M>();
    m->mainCamera = Ref<Camera>(camera);
    m->earthTransform = Ref<Transform>(earth->transform());
    m->slider = Ref<ui::Slider>(slider);
    // Without a label the fixture's label pointer stays null, so tests passing false must not read
    // it.
    if (withLabel) {
      GameObject* labelGo = GameObject::Create("Value");
      labelGo->AddComponent<RectTransform>();
      label = labelGo->AddComponent<ui::Text>();
      m->valueLabel = Ref<ui::Text>(label);
    }
    return m;
  }

  Camera* camera = nullptr;
  ui::Slider* slider = nullptr;
  ui::Text* label = nullptr;
};

// Every edge used by exactly one triangle: the outline of the band.
std::set<std::pair<int, int>> Border(const std::vector<int>& tris) {
  std::map<std::pair<int, int>, int> uses;
  for (size_t i = 0; i < tris.size(); i += 3)
    for (int e = 0; e < 3; ++e) {
      int a = tris[i + e], b = tris[i + (e + 1) % 3];
      // The smaller index goes first, so neighbours that walk a shared edge in opposite directions
      // count the same key. Triangles (0,1,2) and (2,1,3) both use 1-2, which gets 2 and drops
      // out, leaving four border edges.
      ++uses[{std::min(a, b), std::max(a, b)}];
    }
  std::set<std::pair<int, int>> border;
  for (auto& [edge, n] : uses)
    if (n == 1) border.insert(edge);
  return border;
}

TEST_F(SpinLessonTest, AClosedRingJoinsBackToItsStartAndAnOpenArcEndsAtItsEnds) {
  struct Case {
    const char* what;
    float a0, span;
    bool closed;
    // A closed band reuses its first pair for the last quad, so 8 segments need 8 pairs; an open
    // arc needs a ninth pair for its far end.
    int pairs;           // vertex pairs
    size_t borderEdges;  // a closed band has two rims only; an open one also its two end edges
  };
  const int n = 8;
  for (const Case& c : {Case{"equator", 0, 2 * kPi, true, n, 2 * static_cast<size_t>(n)},
                        Case{"morning half", 0, kPi, false, n + 1, 2 * static_cast<size_t>(n) + 2},
                        Case{"evening half", kPi, kPi, false, n + 1, 2 * static_cast<size_t>(n) + 2}}) {
    SCOPED_TRACE(c.what);
    Mesh* mesh = RingMesh(2, 0.1f, n, c.a0, c.span, c.closed);
    const auto& v = mesh->vertices();
    ASSERT_EQ(v.size(), static_cast<size_t>(2 * c.pairs));
    const std::vector<int> tris = mesh->triangles();
    // Closed or open, there are n quads of two triangles: 8 * 6 = 48 indices.
    EXPECT_EQ(tris.size(), static_cast<size_t>(6 * n));
    for (int i = 0; i < c.pairs; ++i) {
      const float theta = c.a0 + static_cast<float>(i) * c.span / n;
      EXPECT_NEAR(v[2 * i].x, 2 * std::cos(theta), 1e-5f);
      EXPECT_NEAR(v[2 * i].y, 2 * std::sin(theta), 1e-5f);
      EXPECT_FLOAT_EQ(v[2 * i].z, 0.05f);
      EXPECT_FLOAT_EQ(v[2 * i + 1].z, -0.05f);
      EXPECT_FLOAT_EQ(mesh->uv()[2 * i].x, static_cast<float>(i) / n);
    }
    EXPECT_EQ(Border(tris).size(), c.borderEdges);
    // No quad spans more than one step of the arc: no chord across the circle.
    for (size_t t = 0; t < tris.size(); t += 3)
      for (int e = 0; e < 3; ++e) {
        const Vector3 a = v[static_cast<size_t>(tris[t + e])], b = v[static_cast<size_t>(tris[t + (e + 1) % 3])];
        // A chord over angle s on radius 2 is 4 sin(s/2). The equator's 45 degree steps allow
        // about 1.53 and the half rings' 22.5 degree steps about 0.78, while an edge joining a
        // half ring's ends would measure 4.
        EXPECT_LT(Vector2::Distance({a.x, a.y}, {b.x, b.y}), 2 * 2 * std::sin(c.span / n / 2) + 1e-4f);
      }
    if (!c.closed) {
      // The arc's last pair sits at its far end.
      EXPECT_NEAR(v.back().x, 2 * std::cos(c.a0 + c.span), 1e-5f);
      EXPECT_NEAR(v.back().y, 2 * std::sin(c.a0 + c.span), 1e-5f);
    }
  }
}

TEST_F(SpinLessonTest, TheTerminatorBuildsTwoHalfRingsWithTheirLabelsBesideTheirMiddles) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->AddComponent<Camera>();
  // A turned camera makes the facing check below meaningful: a label left at its default rotation
  // would not match.
  camGo->transform()->SetRotation(Quaternion::Euler(10, 20, 0));
  GameObject* gen = GameObject::Create("Terminator");
  gen->AddComponent<MeshFilter>();
  gen->AddComponent<MeshRenderer>();
  auto* t = gen->AddComponent<TerminatorGenerator>();
  t->mainCamera = Ref<Camera>(camGo->GetComponent<Camera>());
  StepFrames(1);
  struct Case { const char *ring, *text; Vector3 at; TextMesh* label; };
  for (const Case& c : {Case{"MorningRing", "晨线", {2.05f, 1, 0}, t->morningLabel3D.get()},
                        Case{"EveningRing", "昏线", {-2.05f, -1, 0}, t->eveningLabel3D.get()}}) {
    SCOPED_TRACE(c.ring);
    Transform* ring = gen->transform()->Find(c.ring);
    ASSERT_NE(ring, nullptr);
    EXPECT_LT(Quaternion::Angle(ring->localRotation(), Quaternion::Euler(90, -90, 0)), 0.01f);
    // 37 pairs are 36 segments, as an open arc has one pair more than its segments.
    EXPECT_EQ(ring->GetComponent<MeshFilter>()->sharedMesh()->vertices().size(), 2u * 37u);
    Transform* text = ring->Find(std::string("Text_") + c.text);
    ASSERT_NE(text, nullptr);
    // This position is in the ring's own rotated frame, just outside its edge, whereas the facing
    // check further down compares world rotations.
    EXPECT_LT(Vector3::Distance(text->localPosition(), c.at), 1e-4f);
    ASSERT_NE(c.label, nullptr);
    EXPECT_EQ(c.label->transform(), text);
    EXPECT_EQ(c.label->text(), c.text);
    EXPECT_FLOAT_EQ(c.label->fontSize() * c.label->characterSize(), 4.0f) << "lines 0.4 units high";
    EXPECT_LT(Quaternion::Angle(text->rotation(), camGo->transform()->rotation()), 0.01f);
  }
}

TEST_F(SpinLessonTest, TheCameraStartsOnItsSphereTurnsWithAFingerAndZoomsWithinItsLimits) {
  auto* m = MakeManager<RotateEarthManager>();
  StepFrames(1);
  // The start view: the slider at 1, the row's angles, 10 from the earth, zoom 8.
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  // The speed is 40 times the slider's value, so the starting value of 1 gives 40.
  EXPECT_FLOAT_EQ(m->rotationSpeed, 40.0f);
  EXPECT_EQ(label->text(), "1.0");
  EXPECT_FLOAT_EQ(m->horizontalAngle, -225.2834f);
  EXPECT_FLOAT_EQ(m->verticalAngle, 5.872375f);
  Transform* cam = camera->transform();
  EXPECT_NEAR(Vector3::Distance(cam->position(), {1, 2, 3}), 10.0f, 1e-4f);
  EXPECT_LT(Vector3::Distance(cam->position(), Vector3(1, 2, 3) + Quaternion::Euler(5.872375f, -225.2834f, 0) *
                                                                         Vector3(0, 0, -10)),
            1e-3f);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.0f);

  // A finger movement is cut to 5 pixels a frame: 120 degrees a second at most.
  const float h = m->horizontalAngle, v = m->verticalAngle;
  // 40 is cut to 5, the full rate: 120 * 0.05 = 6 degrees. -2.5 is half of the limit and gives 3
  // degrees, with the sign reversed for the vertical angle.
  m->GetCameraTransform(40, -2.5f);
  EXPECT_NEAR(m->horizontalAngle - h, 120 * 0.05f, 1e-4f);
  EXPECT_NEAR(m->verticalAngle - v, 0.5f * 120 * 0.05f, 1e-4f);

  // A pinch zooms at 10 units a second, whatever the fingers' speed, and stops at 5 and 11.
  InputInjector::Pinch({640, 360}, 100, 400, 10);  // spreading: nearer
  // At 0.5 a frame, 8 to 5 takes 6 of the pinch's 10 steps, so the rest push against the limit.
  StepFrames(12);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
  const Vector3 before = cam->position();
  InputInjector::Pinch({640, 360}, 400, 100, 16);  // closing: farther
  // From 5 to 11 takes 12 steps of the 16.
  StepFrames(18);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 11.0f);
  EXPECT_EQ(cam->position(), before) << "a pinch never turns the camera";
  // The start view again: the next pinch goes on from 8.
  m->Init();
  EXPECT_FLOAT_EQ(m->mainCameraOrthographicSize, 8.0f);
  InputInjector::Pinch({640, 360}, 400, 380, 1);
  StepFrames(2);
  // One pinch step adds 10 * 0.05 = 0.5 to the restored 8; a zoom still held at 11 would show
  // here.
  EXPECT_NEAR(camera->orthographicSize(), 8.5f, 1e-4f);
}

TEST_F(SpinLessonTest, AFingerThatStartsOnTheInterfaceNeitherTurnsNorZooms) {
  MakeManager<DiurnalAlternation>();
  uitest::MakeEventSystem();
  uitest::MakeButton(uitest::MakeCanvas()->transform(), "Button", Rect(0, 0, 300, 200));
  StepFrames(1);
  const Vector3 pose = camera->transform()->position();
  // Starts inside the button's 300 by 200 rectangle, so the camera must hold still.
  InputInjector::Drag({100, 50}, {200, 150}, 5);
  StepFrames(7);
  EXPECT_EQ(camera->transform()->position(), pose);
  // Starts clear of the button; the movement it causes shows that the first drag was ignored
  // because of where it began.
  InputInjector::Drag({640, 360}, {700, 380}, 5);
  StepFrames(7);
  EXPECT_GT(Vector3::Distance(camera->transform()->position(), pose), 0.1f);
}

TEST_F(SpinLessonTest, WithoutItsLabelTheSliderChangesNothing) {
  auto* m = MakeManager<RotateEarthManager>(false);
  StepFrames(1);
  // With a label this would set the speed to 10; the handler leaves it at 40.
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(m->rotationSpeed, 40.0f);
  m->valueLabel = Ref<ui::Text>(GameObject::Create("Late")->AddComponent<ui::Text>());
  // The label assigned a line earlier is picked up without stepping a frame: 0.5 * 40 = 20.
  slider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(m->rotationSpeed, 20.0f);
  // The earth spins about its own z, backwards, at that speed.
  const Quaternion r0 = m->earthTransform->rotation();
  StepFrames(2);
  // Two frames at 20 degrees a second turn the earth by 2 degrees.
  EXPECT_NEAR(Quaternion::Angle(r0, m->earthTransform->rotation()), 2 * 20 * 0.05f, 1e-3f);
}

TEST_F(SpinLessonTest, TheRotationPanelSlidesAndTheDayNightPanelShowsWithItsNarration) {
  auto panel = [] {
    GameObject* go = GameObject::Create("Panel");
    auto* r = go->AddComponent<RectTransform>();
    r->SetSizeDelta({300, 400});
    // The 12 is there to show that sliding changes x and keeps the panel's own y.
    r->SetAnchoredPosition({0, 12});
    return r;
  };
  auto* rot = MakeManager<RotateEarthManager>();
  rot->rightPanelTransform = Ref<RectTransform>(panel());
  GameObject* img = GameObject::Create("Arrow");
  img->AddComponent<RectTransform>()->SetLocalEulerAngles({0, 0, 90});
  rot->imagePanel = Ref<ui::Image>(img->AddComponent<ui::Image>());
  StepFrames(1);
  RectTransform* p = rot->rightPanelTransform.get();
  EXPECT_EQ(p->anchoredPosition(), Vector2(0, 12)) << "shown already: nothing moves";
  // Each call flips the state, whatever the false might suggest: the first hides the panel at x =
  // 230, the second brings it to -300, not back to its opening 0. The arrow makes half a turn each
  // time.
  rot->ShowContent(false);
  EXPECT_TRUE(rot->isContentHide);
  EXPECT_EQ(p->anchoredPosition(), Vector2(230, 12));
  EXPECT_NEAR(img->transform()->localEulerAngles().z, 270, 1e-3f);
  rot->ShowContent(false);
  EXPECT_FALSE(rot->isContentHide);
  EXPECT_EQ(p->anchoredPosition(), Vector2(-300, 12));
  EXPECT_NEAR(img->transform()->localEulerAngles().z, 90, 1e-3f);

  SceneManager::CreateScene("Second");
  // This second MakeManager call overwrites the fixture's camera, slider and label pointers, so
  // they no longer refer to the first manager's objects.
  auto* day = MakeManager<DiurnalAlternation>();
  day->rightPanelTransform = Ref<RectTransform>(panel());
  GameObject* src = GameObject::Create("Narration");
  auto* narration = src->AddComponent<AudioSource>();
  // 80000 samples at 8000 a second last ten seconds, so the narration cannot run out by itself
  // during this test.
  narration->SetClip(AudioClip::Create("n", 8000 * 10, 1, 8000, false));
  day->contentAudioSource = Ref<AudioSource>(narration);
  StepFrames(1);
  EXPECT_EQ(day->rightPanelTransform->anchoredPosition(), Vector2(-370, 12));
  EXPECT_TRUE(narration->isPlaying());
  EXPECT_FALSE(day->isContentHide);
  // The flag starts false with the panel already showing. The first call turns it true and leaves
  // panel and narration on; it takes the second call to switch both off.
  day->ShowContent();
  EXPECT_TRUE(day->isContentHide);
  EXPECT_TRUE(day->rightPanelTransform->gameObject()->activeSelf());
  EXPECT_TRUE(narration->isPlaying());
  day->ShowContent();
  EXPECT_FALSE(day->rightPanelTransform->gameObject()->activeSelf());
  EXPECT_FALSE(narration->isPlaying());
}

}  // namespace

// The planet explorer: a body's turn time and the slider, a track of 360 points around the
// world's vertical axis, the close-up (camera, far plane, spin), a button during a close-up that
// closes the earlier one first, the planets that would leave the user stuck opening nothing, a
// planet without narration still showing its panel, and the tilt's bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/SolarSystemPlanet/PlanetExplorer.h"

using namespace engine;
using namespace globe::SolarSystem;

namespace {

// Exercises orbits, tracks, the planet close-up and the camera tilt on scenes built from plain
// spheres. Orbits, tracks and tilt are tested on their own objects; the close-up tests first call
// BuildLesson, which wires the panel, the camera, the models, the bodies and the controller
// together and waits for loading to end. After that a planet button goes through the controller,
// and the tests read the result from the current planet's ID, the model's renderer, the camera and
// the panel's height.
class PlanetExplorerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
  }

  // The lesson without content: every load fails at once, so loading ends with no narration.
  void BuildLesson(const std::vector<std::string>& models) {
    // The panel is laid out inactive at its open height of 40; its hidden position is measured
    // from there, as 40 - kOutOfView.
    GameObject* panelGo = GameObject::Create("Panel");
    panelGo->SetActive(false);
    panelGo->AddComponent<RectTransform>()->SetAnchoredPosition({0, 40});
    panel = panelGo->AddComponent<PlanetInterodution>();
    GameObject* text = GameObject::Create("Text");
    text->AddComponent<RectTransform>()->SetParent(panelGo->transform(), false);
    panel->interodutionText = Ref<ui::Text>(text->AddComponent<ui::Text>());

    GameObject* pivot = GameObject::Create("CameraPivot");
    GameObject* camGo = GameObject::Create("PlanetCamera");
    camGo->transform()->SetParent(pivot->transform(), false);
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetEnabled(false);
    camGo->AddComponent<CameraRotation>();

    GameObject* rotation = GameObject::Create("Models");
    // The close-up models stand at x = 50, apart from the bodies around the origin.
    rotation->transform()->SetPosition({50, 0, 0});
    spin = rotation->AddComponent<PlanetRotation>();
    // Venus is the one planet spinning the other way, which lets a test see whether the direction
    // is reset between planets.
    spin->reverseList = {"Venus"};
    // The test chooses which planets have a model. Each is named by its bare ID, because Model()
    // looks it up by that name.
    for (const std::string& id : models) {
      GameObject* m = CreatePrimitive(PrimitiveType::Sphere);
      m->SetName(id);
      m->transform()->SetParent(rotation->transform(), false);
      // Models start hidden, so Shown() turning true is the lesson's doing.
      m->GetComponent<Renderer>()->SetEnabled(false);
    }

    GameObject* bodiesGo = GameObject::Create("Bodies");
    bodies = bodiesGo->AddComponent<CelestialBodies>();
    bodies->planetCamera = Ref<Camera>(cam);
    bodies->planetRotation = Ref<PlanetRotation>(spin);
    // The bodies carry a number after the ID, as in Mars-1, while the buttons, models and texts
    // use the ID alone.
    for (const char* name : {"Mars-1", "Venus-2", "Pluto-3", "Ceres-4"}) {
      GameObject* p = CreatePrimitive(PrimitiveType::Sphere);
      p->SetName(name);
      p->transform()->SetParent(bodiesGo->transform(), false);
    }
    panel->celestialBodies = Ref<CelestialBodies>(bodies);

    GameObject* c = GameObject::Create("Controller");
    // Inactive until its panel, bodies and texts are set, since activation starts the lesson.
    c->SetActive(false);
    controller = c->AddComponent<UIController>();
    controller->interodutionPanel = Ref<PlanetInterodution>(panel);
    controller->celestialBodies = Ref<CelestialBodies>(bodies);
    // Ceres has a body but no text here, and Pluto has a text but is given no model by the tests.
    // Each of the two lacks exactly one thing that a close-up needs.
    controller->planetInterodutions = {{"Mars", "火星是红色的。"}, {"Venus", "金星最亮。"}, {"Pluto", "冥王星很远。"}};
    // Controller and bodies refer to each other, so this half of the link has to wait until the
    // controller exists.
    bodies->controller = Ref<UIController>(controller);
    c->SetActive(true);
    // Loading needs a few frames to finish even when nothing is found, and the buttons are tried
    // only after it has.
    StepFrames(5);
    ASSERT_TRUE(bodies->isPlanetDataCompleted);
    narration = AudioClip::Create("mars", 80000, 1, 8000, false);  // 10 s
  }

  // A planet button: its object is named by the planet's ID.
  static GameObject* Button(const std::string& id) { return GameObject::Create(id); }
  // The ID must be one passed to BuildLesson, because the child found is used without a check.
  GameObject* Model(const std::string& id) { return spin->transform()->Find(id)->gameObject(); }
  bool Shown(const std::string& id) { return Model(id)->GetComponent<Renderer>()->enabled(); }
  float PanelY() { return RectTransform::From(panel->transform())->anchoredPosition().y; }
  std::string PanelText() { return panel->interodutionText->text(); }

  PlanetInterodution* panel = nullptr;
  PlanetRotation* spin = nullptr;
  CelestialBodies* bodies = nullptr;
  UIController* controller = nullptr;
  AudioClip* narration = nullptr;
};

// A turn takes 36 s times angularVelocity, divided by the slider's value: 2 at pace 1 gives 72 s,
// and 1 at pace 2 gives 18 s. An invariable body leaves the slider out and stays at 36 s.
TEST_F(PlanetExplorerTest, ABodyTurnsOnceIn36SecondsAtTheSlidersPaceUnlessInvariable) {
  struct Case {
    float angularVelocity, slider;
    bool invariable;
    float seconds;  // one whole turn
  } cases[] = {{1, 1, false, 36}, {2, 1, false, 72}, {1, 2, false, 18}, {1, 2, true, 36}};
  for (const Case& c : cases) {
    GameObject* centre = GameObject::Create("Sun");
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({3, 0, 0});
    auto* orbit = body->AddComponent<OrbitalRevolution>();
    orbit->angularVelocity = c.angularVelocity;
    orbit->isInvariable = c.invariable;
    orbit->parent = Ref<Transform>(centre->transform());
    // The controller stays inactive and has no reference to the body, yet its slider value reaches
    // the orbit. The pace is therefore shared between them, and each case sets it anew so that
    // none inherits the one before.
    GameObject* ui = GameObject::Create("Controller");
    ui->SetActive(false);
    ui->AddComponent<UIController>()->SliderValueChanged(c.slider);
    StepSeconds(c.seconds / 2);
    // Half a turn takes the body from x = 3 to the far side at -3, and the second half brings it
    // back. A wrong pace would miss one of the two.
    EXPECT_NEAR(body->transform()->position().x, -3, 0.05) << c.angularVelocity << " " << c.slider;
    StepSeconds(c.seconds / 2);
    EXPECT_NEAR(body->transform()->position().x, 3, 0.05) << c.angularVelocity << " " << c.slider;
    EXPECT_NEAR(body->transform()->position().z, 0, 0.1);
    // Removed at once, so the next case starts without this one's bodies.
    GameObject::DestroyImmediate(centre);
    GameObject::DestroyImmediate(body);
    GameObject::DestroyImmediate(ui);
  }
}

TEST_F(PlanetExplorerTest, ATrackIs360PointsAroundTheVerticalAxisAndHidesTheDrawnOrbit) {
  GameObject* system = GameObject::Create("System");
  GameObject* sun = GameObject::Create("Sun");
  // The drawn orbit is the body's sibling under the same parent, and it is named "orbit".
  GameObject* orbit = GameObject::Create("orbit");
  orbit->transform()->SetParent(system->transform(), false);
  GameObject* body = GameObject::Create("Earth");
  body->transform()->SetParent(system->transform(), false);
  // The body lies off the star in height too: the radius is the full distance, the root of 0.5
  // squared plus 4 squared, about 4.03.
  body->transform()->SetPosition({0, 0.5f, 4});
  auto* track = body->AddComponent<CircularTrack>();
  track->centerStar = Ref<GameObject>(sun);
  StepFrames(1);
  EXPECT_FALSE(orbit->activeSelf());
  EXPECT_FLOAT_EQ(track->radius, std::sqrt(16.25f));
  LineRenderer* line = track->lineRenderer.get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->gameObject()->name(), "Line");
  EXPECT_EQ(line->positionCount(), 360);
  EXPECT_TRUE(line->loop());
  EXPECT_FLOAT_EQ(line->startWidth(), 0.008f);
  // A sample at each quarter and the last point, where an incomplete circle would show.
  for (int i : {0, 90, 180, 270, 359}) {
    const Vector3 p = line->GetPosition(i);
    // The ring is flat at the body's own height, and the radius is measured across from the
    // vertical axis.
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_NEAR(std::hypot(p.x, p.z), track->radius, 1e-4) << i;
  }
  // Points are one degree apart, so number 90 is a quarter turn on and lies on the positive x
  // axis.
  EXPECT_NEAR(line->GetPosition(90).x, track->radius, 1e-4);
}

TEST_F(PlanetExplorerTest, AButtonOpensTheCloseUpAndTheCloseButtonEndsItWithoutStoppingTheNarration) {
  BuildLesson({"Mars", "Venus"});
  // Nothing was loaded, so the clip is put straight into the controller's table under the planet's
  // ID.
  controller->audioDic["Mars"] = Ref<AudioClip>(narration);
  EXPECT_FLOAT_EQ(PanelY(), 40 - PlanetInterodution::kOutOfView);
  controller->PlanetChange(Button("Mars"));
  EXPECT_EQ(bodies->curPlanetID, "Mars");
  EXPECT_TRUE(Shown("Mars"));
  Transform* cam = bodies->planetCamera->transform();
  EXPECT_EQ(cam->localPosition(), Vector3(0, 0, -1.2f));  // the unit sphere is 1 deep
  EXPECT_FLOAT_EQ(bodies->planetCamera->farClipPlane(), 4);
  // The tilt turns around the camera's parent, so opening the close-up has to hand that pivot
  // over.
  EXPECT_EQ(cam->GetComponent<CameraRotation>()->pivot.get(), cam->parent());
  // The panel slides in over time; a second is enough for it to reach 40.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), 40);
  EXPECT_EQ(PanelText(), "火星是红色的。");
  EXPECT_TRUE(panel->audioSource->isPlaying());
  // Mars spins one way at 5 degrees a second, Venus (reverse list) the other.
  const float before = Model("Mars")->transform()->eulerAngles().y;
  StepSeconds(2);
  // Two seconds at 5 degrees make 10. Adding 360 before the remainder keeps the difference right
  // when the angle wraps: from 3 to 353 is 3 - 353 + 360 = 10.
  EXPECT_NEAR(std::fmod(before - Model("Mars")->transform()->eulerAngles().y + 360.0f, 360.0f), 10, 0.5);

  panel->Close();
  EXPECT_EQ(bodies->curPlanetID, "");
  EXPECT_FALSE(Shown("Mars"));
  // Checked without stepping a frame: closing puts the panel out of view at once, while opening
  // slides it.
  EXPECT_FLOAT_EQ(PanelY(), 40 - PlanetInterodution::kOutOfView);
  EXPECT_TRUE(panel->audioSource->isPlaying()) << "closing does not stop the narration";
}

TEST_F(PlanetExplorerTest, AButtonDuringACloseUpClosesItFirstSoOnlyTheNewModelSpins) {
  BuildLesson({"Mars", "Venus"});
  // The reversed planet goes first. In the other order a direction left over from the earlier
  // planet would go unnoticed.
  controller->PlanetChange(Button("Venus"));
  ASSERT_TRUE(spin->isReverse);
  controller->PlanetChange(Button("Mars"));
  EXPECT_FALSE(Shown("Venus")) << "the earlier model is hidden";
  EXPECT_TRUE(Shown("Mars"));
  EXPECT_FALSE(spin->isReverse) << "Mars spins its own way";
  EXPECT_EQ(bodies->curPlanetID, "Mars");
  StepSeconds(1);
  EXPECT_EQ(PanelText(), "火星是红色的。");
}

TEST_F(PlanetExplorerTest, APlanetThatWouldLeaveTheUserStuckOpensNothingAndSaysWhy) {
  BuildLesson({"Mars", "Venus", "Ceres"});
  // Kept to show that a refused button leaves the camera untouched, since an opened close-up
  // changes the far plane.
  const float farPlane = bodies->planetCamera->farClipPlane();
  struct Case {
    const char* id;
    const char* why;
  } cases[] = {{"Pluto", "Pluto has no close-up model"}, {"Ceres", "Ceres has no text"}};
  for (const Case& c : cases) {
    // The log is emptied so that the reason found below belongs to this planet.
    ClearLog();
    controller->PlanetChange(Button(c.id));
    EXPECT_EQ(bodies->curPlanetID, "") << c.id;
    EXPECT_EQ(bodies->planetCamera->farClipPlane(), farPlane) << c.id;
    EXPECT_TRUE(LogContains(c.why)) << c.id << ": " << LogText();
    // An opened panel would have slid in by now, so the wait also catches a late opening.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(PanelY(), 40 - PlanetInterodution::kOutOfView) << c.id;
  }
  // A planet whose narration did not load still shows its text, so its close button can end it.
  controller->PlanetChange(Button("Venus"));
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), 40);
  EXPECT_EQ(PanelText(), "金星最亮。");
  EXPECT_FALSE(panel->audioSource->isPlaying());
  // The close button must work here too, because it is what ends the close-up.
  panel->Close();
  EXPECT_EQ(bodies->curPlanetID, "");
}

TEST_F(PlanetExplorerTest, TheTiltStaysWithinItsWindowAndACameraOutsideItCannotTilt) {
  struct Case {
    // Pitch counts downward as positive: looking straight ahead is 0, and looking straight down is
    // 90.
    Vector3 forward;
    float pitch;
  } pitches[] = {{{0, 0, 1}, 0}, {{0, -1, 1}, 45}, {{0, 1, 1}, -45}, {{0, -1, 0}, 90}};
  for (const Case& c : pitches) EXPECT_NEAR(CameraRotation::PitchOf(c.forward.normalized()), c.pitch, 1e-3);

  GameObject* pivot = GameObject::Create("Pivot");
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->SetParent(pivot->transform(), false);
  camGo->transform()->SetLocalPosition({0, 0, -2});
  // Swinging the camera about the pivot keeps it facing the pivot and gives a pitch of 50, inside
  // the window of 45 to 60.
  camGo->transform()->RotateAround(Vector3::zero(), Vector3(1, 0, 0), 50);
  auto* tilt = camGo->AddComponent<CameraRotation>();
  tilt->pivot = Ref<Transform>(pivot->transform());
  StepFrames(1);
  // Presses at a fixed point, moves the pointer by dy a frame and returns the pitch after each
  // step. The release and the frames after it end the gesture, so the next drag starts fresh.
  auto drag = [&](float dy, int frames) {
    std::vector<float> seen;
    InputInjector::Press({640, 360});
    StepFrames(1);
    for (int f = 1; f <= frames; ++f) {
      // The position counts from the press point, so each frame adds exactly dy to it.
      InputInjector::Move({640, 360 + dy * f});
      StepFrames(1);
      seen.push_back(CameraRotation::PitchOf(camGo->transform()->forward()));
    }
    InputInjector::Release();
    StepFrames(2);
    return seen;
  };
  // Finger down: the camera pitches down until the window's end, never past it; up brings it back.
  std::vector<float> down = drag(-6, 30);  // 1.5 degrees a frame
  // From 50, six steps of 1.5 reach 59 and a seventh would make 60.5. Without the limit, 30 frames
  // would turn the camera by 45 degrees.
  for (float a : down) EXPECT_LE(a, 60 + 1e-3);
  EXPECT_GT(down.back(), 58);
  std::vector<float> up = drag(6, 30);
  // On the way back nine steps lead from 59 to 45.5, and one more would fall below 45.
  for (float a : up) EXPECT_GE(a, 45 - 1e-3);
  EXPECT_LT(up.back(), 47);
  // Outside the window every step is refused.
  camGo->transform()->RotateAround(Vector3::zero(), camGo->transform()->right(), -30);
  const float outside = CameraRotation::PitchOf(camGo->transform()->forward());
  ASSERT_LT(outside, 45);
  // Both directions are tried, because even a step towards the window is refused while its result
  // still lies outside.
  drag(-5, 10);
  drag(5, 10);
  EXPECT_NEAR(CameraRotation::PitchOf(camGo->transform()->forward()), outside, 1e-3);
}

}  // namespace

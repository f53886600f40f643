// The solar-system step scene's camera, bodies, planet panel and cards: the ring mesh, the orbit
// circles, the bodies' rates and senses, the focus target, the camera's states, and a planet
// chosen by its button (card shown and narrated, camera flying to the planet and not to the
// button of the same name, the same button not restarting the narration, back to the overview).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/host/EventTypeName.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "stepscenes/SolarSystemPanel.h"
#include "stepscenes/SolarSystemScene.h"
#include "stepscenes/StepSceneData.h"
#include "stepscenes/Widgets.h"

using namespace engine;
namespace fs = std::filesystem;
namespace SS = globe::SolarSystem;
using globe::UEvent;

namespace {

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A silent 16-bit mono WAV of the given length.
void WriteWav(const fs::path& path, double seconds) {
  const uint32_t rate = 8000, frames = static_cast<uint32_t>(seconds * rate), bytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(bytes);
  out << std::string(bytes, '\0');
}

bool Near(Vector3 a, Vector3 b, float eps = 1e-3f) { return Vector3::Distance(a, b) < eps; }

class SolarSystemSceneTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    const fs::path root = fs::path(dataDir()) / "resources";
    fs::create_directories(root / "Clips");
    WriteWav(root / "Clips/mars.wav", 3.0);
    WriteText(root / "Data/SolarSystem/PlanetState.json",
              R"({"state": {"activeCode": "State1", "planet": "", "planetItems": [
                   {"code": "Mars", "name": "火星", "desc": "红色的行星", "icon": "", "audio": "Clips/mars"},
                   {"code": "Venus", "name": "金星", "desc": "最亮的行星", "icon": "", "audio": "Clips/mars"}]}})");
    Resources::SetRoot(root.string());
    SceneManager::CreateScene("Solar");
    for (const char* type : {globe::EventTypeName::STOP_ROTATE, globe::EventTypeName::START_ROTATE,
                             globe::EventTypeName::CLOSE_TRACK, globe::EventTypeName::OPEN_TRACK,
                             globe::EventTypeName::INTRODUCE_PLANET, globe::EventTypeName::FOCUS_PLANET})
      globe::ObjectEventDispatcher::dispatcher().addEventListener(
          type, {HandlerKey{this, 1}, [this](UEvent& e) {
                   const std::string* p = e.paramsAs<std::string>();
                   events.push_back(e.eventType + (p && !p->empty() ? " " + *p : ""));
                 }});
  }

  Camera* MainCamera(Vector3 at, Vector3 lookAt) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    go->transform()->SetPosition(at);
    go->transform()->LookAt(lookAt);
    return cam;
  }

  // A planet: a unit ball at `at` with its orbit and spin.
  GameObject* Planet(const std::string& name, Vector3 at, float scale = 1) {
    GameObject* go = CreatePrimitive(PrimitiveType::Sphere);
    go->SetName(name);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale({scale, scale, scale});
    go->AddComponent<SS::Revolution>();
    go->AddComponent<SS::SelfRotation>();
    return go;
  }

  std::vector<std::string> events;
};

TEST_F(SolarSystemSceneTest, TheRingIsAClosedFlatBandOfTwoVerticesPerStepFacingUp) {
  struct Case {
    float angle;
    int segments;
    int vertices, indices;
    bool closed;
  } cases[] = {{360, 60, 122, 360, true}, {180, 10, 22, 60, false}, {360, 4, 10, 24, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " degrees, " + std::to_string(c.segments) + " segments");
    Mesh* mesh = Mesh::Create();
    SS::Ring::BuildRing(*mesh, c.angle, c.segments, 2.0f, 1.0f);
    const auto& v = mesh->vertices();
    const std::vector<int> tris = mesh->triangles();
    ASSERT_EQ(mesh->vertexCount(), c.vertices);
    ASSERT_EQ(static_cast<int>(tris.size()), c.indices);
    // From the angle down to 0: the first pair at the angle, the last on +x.
    const float a = c.angle * Mathf::Deg2Rad;
    EXPECT_TRUE(Near(v[0], {2 * std::cos(a), 0, 2 * std::sin(a)}));
    EXPECT_TRUE(Near(v[1], {std::cos(a), 0, std::sin(a)}));
    EXPECT_TRUE(Near(v[v.size() - 2], {2, 0, 0}));
    EXPECT_TRUE(Near(v[v.size() - 1], {1, 0, 0}));
    EXPECT_EQ(Near(v[0], v[v.size() - 2]) && Near(v[1], v[v.size() - 1]), c.closed);
    for (size_t i = 0; i < tris.size(); i += 3) {
      const Vector3 p = v[static_cast<size_t>(tris[i])], q = v[static_cast<size_t>(tris[i + 1])],
                    r = v[static_cast<size_t>(tris[i + 2])];
      // Clockwise seen from above: the front faces up.
      EXPECT_GT(Vector3::Cross(q - p, r - p).y, 0.0f) << "triangle " << i / 3;
      for (Vector3 x : {p, q, r}) EXPECT_EQ(x.y, 0.0f);
    }
  }

  // On a body: the radii come from the diagonal of its renderer's bounds, the colour half clear.
  GameObject* ring = CreatePrimitive(PrimitiveType::Cube);
  ring->transform()->SetLocalScale({11, 11, 11});
  ring->AddComponent<SS::Ring>();
  StepFrames(1);
  const float d = 11 * std::sqrt(3.0f);
  const auto& v = ring->GetComponent<MeshFilter>()->sharedMesh()->vertices();
  ASSERT_EQ(v.size(), 122u);
  EXPECT_NEAR(v[0].magnitude(), d / 11, 1e-3f);
  EXPECT_NEAR(v[1].magnitude(), d / 15, 1e-3f);
  EXPECT_FLOAT_EQ(ring->GetComponent<MeshRenderer>()->material()->color().a, 0.5f);
}

TEST_F(SolarSystemSceneTest, AnOrbitCircleRunsRoundTheSunThroughTheBodysStart) {
  const auto points = globe::CircleLineRenderer::CirclePoints(Vector3::zero(), 4, 8);
  ASSERT_EQ(points.size(), 8u);
  EXPECT_TRUE(Near(points[0], {0, 0, 4}));
  EXPECT_TRUE(Near(points[2], {4, 0, 0}));
  EXPECT_TRUE(Near(points[4], {0, 0, -4}));
  for (Vector3 p : points) EXPECT_NEAR(p.magnitude(), 4, 1e-4f);

  GameObject* mars = GameObject::Create("Mars");
  mars->transform()->SetPosition({3, 0, 4});
  mars->AddComponent<globe::CircleLineRenderer>();
  StepFrames(1);
  auto* line = mars->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->loop());
  EXPECT_EQ(line->positionCount(), 360);
  EXPECT_TRUE(Near(line->GetPosition(0), {0, 0, 5}));
  EXPECT_FLOAT_EQ(line->startWidth(), 0.1f);
}

TEST_F(SolarSystemSceneTest, BodiesCircleAndSpinAtTheirRatesInTheirSensesAndStopWhileFocused) {
  // A planet of period 2 on +x circles the sun at 10 / 2 degrees per second, from +x towards +z
  // (about -up); its moon of period 4 circles it at 80 / 4 the other way, spinning bodies turn
  // 80 / period about -up, or +up when reversed.
  GameObject* planet = GameObject::Create("Planet");
  planet->transform()->SetPosition({10, 0, 0});
  planet->AddComponent<SS::Revolution>()->period = 2;
  GameObject* moon = GameObject::Create("moon");
  moon->transform()->SetParent(planet->transform());
  moon->transform()->SetLocalPosition({1, 0, 0});
  moon->AddComponent<SS::Revolution>()->period = 4;
  GameObject* spinner = GameObject::Create("Spinner");
  spinner->AddComponent<SS::SelfRotation>()->period = 8;
  GameObject* reversed = GameObject::Create("Reversed");
  auto* r = reversed->AddComponent<SS::SelfRotation>();
  r->period = 8;
  r->reverse = true;

  frameTime = 0.1;
  StepFrames(10);  // one second
  const float a = 5 * Mathf::Deg2Rad;
  EXPECT_TRUE(Near(planet->transform()->position(), {10 * std::cos(a), 0, 10 * std::sin(a)}));
  // The moon: carried (and turned) by its planet, and 20 degrees round it about +up, towards -z.
  const Vector3 offset = moon->transform()->position() - planet->transform()->position();
  EXPECT_NEAR(Vector3::SignedAngle(planet->transform()->right(), offset, Vector3::up()), 20, 0.05f);
  EXPECT_NEAR(offset.magnitude(), 1, 1e-4f);
  EXPECT_NEAR(spinner->transform()->eulerAngles().y, 350, 0.05f);
  EXPECT_NEAR(reversed->transform()->eulerAngles().y, 10, 0.05f);

  // stop_rotate stops them all, start_rotate moves them again.
  globe::ObjectEventDispatcher::dispatcher().dispatchEvent(UEvent(globe::EventTypeName::STOP_ROTATE, ""));
  const Vector3 stopped = planet->transform()->position();
  StepFrames(5);
  EXPECT_TRUE(Near(planet->transform()->position(), stopped));
  EXPECT_NEAR(spinner->transform()->eulerAngles().y, 350, 0.05f);
  globe::ObjectEventDispatcher::dispatcher().dispatchEvent(UEvent(globe::EventTypeName::START_ROTATE, ""));
  StepFrames(5);
  EXPECT_FALSE(Near(planet->transform()->position(), stopped));
  EXPECT_NEAR(spinner->transform()->eulerAngles().y, 345, 0.05f);
}

TEST_F(SolarSystemSceneTest, TheFocusStopsOnTheLineToThePlanetBeforeItsBounds) {
  {
    // A body without a renderer: the error is logged and the previous target kept.
    MainCamera({0, 0, 0}, {0, 0, 1});
    auto* camera = GameObject::Create("Controller")->AddComponent<SS::CameraController>();
    camera->targetPosition = {1, 2, 3};
    SS::CameraController::targetPlanet = Ref<GameObject>(GameObject::Create("Bare"));
    camera->setFocusParams();
    EXPECT_TRUE(LogContains("---------------------------- CameraController:"));
    EXPECT_EQ(SS::CameraController::state, SS::CameraState::FOCUS_STATE);
    EXPECT_TRUE(Near(camera->targetPosition, {1, 2, 3}));
  }
  struct Case {
    const char* name;
    Vector3 camera, planet;
    float scale;
    Vector3 want;
  } cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 10}, 1, {0, 0, 10 - 0.8f * std::sqrt(3.0f)}},
      {"a larger planet aside", {0, 0, 0}, {6, 0, 8}, 2, Vector3(6, 0, 8) - Vector3(0.6f, 0, 0.8f) * (1.6f * std::sqrt(3.0f))},
      {"the camera inside the planet", {0, 0, 5}, {0, 0, 5}, 1, {0, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::ResetEngine();
    SceneManager::CreateScene("Focus");
    MainCamera(c.camera, c.camera + Vector3(0, 0, 1));
    GameObject* cc = GameObject::Create("Controller");
    auto* camera = cc->AddComponent<SS::CameraController>();
    GameObject* planet = Planet("Mars", c.planet, c.scale);
    SS::CameraController::targetPlanet = Ref<GameObject>(planet);
    camera->setFocusParams();
    EXPECT_EQ(SS::CameraController::state, SS::CameraState::FOCUS_STATE);
    EXPECT_TRUE(Near(camera->targetPosition, c.want, 2e-3f)) << camera->targetPosition.x << " " << camera->targetPosition.z;
  }
}

TEST_F(SolarSystemSceneTest, TheCameraMovesBetweenItsStatesAsTapsPinchesAndEventsSay) {
  Camera* cam = MainCamera({0, 10, -20}, Vector3::zero());
  const Vector3 overview = cam->transform()->position();
  GameObject* controller = GameObject::Create("CameraController");
  controller->AddComponent<SS::CameraController>();
  GameObject* mars = Planet("Mars", {0, 0, 0}, 2);
  GameObject* moon = CreatePrimitive(PrimitiveType::Sphere);
  moon->SetName("moon");
  moon->transform()->SetPosition({6, 0, 0});
  moon->transform()->SetLocalScale({2, 2, 2});
  auto screenOf = [cam](GameObject* go) {
    const Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
    return Vector2(s.x, s.y);
  };
  auto& d = globe::ObjectEventDispatcher::dispatcher();

  StepFrames(1);  // already at the overview: free at once
  EXPECT_EQ(SS::CameraController::state, SS::CameraState::FREE_STATE);

  // Before enable_focus a tap on a planet does nothing.
  InputInjector::Tap(screenOf(mars));
  StepFrames(3);
  EXPECT_EQ(SS::CameraController::state, SS::CameraState::FREE_STATE);
  d.dispatchEvent(UEvent(globe::EventTypeName::ENABLE_FOCUS, ""));
  // Nor on the moon.
  InputInjector::Tap(screenOf(moon));
  StepFrames(3);
  EXPECT_EQ(SS::CameraController::state, SS::CameraState::FREE_STATE);

  // A tap on the planet: focus, bodies stopped and circles hidden before the planet is introduced.
  events.clear();
  InputInjector::Tap(screenOf(mars));
  StepFrames(2);
  EXPECT_EQ(SS::CameraController::state, SS::CameraState::FOCUS_STATE);
  EXPECT_EQ(SS::CameraController::targetPlanet.get(), mars);
  EXPECT_EQ(events, (std::vector<std::string>{"stop_rotate", "close_track", "introduce_planet Mars"}));
  EXPECT_FALSE(SS::CameraController::enableRotateCameraAroundPlanet);
  // A pinch while focused does nothing; the flight arrives and then orbiting is allowed.
  const Vector3 before = cam->transform()->position();
  InputInjector::Pinch({640, 360}, 100, 300, 4);
  StepFrames(1);
  EXPECT_EQ(SS::CameraController::state, SS::CameraState::FOCUS_STATE);
  StepSeconds(8);
  EXPECT_NE(cam->transform()->position(), before);
  EXPECT_TRUE(SS::CameraController::enableRotateCameraAroundPlanet);
  // A tap on the planet focused already does nothing.
  events.clear();
  InputInjector::Tap({640, 360});
  StepFrames(3);
  EXPECT_TRUE(events.empty());

  // recover_camera: back towards the overview, bodies and circles on again.
  d.dispatchEvent(UEvent(globe::EventTypeName::RECOVER_CAMERA, ""));
  EXPECT_EQ(SS::CameraController::state, SS::CameraState::INITIAL_STATE);
  EXPECT_EQ(events, (std::vector<std::string>{"start_rotate", "open_track"}));
  StepFrames(3);
  // A pinch during the flight back ends it where it is.
  InputInjector::Pinch({640, 360}, 100, 300, 4);
  StepFrames(2);
  EXPECT_EQ(SS::CameraController::state, SS::CameraState::FREE_STATE);
  StepSeconds(3);
  EXPECT_GT(Vector3::Distance(cam->transform()->position(), overview), 0.02f);
  // Another recovery flies all the way back, and the first frame there makes it free.
  d.dispatchEvent(UEvent(globe::EventTypeName::RECOVER_CAMERA, ""));
  StepSeconds(4);
  EXPECT_EQ(SS::CameraController::state, SS::CameraState::FREE_STATE);
  EXPECT_LT(Vector3::Distance(cam->transform()->position(), overview), 0.02f);
}

TEST_F(SolarSystemSceneTest, APlanetButtonShowsItsCardAndFliesToThePlanetNotToTheButton) {
  MainCamera({0, 10, -20}, Vector3::zero());
  GameObject::Create("CameraController")->AddComponent<SS::CameraController>();
  // The planet step "UI/Step3": the overview state with the buttons, the planet state with the
  // back button and the card box; the templates.
  auto node = [](const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  };
  GameObject* ui = node("UI", nullptr);
  GameObject* step3 = node("Step3", ui);
  GameObject* state1 = node("State1", step3);
  GameObject* state2 = node("State2", step3);
  node("BottomRight", state2);
  GameObject* box = node("LeftCenter", state2);
  GameObject* templates = node("Templates", nullptr);
  templates->SetActive(false);
  GameObject* button = node("PlanetButton", templates);
  button->AddComponent<SS::PlanetSelect>();
  button->AddComponent<SS::PlanetPress>();
  for (const char* look : {"Active", "InActive"}) node("Label", node(look, button))->AddComponent<ui::Text>();
  GameObject* card = node("Card", templates);
  card->AddComponent<AudioSource>()->SetPlayOnAwake(false);
  card->AddComponent<globe::Common::UI::Card::CardHandler>();
  node("Name", card)->AddComponent<ui::Text>();
  node("Desc", node("Content", node("Viewport", node("DescBox", card))))->AddComponent<ui::Text>();
  state1->AddComponent<SS::InitPlanet>()->planetTemplate = Ref<GameObject>(button);
  box->AddComponent<SS::InitCard>()->cardTemplate = Ref<GameObject>(card);
  auto* stateControl = step3->AddComponent<SS::StepStateControl>();
  state2->AddComponent<SS::DisplayCardLinstener>();
  // The bodies come after the UI in the scene, so a search by name would meet the buttons first.
  GameObject* mars = Planet("Mars", {8, 0, 0});
  Planet("Venus", {-5, 0, 0});
  mars->AddComponent<globe::CircleLineRenderer>();
  StepFrames(2);
  ASSERT_NE(GameObject::Find("Mars"), mars);

  // The step shown: the overview state, focus switched on once.
  EXPECT_TRUE(stateControl->enableFocus);
  EXPECT_TRUE(SS::CameraController::focusEnabled);
  EXPECT_TRUE(state1->activeSelf());
  EXPECT_FALSE(state2->activeSelf());
  Transform* marsButton = state1->transform()->Find("Mars");
  ASSERT_NE(marsButton, nullptr);
  EXPECT_EQ(marsButton->Find("Active/Label")->gameObject()->GetComponent<ui::Text>()->text(), "火星");
  ASSERT_EQ(box->transform()->childCount(), 2);
  EXPECT_EQ(box->transform()->Find("Mars/Name")->gameObject()->GetComponent<ui::Text>()->text(), "火星");
  EXPECT_EQ(box->transform()->Find("Mars/DescBox/Viewport/Content/Desc")->gameObject()->GetComponent<ui::Text>()->text(),
            "红色的行星");

  // The Mars button: the planet state, the card narrated, the camera on its way to the planet.
  events.clear();
  marsButton->gameObject()->GetComponent<SS::PlanetPress>()->Handle();
  EXPECT_EQ(events, (std::vector<std::string>{"introduce_planet Mars", "focus_planet Mars", "stop_rotate", "close_track"}));
  EXPECT_EQ(SS::CameraController::targetPlanet.get(), mars);
  EXPECT_EQ(SS::PlanetUtil::Instance()->activeCode, "State2");
  EXPECT_FALSE(mars->GetComponent<LineRenderer>()->enabled());
  StepFrames(2);
  EXPECT_TRUE(state2->activeSelf());
  EXPECT_TRUE(state2->transform()->Find("BottomRight")->gameObject()->activeSelf());
  EXPECT_TRUE(marsButton->Find("Active")->gameObject()->activeSelf());
  GameObject* marsCard = box->transform()->Find("Mars")->gameObject();
  GameObject* venusCard = box->transform()->Find("Venus")->gameObject();
  EXPECT_TRUE(marsCard->activeSelf());
  EXPECT_FALSE(venusCard->activeSelf());
  auto* narration = marsCard->GetComponent<AudioSource>();
  EXPECT_TRUE(narration->isPlaying());
  StepSeconds(1);
  const float heard = narration->time();
  // The same button again: the card stays and its narration is not restarted.
  marsButton->gameObject()->GetComponent<SS::PlanetPress>()->Handle();
  StepFrames(1);
  EXPECT_TRUE(marsCard->activeSelf());
  EXPECT_GT(narration->time(), heard);

  // Back to the overview: the state and the camera recover; the card hides with its state node.
  events.clear();
  GameObject::Create("Back")->AddComponent<SS::Back2SolarPress>()->Handle();
  EXPECT_EQ(SS::PlanetUtil::Instance()->activeCode, "State1");
  EXPECT_EQ(SS::CameraController::state, SS::CameraState::INITIAL_STATE);
  EXPECT_EQ(events, (std::vector<std::string>{"start_rotate", "open_track"}));
  EXPECT_TRUE(mars->GetComponent<LineRenderer>()->enabled());
  StepFrames(2);
  EXPECT_FALSE(state2->activeSelf());
  EXPECT_FALSE(marsCard->activeSelf());
  EXPECT_FALSE(marsButton->Find("Active")->gameObject()->activeSelf());
}

}  // namespace

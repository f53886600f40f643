// The earth-home step scene's camera, earth, materials, cards and inner title: the topic table
// (camera pose, lights, sun, spin, the orbit only in the seasons), the season positions and the
// summer pose, the material lists per card, the pinch and wheel limits, one registration per
// camera listener however often it is enabled, and the card list built once per box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/host/EventTypeName.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "stepscenes/EarthHomePanel.h"
#include "stepscenes/EarthHomeScene.h"
#include "stepscenes/StepControls.h"
#include "stepscenes/StepSceneData.h"
#include "stepscenes/Widgets.h"

using namespace engine;
namespace fs = std::filesystem;
namespace EH = globe::EarthHome;
using globe::UEvent;

namespace {

// The parent folders are made first because an ofstream does not create them. The stream is a
// temporary, so the file is flushed and closed before the function returns and can be read
// straight away.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

bool Near(Vector3 a, Vector3 b, float eps = 1e-3f) { return Vector3::Distance(a, b) < eps; }
// The four channel differences are summed, so the 1e-3 tolerance is shared by the whole colour,
// alpha included.
bool Near(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 1e-3f; }

// The payload's type is part of the contract: std::any gives a value back only as the exact type
// stored. Card codes are therefore wrapped in std::string at the call, since a bare literal would
// be stored as a const char*.
void Send(const std::string& type, std::any params) {
  globe::ObjectEventDispatcher::dispatcher().dispatchEvent(UEvent(type, std::move(params)));
}

// Builds a small stand-alone scene in code, with resource files in the test's data folder. The
// distances matter to the tests: the sun is 25 from the earth's home at (10, 0, 0), and the camera
// starts 8 away from it, between the zoom limits of 6 and 10.
class EarthHomeSceneTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Seconds per frame, so one second is 20 frames and the earth's orbit of one degree per second
    // advances 0.05 degrees a frame. The 0.06 degree tolerances below allow for one such frame.
    frameTime = 0.05;
    const fs::path root = fs::path(dataDir()) / "resources";
    // These colours are the inputs to the expected values in the sea and land test; changing one
    // here means recomputing that table.
    WriteText(root / "Materials/Land.mat", R"({"shader": "Standard", "colors": {"_Color": [0.5, 0.4, 0.2, 0.5]}})");
    WriteText(root / "Materials/Land_Green.mat", R"({"shader": "Standard", "colors": {"_Color": [0.1, 0.6, 0.1, 0.4]}})");
    WriteText(root / "Materials/Sea.mat", R"({"shader": "Standard", "colors": {"_Color": [0.1, 0.3, 0.6, 0.5]}})");
    WriteText(root / "Data/EarthHome/Season.json",
              R"({"state": {"index": 0, "name": "Season", "detailName": "SeasonDetail", "stepItems": [{"name": "SeasonPanel"}]}})");
    // Two items, so the panel test expects two buttons and two cards, found by the codes "Spring"
    // and "Summer".
    WriteText(root / "Data/EarthHome/SeasonDetail.json",
              R"({"state": {"activeCode": "", "name": "SeasonDetail", "items": [
                   {"code": "Spring", "name": "春分", "desc": "a"}, {"code": "Summer", "name": "夏至", "desc": "b"}]}})");
    // Set before any component is added, so that whatever the components load comes from the files
    // just written.
    Resources::SetRoot(root.string());
    SceneManager::CreateScene("EarthHome");

    earth = CreatePrimitive(PrimitiveType::Sphere);
    earth->SetName("Earth");
    earth->transform()->SetPosition({10, 0, 0});
    earth->transform()->SetLocalScale({2, 2, 2});
    Material* base = Material::Create(Shader::Find("Standard"), "Base");
    base->SetColor(Color(0.8f, 0.6f, 0.4f, 1));
    earth->GetComponent<MeshRenderer>()->SetSharedMaterial(base);
    earth->AddComponent<EH::EarthPositionController>();
    // The fixture adds no LineRenderer itself; LineShown() reads the one that must be on the earth
    // once this component is there.
    earth->AddComponent<EH::CircleLineRenderer>();
    revolution = earth->AddComponent<EH::Revolution>();
    earth->AddComponent<EH::SelfRotation>();
    earth->AddComponent<EH::ChangeMaterial>();
    sun = CreatePrimitive(PrimitiveType::Sphere);
    sun->SetName("Sun");
    sun->transform()->SetPosition({10, 0, 25});
    for (const char* name : {"SeaLandLight", "DayNightLight", "SunLight"}) {
      GameObject* l = GameObject::Create(name);
      l->AddComponent<Light>();
    }
    camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform()->SetPosition({10, 0, -8});
    // Added last, when the earth, the sun and the three named lights already exist and the camera
    // stands at its home pose.
    controller = camera->AddComponent<EH::CameraController>();
    // Lets the components start, so a test can check the initial state without stepping first.
    StepFrames(1);
  }

  bool LightOn(const char* name) { return GameObject::Find(name)->GetComponent<Light>()->enabled(); }
  bool SunShown() { return sun->GetComponent<MeshRenderer>()->enabled(); }
  bool LineShown() { return earth->GetComponent<LineRenderer>()->enabled(); }

  // Plain pointers into the scene, which the fixture does not own or delete.
  GameObject *earth = nullptr, *sun = nullptr, *camera = nullptr;
  EH::Revolution* revolution = nullptr;
  EH::CameraController* controller = nullptr;
};

// The cases share one scene and run in order, so state carries over. The sun is hidden in the
// first case but shown in the last two because the seasons case in between switched it on;
// reordering the rows changes the expected values.
TEST_F(EarthHomeSceneTest, EachTopicPlacesTheCameraLightsSunSpinAndOrbit) {
  // The start: the home pose, the sun and two lights off, the slow spin, no orbit line.
  EXPECT_FALSE(SunShown());
  EXPECT_TRUE(LightOn("SeaLandLight"));
  EXPECT_FALSE(LightOn("DayNightLight"));
  EXPECT_FALSE(LightOn("SunLight"));
  EXPECT_FLOAT_EQ(EH::SelfRotation::speed, 15);
  EXPECT_FALSE(LineShown());

  const Vector3 seasonsCamera(-26.82f, 16, 25);
  // The seasons view aims 8 below the sun, not at it. The vector is normalised because it is
  // compared with the camera's unit forward.
  const Vector3 seasonsForward = (Vector3(10, -8, 25) - seasonsCamera).normalized();
  struct Case {
    EH::TopicEnum topic;
    Vector3 cameraAt, cameraForward;
    bool seaLand, dayNight, sunLight, sunShown, orbiting;
    float spin;
  } cases[] = {
      {EH::TopicEnum::DAY_NIGHT, {10, 0, -8}, {0, 0, 1}, false, true, false, false, false, 15},
      {EH::TopicEnum::SEASONS, seasonsCamera, seasonsForward, false, false, true, true, true, 60},
      // Leaving the seasons: home again, but the sun stays shown.
      {EH::TopicEnum::NONE, {10, 0, -8}, {0, 0, 1}, true, false, false, true, false, 15},
      {EH::TopicEnum::SEA_LAND, {10, 0, -8}, {0, 0, 1}, true, false, false, true, false, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EH::TopicName(c.topic));
    // Moved off its home first, so that the home check below cannot pass merely because nothing
    // happened.
    earth->transform()->SetPosition({12, 3, 0});  // the topic handler puts it home again outside the seasons
    // No frame is stepped before the checks: the handlers have to do their work during the
    // dispatch itself.
    Send(globe::EventTypeName::SWITCH_TOPIC, c.topic);
    EXPECT_EQ(EH::CameraController::topic, c.topic);
    EXPECT_TRUE(Near(camera->transform()->position(), c.cameraAt));
    EXPECT_TRUE(Near(camera->transform()->forward(), c.cameraForward));
    EXPECT_EQ(LightOn("SeaLandLight"), c.seaLand);
    EXPECT_EQ(LightOn("DayNightLight"), c.dayNight);
    EXPECT_EQ(LightOn("SunLight"), c.sunLight);
    EXPECT_EQ(SunShown(), c.sunShown);
    EXPECT_EQ(LineShown(), c.orbiting);
    EXPECT_EQ(revolution->isRotating, c.orbiting);
    EXPECT_FLOAT_EQ(EH::SelfRotation::speed, c.spin);
    if (!c.orbiting) {
      EXPECT_TRUE(Near(earth->transform()->position(), {10, 0, 0}));
    }
    // One second: the earth circles the sun at one degree per second in the seasons only.
    const Vector3 before = earth->transform()->position();
    StepSeconds(1);
    // Measured as an angle seen from the sun, so the result does not depend on a particular orbit
    // radius.
    const float moved = Vector3::Angle(before - Vector3(10, 0, 25), earth->transform()->position() - Vector3(10, 0, 25));
    EXPECT_NEAR(moved, c.orbiting ? 1.0f : 0.0f, 0.06f);
  }
}

TEST_F(EarthHomeSceneTest, SeasonCardsMoveTheEarthAndTheCameraOnlyInTheSeasonsTopic) {
  // The topic is held in two places: this name decides whether a season card acts, while the
  // SWITCH_TOPIC event sets CameraController::topic. Both are needed here, and the end of the test
  // changes the name alone to show that it is enough to block a card.
  globe::EarthHome::SceneStateUtil::TopicName = "Season";
  Send(globe::EventTypeName::SWITCH_TOPIC, EH::TopicEnum::SEASONS);
  const Vector3 seasonsCamera(-26.82f, 16, 25);
  // Summer comes first so that the Spring row also proves the camera leaves the summer pose and
  // returns to the common seasons pose.
  struct Case {
    const char* code;
    Vector3 earthAt, cameraAt, lookAt;
  } cases[] = {
      {"Summer", {10, 0, 50}, {-19.95f, 12.51f, 40.05f}, {10, 0, 45}},
      {"Spring", {34.82f, 0, 22}, seasonsCamera, {10, -8, 25}},
      {"Autumn", {-14.82f, 0, 22}, seasonsCamera, {10, -8, 25}},
      {"Winter", {10, 0, 0}, seasonsCamera, {10, -8, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Send(globe::EventTypeName::PANEL_ITEM_PRESSED, std::string(c.code));
    EXPECT_TRUE(Near(earth->transform()->position(), c.earthAt));
    EXPECT_TRUE(Near(camera->transform()->position(), c.cameraAt));
    EXPECT_TRUE(Near(EH::CameraController::lookAtPosition, c.lookAt));
    // Checks that the table's positions lie on the orbit. Spring, for example, is offset (24.82,
    // 0, -3) from the sun, which is 25.0007 long, hence the looser tolerance.
    EXPECT_NEAR(Vector3::Distance(c.earthAt, {10, 0, 25}), 25, 0.01f);
  }
  // The summer pose looks out over the summer earth: -6.014 about z, 23.1 about x, 83.689 about y.
  Send(globe::EventTypeName::PANEL_ITEM_PRESSED, std::string("Summer"));
  const Vector3 forward = camera->transform()->forward();
  // With x = 23.1 and y = 83.689 degrees, forward is (sin y cos x, -sin x, cos y cos x) = (0.914,
  // -0.392, 0.101). The turn about z is a roll round the view axis and does not show in this
  // check.
  EXPECT_TRUE(Near(forward, {0.9142f, -0.3923f, 0.1011f}, 2e-3f)) << forward.x << " " << forward.y << " " << forward.z;
  // A dot product above 0.95 means the earth is within about 18 degrees of the view's centre; with
  // these positions it is about 11.
  EXPECT_GT(Vector3::Dot(forward, (Vector3(10, 0, 50) - camera->transform()->position()).normalized()), 0.95f);
  // The earth goes on circling from there.
  StepSeconds(1);
  // (0, 0, 25) is the summer earth seen from the sun. The angle is unsigned, so this checks the
  // rate and not the direction.
  EXPECT_NEAR(Vector3::Angle(Vector3(0, 0, 25), earth->transform()->position() - Vector3(10, 0, 25)), 1, 0.06f);

  // Any other code, or a season card in another topic, changes nothing.
  const Vector3 at = earth->transform()->position();
  Send(globe::EventTypeName::PANEL_ITEM_PRESSED, std::string("Land"));
  globe::EarthHome::SceneStateUtil::TopicName = "SeaLand";
  Send(globe::EventTypeName::PANEL_ITEM_PRESSED, std::string("Winter"));
  EXPECT_TRUE(Near(earth->transform()->position(), at));
}

TEST_F(EarthHomeSceneTest, SeaAndLandCardsRecolourTheEarthInTheirTopicOnly) {
  auto* renderer = earth->GetComponent<MeshRenderer>();
  const Color base(0.8f, 0.6f, 0.4f, 1);
  // The wanted colours are the source colours scaled, with alpha 1. Sea: the base times 0.3 gives
  // (0.24, 0.18, 0.12) and Sea.mat times 1.3 gives (0.13, 0.39, 0.78). Land: the base times 0.4,
  // Land.mat times 1.2, then Land_Green.mat exactly as loaded, with its alpha of 0.4.
  struct Case {
    const char* topic;
    const char* code;
    std::vector<Color> want;  // empty: unchanged
  } cases[] = {
      {"SeaLand", "Sea", {Color(0.24f, 0.18f, 0.12f, 1), Color(0.13f, 0.39f, 0.78f, 1)}},
      {"SeaLand", "Land", {Color(0.32f, 0.24f, 0.16f, 1), Color(0.6f, 0.48f, 0.24f, 1), Color(0.1f, 0.6f, 0.1f, 0.4f)}},
      {"SeaLand", "SeaLandDistribution", {base}},
      {"Season", "Sea", {}},
      {"SeaLand", "Ocean", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.topic) + " " + c.code);
    // Run for each row, so that one row's result cannot make the next one pass.
    EH::ChangeMaterial::SwitchMaterial(1);  // something to change from
    const std::vector<Material*> before = renderer->sharedMaterials();
    globe::EarthHome::SceneStateUtil::TopicName = c.topic;
    Send(globe::EventTypeName::PANEL_ITEM_PRESSED, std::string(c.code));
    const std::vector<Material*> now = renderer->sharedMaterials();
    if (c.want.empty()) {
      // Compares pointers, so even replacing a material with an equal copy would count as a
      // change.
      EXPECT_EQ(now, before);
      continue;
    }
    // An assertion that stops the test, because the loop below indexes the wanted list by the
    // renderer's count.
    ASSERT_EQ(now.size(), c.want.size());
    for (size_t i = 0; i < now.size(); ++i) EXPECT_TRUE(Near(now[i]->color(), c.want[i])) << "material " << i;
  }
  // A type outside the table leaves the list; a topic change gives the base back.
  const std::vector<Material*> kept = renderer->sharedMaterials();
  EH::ChangeMaterial::SwitchMaterial(5);
  EXPECT_EQ(renderer->sharedMaterials(), kept);
  Send(globe::EventTypeName::SWITCH_TOPIC, EH::TopicEnum::NONE);
  ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
  EXPECT_TRUE(Near(renderer->sharedMaterials()[0]->color(), base));
}

TEST_F(EarthHomeSceneTest, PinchAndWheelKeepTheirLimitsRoundTheEarthsHome) {
  const Vector3 home(10, 0, 0);
  auto distance = [&] { return Vector3::Distance(camera->transform()->position(), home); };
  // Repeated so that the gestures push on against the limit: the camera has only 2 to travel from
  // 8 to 6, and further spreading must not take it closer.
  for (int i = 0; i < 4; ++i) {
    InputInjector::Pinch({640, 360}, 100, 500, 6);
    StepFrames(8);
  }
  EXPECT_NEAR(distance(), 6, 1e-3f) << "spreading the fingers stops 6 from the earth";
  for (int i = 0; i < 4; ++i) {
    InputInjector::Pinch({640, 360}, 500, 100, 6);
    StepFrames(8);
  }
  EXPECT_NEAR(distance(), 10, 1e-3f) << "closing them stops 10 away";
  // Starts from the far limit of 10 left by the pinches, so the wheel has to cover the whole range
  // before it is stopped at 6.
  for (int i = 0; i < 10; ++i) {
    InputInjector::Scroll({0, 10});
    StepFrames(2);
  }
  EXPECT_NEAR(distance(), 6, 1e-3f) << "the wheel keeps the near limit";

  // In the seasons topic the pinch has no limits.
  Send(globe::EventTypeName::SWITCH_TOPIC, EH::TopicEnum::SEASONS);
  // About 47 from the earth's home, already far beyond the limit of 10, so a limit still in force
  // would pull the camera in instead of letting it move out. The distance is taken to the fixed
  // home point, so the earth's orbiting does not affect it.
  const float start = distance();
  InputInjector::Pinch({640, 360}, 500, 100, 6);
  StepFrames(8);
  EXPECT_GT(distance(), start + 1);
}

TEST_F(EarthHomeSceneTest, CameraListenersAreRegisteredOnceHoweverOftenItIsEnabled) {
  // With the enabling in SetUp the camera has been enabled four times; a registration left over
  // from each would make it log four lines instead of one.
  for (int i = 0; i < 3; ++i) {
    camera->SetActive(false);
    camera->SetActive(true);
  }
  ClearLog();
  Send(globe::EventTypeName::SWITCH_TOPIC, EH::TopicEnum::SEASONS);
  EXPECT_EQ(CountLog("++++++ openOrCloseLine:"), 2);  // the camera's and the orbit line's
  // Disabling must also remove the camera's listener, which leaves the orbit line's as the single
  // log line below.
  camera->SetActive(false);
  ClearLog();
  Send(globe::EventTypeName::SWITCH_TOPIC, EH::TopicEnum::NONE);
  EXPECT_EQ(CountLog("++++++ openOrCloseLine:"), 1);
}

TEST_F(EarthHomeSceneTest, ThePanelsCardsAreMadeOncePerBoxAndTheTitleFollowsThePressedCard) {
  globe::EarthHome::SceneStateUtil::getInstance("Season");
  // Makes a UI node, at the root when the parent is null. The parent is set with false, so the
  // node keeps its local values instead of its world position.
  auto node = [](const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  };
  GameObject* ui = node("UI", nullptr);
  GameObject* panel = node("SeasonPanel", ui);
  panel->SetActive(false);  // shown once its components are set up, as a step node is
  auto* title = node("Title", node("TopCenter", panel))->AddComponent<ui::Text>();
  GameObject* box = node("Cards", panel);
  GameObject* templates = node("Templates", nullptr);
  // Kept inactive so that the templates themselves do not run or show; the panel works with copies
  // of them.
  templates->SetActive(false);
  GameObject* card = node("Card", templates);
  // Keeps a card from sounding merely because it became active.
  card->AddComponent<AudioSource>()->SetPlayOnAwake(false);
  node("Name", card)->AddComponent<ui::Text>();
  GameObject* button = node("Button", templates);
  button->AddComponent<globe::Common::UI::BottomPanel::PanelItemHandler>();
  node("Text", node("Active", button))->AddComponent<ui::Text>();
  node("Text", node("InActive", button))->AddComponent<ui::Text>();

  // The fields of these three components are filled in after AddComponent, which works because the
  // panel is still inactive; they must be complete before SetActive(true) below.
  auto* buttons = node("Buttons", panel)->AddComponent<EH::InitPanelButtons>();
  buttons->buttonTemplate = Ref<GameObject>(button);
  auto* cards = panel->AddComponent<EH::DisplayCardListener>();
  cards->cardTemplate = Ref<GameObject>(card);
  // A path of node names from the root, which has to match the names given to the nodes above; the
  // title path below follows the same rule.
  cards->cardBoxPath = "UI/SeasonPanel/Cards";
  auto* back = panel->AddComponent<EH::PressInnerBackHandler>();
  back->TitleNodePath = "UI/SeasonPanel/TopCenter/Title";
  back->DefaultTitle = "四季";
  back->topicName2Back = "Season";
  panel->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(title->text(), "四季");
  EXPECT_EQ(buttons->transform()->childCount(), 2);
  EXPECT_EQ(buttons->transform()->Find("Summer/InActive/Text")->gameObject()->GetComponent<ui::Text>()->text(), "夏至");
  ASSERT_EQ(box->transform()->childCount(), 2);

  // The panel hidden and shown again: no second set of cards.
  panel->SetActive(false);
  panel->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(box->transform()->childCount(), 2);

  // A press shows that card (narrated once) and names it in the title; an unknown code hides all.
  buttons->transform()->Find("Summer")->gameObject()->GetComponent<globe::Common::UI::BottomPanel::PanelItemHandler>()->Handle();
  EXPECT_TRUE(box->transform()->Find("Summer")->gameObject()->activeSelf());
  EXPECT_FALSE(box->transform()->Find("Spring")->gameObject()->activeSelf());
  EXPECT_EQ(title->text(), "夏至");
  Send(globe::EventTypeName::PANEL_ITEM_PRESSED, std::string("Nothing"));
  EXPECT_FALSE(box->transform()->Find("Summer")->gameObject()->activeSelf());
  EXPECT_EQ(title->text(), "四季");
  // Sent as a bare event with no button pressed: the title follows the event's code. It also
  // leaves a title other than the default for the back step to replace.
  Send(globe::EventTypeName::PANEL_ITEM_PRESSED, std::string("Spring"));
  EXPECT_EQ(title->text(), "春分");
  // The inner back writes the default title again.
  back->Handle();
  EXPECT_EQ(title->text(), "四季");
}

}  // namespace

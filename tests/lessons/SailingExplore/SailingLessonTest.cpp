// The sailing lesson's markers and ship on a small globe built in code (a centre, markers with a
// renderer and a box collider, a route point carrying the ship and its "Spot Light", the start and
// end markers, a camera): the marker's push off its parent and the hidden "qtv_8", a tap opening
// the marker's item, the travel events switching the markers half a pause later, a pause holding
// the voyage for a pause, and the ship's and light's offsets above the route.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "lessons/SailingExplore/SailingLesson.h"

using namespace engine;
using namespace globe::sailing;

namespace {

class SailingLessonTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("SailingExplore");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -1});
    earth = GameObject::Create("Earth");
    earth->transform()->SetPosition({0.2f, 0.1f, 0.3f});
    markers = Child(earth, "Markers", {0, 0, 0});
  }
  static GameObject* Child(GameObject* parent, const char* name, Vector3 local) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(local);
    return go;
  }
  // A marker object with a renderer and a box collider (below it when nested).
  static GameObject* Marker(GameObject* parent, const char* name, Vector3 local) {
    GameObject* go = Child(parent, name, local);
    go->AddComponent<MeshRenderer>();
    go->AddComponent<BoxCollider>();
    return go;
  }
  static bool On(GameObject* go) {
    return go->GetComponent<MeshRenderer>()->enabled() && go->GetComponent<BoxCollider>()->enabled();
  }
  // What the AR hub does whenever it shows the globe model: every renderer and collider on.
  static void HubShows(GameObject* go) {
    go->GetComponent<MeshRenderer>()->SetEnabled(true);
    go->GetComponent<BoxCollider>()->SetEnabled(true);
  }
  static bool Off(GameObject* go) {
    return !go->GetComponent<MeshRenderer>()->enabled() && !go->GetComponent<BoxCollider>()->enabled();
  }

  GameObject* earth = nullptr;
  GameObject* markers = nullptr;
};

TEST_F(SailingLessonTest, AMarkerIsPushedOffItsParentOnceAndQtv8StartsHiddenAndUntappable) {
  struct Case {
    const char* key;
    Vector3 local;
    Vector3 expected;
    bool shown;
  } cases[] = {{"qtv_1", {0, 0, 0.15f}, {0, 0, 0.151f}, true},
               {"qtv_2", {0.15f, 0, 0}, {0.151f, 0, 0}, true},
               {"qtv_3", {0, 0, 0}, {0, 0, 0}, true},  // at its parent: stays
               {"qtv_8", {0, 0.15f, 0}, {0, 0.151f, 0}, false}};
  for (const Case& c : cases) {
    GameObject* go = Marker(markers, c.key, c.local);
    go->SetActive(false);
    auto* point = go->AddComponent<PointControl>();
    point->assetName = c.key;
    go->SetActive(true);
    const Vector3 local = go->transform()->localPosition();
    EXPECT_NEAR(local.x, c.expected.x, 1e-6f) << c.key;
    EXPECT_NEAR(local.y, c.expected.y, 1e-6f) << c.key;
    EXPECT_NEAR(local.z, c.expected.z, 1e-6f) << c.key;
    EXPECT_EQ(c.shown ? On(go) : Off(go), true) << c.key;
  }
  // The hub showing the globe does not bring the hidden marker back; every frame each marker
  // faces the viewer square on.
  for (const char* key : {"qtv_1", "qtv_8"}) HubShows(markers->transform()->Find(key)->gameObject());
  StepFrames(1);
  EXPECT_TRUE(On(markers->transform()->Find("qtv_1")->gameObject()));
  EXPECT_TRUE(Off(markers->transform()->Find("qtv_8")->gameObject()));
  EXPECT_NEAR(Vector3::Dot(markers->transform()->Find("qtv_1")->forward(), Vector3::forward()), 1, 1e-5f);
}

TEST_F(SailingLessonTest, ATapOnAMarkerOpensItsItemAndAKeyOutsideTheListOpensNothing) {
  ViaPointItem item;
  item.AssetName = "qtv_2";
  item.Title = "到达占城";
  EventDelegation::pointItemDict()["qtv_2"] = item;
  std::vector<std::string> opened;
  EventDelegation::openDetail() += [&](ViaPointItem item) { opened.push_back(item.AssetName); };
  for (const char* key : {"qtv_2", "qtv_5"}) {
    GameObject* go = Marker(markers, key, {0, 0, 0.15f});
    auto* point = go->AddComponent<PointControl>();
    point->assetName = key;
    ui::PointerEventData e;
    point->OnPointerClick(e);
  }
  EXPECT_EQ(opened, std::vector<std::string>{"qtv_2"});
}

TEST_F(SailingLessonTest, TheShipAndItsLightRideAboveTheRoutePointAndTheLightShinesAtTheCentre) {
  GameObject* route = Child(earth, "Route", {0, 0, 0});
  route->AddComponent<Animator>();
  GameObject* point = Child(route, "ShipPoint", {0, 0.15f, 0});
  GameObject* ship = Child(point, "Ship", {0, 0, 0});
  GameObject* light = Child(ship, "Spot Light", {0, 0, 0});
  light->AddComponent<Light>();
  route->SetActive(false);
  auto* control = route->AddComponent<AnimationControl>();
  control->earth = earth;
  control->ship = ship;
  route->SetActive(true);
  EXPECT_FLOAT_EQ(route->GetComponent<Animator>()->speed, 0.5f);
  StepFrames(1);
  const Vector3 r = point->transform()->position(), up{0, 1, 0};
  const Vector3 shipAt = ship->transform()->position(), lightAt = light->transform()->position();
  EXPECT_NEAR((shipAt - (r + up * 0.005f)).magnitude(), 0, 1e-6f);
  EXPECT_NEAR((lightAt - (r + up * 0.03f)).magnitude(), 0, 1e-6f);
  EXPECT_NEAR(Vector3::Dot(light->transform()->forward(), -up), 1, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(ship->transform()->forward(), Vector3::forward()), 1, 1e-5f) << "the ship faces the viewer";
}

TEST_F(SailingLessonTest, TheTravelEventsSwitchTheMarkersHalfAPauseLaterAndAPauseHoldsTheVoyageForAPause) {
  GameObject* route = Child(earth, "Route", {0, 0, 0});
  auto* animator = route->AddComponent<Animator>();
  GameObject* start = Marker(markers, "StartPoint", {0, 0, 0.15f});
  GameObject* end = Marker(markers, "EndPoint", {0.15f, 0, 0});
  auto* control = route->AddComponent<AnimationControl>();
  control->travelStartPoint = start;
  control->travelEndPoint = end;
  control->Awake();

  SetAlpha(start, false);
  control->FirstTravelAnimation();
  StepSeconds(0.45);
  EXPECT_TRUE(Off(start) && On(end)) << "not at once";
  StepSeconds(0.1);
  EXPECT_TRUE(On(start) && Off(end));
  EXPECT_EQ(CountLog("---------------------- FirstTravelAnimation: ("), 1);
  HubShows(end);
  StepFrames(1);
  EXPECT_TRUE(On(start) && Off(end)) << "the hub showing the globe does not bring the end marker back";
  control->LastTravelAnimation();
  StepSeconds(0.55);
  EXPECT_TRUE(Off(start) && On(end));

  control->PauseAnimation();
  EXPECT_EQ(animator->speed, 0);
  EXPECT_EQ(CountLog("---------------------- ship: ("), 1);
  StepSeconds(0.95);
  EXPECT_EQ(animator->speed, 0) << "held for the whole pause";
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(animator->speed, 0.5f);
}

}  // namespace

// The overlay scene behaviours: the billboard's three modes (camera up first, world up keeps the
// object upright, plain facing) and its zero direction, the follower's rule in "SunMoonSystem",
// and the plane heights.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "overlays/SolarSystem/OverlaySceneBehavioursCorvel.h"

using namespace engine;
using namespace globe;

namespace {

// Steps a scene frame by frame and compares the transforms that the overlay's components leave
// behind. A test makes its scene active with Open, builds plain objects, sets the component's
// public fields and reads the pose after StepFrames; the billboard tests also need MainCamera. The
// plane test runs no frame, because it calls SetPosY itself. Rotations go through ExpectRotation,
// which allows a small error, while follower and plane positions are compared with EXPECT_EQ.
class OverlaySceneBehavioursTest : public engine::testing::EngineTest {
 protected:
  void Open(const std::string& scene) { SceneManager::SetActiveScene(SceneManager::CreateScene(scene)); }
  // A main camera at p, rolled by roll degrees about its forward axis.
  GameObject* MainCamera(Vector3 p, float roll = 0) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(p);
    cam->transform()->SetRotation(Quaternion::Euler(0, 0, roll));
    return cam;
  }
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. The limit of 0.9999 lets rotations up to about 1.6 degrees apart pass.
  static void ExpectRotation(Quaternion got, Quaternion want, const std::string& what) {
    EXPECT_GT(std::abs(Quaternion::Dot(got, want)), 0.9999f) << what;
  }
};

TEST_F(OverlaySceneBehavioursTest, TheBillboardFacesAwayFromTheCameraInEachMode) {
  Open("Test");
  MainCamera({0, 0, 0}, 30);
  GameObject* label = GameObject::Create("Label");
  auto* face = label->AddComponent<FaceCameraCorvel>();
  label->transform()->SetPosition({0, -5, 5});  // below and ahead of the camera
  // With the camera at the origin, the direction from it to the label is the label's own position,
  // normalized: 45 degrees downwards, with no sideways part.
  const Vector3 dir = Vector3(0, -5, 5).normalized();
  const Quaternion offset = Quaternion::Euler(0, 0, 10);
  face->rotationOffset = {0, 0, 10};

  StepFrames(1);
  ExpectRotation(label->transform()->rotation(), Quaternion::LookRotation(dir) * offset, "plain facing");

  face->forceToWorldUp = true;
  StepFrames(1);
  // Only the heading of the plain result is kept. The 45 degrees of pitch and the 10 degrees of
  // roll from the offset must both be gone.
  const float yaw = (Quaternion::LookRotation(dir) * offset).eulerAngles().y;
  ExpectRotation(label->transform()->rotation(), Quaternion::Euler(0, yaw, 0), "world up: yaw only");
  EXPECT_NEAR(label->transform()->up().y, 1.0f, 1e-4f) << "upright although below the camera";

  face->forceCameraUp = true;  // takes precedence over forceToWorldUp
  StepFrames(1);
  // The camera's roll of 30 degrees tilts its up vector to about (-0.5, 0.87, 0). Without that
  // roll it would equal the world's up, and this mode could not be told from plain facing.
  const Vector3 camUp = Quaternion::Euler(0, 0, 30) * Vector3::up();
  ExpectRotation(label->transform()->rotation(), Quaternion::LookRotation(dir, camUp) * offset, "camera up");
}

TEST_F(OverlaySceneBehavioursTest, ABillboardAtTheCameraTakesItsOffsetOnly) {
  Open("Test");
  MainCamera({1, 2, 3});
  GameObject* label = GameObject::Create("Label");
  auto* face = label->AddComponent<FaceCameraCorvel>();
  label->transform()->SetPosition({1, 2, 3});
  face->rotationOffset = {0, 45, 0};
  for (bool worldUp : {false, true}) {
    face->forceToWorldUp = worldUp;
    // A pose that differs from the expected one, set again in each pass. Otherwise the second pass
    // would start with the right answer left by the first.
    label->transform()->SetRotation(Quaternion::Euler(10, 20, 30));
    StepFrames(1);
    ExpectRotation(label->transform()->rotation(), Quaternion::Euler(0, 45, 0), worldUp ? "world up" : "plain");
  }
  face->FaceDirection({0, 0, 1e-6f});
  ExpectRotation(label->transform()->rotation(), Quaternion::Euler(0, 45, 0), "a direction of 1e-6 is none");
}

TEST_F(OverlaySceneBehavioursTest, TheFollowerCopiesPositionAndRotationButOnlyTheScaledPositionInSunMoonSystem) {
  for (const char* scene : {"SolarSystem", "SunMoonSystem"}) {
    Open(scene);
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({1, 2, 3});
    target->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* sun = GameObject::Create("Sun");
    auto* follower = sun->AddComponent<ObjectFollowerCorvel>();
    follower->transPos = target->transform();
    follower->transRotation = target->transform();
    StepFrames(1);
    // Both passes build the same objects, so the scene's name alone decides the rule. In
    // "SunMoonSystem" the position is multiplied by 1.3, (1, 2, 3) becoming (1.3, 2.6, 3.9), and
    // transRotation is ignored although it is set.
    const bool sunMoon = std::string(scene) == "SunMoonSystem";
    EXPECT_EQ(sun->transform()->position(), sunMoon ? Vector3(1.3f, 2.6f, 3.9f) : Vector3(1, 2, 3)) << scene;
    ExpectRotation(sun->transform()->rotation(), sunMoon ? Quaternion::identity() : Quaternion::Euler(0, 90, 0),
                   scene);
  }
  Open("Other");
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
  GameObject* moon = GameObject::Create("Moon");
  moon->transform()->SetPosition({4, 5, 6});
  // transPos stays null here, which shows that the two references are used independently of each
  // other.
  moon->AddComponent<ObjectFollowerCorvel>()->transRotation = target->transform();
  StepFrames(1);
  EXPECT_EQ(moon->transform()->position(), Vector3(4, 5, 6)) << "no position without transPos";
  ExpectRotation(moon->transform()->rotation(), Quaternion::Euler(0, 0, 45), "rotation only");
}

TEST_F(OverlaySceneBehavioursTest, ThePlaneTakesTheHeightOfItsSceneType) {
  Open("Test");
  using T = PlaneControllerCorvel::SceneType;
  // The expected local position. Three types keep x and z, but take them from the world position:
  // (3, 7, 9) becomes local (3, -200, 9) for WeatherSystem. The other two set x to 0 and z to 770.
  struct Case {
    T type;
    Vector3 local;
  } cases[] = {
      {T::SunMoonSystem, {0, 1000, 770}}, {T::AeroSpace, {0, -131, 770}}, {T::WeatherSystem, {3, -200, 9}},
      {T::Constellation, {3, -55, 9}},    {T::SolarSystem, {3, 1000, 9}},
  };
  for (const Case& c : cases) {
    GameObject* root = GameObject::Create("Stage");
    // The offset of the parent makes the plane's local and world positions differ, so the result
    // shows which of the two was read.
    root->transform()->SetPosition({1, 1, 1});
    GameObject* plane = GameObject::Create("Plane");
    plane->transform()->SetParent(root->transform(), false);
    plane->transform()->SetLocalPosition({2, 6, 8});  // world (3, 7, 9)
    auto* ctrl = root->AddComponent<PlaneControllerCorvel>();
    ctrl->m_SceneType = c.type;
    ctrl->SetPosY();
    EXPECT_EQ(plane->transform()->localPosition(), c.local) << static_cast<int>(c.type);
  }
  // Numbers that belong to no scene type give -1.
  EXPECT_EQ(PlaneControllerCorvel::GetYValue(5), -1);
  EXPECT_EQ(PlaneControllerCorvel::GetYValue(-1), -1);
}

}  // namespace

// Rays against the four collider shapes under transforms, layer masks, what is not in the world,
// triggers, ordering of RaycastAll, and rays from a camera.
#include <cmath>
#include <functional>

#include "PhysicsTestUtil.h"
#include "engine/render/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/render/Primitives.h"

using namespace engine;
using namespace phystest;

namespace {

// Puts colliders at known places, casts rays at them and compares the hits with values worked out
// by hand. Most scenes line objects up along +z from the origin, so the name of the first hit
// tells which of them the query let through. Tests that change an object or a global query setting
// do it step by step on the same scene, so their statements depend on order. The sphere mesh test
// differs: it compares two colliders with each other rather than with fixed numbers.
class RaycastTest : public PhysicsTest {};

// A case holds a function that builds its collider rather than the collider itself, so that the
// cases can take turns in one scene. Point, normal and distance count only when hits is true;
// maxDistance comes last so that most cases can leave it out.
struct RayCase {
  const char* name;
  std::function<void()> build;  // one collider named "target"
  Ray ray;
  bool hits;
  Vector3 point;
  Vector3 normal;
  float distance;
  float maxDistance = Mathf::Infinity;
};

TEST_F(RaycastTest, PrimitivesAreHitWhereTheirTransformedShapeIs) {
  // For the box turned 30 degrees: its half size is 1 and the struck face leans 30 degrees from
  // the ray, so along the ray the face is 1 / cos 30 = 1.155 before the centre, at 8.845.
  const float cos30 = std::cos(30.0f * Mathf::Deg2Rad);
  // Round shapes cannot be stretched unevenly, so one scale axis decides the radius: 0.5 with
  // scale (1, 3, 1) gives 1.5, and the front lies at 5 - 1.5 = 3.5. The upright capsule with scale
  // (1, 1, 3) likewise gets radius 1.5 from z. Boxes do stretch: 4 along x turned onto y reaches
  // from y = -2 to 2, so a ray at y = 1.9 hits and one at x = 1.5 misses.
  const RayCase cases[] = {
      {"sphere takes the largest scale axis",
       [] { NewObject("target", {0, 0, 5}, {1, 3, 1})->AddComponent<SphereCollider>(); },
       Ray({0, 0, 0}, {0, 0, 1}), true, {0, 0, 3.5f}, {0, 0, -1}, 3.5f},
      {"sphere centre is scaled with the object",
       [] {
         auto* s = NewObject("target", {0, 0, 5}, {2, 2, 2})->AddComponent<SphereCollider>();
         // The offset is scaled by 2 too, which puts the centre at (0, 2, 5). The radius becomes
         // 1, so the front is at z = 4.
         s->SetCenter({0, 1, 0});
       },
       Ray({0, 2, 0}, {0, 0, 1}), true, {0, 2, 4}, {0, 0, -1}, 4.0f},
      {"sphere missed beside it", [] { Sphere("target", {0, 0, 5}); }, Ray({0, 0.51f, 0}, {0, 0, 1}), false, {}, {}, 0},
      {"box turned 30 degrees about y: hit on its turned back face",
       [] { NewObject("target", {0, 0, 10}, {1, 1, 1}, {0, 30, 0})->AddComponent<BoxCollider>()->SetSize({2, 2, 2}); },
       Ray({0, 0, 0}, {0, 0, 1}), true, {0, 0, 10 - 1 / cos30}, Quaternion::Euler(0, 30, 0) * Vector3::back(),
       10 - 1 / cos30},
      {"box scaled along x and turned onto y: long in y",
       [] { NewObject("target", {0, 0, 10}, {4, 1, 1}, {0, 0, 90})->AddComponent<BoxCollider>(); },
       Ray({0, 1.9f, 0}, {0, 0, 1}), true, {0, 1.9f, 9.5f}, {0, 0, -1}, 9.5f},
      {"box scaled along x and turned onto y: narrow in x",
       [] { NewObject("target", {0, 0, 10}, {4, 1, 1}, {0, 0, 90})->AddComponent<BoxCollider>(); },
       Ray({1.5f, 0, 0}, {0, 0, 1}), false, {}, {}, 0},
      {"box top seen from above",
       [] { NewObject("target", {0, 0, 10}, {4, 1, 1}, {0, 0, 90})->AddComponent<BoxCollider>(); },
       Ray({0, 10, 10}, {0, -1, 0}), true, {0, 2, 10}, {0, 1, 0}, 8.0f},
      {"capsule along x, stretched by the x scale: the tube",
       [] {
         auto* c = NewObject("target", {0, 0, 5}, {2, 1, 1})->AddComponent<CapsuleCollider>();
         // Direction 0 is the x axis. Height 3 times scale 2 is 6 and the radius stays 0.5, so the
         // tube reaches 2.5 either side of the centre; x = 2.4 is still on it.
         c->SetDirection(0);
         c->SetHeight(3);
       },
       Ray({2.4f, 0, 0}, {0, 0, 1}), true, {2.4f, 0, 4.5f}, {0, 0, -1}, 4.5f},
      {"capsule along x: the cap beyond the tube",
       [] {
         auto* c = NewObject("target", {0, 0, 5}, {2, 1, 1})->AddComponent<CapsuleCollider>();
         // The ray at x = 2.9 passes 0.4 beyond the cap's centre at 2.5. With radius 0.5 the
         // surface is 0.3 in front of z = 5, at 4.7, and the normal is (0.4, 0, -0.3) / 0.5.
         c->SetDirection(0);
         c->SetHeight(3);
       },
       Ray({2.9f, 0, 0}, {0, 0, 1}), true, {2.9f, 0, 4.7f}, {0.8f, 0, -0.6f}, 4.7f},
      {"capsule along x: past its end",
       [] {
         auto* c = NewObject("target", {0, 0, 5}, {2, 1, 1})->AddComponent<CapsuleCollider>();
         // The same capsule ends at x = 3, so 3.1 passes it.
         c->SetDirection(0);
         c->SetHeight(3);
       },
       Ray({3.1f, 0, 0}, {0, 0, 1}), false, {}, {}, 0},
      {"capsule radius takes the larger cross axis; too short for a tube it is a ball",
       [] { NewObject("target", {0, 0, 10}, {1, 1, 3})->AddComponent<CapsuleCollider>(); },
       Ray({0, 0, 0}, {0, 0, 1}), true, {0, 0, 8.5f}, {0, 0, -1}, 8.5f},
      {"beyond maxDistance", [] { Sphere("target", {0, 0, 5}); }, Ray({0, 0, 0}, {0, 0, 1}), false, {}, {}, 0, 4.4f},
      {"just within maxDistance", [] { Sphere("target", {0, 0, 5}); }, Ray({0, 0, 0}, {0, 0, 1}), true, {0, 0, 4.5f},
       {0, 0, -1}, 4.5f, 4.5f},
  };
  for (const RayCase& c : cases) {
    c.build();
    RaycastHit hit;
    bool hits = Physics::Raycast(c.ray, hit, c.maxDistance);
    // The name is copied before the object goes, because a hit does not keep its collider alive.
    std::string hitName = hits ? hit.collider()->name() : "";
    // Destroyed before the assertions, so the next case starts without it and Find cannot return a
    // leftover.
    Object::DestroyImmediate(GameObject::Find("target"));
    ASSERT_EQ(hits, c.hits) << c.name;
    if (!hits) continue;
    EXPECT_EQ(hitName, "target") << c.name;
    ExpectNear(hit.point, c.point, 1e-4f, c.name);
    ExpectNear(hit.normal, c.normal, 1e-4f, c.name);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    // These are not mesh colliders, so there is no triangle to report.
    EXPECT_EQ(hit.triangleIndex, -1) << c.name;
  }
}

TEST_F(RaycastTest, ARayStartingInsideAPrimitiveDoesNotHitIt) {
  // Stands behind the shape under test, so a ray that starts inside must pass through its far side
  // and go on to this one, not merely report a miss.
  Sphere("far", {0, 0, 20});
  const std::pair<const char*, std::function<void()>> shapes[] = {
      {"sphere", [] { Sphere("near", {0, 0, 0}, 1); }},
      {"box", [] { Box("near", {0, 0, 0}, {2, 2, 2}); }},
      {"capsule", [] { NewObject("near", {0, 0, 0})->AddComponent<CapsuleCollider>(); }},
  };
  for (auto& [name, build] : shapes) {
    build();
    EXPECT_EQ(FirstHit(Ray({0, 0, 0}, {0, 0, 1})), "far") << name << ": from the centre";
    EXPECT_EQ(FirstHit(Ray({0, 0, -5}, {0, 0, 1})), "near") << name << ": from outside";
    Object::DestroyImmediate(GameObject::Find("near"));
  }
}

TEST_F(RaycastTest, MeshHitGivesTriangleBarycentricAndTextureCoordinate) {
  MeshObject("square", SquareMesh(), {0, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0.5f, -0.5f, -5}, {0, 0, 1}), hit));
  ExpectNear(hit.point, {0.5f, -0.5f, 0}, 1e-5f, "point");
  ExpectNear(hit.normal, {0, 0, -1}, 1e-5f, "normal");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
  EXPECT_EQ(hit.triangleIndex, 1);
  // The weights follow the order of the triangle's corners (-1,-1), (1,1), (1,-1): 0.25, 0.25 and
  // 0.5 of them add up to (0.5, -0.5). The same weights on their uv give (0.75, 0.25).
  ExpectNear(hit.barycentricCoordinate, {0.25f, 0.25f, 0.5f}, 1e-5f, "barycentric");
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-5f);
  EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-5f);

  // Above the diagonal from (-1,-1) to (1,1), so the other triangle is hit.
  ASSERT_TRUE(Physics::Raycast(Ray({-0.5f, 0.9f, -5}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.triangleIndex, 0);
  EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-5f);
  EXPECT_NEAR(hit.textureCoord.y, 0.95f, 1e-5f);
}

TEST_F(RaycastTest, MeshBackFacesAreHitOnlyWhenAskedAndThenFaceTheRay) {
  MeshObject("square", SquareMesh(), {0, 0, 0});
  // The square faces -z, so a ray travelling along -z meets its back.
  Ray fromBehind({0.2f, 0.3f, 5}, {0, 0, -1});
  EXPECT_FALSE(Physics::Raycast(fromBehind));
  Physics::SetQueriesHitBackfaces(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(fromBehind, hit));
  // The face's own normal is (0, 0, -1); for a hit from behind it is reported turned towards the
  // ray.
  ExpectNear(hit.normal, {0, 0, 1}, 1e-5f, "back face normal");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
}

TEST_F(RaycastTest, MeshUnderMirroringNonUniformScaleKeepsDistanceAndOutwardNormal) {
  // Mirrored in z, the square now faces +z; x is stretched twice.
  MeshObject("square", SquareMesh(), {0, 0, 3}, {2, 1, -1});
  // The same side that is hit on the unmirrored square is now its back.
  EXPECT_FALSE(Physics::Raycast(Ray({1, -0.5f, -5}, {0, 0, 1})));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({1, -0.5f, 10}, {0, 0, -1}), hit));
  ExpectNear(hit.point, {1, -0.5f, 3}, 1e-5f, "point");
  ExpectNear(hit.normal, {0, 0, 1}, 1e-5f, "normal");
  // World units: from z = 10 to the square at z = 3, whatever the scale does to the ray inside the
  // mesh's space.
  EXPECT_NEAR(hit.distance, 7.0f, 1e-5f);
  // World x = 1 is 0.5 on the unscaled square, hence 0.75 as texture coordinate.
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-5f);
  EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-5f);
}

TEST_F(RaycastTest, SphereMeshColliderAgreesWithASphereColliderOfTheSameSize) {
  // The primitive sphere mesh (diameter 1) scaled to radius 2, beside an exact sphere of radius 2.
  auto* mesh = MeshObject("mesh", GetPrimitiveMesh(PrimitiveType::Sphere), {0, 0, 10}, {4, 4, 4});
  auto* exact = Sphere("exact", {0, 0, 10}, 2);
  int compared = 0;
  // The step of 0.25 is exact in binary, so both loops do reach 2.5 and cover a 21 by 21 grid.
  for (float x = -2.5f; x <= 2.5f; x += 0.25f) {
    for (float y = -2.5f; y <= 2.5f; y += 0.25f) {
      Ray ray({x, y, 0}, {0, 0, 1});
      float r = std::sqrt(x * x + y * y);
      if (std::abs(r - 2.0f) < 0.15f) continue;  // the facets' silhouette differs from the sphere's
      RaycastHit a, b;
      // Asks the colliders one by one. They fill the same place, so a query on the whole world
      // could not tell which of them should answer.
      bool ha = mesh->Raycast(ray, a, 100), hb = exact->Raycast(ray, b, 100);
      ASSERT_EQ(ha, hb) << x << ", " << y;
      if (!ha) continue;
      ++compared;
      EXPECT_NEAR(a.distance, b.distance, 0.06f) << x << ", " << y;
      // Allows about 11 degrees between a flat facet's normal and the true sphere's.
      EXPECT_GT(Vector3::Dot(a.normal, b.normal), 0.98f) << x << ", " << y;
      EXPECT_GE(a.triangleIndex, 0);
    }
  }
  // Makes sure the rays that hit, and not just agreeing misses, carry the test.
  EXPECT_GT(compared, 150);
}

TEST_F(RaycastTest, LayerMasksSelectLayersByBit) {
  // Needed before GetMask below can find the layer by its name.
  LayerMask::SetLayerName(8, "Earth");
  // Pairs of layer and z. Layer 2 stands nearest, then 5, 1, 0, 8 and 31, so the first hit names
  // the nearest layer that the mask lets through.
  const std::pair<int, float> layers[] = {{2, 2}, {5, 4}, {1, 6}, {0, 8}, {8, 10}, {31, 12}};
  for (auto [layer, z] : layers) Sphere("L" + std::to_string(layer), {0, 0, z})->gameObject()->SetLayer(layer);
  // Negative masks are read as bits: -5 is everything but bit 2, so L5 comes first. -255 keeps bit
  // 0 and bits 8 to 31, which drops 2, 5 and 1 and leaves L0 nearest. Bit 31 is the sign bit, so
  // it is shifted as unsigned and then cast.
  const std::pair<int, const char*> cases[] = {
      {-1, "L2"},
      {-5, "L5"},
      {Physics::DefaultRaycastLayers, "L5"},
      {Physics::AllLayers, "L2"},
      {-255, "L0"},
      {LayerMask::GetMask({"Earth"}), "L8"},
      {LayerMask::GetMask({"Default", "Earth"}), "L0"},
      {static_cast<int>(1u << 31), "L31"},
      {0, ""},
  };
  Ray ray({0, 0, 0}, {0, 0, 1});
  for (auto [mask, expected] : cases) EXPECT_EQ(FirstHit(ray, Mathf::Infinity, mask), expected) << "mask " << mask;
  EXPECT_EQ(FirstHit(ray), "L5") << "the default mask leaves out Ignore Raycast";
}

TEST_F(RaycastTest, CollidersOutOfTheWorldAreNeverHit) {
  GameObject* parent = NewObject("parent", {0, 0, 0});
  SphereCollider* near = Sphere("near", {0, 0, 3});
  near->transform()->SetParent(parent->transform());
  Sphere("far", {0, 0, 6});
  Ray ray({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(FirstHit(ray), "near");

  // Each way out of the world is undone before the next one is tried, so "far" can only be due to
  // the step just taken. Destroying the collider cannot be undone and therefore comes last.
  near->SetEnabled(false);
  EXPECT_EQ(FirstHit(ray), "far") << "disabled collider";
  RaycastHit unused;
  EXPECT_FALSE(near->Raycast(ray, unused, 100)) << "disabled collider alone";
  EXPECT_EQ(near->bounds(), Bounds()) << "a disabled collider has empty bounds";
  near->SetEnabled(true);
  near->gameObject()->SetActive(false);
  EXPECT_EQ(FirstHit(ray), "far") << "inactive object";
  near->gameObject()->SetActive(true);
  parent->SetActive(false);
  EXPECT_EQ(FirstHit(ray), "far") << "inactive parent";
  parent->SetActive(true);
  EXPECT_EQ(FirstHit(ray), "near") << "back in the world";
  // Removes just the collider component; its object stays in the scene.
  Object::DestroyImmediate(near);
  EXPECT_EQ(FirstHit(ray), "far") << "destroyed collider";
}

TEST_F(RaycastTest, TriggersFollowTheQueryRule) {
  Sphere("trigger", {0, 0, 3})->SetIsTrigger(true);
  Sphere("solid", {0, 0, 6});
  struct Case {
    QueryTriggerInteraction q;
    bool global;
    const char* expected;
  };
  // UseGlobal follows the global flag. The last two cases set the flag against the query's own
  // rule to show that the rule wins.
  const Case cases[] = {
      {QueryTriggerInteraction::UseGlobal, true, "trigger"},
      {QueryTriggerInteraction::UseGlobal, false, "solid"},
      {QueryTriggerInteraction::Ignore, true, "solid"},
      {QueryTriggerInteraction::Collide, false, "trigger"},
  };
  for (const Case& c : cases) {
    Physics::SetQueriesHitTriggers(c.global);
    EXPECT_EQ(FirstHit(Ray({0, 0, 0}, {0, 0, 1}), Mathf::Infinity, Physics::DefaultRaycastLayers, c.q), c.expected)
        << static_cast<int>(c.q) << " global " << c.global;
  }
}

TEST_F(RaycastTest, RaycastAllIsNearestFirstWithinTheDistance) {
  // Created out of order, so a result in order of creation would fail.
  for (float z : {9.0f, 3.0f, 6.0f}) Sphere("at" + std::to_string(static_cast<int>(z)), {0, 0, z});
  Ray ray({0, 0, 0}, {0, 0, 1});
  // Takes a count because the fixed-size buffer below may hold more entries than were filled.
  auto names = [](const std::vector<RaycastHit>& hits, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(hits[static_cast<size_t>(i)].collider()->name());
    return out;
  };
  std::vector<RaycastHit> all = Physics::RaycastAll(ray);
  EXPECT_EQ(names(all, static_cast<int>(all.size())), (std::vector<std::string>{"at3", "at6", "at9"}));
  // The surfaces are half a unit before the centres: at6 starts at 5.5, within 7, and at9 at 8.5,
  // beyond it.
  std::vector<RaycastHit> some = Physics::RaycastAll(ray, 7.0f);
  EXPECT_EQ(names(some, static_cast<int>(some.size())), (std::vector<std::string>{"at3", "at6"}));
  // Room for two of the three hits; the call returns how many it wrote, and the nearest two are
  // expected.
  std::vector<RaycastHit> buffer(2);
  int n = Physics::RaycastNonAlloc(ray, buffer);
  EXPECT_EQ(names(buffer, n), (std::vector<std::string>{"at3", "at6"}));

  RaycastHit hit;
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 4}, hit));
  EXPECT_EQ(hit.collider()->name(), "at3");
  // The segment ends at z = 2, short of the surface of at3 at 2.5.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 2}));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::zero())) << "no direction, no hit";
}

TEST_F(RaycastTest, CameraRayThroughThePixelsOfASphereHitsItsFrontSurface) {
  GameObject* camObj = NewObject("Main Camera", {0, 0, -10});
  camObj->SetTag("MainCamera");
  Camera* cam = camObj->AddComponent<Camera>();
  Sphere("ball", {0, 0, 0}, 1);

  RaycastHit hit;
  Ray centre = Camera::main()->ScreenPointToRay(Vector3(Screen::width() / 2.0f, Screen::height() / 2.0f, 0));
  ASSERT_TRUE(Physics::Raycast(centre, hit));
  ExpectNear(hit.point, {0, 0, -1}, 1e-3f, "centre");
  // The ball's front is 9 from the camera, but the ray starts on the near plane, so that much is
  // missing from the distance.
  EXPECT_NEAR(hit.distance, 9.0f - cam->nearClipPlane(), 1e-3f) << "measured from the near plane";

  // A point on the unit ball, since 0.36 + 0.64 = 1, on the side towards the camera. Projecting it
  // to the screen and casting back through that pixel must return to it.
  Vector3 onBall(0.6f, 0, -0.8f);
  Vector3 screen = cam->WorldToScreenPoint(onBall);
  ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(screen), hit));
  ExpectNear(hit.point, onBall, 2e-3f, "off centre");
  EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay(Vector3(5, 5, 0)))) << "a corner pixel misses";
}

TEST_F(RaycastTest, AHitHoldsItsColliderWeaklyAndNamesTheBodysTransform) {
  GameObject* body = NewObject("body", {0, 0, 0});
  // Kinematic, so forces and gravity do not move the body.
  body->AddComponent<Rigidbody>()->isKinematic = true;
  SphereCollider* part = Sphere("part", {0, 0, 5});
  part->transform()->SetParent(body->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider(), part);
  EXPECT_EQ(hit.rigidbody(), body->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform(), body->transform()) << "the body's transform, as the original answers";
  // The body lives on, yet the hit's transform becomes null too, because it is reached through the
  // collider.
  Object::DestroyImmediate(part);
  EXPECT_EQ(hit.collider(), nullptr);
  EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(RaycastTest, OneColliderAloneIgnoresLayerAndTriggerFlag) {
  SphereCollider* s = Sphere("s", {0, 0, 5});
  s->SetIsTrigger(true);
  s->gameObject()->SetLayer(2);
  Ray ray({0, 0, 0}, {0, 0, 1});
  // Either the layer or the trigger rule would be enough to hide the sphere from this query.
  EXPECT_FALSE(Physics::Raycast(ray, Mathf::Infinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  RaycastHit hit;
  ASSERT_TRUE(s->Raycast(ray, hit, 10));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  // The distance limit still applies to a single collider: its surface is at 4.5.
  EXPECT_FALSE(s->Raycast(ray, hit, 4.0f));
}

}  // namespace

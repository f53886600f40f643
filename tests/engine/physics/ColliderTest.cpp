// The colliders as components: primitives' colliders, fitting to a mesh when added, scene data,
// bounds and closest points, overlap queries, and layer names.
#include "PhysicsTestUtil.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneFile.h"

using namespace engine;
using namespace phystest;

namespace {

// Checks colliders as scene components: how they are created and sized, how they answer bounds,
// closest-point, ray and overlap queries, and how layers are named and masked. Tests build objects
// and question Collider or Physics directly, without running a simulation step, so a query has to
// see new objects, transforms and settings at once. Shapes sit at simple coordinates, which lets
// the expected values be worked out by hand.
class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, PrimitivesComeWithTheOriginalsColliders) {
  struct Case {
    PrimitiveType type;
    const char* collider;
  };
  // A cylinder has no collider type of its own here and gets a capsule; the two flat shapes
  // collide through their meshes.
  const Case cases[] = {{PrimitiveType::Cube, "BoxCollider"},         {PrimitiveType::Sphere, "SphereCollider"},
                        {PrimitiveType::Capsule, "CapsuleCollider"}, {PrimitiveType::Cylinder, "CapsuleCollider"},
                        {PrimitiveType::Plane, "MeshCollider"},      {PrimitiveType::Quad, "MeshCollider"}};
  for (const Case& c : cases) {
    GameObject* go = CreatePrimitive(c.type);
    auto colliders = go->GetComponents<Collider>();
    ASSERT_EQ(colliders.size(), 1u) << go->name();
    EXPECT_EQ(colliders[0]->TypeName(), c.collider) << go->name();
    if (auto* mc = dynamic_cast<MeshCollider*>(colliders[0])) {
      // Compares pointers: the collider must share the primitive's mesh, not hold an equal copy.
      EXPECT_EQ(mc->sharedMesh(), GetPrimitiveMesh(c.type));
    }
    if (auto* cc = dynamic_cast<CapsuleCollider*>(colliders[0])) {
      // Checked for the capsule and the cylinder alike. Direction 1 is the y axis.
      EXPECT_EQ(cc->radius(), 0.5f);
      EXPECT_EQ(cc->height(), 2.0f);
      EXPECT_EQ(cc->direction(), 1);
    }
    Object::DestroyImmediate(go);
  }

  GameObject* plane = CreatePrimitive(PrimitiveType::Plane);
  RaycastHit hit;
  // A plane 10 units wide reaches 5 from its centre, so a ray at 4.5 on both axes lands just
  // inside a corner and would miss a smaller or unscaled plane.
  ASSERT_TRUE(Physics::Raycast(Ray({4.5f, 3, -4.5f}, {0, -1, 0}), hit)) << "the plane is 10 x 10";
  ExpectNear(hit.normal, {0, 1, 0}, 1e-5f, "plane normal");
  EXPECT_FALSE(Physics::Raycast(Ray({4.5f, -3, -4.5f}, {0, 1, 0}))) << "nor from below";
  Object::DestroyImmediate(plane);
  CreatePrimitive(PrimitiveType::Quad);
  EXPECT_TRUE(Physics::Raycast(Ray({0.2f, 0.2f, -3}, {0, 0, 1}))) << "the quad faces -z";
  // The same spot approached from behind: a mesh is hit on its front side alone.
  EXPECT_FALSE(Physics::Raycast(Ray({0.2f, 0.2f, 3}, {0, 0, -1})));
}

TEST_F(ColliderTest, ACollidersAddedAtRunTimeFitTheMesh) {
  Mesh* mesh = Mesh::Create("Lump");
  mesh->SetVertices({{0, -2, -3}, {2, 2, 3}, {0, 2, -3}});
  mesh->SetTriangles({0, 1, 2});  // bounds: centre (1, 0, 0), size (2, 4, 6)
  auto withMesh = [&] {
    GameObject* go = GameObject::Create("lump");
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    return go;
  };
  // The MeshFilter is already on the object when the collider is added, and the fit reads the mesh
  // from it.
  auto* box = withMesh()->AddComponent<BoxCollider>();
  ExpectNear(box->center(), {1, 0, 0}, 1e-6f, "box centre");
  ExpectNear(box->size(), {2, 4, 6}, 1e-6f, "box size");
  auto* sphere = withMesh()->AddComponent<SphereCollider>();
  // Half of the largest side: 6 / 2.
  EXPECT_EQ(sphere->radius(), 3.0f);
  auto* capsule = withMesh()->AddComponent<CapsuleCollider>();
  // The capsule lies along the longest side, z with 6, and its radius is half the larger of the
  // other two: max(2, 4) / 2 = 2.
  EXPECT_EQ(capsule->direction(), 2);
  EXPECT_EQ(capsule->height(), 6.0f);
  EXPECT_EQ(capsule->radius(), 2.0f);
  EXPECT_EQ(withMesh()->AddComponent<MeshCollider>()->sharedMesh(), mesh);

  // Configured before its object wakes: the values stay.
  GameObject* sleeping = withMesh();
  // A fit on waking would replace the values set below with centre (1, 0, 0) and size (2, 4, 6),
  // so the collider has to notice that it was configured while its object slept.
  sleeping->SetActive(false);
  auto* set = sleeping->AddComponent<BoxCollider>();
  set->SetSize({1, 1, 2});
  sleeping->SetActive(true);
  ExpectNear(set->size(), {1, 1, 2}, 1e-6f, "kept");
  ExpectNear(set->center(), {0, 0, 0}, 1e-6f, "kept");
}

TEST_F(ColliderTest, SceneDataSetsTheFieldsByTheOriginalsNames) {
  const char* text = R"({"objects": [
    {"id": 1, "name": "Detector", "components": [
      {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.2, "height": 5, "direction": 2,
                                             "isTrigger": true}},
      {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false, "mass": 2}}]},
    {"id": 2, "name": "Marker", "components": [
      {"type": "BoxCollider", "enabled": false, "fields": {"center": [0, 0, 0], "size": [1, 1, 1]}},
      {"type": "SphereCollider", "fields": {"radius": 0.5, "center": [0, 0, 0]}},
      {"type": "MeshCollider", "fields": {"convex": true, "sharedMesh": null}}]}]})";
  SceneFile::Loaded r = SceneFile::LoadText(text, "physics.scene");
  ASSERT_TRUE(r.Ok());
  // The null sharedMesh is accepted too, without a diagnostic.
  EXPECT_TRUE(r.Diagnostics().empty()) << (r.Diagnostics().empty() ? "" : r.Diagnostics()[0]);
  ASSERT_EQ(r.Value().size(), 2u);
  auto* cap = r.Value()[0]->GetComponent<CapsuleCollider>();
  ASSERT_NE(cap, nullptr);
  ExpectNear(cap->center(), {0, 1, 0}, 0, "centre");
  EXPECT_EQ(cap->radius(), 0.2f);
  EXPECT_EQ(cap->height(), 5.0f);
  EXPECT_EQ(cap->direction(), 2);
  EXPECT_TRUE(cap->isTrigger());
  auto* rb = r.Value()[0]->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_EQ(rb->mass, 2.0f);
  // The body sits on the same object as the capsule and is found although the data lists it after
  // the collider.
  EXPECT_EQ(cap->attachedRigidbody(), rb);
  EXPECT_FALSE(r.Value()[1]->GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(r.Value()[1]->GetComponent<MeshCollider>()->convex());
  // The capsule, the sphere and the mesh collider count, the last even without a mesh.
  EXPECT_EQ(Collider::allColliders().size(), 3u) << "the disabled box is not in the world";
}

TEST_F(ColliderTest, BoundsAndClosestPointsFollowTheShape) {
  // The scale makes the box 2 long in local x, and the turn about z lays that side along world y,
  // giving half sizes (0.5, 1, 0.5).
  auto* box = NewObject("box", {0, 0, 0}, {2, 1, 1}, {0, 0, 90})->AddComponent<BoxCollider>();
  Bounds b = box->bounds();
  ExpectNear(b.center, {0, 0, 0}, 1e-5f, "box bounds centre");
  ExpectNear(b.extents, {0.5f, 1, 0.5f}, 1e-5f, "box turned: long in y");
  ExpectNear(box->ClosestPoint({0, 0.5f, 0}), {0, 0.5f, 0}, 1e-5f, "inside the box: itself");
  ExpectNear(box->ClosestPoint({3, 3, 0}), {0.5f, 1, 0}, 1e-5f, "outside: the corner");
  ExpectNear(box->ClosestPointOnBounds({0, -5, 0}), {0, -1, 0}, 1e-5f, "on the bounds");

  // The default radius 0.5 is multiplied by the largest scale, 2. The result is a ball of radius
  // 1, not an ellipsoid, so the closest point below lies at z = 1.
  auto* sphere = NewObject("sphere", {10, 0, 0}, {1, 2, 1})->AddComponent<SphereCollider>();
  ExpectNear(sphere->bounds().extents, {1, 1, 1}, 1e-5f, "sphere radius times the largest scale");
  ExpectNear(sphere->ClosestPoint({10, 0, 5}), {10, 0, 1}, 1e-5f, "sphere");

  auto* capsule = NewObject("capsule", {0, 10, 0})->AddComponent<CapsuleCollider>();
  ExpectNear(capsule->bounds().extents, {0.5f, 1, 0.5f}, 1e-5f, "capsule");
  // The straight part of the capsule runs from y = 9.5 to 10.5. A point at 10.2 is level with it
  // and moves sideways onto the wall; the next one, above, lands on the cap's top at 11.
  ExpectNear(capsule->ClosestPoint({3, 10.2f, 0}), {0.5f, 10.2f, 0}, 1e-5f, "capsule side");
  ExpectNear(capsule->ClosestPoint({0, 15, 0}), {0, 11, 0}, 1e-5f, "capsule end");

  auto* square = MeshObject("square", SquareMesh(), {0, -10, 0});
  ExpectNear(square->bounds().extents, {1, 1, 0}, 1e-5f, "mesh");
  // The square is flat at z = 0, so the closest point keeps x and y and loses only the distance in
  // z.
  ExpectNear(square->ClosestPoint({0.5f, -10, -4}), {0.5f, -10, 0}, 1e-5f, "mesh surface");
}

TEST_F(ColliderTest, OverlapQueriesFindTheShapesTheyTouch) {
  Box("box", {0, 0, 0}, {2, 2, 2});
  Sphere("sphere", {5, 0, 0}, 1);
  NewObject("capsule", {10, 0, 0})->AddComponent<CapsuleCollider>();
  MeshObject("square", SquareMesh(), {15, 0, 0});
  SphereCollider* trig = Sphere("trigger", {20, 0, 0}, 1);
  trig->SetIsTrigger(true);
  trig->gameObject()->SetLayer(2);

  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    // The names are compared in order, so a query touching both shapes must return the box before
    // the sphere, the order in which they were made.
    for (Collider* c : cs) out.push_back(c->name());
    return out;
  };
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    std::vector<Collider*> found;
    Names expected;
  };
  // Worked distances: the corner is 0.866 from (1.5, 1.5, 1.5), between 0.8 and 0.9. From x = 2.5
  // the box face at 1 and the sphere's surface at 4 are both 1.5 away, within 1.6. The turned box
  // reaches 1.414 from its centre, to x = 0.936, and touches; unturned it stops at 1.35. The
  // capsule's axis at y = 3 is 2 above both tops, within 2.05.
  const Case cases[] = {
      // The box's corner is at (1, 1, 1), 1.732 from its centre.
      {"sphere reaching past the box's corner", Physics::OverlapSphere({1.5f, 1.5f, 1.5f}, 0.9f), {"box"}},
      {"sphere short of the box's corner", Physics::OverlapSphere({1.5f, 1.5f, 1.5f}, 0.8f), {}},
      {"sphere between box and sphere", Physics::OverlapSphere({2.5f, 0, 0}, 1.6f), {"box", "sphere"}},
      {"sphere on the capsule's cap", Physics::OverlapSphere({10, 1.3f, 0}, 0.35f), {"capsule"}},
      {"sphere through the square", Physics::OverlapSphere({15.5f, 0.5f, 0.2f}, 0.3f), {"square"}},
      {"sphere in front of the square", Physics::OverlapSphere({15.5f, 0.5f, -0.4f}, 0.3f), {}},
      {"a box turned 45 degrees reaches further",
       Physics::OverlapBox({2.35f, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 0, 45)), {"box"}},
      {"the same box unturned", Physics::OverlapBox({2.35f, 0, 0}, {1, 1, 1}), {}},
      {"capsule from box to sphere", Physics::OverlapCapsule({0, 3, 0}, {5, 3, 0}, 2.05f), {"box", "sphere"}},
      {"every layer sees the trigger", Physics::OverlapSphere({20, 0, 0}, 0.1f), {"trigger"}},
      {"triggers ignored", Physics::OverlapSphere({20, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore),
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(c.found), c.expected) << c.what;
  // The trigger is on layer 2, which the default mask of this check omits, while OverlapSphere
  // above found it without being given a mask.
  EXPECT_FALSE(Physics::CheckSphere({20, 0, 0}, 0.1f)) << "CheckSphere leaves out Ignore Raycast by default";
  // The centre is 1.5 from the sphere's, so 0.5 from its surface, less than 0.6.
  EXPECT_TRUE(Physics::CheckSphere({5, 0, 1.5f}, 0.6f));
  EXPECT_TRUE(Physics::CheckBox({10, 0, 0.9f}, {0.5f, 0.5f, 0.5f}));
  // Its lowest point is y = 4.5, and no shape here rises above 1.
  EXPECT_FALSE(Physics::CheckCapsule({0, 5, 0}, {20, 5, 0}, 0.5f));
}

TEST_F(ColliderTest, LayerNamesAreBuiltInOrTheProjects) {
  const std::pair<int, const char*> builtin[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"},
                                                 {4, "Water"},   {5, "UI"},            {3, ""}};
  for (auto [layer, name] : builtin) {
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
    // An unnamed layer reads as an empty string, which cannot be looked up in return.
    if (*name) {
      EXPECT_EQ(LayerMask::NameToLayer(name), layer);
    }
  }
  EXPECT_EQ(LayerMask::NameToLayer("Earth"), -1);
  LayerMask::SetLayerName(8, "Earth");
  LayerMask::SetLayerName(31, "dinosaurs");
  EXPECT_EQ(LayerMask::NameToLayer("Earth"), 8);
  // An unknown name adds no bit and does not spoil the others: 256 | 32 = 288.
  EXPECT_EQ(LayerMask::GetMask({"Earth", "UI", "missing"}), (1 << 8) | (1 << 5));
  // The shift is done unsigned because bit 31 is the sign bit of an int; the mask comes out
  // negative.
  EXPECT_EQ(LayerMask::GetMask({"dinosaurs"}), static_cast<int>(1u << 31));
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  LayerMask::SetLayerName(5, "NotUI");
  EXPECT_EQ(LayerMask::LayerToName(5), "UI") << "built-in layers keep their names";
  EXPECT_TRUE(LogContains("cannot be named"));
  LayerMask m = LayerMask::GetMask({"UI"});
  EXPECT_EQ(static_cast<int>(m) & Physics::DefaultRaycastLayers, 1 << 5);

  // Project layer names are shared by the whole process, so without the reset they would carry
  // over into later tests.
  engine::testing::ResetEngine();
  EXPECT_EQ(LayerMask::NameToLayer("Earth"), -1) << "project names go with the process reset";
}

}  // namespace

// Re-centring a model on its parent: measured by its box collider or by the renderers on its
// active part, in a neutral pose; rotation and scale kept; nothing to measure leaves it alone.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"

using namespace engine;
using T = globe::TransformExtensionsFunctionCorvel;

namespace {

// Places a model under a parent with an awkward pose, calls T::AdjustToParentCenter and checks the
// box it returns and the local position it leaves. The fixture supplies parent and model, and the
// tests add meshes or a collider before the call, since that is what gets measured. The box comes
// back in the model's unscaled, unrotated space. The expected position is that box's centre C,
// multiplied by the x scale, turned by the model's rotation R and negated. Comparisons allow 1e-4
// per axis.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class AdjustToParentCenterTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
    // The parent's own pose must not matter: the model is measured at the world origin.
    parent = GameObject::Create("tragetObject")->transform();
    parent->SetPosition({5, -1, 2});
    parent->SetRotation(Quaternion::Euler(10, 30, 0));
    model = GameObject::Create("12_model")->transform();
    // With false the model keeps its own local values instead of being adjusted to hold its world
    // pose.
    model->SetParent(parent, false);
    // A start away from zero lets a model that was not moved be told from one that was centred.
    model->SetLocalPosition({7, 7, 7});
  }

  // A renderer on go whose mesh is a box of the given centre and size in go's own space.
  static void AddBoxMesh(GameObject* go, Vector3 center, Vector3 size) {
    // Two opposite corners alone fix the bounds; the third vertex only completes a triangle and
    // stays inside them. Centre {1, 2, 3} with size 1 gives corners {0.5, 1.5, 2.5} and {1.5, 2.5,
    // 3.5}.
    Vector3 e = size * 0.5f;
    Mesh* mesh = Mesh::Create("box");
    mesh->SetVertices({center - e, center + e, {center.x - e.x, center.y + e.y, center.z - e.z}});
    mesh->SetTriangles({0, 1, 2});
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>();
  }
  GameObject* Child(const char* name, Vector3 localPosition) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(model, false);
    go->transform()->SetLocalPosition(localPosition);
    return go;
  }

  Transform* parent = nullptr;
  Transform* model = nullptr;
};

TEST_F(AdjustToParentCenterTest, ASingleRendererIsCentredWithItsScale) {
  AddBoxMesh(model->gameObject(), {1, 2, 3}, {1, 1, 1});
  model->SetLocalScale({2, 2, 2});
  // The scale of 2 does not show in the box but does in the offset: -(1, 2, 3) * 2 = (-2, -4, -6).
  Bounds box = T::AdjustToParentCenter(model);
  ExpectNear(box.center, {1, 2, 3}, "measured centre");
  ExpectNear(box.extents, {0.5f, 0.5f, 0.5f}, "measured half size");
  ExpectNear(model->localPosition(), {-2, -4, -6}, "local position");
  EXPECT_EQ(model->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(model->localRotation(), Quaternion::identity());
}

TEST_F(AdjustToParentCenterTest, TheRotationTurnsTheOffsetAndOnlyTheXScaleCounts) {
  AddBoxMesh(model->gameObject(), {1, 2, 3}, {1, 1, 1});
  const Quaternion r = Quaternion::Euler(0, 90, 0);
  model->SetLocalRotation(r);
  model->SetLocalScale({2, 5, 9});
  T::AdjustToParentCenter(model);
  // C * 2 is (2, 4, 6), a quarter turn about y makes it (6, 4, -2), and negating gives (-6, -4,
  // 2). Scaling each axis by its own factor would give (-27, -10, 2) instead.
  ExpectNear(model->localPosition(), {-6, -4, 2}, "-(R * (C * 2))");
  EXPECT_EQ(model->localScale(), Vector3(2, 5, 9));
  EXPECT_NEAR(Quaternion::Angle(model->localRotation(), r), 0, 1e-3f);
}

TEST_F(AdjustToParentCenterTest, ABoxColliderIsTakenBeforeTheRenderers) {
  // The hull sits 40 units to the side, so counting it at all would pull the centre far off x = 0.
  AddBoxMesh(Child("hull", {40, 0, 0}), {0, 0, 0}, {1, 1, 1});
  auto* collider = model->gameObject()->AddComponent<BoxCollider>();
  collider->SetCenter({0, 1, 0});
  collider->SetSize({2, 4, 2});
  model->SetLocalScale({3, 3, 3});
  Bounds box = T::AdjustToParentCenter(model);
  ExpectNear(box.center, {0, 1, 0}, "collider centre");
  ExpectNear(box.extents, {1, 2, 1}, "collider half size");
  ExpectNear(model->localPosition(), {0, -3, 0}, "local position");
}

TEST_F(AdjustToParentCenterTest, SeveralRenderersGiveTheBoxAroundAllOfThemOnTheActivePart) {
  AddBoxMesh(Child("a", {0, 0, 0}), {0, 0, 0}, {2, 2, 2});
  AddBoxMesh(Child("b", {4, 0, 0}), {0, 0, 0}, {2, 2, 2});
  GameObject* hidden = Child("hidden", {100, 0, 0});
  AddBoxMesh(hidden, {0, 0, 0}, {2, 2, 2});
  hidden->SetActive(false);
  // On x, a covers -1 to 1 and b covers 3 to 5, so the union runs from -1 to 5: centre 2, half
  // size 3. The hidden box would stretch it to 101.
  Bounds box = T::AdjustToParentCenter(model);
  ExpectNear(box.center, {2, 0, 0}, "centre");
  ExpectNear(box.extents, {3, 1, 1}, "half size");
  ExpectNear(model->localPosition(), {-2, 0, 0}, "local position");
}

// With no collider and no renderer the result is a zero box, which must not be taken for a real
// centre: that would move the model from (7, 7, 7) to its parent's origin.
TEST_F(AdjustToParentCenterTest, NothingToMeasureLeavesTheObjectWhereItWas) {
  model->SetLocalRotation(Quaternion::Euler(0, 45, 0));
  model->SetLocalScale({2, 2, 2});
  const Vector3 before = model->localPosition();
  Bounds box = T::AdjustToParentCenter(model);
  ExpectNear(model->localPosition(), before, "local position");
  EXPECT_EQ(model->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(box.center, Vector3::zero());
  EXPECT_EQ(box.extents, Vector3::zero());
}

}  // namespace

// Hierarchy: parents, sibling order, poses under reparenting, lookups by name and path.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/core/MathTestUtil.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing_math::Near;

namespace {

// Builds small object trees in a new scene, changes them, and compares poses, sibling order and
// lookup results with values worked out by hand. The last test instead recomputes the leaf's pose
// from the local values of the whole chain and compares that with what the transform reports. Most
// trees come from the Child helper, which appends in call order, so the order of those calls fixes
// the expected sibling indices.
class Marker : public MonoBehaviour {};
// A second type on the same object as a Marker, so that searches have something to pass over.
class Other : public MonoBehaviour {};

class HierarchyTest : public engine::testing::EngineTest {
 protected:
  // The base setup runs first; the scene must exist before a test creates objects.
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
  }
  // Passing false keeps the local values, so a new child sits exactly at its parent's pose and
  // follows the parent's turn and scale.
  static GameObject* Child(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
};


TEST_F(HierarchyTest, SetParentKeepsWorldPoseOrLocalValues) {
  GameObject* p = GameObject::Create("p");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetLocalEulerAngles({0, 90, 0});
  p->transform()->SetLocalScale({2, 2, 2});

  GameObject* keepWorld = GameObject::Create("w");
  keepWorld->transform()->SetPosition({10, 0, 5});
  // With true the world pose is held and the local values are recomputed; with false, further
  // down, it is the other way round.
  keepWorld->transform()->SetParent(p->transform(), true);
  EXPECT_TRUE(Near(keepWorld->transform()->position(), {10, 0, 5}));
  // Turned 90 degrees about y and scaled by 2: world +z of 5 is local -x of 2.5.
  EXPECT_TRUE(Near(keepWorld->transform()->localPosition(), {-2.5f, 0, 0}));

  GameObject* keepLocal = GameObject::Create("l");
  keepLocal->transform()->SetLocalPosition({1, 0, 0});
  keepLocal->transform()->SetParent(p->transform(), false);
  EXPECT_TRUE(Near(keepLocal->transform()->localPosition(), {1, 0, 0}));
  // Local x of 1 doubles to 2 through the parent's scale, the quarter turn about y carries it to
  // -z, and the parent's position adds 10 on x: (10, 0, -2).
  EXPECT_TRUE(Near(keepLocal->transform()->position(), {10, 0, -2}));
}

TEST_F(HierarchyTest, EulerAnglesReadBackAsSet) {
  Transform* t = GameObject::Create("t")->transform();
  t->SetLocalEulerAngles({-10, 370, 45});
  // Each angle reads back within one turn: -10 becomes 350 and 370 becomes 10.
  EXPECT_TRUE(Near(t->localEulerAngles(), {350, 10, 45}));
  t->SetLocalEulerAngles({90, 30, 0});  // at the pole a decomposition would differ
  EXPECT_TRUE(Near(t->localEulerAngles(), {90, 30, 0}));
  // The object has no parent, so its world angles must equal its local ones, at the pole as well.
  EXPECT_TRUE(Near(t->eulerAngles(), {90, 30, 0}));
}

TEST_F(HierarchyTest, RotateAroundMovesAndTurns) {
  Transform* t = GameObject::Create("t")->transform();
  t->SetPosition({1, 0, 0});
  // Both the position and the facing turn: the point (1, 0, 0) swings to (0, 0, -1), and forward
  // goes from +z to +x.
  t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  EXPECT_TRUE(Near(t->position(), {0, 0, -1}));
  EXPECT_TRUE(Near(t->forward(), {1, 0, 0}));
}

TEST_F(HierarchyTest, SiblingOrderAndIndexOperations) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = Child("a", p);
  GameObject* b = Child("b", p);
  GameObject* c = Child("c", p);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  // The order a, b, c becomes c, a, b here, and c, b, a after the next call.
  c->transform()->SetAsFirstSibling();
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(p->transform()->GetChild(0), c->transform());
  EXPECT_EQ(p->transform()->GetChild(1), b->transform());
  EXPECT_EQ(p->transform()->GetChild(2), a->transform());
  // An index past the end is clamped to the last place, so c, b, a becomes c, a, b.
  b->transform()->SetSiblingIndex(99);
  EXPECT_EQ(p->transform()->GetChild(2), b->transform());
  // Three children give indices 0 to 2; index 3 throws and does not return null.
  EXPECT_THROW(p->transform()->GetChild(3), OutOfRangeError);
}

TEST_F(HierarchyTest, ReparentingUnderOwnDescendantIsRefused) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = Child("c", p);
  // The refused call does not throw. It logs the reason and leaves both parent links as they were,
  // so no cycle can form.
  p->transform()->SetParent(c->transform());
  EXPECT_EQ(p->transform()->parent(), nullptr);
  EXPECT_EQ(c->transform()->parent(), p->transform());
  EXPECT_TRUE(LogContains("child of itself"));
}

TEST_F(HierarchyTest, FindByNameSkipsInactiveButPathFindIncludesThem) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* panel = Child("Panel", canvas);
  GameObject* button = Child("Close Button", panel);
  // Only the panel is switched off; the button keeps its own flag but is inactive through its
  // parent, which is enough to hide it from GameObject::Find.
  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("Close Button"), nullptr);
  EXPECT_EQ(canvas->transform()->Find("Panel/Close Button"), button->transform());
  EXPECT_EQ(canvas->transform()->Find("Panel/Missing"), nullptr);
  EXPECT_EQ(canvas->transform()->Find(""), nullptr);
  panel->SetActive(true);
  EXPECT_EQ(GameObject::Find("Close Button"), button);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Close Button"), button);
  EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
  // Unanchored, a path may start below a root; anchored, it may not.
  EXPECT_EQ(GameObject::Find("Panel/Close Button"), button);
  EXPECT_EQ(GameObject::Find("/Panel/Close Button"), nullptr);
}

TEST_F(HierarchyTest, ComponentSearchesFollowHierarchyOrder) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = Child("a", root);
  GameObject* b = Child("b", root);
  GameObject* a1 = Child("a1", a);
  // b gets its Marker before a1 does, so a search that followed creation order would return mb
  // first and fail below.
  auto* mb = b->AddComponent<Marker>();
  auto* ma1 = a1->AddComponent<Marker>();
  b->AddComponent<Other>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), ma1);  // depth first: a, a1 before b
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{ma1, mb}));
  // Takes a1 out of the active hierarchy too, leaving mb as the only Marker that a default search
  // can find.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), mb);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(a1->GetComponentInParent<Marker>(), nullptr);  // inactive chain
  EXPECT_EQ(a1->GetComponentInParent<Marker>(true), ma1);
  // The scene-wide search skips inactive objects as well, so ma1 is not a candidate.
  EXPECT_EQ(FindObjectOfType<Marker>(), mb);
  EXPECT_EQ(b->GetComponent("Transform"), b->transform());
  EXPECT_EQ(b->GetComponent("NoSuchType"), nullptr);
}

TEST_F(HierarchyTest, LayersAndTags) {
  GameObject* go = GameObject::Create("x");
  go->SetLayer(5);
  // 40 is not accepted as a layer, and the earlier 5 stays.
  go->SetLayer(40);
  EXPECT_EQ(go->layer(), 5);
  EXPECT_EQ(go->tag(), "Untagged");
  go->SetTag("MainCamera");
  EXPECT_EQ(GameObject::FindWithTag("MainCamera"), go);
}

// World values are cached; every change of the transform, an ancestor or the hierarchy must
// show in the next query of a deep leaf (checked against the chain of local matrices).
TEST_F(HierarchyTest, CachedWorldValuesFollowEveryChangeAbove) {
  std::vector<GameObject*> chain{GameObject::Create("l0")};
  // Each link sits one unit along its parent's x and turns 15 degrees more, so an error at any
  // level shows in the pose of the leaf, l8.
  for (int i = 1; i <= 8; ++i) {
    chain.push_back(Child("l", chain.back()));
    chain.back()->transform()->SetLocalPosition({1, 0, 0});
    chain.back()->transform()->SetLocalEulerAngles({0, 15, 0});
  }
  GameObject* other = GameObject::Create("other");
  // Placed away from the origin so that the leaf's pose reveals whether the move under this parent
  // was picked up.
  other->transform()->SetPosition({0, 5, 0});
  Transform* leaf = chain.back()->transform();
  // Works out the expected pose from local values alone, walking the current parent links at each
  // call, so it stays right after reparenting.
  auto expectFresh = [&] {
    Matrix4x4 m = Matrix4x4::identity();
    std::vector<const Transform*> up;
    // Inserting at the front turns the walk from leaf to root into root-to-leaf order, which the
    // products below need: a parent's matrix stands to the left of its child's.
    for (const Transform* t = leaf; t; t = t->parent()) up.insert(up.begin(), t);
    Quaternion r = Quaternion::identity();
    for (const Transform* t : up) {
      m = m * t->localMatrix();
      r = r * t->localRotation();
    }
    EXPECT_TRUE(Near(leaf->position(), m.MultiplyPoint3x4(Vector3::zero())));
    EXPECT_TRUE(Near(leaf->TransformPoint({0, 0, 1}), m.MultiplyPoint3x4({0, 0, 1})));
    EXPECT_TRUE(Near(leaf->InverseTransformPoint(m.MultiplyPoint3x4({1, 2, 3})), {1, 2, 3}));
    // Checked against the product of rotations, not the matrix, because the uneven scale set by
    // one of the steps would skew a direction taken from the matrix.
    EXPECT_TRUE(Near(leaf->forward(), r * Vector3::forward()));
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on each other and must run in this order: moving the new parent, for example,
  // affects the leaf only once l3 hangs under it.
  const std::vector<Step> steps = {
      {"nothing", [] {}},
      {"root moves", [&] { chain[0]->transform()->SetPosition({3, 0, 0}); }},
      {"middle turns", [&] { chain[4]->transform()->Rotate({0, 0, 30}); }},
      {"middle scales", [&] { chain[2]->transform()->SetLocalScale({2, 1, 1}); }},
      {"middle moves to another parent", [&] { chain[3]->transform()->SetParent(other->transform(), false); }},
      {"new parent moves", [&] { other->transform()->SetLocalPosition({0, -1, 2}); }},
      {"middle becomes a root", [&] { chain[5]->transform()->SetParent(nullptr, false); }},
      {"leaf itself moves", [&] { leaf->SetLocalPosition({0, 1, 0}); }},
      {"middle's object is destroyed out from under", [&] {
         // Moves the leaf up to l6 first; destroying l7 destroys its children, and the leaf would
         // go with it.
         leaf->SetParent(chain[7]->transform()->parent(), false);
         Object::DestroyImmediate(chain[7]);
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    expectFresh();  // the query before the change fills the caches
    s.change();
    expectFresh();
  }
}

}  // namespace

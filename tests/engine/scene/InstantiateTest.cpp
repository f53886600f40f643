// Instantiate: copies carry declared state, remap references inside the copy and keep those
// outside, are placed as asked, run Awake once complete; templates load by path and copy alike.
#include <gtest/gtest.h>

#include "SceneFileTestTypes.h"
#include "tests/engine/core/MathTestUtil.h"
#include "engine/content/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing_math::Near;
using namespace sftest;

namespace {

// Each test builds an original object or loads a template, instantiates it, and compares the
// copy's fields, references, pose and hooks with the source. The component types come from the
// shared test header, and their hooks and methods write to the global g_log. That log must be
// cleared just before the step being checked, since adding components to an active original
// already writes Awake lines. SetUp also sets the resource root, which has to happen before a
// template is loaded.
class InstantiateTest : public engine::testing::EngineTest {
 protected:
  // g_log outlives a single test, so lines left by an earlier one are dropped here.
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
    Resources::SetRoot(FixturesDir());
    SceneManager::CreateScene("T");
  }
  // Keeps local values, so a new child starts at its parent's pose.
  static GameObject* Child(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
};


TEST_F(InstantiateTest, CopyRemapsReferencesInsideAndKeepsThoseOutside) {
  GameObject* outsider = GameObject::Create("Outsider");
  Other* outsideOther = outsider->AddComponent<Other>();
  GameObject* card = GameObject::Create("Card");
  GameObject* icon = Child("Icon", card);
  Other* iconOther = icon->AddComponent<Other>();
  iconOther->value = 9;
  Probe* p = card->AddComponent<Probe>();
  p->label = "card";
  p->target = icon->transform();
  // Points outside the copied tree, so the copy must keep this very object, while target and buddy
  // must move to their counterparts in the copy.
  p->other = outsideOther;
  p->buddy = card;
  // References inside list elements follow the same rule, one of each kind here.
  p->items = {{"inside", 1, icon->transform()}, {"outside", 2, outsider->transform()}};
  p->onDone.AddPersistentListener(iconOther, "Ping");
  p->onDone.AddPersistentListener(outsideOther, "Say", MethodArg::String("hi"));
  p->onDone.AddListener([] { g_log.push_back("runtime"); });
  // Drops the Awake lines of the originals, so that what follows comes from the copy alone.
  g_log.clear();

  GameObject* copy = Instantiate(card);
  ASSERT_NE(copy, nullptr);
  // Only the copied root gets the suffix, which is why Icon can still be found by its plain name.
  EXPECT_EQ(copy->name(), "Card(Clone)");
  Transform* copyIcon = copy->transform()->Find("Icon");
  ASSERT_NE(copyIcon, nullptr);  // children keep their names
  EXPECT_EQ(copyIcon->GetComponent<Other>()->value, 9);
  Probe* q = copy->GetComponent<Probe>();
  EXPECT_EQ(q->label, "card");
  EXPECT_EQ(q->target.get(), copyIcon);
  EXPECT_EQ(q->buddy.get(), copy);
  EXPECT_EQ(q->other.get(), outsideOther);
  EXPECT_EQ(q->items[0].anchor.get(), copyIcon);
  EXPECT_EQ(q->items[1].anchor.get(), outsider->transform());
  // The copy's Awake saw its fields and references already set.
  EXPECT_EQ(q->awakeLabel, "card");
  EXPECT_TRUE(q->awakeHadTarget);
  // The parent's Awake runs before the child's.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Awake Probe Card(Clone)", "Awake Other Icon"}));

  // Persistent calls are copied and remapped; runtime listeners are not.
  g_log.clear();
  q->onDone.Invoke();
  // Both icons are named Icon, so this line cannot tell which one was called; the target check
  // below settles that.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Ping Icon", "Say hi"}));
  EXPECT_EQ(q->onDone.GetPersistentTarget(0), copyIcon->GetComponent<Other>());
  // Counts runtime listeners only: it is 0 although two persistent calls are present.
  EXPECT_EQ(q->onDone.GetListenerCount(), 0);
  // The original is untouched.
  EXPECT_EQ(p->target.get(), icon->transform());
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(InstantiateTest, ComponentFormReturnsTheCopysMatchingComponent) {
  GameObject* root = GameObject::Create("Root");
  Other* first = Child("A", root)->AddComponent<Other>();
  Other* second = Child("B", root)->AddComponent<Other>();
  // A keeps its default value, so reading 2 from the copy shows that B's component was the one
  // matched.
  second->value = 2;
  (void)first;
  Other* copy = Instantiate(second);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, second);
  EXPECT_EQ(copy->value, 2);
  // A component's copy is its whole object copied: B alone, not its parent.
  EXPECT_EQ(copy->gameObject()->name(), "B(Clone)");
  EXPECT_EQ(copy->transform()->parent(), nullptr);
}

TEST_F(InstantiateTest, PlacementFollowsParentAndWorldPositionStays) {
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({10, 0, 0});
  GameObject* original = Child("Original", holder);
  // The holder stands at x = 10, so the world position is (11, 2, 3). Under the target, scaled by
  // 2 and raised by 100, the same local values give (2, 104, 6).
  original->transform()->SetLocalPosition({1, 2, 3});
  original->transform()->SetLocalEulerAngles({0, 0, 30});
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition({0, 100, 0});
  target->transform()->SetLocalScale({2, 2, 2});

  struct Case {
    const char* what;
    GameObject* copy;
    Transform* parent;
    Vector3 position;  // world
  };
  // The copies are made while this array is initialised, from top to bottom; the sibling index
  // checked at the end depends on that order.
  const Case cases[] = {
      {"no parent: the original's world pose", Instantiate(original), nullptr, {11, 2, 3}},
      {"parent: the original's local pose under it", Instantiate(original, target->transform()), target->transform(),
       {2, 104, 6}},
      {"parent, world position stays", Instantiate(original, target->transform(), true), target->transform(),
       {11, 2, 3}},
      {"position and rotation", Instantiate(original, Vector3(5, 5, 5), Quaternion::identity()), nullptr, {5, 5, 5}},
      {"position and rotation under a parent",
       Instantiate(original, Vector3(5, 5, 5), Quaternion::identity(), target->transform()), target->transform(),
       {5, 5, 5}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.copy, nullptr);
    EXPECT_EQ(c.copy->transform()->parent(), c.parent);
    EXPECT_TRUE(Near(c.copy->transform()->position(), c.position));
  }
  // This copy keeps the original's local rotation as well as its local position.
  EXPECT_EQ(cases[1].copy->transform()->localEulerAngles(), Vector3(0, 0, 30));
  // Keeping the world pose covers size too: under a parent scaled by 2 the copy's local scale must
  // be halved for the result to stay 1.
  EXPECT_TRUE(Near(cases[2].copy->transform()->lossyScale(), Vector3(1, 1, 1)));
  EXPECT_EQ(cases[2].copy->transform()->GetSiblingIndex(), 1);  // appended after the earlier copy
}

TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveCopyAndNullIsAnArgumentError) {
  GameObject* sleeper = GameObject::Create("Sleeper");
  sleeper->SetActive(false);
  // Added while the object is inactive, so Awake has run on neither the original nor the copy
  // until the copy is activated.
  sleeper->AddComponent<Probe>();
  GameObject* copy = Instantiate(sleeper);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_FALSE(copy->GetComponent<Probe>()->awakeCalled());
  copy->SetActive(true);
  EXPECT_TRUE(copy->GetComponent<Probe>()->awakeCalled());

  // The cast picks the overload; a bare nullptr would not say whether an object or a template is
  // meant.
  EXPECT_THROW(Instantiate(static_cast<GameObject*>(nullptr)), ArgumentError);
  EXPECT_THROW(Instantiate(static_cast<Prefab*>(nullptr)), ArgumentError);
  Object::DestroyImmediate(sleeper);
  // The pointer itself is not null here; a destroyed original is refused in the same way as a null
  // one.
  EXPECT_THROW(Instantiate(sleeper), ArgumentError);
}

TEST_F(InstantiateTest, TemplatesLoadByPathInAnyLetterCaseAndEachCopyIsItsOwn) {
  Prefab* row = Resources::Load<Prefab>("prefabs/ROW");
  ASSERT_NE(row, nullptr);
  // Both spellings return the same pointer, so one loaded template serves every user of that path.
  EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Row"), row);
  // Reports the path's own letter case, not that of the request that loaded it first.
  EXPECT_EQ(row->path(), "Prefabs/Row");

  GameObject* list = GameObject::Create("List");
  GameObject* a = Instantiate(row, list->transform());
  GameObject* b = Instantiate(row, list->transform());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "Row(Clone)");
  EXPECT_EQ(list->transform()->childCount(), 2);
  EXPECT_EQ(a->GetComponent<Probe>()->awakeLabel, "row");
  // Each copy's reference leads to its own Icon, not to the template's or the other copy's.
  EXPECT_EQ(a->GetComponent<Probe>()->target.get(), a->transform()->Find("Icon"));
  EXPECT_EQ(b->GetComponent<Probe>()->target.get(), b->transform()->Find("Icon"));
  a->GetComponent<Probe>()->label = "changed";
  // A later copy still reads "row", so editing a copy does not write back into the template.
  EXPECT_EQ(Instantiate(row)->GetComponent<Probe>()->label, "row");

  // A template with several roots is not loaded at all; the caller gets null and the log gives the
  // count.
  EXPECT_EQ(Resources::Load<Prefab>("Prefabs/TwoRoots"), nullptr);
  EXPECT_TRUE(LogContains("a template has exactly one root object; this one has 2"));

  // A template that places itself stops at a depth limit, with one error.
  ClearLog();
  // The caller still receives an object when the depth limit cuts the nesting short.
  EXPECT_NE(Instantiate(Resources::Load<Prefab>("Prefabs/Loop")), nullptr);
  EXPECT_EQ(CountLog("template 'Prefabs/Loop' nests too deep"), 1) << LogText();
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutOfACopyAndReported) {
  GameObject* go = GameObject::Create("Mixed");
  go->AddComponent<Unregistered>();
  go->AddComponent<Other>()->value = 3;
  GameObject* copy = Instantiate(go);
  // The copy as a whole succeeds: the component that cannot be written is dropped and its
  // neighbour arrives with its value.
  EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Other>()->value, 3);
  EXPECT_TRUE(LogContains("a component of unregistered type Unregistered cannot be written; left out"));
}

}  // namespace

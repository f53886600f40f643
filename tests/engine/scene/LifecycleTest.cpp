// Lifecycle hooks, their order, activation cascades, destruction and the boundary rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Small behaviours are put on objects, frames are stepped, and the hooks that ran are compared
// with an exact list. Recorders all append to this one global list, so it shows the order across
// objects as well as within one. Take hands the list over and empties it, so each expectation
// covers only the calls made since the previous Take. SetUp clears it because it outlives a single
// test.
std::vector<std::string> g_calls;

class Recorder : public MonoBehaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Labels a call with the object's name, as in "a.Start", so two recorders on one object could
  // not be told apart.
  void Note(const char* hook) { g_calls.push_back(name() + "." + hook); }
};

// Fails in each frame, to show what the loop does around a throwing hook.
class Thrower : public MonoBehaviour {
 public:
  void Update() override { throw ArgumentError("boom"); }
};

class Counter : public MonoBehaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

class LifecycleTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
    SceneManager::CreateScene("Test");
  }
  // Copies before clearing; a call made only to discard earlier entries is also valid.
  std::vector<std::string> Take() { auto c = g_calls; g_calls.clear(); return c; }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CreatedActiveRunsAwakeEnableAtOnceThenStartBeforeFirstUpdate) {
  GameObject::Create("a")->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  StepFrames(2);
  // Start waits for the first frame and is not repeated in the second.
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, CreatedInactiveWaitsForActivation) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  StepFrames(1);
  EXPECT_TRUE(Take().empty());
  // Adding a component to an inactive object runs no hook, and stepping a frame does not change
  // that.
  EXPECT_FALSE(r->awakeCalled());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable"}));  // Awake only once
  StepFrames(1);
  // Start had not run yet, because no frame passed while the object was active.
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeitherStartsNorUpdates) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  go->SetActive(true);
  StepFrames(1);
  // Awake depends only on the object being active; OnEnable and Start also need the behaviour to
  // be enabled, so they follow once it is.
  EXPECT_EQ(Take(), (Calls{"a.Awake"}));
  r->SetEnabled(true);
  StepFrames(1);
  EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationCascadesInHierarchyOrderAndRespectsInactiveChildren) {
  GameObject* root = GameObject::Create("root");
  root->SetActive(false);
  GameObject* c1 = GameObject::Create("c1");
  GameObject* c2 = GameObject::Create("c2");
  GameObject* g = GameObject::Create("g");
  c1->transform()->SetParent(root->transform());
  c2->transform()->SetParent(root->transform());
  g->transform()->SetParent(c1->transform());
  c2->SetActive(false);
  // Added while root is inactive, so no hook runs until the cascade below.
  for (GameObject* o : {root, c1, c2, g}) o->AddComponent<Recorder>();
  root->SetActive(true);
  // Depth first, and each object finishes both hooks before the next begins: g, a child of c1,
  // comes last, and c2 is left out because its own flag is off.
  EXPECT_EQ(Take(), (Calls{"root.Awake", "root.OnEnable", "c1.Awake", "c1.OnEnable", "g.Awake", "g.OnEnable"}));
  EXPECT_TRUE(g->activeInHierarchy());
  EXPECT_FALSE(c2->activeInHierarchy());
  root->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"root.OnDisable", "c1.OnDisable", "g.OnDisable"}));
  EXPECT_FALSE(g->activeInHierarchy());
  // Switching off an ancestor leaves the object's own flag alone, so g would come back together
  // with root.
  EXPECT_TRUE(g->activeSelf());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  Ref<GameObject> goRef(go);
  StepFrames(1);
  Take();
  // Only marks the object; the frame that follows still runs Update and LateUpdate before the two
  // closing hooks.
  Object::Destroy(go);
  EXPECT_TRUE(ref) << "still alive until the frame ends";
  StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  // Using a reference to a destroyed object throws and does not reach the dead object.
  EXPECT_THROW((void)ref->name(), NullReferenceError);
}

TEST_F(LifecycleTest, DestroyImmediateIsAtOnceAndSafeInsideOwnHook) {
  class SelfDestroyer : public MonoBehaviour {
   public:
    void Update() override {
      DestroyImmediate(gameObject());
      after = name().empty();  // memory is still valid within the call
    }
    bool after = false;
  };
  GameObject* go = GameObject::Create("a");
  Ref<SelfDestroyer> ref(go->AddComponent<SelfDestroyer>());
  auto* counter = GameObject::Create("b")->AddComponent<Counter>();
  StepFrames(1);
  EXPECT_FALSE(ref);
  // b's update in the same frame is not lost when a destroys itself midway through the updates.
  EXPECT_EQ(counter->updates, 1);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndDelayedDestroyWaits) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(root->transform());
  child->AddComponent<Recorder>();
  Ref<GameObject> childRef(child);
  Object::Destroy(root, 0.5f);
  // At 0.4 seconds the 0.5 second delay has not run out; the next step brings the total to 0.6.
  StepSeconds(0.4);
  EXPECT_TRUE(childRef);
  StepSeconds(0.2);
  EXPECT_FALSE(childRef);
  auto calls = Take();
  // Guards the index size() - 2 below, which would wrap around on a shorter list. Only the last
  // two calls are compared, since the updates before them depend on the frame length.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "child.OnDisable");
  EXPECT_EQ(calls.back(), "child.OnDestroy");
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndNextComponentStillUpdates) {
  GameObject::Create("bad")->AddComponent<Thrower>();
  auto* c = GameObject::Create("good")->AddComponent<Counter>();
  StepFrames(2);
  EXPECT_EQ(c->updates, 2);
  // One entry per frame: the throwing behaviour stays enabled and is called again.
  EXPECT_EQ(CountLog("ArgumentException: boom"), 2);
  EXPECT_EQ(CountLogOfType(LogType::Exception), 2);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
  class Spawner : public MonoBehaviour {
   public:
    void Update() override {
      // The check limits this to one object, so s->spawned still points to the same counter after
      // the second frame.
      if (!spawned) spawned = GameObject::Create("late")->AddComponent<Counter>();
    }
    Counter* spawned = nullptr;
  };
  auto* s = GameObject::Create("s")->AddComponent<Spawner>();
  StepFrames(1);
  ASSERT_NE(s->spawned, nullptr);
  // The new counter sits out the frame it was created in; its first update comes with the next
  // one.
  EXPECT_EQ(s->spawned->updates, 0);
  StepFrames(1);
  EXPECT_EQ(s->spawned->updates, 1);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  auto* c = go->AddComponent<Counter>();
  Take();
  Object::DestroyImmediate(r);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(go->GetComponent<Counter>(), c);
  // The transform cannot be removed on its own: the request is logged and the object lives on.
  Object::DestroyImmediate(go->transform());
  EXPECT_TRUE(go->alive());
  EXPECT_TRUE(LogContains("Destroying the transform component is not permitted"));
}

}  // namespace

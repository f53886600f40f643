// Scene loads and unloads: single and additive, at once and async, events, kept-alive objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// One shared log for the object hooks and the scene listeners, so a test can compare the order in
// which they interleave. SetUp empties it, since a global outlives each fixture.
std::vector<std::string> g_events;

class Probe : public MonoBehaviour {
 public:
  void Awake() override {
    // Every object of the scene exists by the time any hook runs.
    sawSibling = GameObject::Find("second") != nullptr;
    g_events.push_back("Awake " + name());
  }
  void Start() override { g_events.push_back("Start " + name()); }
  void OnDestroy() override { g_events.push_back("OnDestroy " + name()); }
  bool sawSibling = false;
};

class SceneManagerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
    // The Probe is added before "second" is created. A hook run straight from AddComponent would
    // therefore not find the sibling, and sawSibling turns true only if hooks wait until the whole
    // builder has run.
    SceneManager::RegisterScene("A", [] {
      GameObject::Create("first")->AddComponent<Probe>();
      GameObject::Create("second");
    });
    SceneManager::RegisterScene("B", [] { GameObject::Create("b")->AddComponent<Probe>(); });
    SceneManager::sceneLoaded += [](Scene s, LoadSceneMode m) {
      g_events.push_back("loaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
    };
    SceneManager::sceneUnloaded += [](Scene s) { g_events.push_back("unloaded " + s.name()); };
  }
};

using Events = std::vector<std::string>;

TEST_F(SceneManagerTest, SingleLoadBuildsWholeSceneBeforeHooksAndReplacesTheOld) {
  SceneManager::LoadScene("A");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
  // This has to be read before B is loaded, because that load destroys the Probe.
  EXPECT_TRUE(GameObject::Find("first")->GetComponent<Probe>()->sawSibling);
  SceneManager::LoadScene("B");
  // The old scene is torn down completely before the first Awake of the new one. No "Start" entry
  // appears because the test steps no frame.
  EXPECT_EQ(g_events, (Events{"Awake first", "loaded A single", "OnDestroy first", "unloaded A", "Awake b",
                              "loaded B single"}));
  EXPECT_EQ(GameObject::Find("first"), nullptr);
  EXPECT_FALSE(SceneManager::IsSceneLoaded("A"));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, KeptAliveObjectsSurviveSingleLoads) {
  SceneManager::LoadScene("A");
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(keeper->transform());
  Object::DontDestroyOnLoad(child);  // keeps its root
  // The Ref is what tells whether the object survived; keeper is a raw pointer and is good to read
  // only if it did.
  Ref<GameObject> ref(keeper);
  SceneManager::LoadScene("B");
  EXPECT_TRUE(ref);
  // Keeping the child alive moved its root too, into a scene of its own that the single load
  // leaves alone.
  EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(GameObject::Find("child"), child);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsActiveSceneAndAsyncUnloadCompletesLater) {
  SceneManager::LoadScene("A");
  SceneManager::LoadScene("B", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
  auto op = SceneManager::UnloadSceneAsync("B");
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->isDone());
  // Until a frame is stepped the unload is only requested, so the objects of B can still be found.
  EXPECT_NE(GameObject::Find("b"), nullptr);
  StepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(GameObject::Find("b"), nullptr);
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "unloaded B"), g_events.end());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, AsyncLoadCompletesInALaterFrameAndCanBeHeld) {
  SceneManager::LoadScene("A");
  auto op = SceneManager::LoadSceneAsync("B");
  ASSERT_NE(op, nullptr);
  // Held back, the load stops at progress 0.9 however many frames pass, and A stays active. Once
  // released, a single frame activates B, finishes the operation and runs the callback.
  op->allowSceneActivation = false;
  bool completed = false;
  op->OnCompleted([&](AsyncOperation&) { completed = true; });
  StepFrames(3);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
  op->allowSceneActivation = true;
  StepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedAndLastSceneCannotBeUnloaded) {
  EXPECT_FALSE(SceneManager::LoadScene("Nope").IsValid());
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
  EXPECT_TRUE(LogContains("'Nope' couldn't be loaded"));
  SceneManager::LoadScene("A");
  // Unlike an unknown name, which gives a null operation at once, unloading the only scene gives
  // an operation that reports its failure after a frame.
  auto op = SceneManager::UnloadSceneAsync("A");
  StepFrames(1);
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(SceneManager::IsSceneLoaded("A"));
}

TEST_F(SceneManagerTest, StartRunsBeforeFirstUpdateAfterLoad) {
  SceneManager::LoadScene("A");
  // Drops the "Awake" and "loaded" entries of the load, leaving only what the frame itself adds.
  g_events.clear();
  StepFrames(1);
  EXPECT_EQ(g_events, (Events{"Start first"}));
}

}  // namespace

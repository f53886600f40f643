// Process-wide singleton bases and the switchable log wrapper.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/Debuger.h"
#include "frame/common/MonoSingleton.h"

using namespace engine;
using globe::Debuger;

namespace {

// Created on first access and kept across scene loads. The tests use value to tell instances apart
// and awakes to show that the set-up hook ran just once.
class Service : public globe::MonoSingleton<Service> {
 public:
  int awakes = 0;
  int value = 0;
 protected:
  void OnAwake() override { ++awakes; }
};

// Unlike Service, it is not created on access: Instance() stays null until a scene brings a copy.
class Runner : public globe::SingletonCorvel<Runner> {
 public:
  int awakes = 0;
 protected:
  void OnAwake() override { ++awakes; }
};

// Reads Service::Instance() during its own Awake: the scene's copy has not run its creation
// step yet.
class EarlyReader : public MonoBehaviour {
 public:
  void Awake() override { seen = Service::Instance(); }
  Service* seen = nullptr;
};

}  // namespace

// The registered name also makes up the name of the object created on first access,
// "SingletonTest.Service (Singleton)".
ENGINE_TEST_TYPE(Service, engine::MonoBehaviour, "SingletonTest.Service")
ENGINE_TEST_TYPE(Runner, engine::MonoBehaviour, "SingletonTest.Runner")

namespace {

class SingletonTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::RegisterScene("Empty", [] {});
    SceneManager::RegisterScene("WithService", [] {
      // The reader is created first, so it asks for the instance before the scene's copy has
      // registered itself. The value 7 marks that copy, since one created on access would hold 0.
      GameObject::Create("reader")->AddComponent<EarlyReader>();
      GameObject::Create("scene copy")->AddComponent<Service>()->value = 7;
    });
    SceneManager::RegisterScene("WithRunner", [] { GameObject::Create("runner")->AddComponent<Runner>(); });
  }
};

TEST_F(SingletonTest, FirstAccessCreatesOneKeptObjectThatSurvivesSceneChanges) {
  SceneManager::LoadScene("Empty");
  Service* s = Service::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name(), "SingletonTest.Service (Singleton)");
  EXPECT_EQ(s->awakes, 1);
  EXPECT_EQ(Service::Instance(), s);
  SceneManager::LoadScene("Empty");
  // Objects can be removed at the end of a frame, so one frame runs before the instances are
  // counted.
  StepFrames(1);
  EXPECT_EQ(Service::Instance(), s);
  EXPECT_EQ(FindObjectsOfType<Service>().size(), 1u);
}

TEST_F(SingletonTest, SecondCopyInALoadedSceneRemovesItsObjectAtFrameEnd) {
  SceneManager::LoadScene("Empty");
  Service* first = Service::Instance();
  first->value = 1;
  SceneManager::LoadScene("WithService");
  Ref<GameObject> copy(GameObject::Find("scene copy"));
  // The surplus copy is still alive right after the load. Its removal waits for the end of the
  // frame, when the Ref turns false.
  EXPECT_TRUE(copy);
  StepFrames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(Service::Instance(), first);
  EXPECT_EQ(Service::Instance()->value, 1);
}

TEST_F(SingletonTest, ReadDuringStartUpFindsAndKeepsTheSceneCopy) {
  SceneManager::LoadScene("WithService");
  Service* s = Service::Instance();
  EXPECT_EQ(GameObject::Find("reader")->GetComponent<EarlyReader>()->seen, s);
  EXPECT_EQ(s->value, 7);
  // The copy was found by the reader and then ran its own Awake, yet the hook must have run only
  // once.
  EXPECT_EQ(s->awakes, 1);
  StepFrames(1);
  EXPECT_TRUE(s->alive());
}

TEST_F(SingletonTest, SceneBoundSingletonRegistersAgainAfterItsInstanceIsDestroyed) {
  EXPECT_EQ(Runner::Instance(), nullptr);  // no lazy creation
  SceneManager::LoadScene("WithRunner");
  Runner* first = Runner::Instance();
  ASSERT_NE(first, nullptr);
  SceneManager::LoadScene("WithRunner");  // the second copy removes itself at once
  EXPECT_EQ(Runner::Instance(), first);
  // No frame has run since the load, so finding the first object here shows that the second was
  // removed at once.
  EXPECT_EQ(GameObject::Find("runner"), first->gameObject());
  // Destroying the instance must also clear the registration; otherwise the next copy would take
  // itself for a duplicate and disappear.
  Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(Runner::Instance(), nullptr);
  SceneManager::LoadScene("WithRunner");
  ASSERT_NE(Runner::Instance(), nullptr);
  EXPECT_EQ(Runner::Instance()->awakes, 1);
}

TEST_F(SingletonTest, DebugerWritesOnlyWhileSwitchedOn) {
  // Relies on the switch being off when the test starts.
  Debuger::Log("hidden");
  Debuger::LogError("hidden error");
  EXPECT_FALSE(LogContains("hidden"));
  Log::Info("direct");  // the engine log is not behind the switch
  EXPECT_TRUE(LogContains("direct"));
  Debuger::EnableLog = true;
  Debuger::LogWarning("shown");
  EXPECT_TRUE(LogContains("shown"));
}

}  // namespace

// The engine boundary: whatever a hook, task step, event handler, queued work item or frame
// system throws (a std::exception or anything else) is logged with where it happened, and the
// frame goes on; the portable hook lists hold only the behaviours whose type has the hook.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/SceneInternals.h"
#include "engine/tasks/MainLoop.h"
#include "engine/tasks/Task.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Throws from the hook it is told to, a std::exception or (nonStd) a plain int.
class Faulty : public MonoBehaviour {
 public:
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void FixedUpdate() override { Maybe("FixedUpdate"); }
  void Update() override { Maybe("Update"); }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnGUI() override { Maybe("OnGUI"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void OnDestroy() override { Maybe("OnDestroy"); }
  void Maybe(const std::string& hook) {
    if (hook != throwIn) return;
    if (nonStd) throw 42;
    throw ArgumentError("fault in " + hook);
  }
  std::string throwIn;
  bool nonStd = false;
};

class Counter : public MonoBehaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

class BoundaryTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
  }
};

Task ThrowAfterAFrame(bool nonStd) {
  co_await NextFrame();
  if (nonStd) throw 42;
  throw ArgumentError("fault in task");
}

TEST_F(BoundaryTest, EveryKindOfThrowIsLoggedWithItsPlaceAndTheFrameGoesOn) {
  struct Case {
    std::string where;                // the "(in ...)" the line names
    std::function<void(bool)> fault;  // sets up a fault of that kind, std or not
  };
  std::vector<Case> cases;
  for (const char* hook : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnGUI", "OnDisable",
                           "OnDestroy"}) {
    cases.push_back({std::string("Faulty.") + hook, [hook](bool nonStd) {
                       GameObject* go = GameObject::Create("faulty");
                       go->SetActive(false);
                       auto* f = go->AddComponent<Faulty>();
                       f->throwIn = hook;
                       f->nonStd = nonStd;
                       go->SetActive(true);
                       Object::Destroy(go, 0.05f);  // runs OnDisable and OnDestroy a few frames on
                     }});
  }
  cases.push_back({"task", [](bool nonStd) {
                     GameObject::Create("owner")->AddComponent<Counter>()->StartCoroutine(ThrowAfterAFrame(nonStd));
                   }});
  cases.push_back({"sceneLoaded", [](bool nonStd) {
                     SceneManager::sceneLoaded += [nonStd](Scene, LoadSceneMode) {
                       if (nonStd) throw 42;
                       throw ArgumentError("fault in handler");
                     };
                     SceneManager::LoadSceneWith("Other", [] {}, LoadSceneMode::Additive);
                   }});
  cases.push_back({"main-loop queue", [](bool nonStd) {
                     MainLoop::Post([nonStd] {
                       if (nonStd) throw 42;
                       throw ArgumentError("fault in queued work");
                     });
                   }});
  cases.push_back({"frame system", [](bool nonStd) {
                     Frame::AddSystem(FramePhase::Animation, "faulty system", [nonStd] {
                       if (nonStd) throw 42;
                       throw ArgumentError("fault in system");
                     });
                   }});
  for (bool nonStd : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.where + (nonStd ? " (not a std::exception)" : ""));
      ClearLog();
      auto* counter = GameObject::Create("good")->AddComponent<Counter>();
      c.fault(nonStd);
      StepFrames(6);
      EXPECT_EQ(counter->updates, 6);  // every frame ran to its Update, the faulty one too
      EXPECT_GE(CountLogOfType(LogType::Exception), 1) << LogText();
      EXPECT_TRUE(LogContains("(in " + c.where + ")")) << LogText();
      EXPECT_TRUE(LogContains(nonStd ? "unknown exception" : "ArgumentException: fault in")) << LogText();
      Frame::RemoveSystem("faulty system");
      SceneManager::sceneLoaded.Clear();
    }
  }
}

class OnlyUpdate : public MonoBehaviour {
 public:
  void Update() override {}
};
class UpdateAndLate : public OnlyUpdate {
 public:
  void LateUpdate() override {}
};
class HiddenGui : public MonoBehaviour {
 protected:
  void OnGUI() override {}  // cannot be named from outside: joins its list to be safe
};
class NoHooks : public MonoBehaviour {
 public:
  void Awake() override {}
};

TEST_F(BoundaryTest, HookListsHoldOnlyTheBehavioursWhoseTypeHasTheHook) {
  static_assert(detail::HookMaskOf<OnlyUpdate>() == 0b0010);
  static_assert(detail::HookMaskOf<UpdateAndLate>() == 0b0110);
  static_assert(detail::HookMaskOf<HiddenGui>() == 0b1000);
  static_assert(detail::HookMaskOf<NoHooks>() == 0);
  GameObject* go = GameObject::Create("a");
  go->AddComponent<OnlyUpdate>();
  go->AddComponent<UpdateAndLate>();
  go->AddComponent<HiddenGui>();
  go->AddComponent<NoHooks>();
  EXPECT_EQ(SceneInternals::HookListSize(SceneInternals::kFixedUpdate), 0u);
  EXPECT_EQ(SceneInternals::HookListSize(SceneInternals::kUpdate), 2u);
  EXPECT_EQ(SceneInternals::HookListSize(SceneInternals::kLateUpdate), 1u);
  EXPECT_EQ(SceneInternals::HookListSize(SceneInternals::kOnGUI), 1u);
}

}  // namespace

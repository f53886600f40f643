// The host's messages into the system: the app-wide scene state and scene loads by name.
#include <gtest/gtest.h>

#include "engine/platform/HostChannel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "frame/host/CommonSceneUtil.h"
#include "frame/host/SceneManage.h"

using namespace engine;
using globe::CommonSceneUtil;

namespace {

// Fixture with two scenes that both carry a SceneManage on an object named SceneRoot, so the
// host's address stays valid whichever scene is loaded. Each scene also has its own stage object,
// which tells the tests which scene is present and whether it was rebuilt.
class SceneManageTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Every scene carries the object the host talks to, as the built-in scenes do.
    SceneManager::RegisterScene("Hub", [] {
      GameObject::Create("SceneRoot")->AddComponent<globe::SceneManage>();
      GameObject::Create("HubStage");
    });
    SceneManager::RegisterScene("Lesson", [] {
      GameObject::Create("SceneRoot")->AddComponent<globe::SceneManage>();
      GameObject::Create("LessonStage");
    });
    SceneManager::sceneLoaded += [this](Scene s, LoadSceneMode) { loads.push_back(s.name()); };
    SceneManager::LoadScene("Hub");
    // Loading the Hub above has already fired the handler; clearing makes `loads` hold just what
    // the test itself causes.
    loads.clear();
  }

  // Through the host channel, as the host's message arrives.
  HostDelivery Host(const std::string& method, const std::string& argument) {
    // The result tells whether the method was found and called, not whether the request succeeded:
    // loadScene with an unknown scene name still returns Delivered.
    return HostChannel::Deliver("SceneRoot", method, argument);
  }

  std::vector<std::string> loads;
};

TEST_F(SceneManageTest, TheStateStartsWithSoundOnNoCoinsAndScanningAllowed) {
  const auto& s = CommonSceneUtil::Instance();
  EXPECT_FALSE(s.mute);
  EXPECT_FALSE(s.coins.has_value());
  EXPECT_TRUE(s.enableVR);
  // Each call must return the same object, because the host methods write through one call and
  // readers look through another.
  EXPECT_EQ(&CommonSceneUtil::Instance(), &s);
}

TEST_F(SceneManageTest, SwitchesTakeExactlyOnAndOffAndIgnoreEverythingElse) {
  struct Case {
    std::string message;
    bool fromOff;  // the value after the message, starting from false
    bool fromOn;   // ... starting from true
  };
  // A row of false, true means the message changed nothing. Matching is exact: case matters and
  // neither blanks nor a trailing newline are trimmed, so "off\n" leaves a true value true.
  const std::vector<Case> cases = {
      {"on", true, true},    {"off", false, false}, {"On", false, true},  {"ON", false, true},
      {"OFF", false, true},  {" on", false, true},  {"on ", false, true}, {"off\n", false, true},
      {"", false, true},     {"true", false, true}, {"1", false, true},   {"onoff", false, true},
  };
  for (const char* method : {"getMuteStatus", "getVRState"}) {
    // Refers directly to the field the method writes, so the loop can set the starting value and
    // read the result without another message.
    bool& value = std::string(method) == "getMuteStatus" ? CommonSceneUtil::Instance().mute
                                                         : CommonSceneUtil::Instance().enableVR;
    for (const Case& c : cases) {
      // Both starting values are needed: starting from true, "on" and an ignored message would
      // give the same result.
      for (bool start : {false, true}) {
        value = start;
        ASSERT_EQ(Host(method, c.message), HostDelivery::Delivered);
        EXPECT_EQ(value, start ? c.fromOn : c.fromOff) << method << " '" << c.message << "' from " << start;
      }
    }
  }
  // The two switches are independent of each other.
  CommonSceneUtil::Instance() = {};
  Host("getVRState", "off");
  EXPECT_FALSE(CommonSceneUtil::Instance().mute);
  EXPECT_FALSE(CommonSceneUtil::Instance().enableVR);
}

TEST_F(SceneManageTest, CoinsAreTheTextAsSent) {
  for (const std::string text : {"1200", "", " 12 ", "not a number"}) {
    Host("getIntegral", text);
    // An empty text still counts as a value. `coins` is without a value until the first message,
    // which is a different state from holding "".
    ASSERT_TRUE(CommonSceneUtil::Instance().coins.has_value());
    EXPECT_EQ(*CommonSceneUtil::Instance().coins, text);
  }
}

TEST_F(SceneManageTest, TheStateOutlivesSceneLoadsButNotTheRun) {
  Host("getMuteStatus", "on");
  Host("getIntegral", "7");
  Host("getVRState", "off");
  // This replaces the Hub together with the SceneManage that took the three messages, so the
  // values must live outside the component.
  SceneManager::LoadScene("Lesson");
  EXPECT_TRUE(CommonSceneUtil::Instance().mute);
  // Comparing an optional with a text is true only if it holds a value and that value is equal.
  EXPECT_EQ(CommonSceneUtil::Instance().coins, "7");
  EXPECT_FALSE(CommonSceneUtil::Instance().enableVR);

  engine::testing::ResetEngine();  // what ends a run
  EXPECT_FALSE(CommonSceneUtil::Instance().mute);
  EXPECT_FALSE(CommonSceneUtil::Instance().coins.has_value());
  EXPECT_TRUE(CommonSceneUtil::Instance().enableVR);
}

TEST_F(SceneManageTest, LoadSceneLoadsAKnownSceneAtOnceInSingleMode) {
  GameObject* hubStage = GameObject::Find("HubStage");
  ASSERT_NE(hubStage, nullptr);
  EXPECT_EQ(Host("loadScene", "Lesson"), HostDelivery::Delivered);
  // At once, within the message's delivery: no frame has run.
  EXPECT_EQ(loads, std::vector<std::string>{"Lesson"});
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lesson");
  // The Hub's objects are gone before Deliver returns, including the SceneRoot whose method was
  // being called. Code in loadScene after the load therefore runs on a destroyed component.
  EXPECT_EQ(GameObject::Find("HubStage"), nullptr);
  EXPECT_NE(GameObject::Find("LessonStage"), nullptr);
  // The word at the end is whether the scene was loaded before the request. Here it is False
  // although Lesson is loaded by now, so the line must be written before the load.
  EXPECT_TRUE(LogContains("------------------------- SceneManage loadScene: Lesson False")) << LogText();
  StepFrames(2);  // the destroyed sender does not trip the frame
  EXPECT_EQ(CountLogOfType(LogType::Error) + CountLogOfType(LogType::Exception), 0) << LogText();
}

TEST_F(SceneManageTest, LoadSceneOfALoadedSceneOnlyLogs) {
  GameObject* hubStage = GameObject::Find("HubStage");
  EXPECT_EQ(Host("loadScene", "Hub"), HostDelivery::Delivered);
  EXPECT_TRUE(loads.empty());
  // Comparing the pointer, not just the name, shows that the Hub was not reloaded: a reload would
  // have created a new HubStage.
  EXPECT_EQ(GameObject::Find("HubStage"), hubStage);
  EXPECT_TRUE(LogContains("------------------------- SceneManage loadScene: Hub True")) << LogText();
}

TEST_F(SceneManageTest, LoadSceneRefusesNamesTheBuildDoesNotKnow) {
  GameObject* hubStage = GameObject::Find("HubStage");
  // Names are taken literally: "hub" differs in case, "Hub " has a blank at the end, and a path is
  // not reduced to its last part.
  for (const std::string name : {"Nowhere", "hub", "", "../Scenes/Hub", "Hub "}) {
    // Cleared for each name, so that the two lines looked for below belong to this request.
    ClearLog();
    EXPECT_EQ(Host("loadScene", name), HostDelivery::Delivered);
    EXPECT_TRUE(LogContains("------------------------- SceneManage loadScene: " + name + " False")) << LogText();
    EXPECT_TRUE(LogContains("'" + name + "' is not a scene of this build")) << LogText();
  }
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(GameObject::Find("HubStage"), hubStage);
}

TEST_F(SceneManageTest, UnloadSceneStartsUnloadingThatScene) {
  // Additive keeps the Hub loaded next to Lesson, so the unload leaves a scene behind.
  SceneManager::LoadScene("Lesson", LoadSceneMode::Additive);
  // Two objects of the name now: the host reaches the first, the hub's.
  EXPECT_EQ(Host("unloadScene", "Lesson"), HostDelivery::Delivered);
  EXPECT_TRUE(LogContains("------------------------- SceneManage unloadScene: Lesson"));
  EXPECT_TRUE(SceneManager::IsSceneLoaded("Lesson"));  // it goes in a later frame
  StepFrames(1);
  EXPECT_FALSE(SceneManager::IsSceneLoaded("Lesson"));
  EXPECT_TRUE(SceneManager::IsSceneLoaded("Hub"));

  ClearLog();
  Host("unloadScene", "Lesson");  // not loaded any more: the engine says so
  EXPECT_TRUE(LogContains("------------------------- SceneManage unloadScene: Lesson"));
  // The request is passed on without a check of its own; the error is logged and the Hub stays
  // untouched.
  EXPECT_GE(CountLogOfType(LogType::Error), 1) << LogText();
  StepFrames(1);
  EXPECT_TRUE(SceneManager::IsSceneLoaded("Hub"));
}

TEST_F(SceneManageTest, TheHostReachesExactlyTheFiveOneStringMethods) {
  const TypeInfo* type = TypeRegistry::Find("SceneManage");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (const MethodInfo& m : type->methods) {
    names.push_back(m.name);
    EXPECT_EQ(m.arg, MethodArg::Kind::String) << m.name;
  }
  // Compared as a list, so the order of registration counts as well as the names; adding or
  // reordering a host method means changing this line.
  EXPECT_EQ(names, (std::vector<std::string>{"loadScene", "unloadScene", "getIntegral", "getMuteStatus", "getVRState"}));
  // Anything else of the component is out of reach, lifecycle hooks included.
  for (const char* method : {"LoadScene", "Awake", "OnEnable", "Reflect", "SetEnabled"}) {
    EXPECT_EQ(Host(method, "Lesson"), HostDelivery::UnknownMethod) << method;
  }
  EXPECT_TRUE(loads.empty());
}

}  // namespace

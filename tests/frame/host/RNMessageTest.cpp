// The system's messages to the host: when they are sent, and that each is delivered once.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/HostChannel.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "frame/host/RNMessage.h"

using namespace engine;
using globe::RNMessage;

namespace {

using Messages = std::vector<std::string>;

// Fixture that copies each message passing HostChannel::messageSent into `sent`, so a test can
// compare the whole run in order, repeats included.
class RNMessageTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Subscribed before the tests add a component, because enabling an RNMessage already sends a
    // message.
    HostChannel::messageSent += [this](const std::string& m) { sent.push_back(m); };
    SceneManager::CreateScene("Stage");
  }

  // Calls a method by name, as a button binding in the scene data does.
  static void CallBound(RNMessage* c, const std::string& method) {
    const TypeInfo* type = TypeRegistry::Of(*c);
    ASSERT_NE(type, nullptr);
    const MethodInfo* m = type->FindMethod(method);
    ASSERT_NE(m, nullptr) << method;
    // An ASSERT in a helper returns from the helper only; the calling test carries on and then
    // also fails on the missing message.
    ASSERT_EQ(m->arg, MethodArg::Kind::None) << method;
    m->call(*c, MethodArg::None());
  }

  // Every message of the run once, with its log line, and nothing else.
  void ExpectSentOnceAndLogged(const Messages& expected) {
    EXPECT_EQ(sent, expected);
    for (const std::string& m : expected) {
      // Counting repeats lets the same text occur more than once: with SCENE_LOADED expected three
      // times, n is 3 and the log must hold exactly three such lines.
      int n = 0;
      for (const std::string& e : expected) n += e == m ? 1 : 0;
      EXPECT_EQ(CountLog("--------------------------sendMessageToRN: " + m), n) << LogText();
    }
  }

  Messages sent;
};

TEST_F(RNMessageTest, EnablingTheComponentReportsTheSceneAndButtonsReportTheirPress) {
  GameObject* go = GameObject::Create("SceneRoot");
  RNMessage* bridge = go->AddComponent<RNMessage>();
  // No frame has been stepped yet, so the message goes out within AddComponent itself.
  EXPECT_EQ(sent, Messages{"SCENE_LOADED"});

  CallBound(bridge, "GoBack");
  CallBound(bridge, "GoChallenge");
  // Every enable counts, not only the first.
  bridge->SetEnabled(false);
  bridge->SetEnabled(true);
  // A component created switched off says nothing until it is switched on.
  GameObject* later = GameObject::Create("Later");
  later->SetActive(false);
  later->AddComponent<RNMessage>();
  // The four are SCENE_LOADED, GO_BACK, GO_CHALLENGE and the SCENE_LOADED of the second enable;
  // adding to the inactive object contributed none.
  EXPECT_EQ(sent.size(), 4u);
  later->SetActive(true);
  ExpectSentOnceAndLogged({"SCENE_LOADED", "GO_BACK", "GO_CHALLENGE", "SCENE_LOADED", "SCENE_LOADED"});
}

TEST_F(RNMessageTest, SyncMuteSendsTheNewMuteState) {
  RNMessage::SyncMute(true);
  RNMessage::SyncMute(false);
  RNMessage::SyncMute(false);
  // The second MUTE_OFF is expected although the state did not change: SyncMute does not filter
  // out repeats.
  ExpectSentOnceAndLogged({"MUTE_ON", "MUTE_OFF", "MUTE_OFF"});
}

TEST_F(RNMessageTest, OnAndroidTheJavaBridgeDeliversEachMessageOnceAndReleasesItsHandle) {
  Application::SetPlatformForTests(RuntimePlatform::Android);
  // The bridge class's name is a setting; the message follows it.
  JavaBridge::SetHostBridgeClassName("com.example.host.UnityBridge");
  // The class name has to be set before this line, since adding the component already sends
  // through the bridge.
  RNMessage* bridge = GameObject::Create("SceneRoot")->AddComponent<RNMessage>();
  RNMessage::SyncMute(true);
  CallBound(bridge, "GoBack");
  ExpectSentOnceAndLogged({"SCENE_LOADED", "MUTE_ON", "GO_BACK"});
  EXPECT_EQ(JavaBridge::openHandles(), 0);
}

TEST_F(RNMessageTest, OnAndroidAFailingJavaCallReachesTheCallerAndDeliversNothing) {
  Application::SetPlatformForTests(RuntimePlatform::Android);
  int calls = 0;
  JavaClassDef failing;
  failing.name = JavaBridge::hostBridgeClassName();
  // The count goes up before the throw, so a single failed attempt can be told from a retry or
  // from no call at all.
  failing.methods.push_back({"sendMessageToMobileApp", JavaType::Void, {JavaType::String}, true,
                             [&calls](JavaInstance*, const std::vector<JavaValue>&) -> JavaValue {
                               ++calls;
                               throw JavaBridgeError("java.lang.IllegalStateException: host detached");
                             }});
  JavaBridge::RegisterClass(failing);
  EXPECT_THROW(RNMessage::SyncMute(true), JavaBridgeError);
  EXPECT_EQ(calls, 1);
  // The handle is released on the exception path too, not only after a successful call.
  EXPECT_EQ(JavaBridge::openHandles(), 0);
  EXPECT_TRUE(sent.empty());
  // The log line is there although nothing was delivered, so it records the attempt and not the
  // arrival.
  EXPECT_EQ(CountLog("--------------------------sendMessageToRN: MUTE_ON"), 1);
}

TEST_F(RNMessageTest, ASceneStartThatFailsToReachTheHostIsLoggedAndTheSceneGoesOn) {
  Application::SetPlatformForTests(RuntimePlatform::Android);
  JavaClassDef empty;
  empty.name = JavaBridge::hostBridgeClassName();  // the class without its method
  JavaBridge::RegisterClass(empty);
  GameObject* go = GameObject::Create("SceneRoot");
  RNMessage* bridge = go->AddComponent<RNMessage>();
  // Unlike the direct SyncMute call, a failure while enabling does not escape AddComponent; it
  // ends up in the log and the component stays enabled.
  EXPECT_TRUE(bridge->enabled());
  EXPECT_TRUE(LogContains("NoSuchMethodError")) << LogText();
  EXPECT_EQ(JavaBridge::openHandles(), 0);
  EXPECT_TRUE(sent.empty());
  StepFrames(1);
}

}  // namespace

// Host messages into named scene objects and bare strings out.
#include "engine/platform/HostChannel.h"

#include <thread>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace hosttest {

using namespace engine;

// Shared record that the component methods append to when they run; fail is the exception, since
// it throws before leaving a trace. It outlives the individual cases, so SetUp empties it, and the
// table loop that compares it exactly empties it again before each row.
inline std::vector<std::string> g_calls;

// What a scene component offers the host: registered methods of each kind, and one that is
// public in C++ but not registered.
class Bridge : public MonoBehaviour {
 public:
  // The closing bar makes the end of the argument visible. "  two words  " is recorded as
  // "SceneRoot loadScene   two words  |", so lost trailing blanks would show, and an empty
  // argument still leaves "SceneRoot loadScene |".
  void loadScene(std::string name) { g_calls.push_back(this->name() + " loadScene " + name + "|"); }
  void ping() { g_calls.push_back(this->name() + " ping"); }
  // Registered although the host can't call it: the lookup has to find the method and then refuse
  // it for its int parameter, which is a different result from not finding it.
  void setCoins(int n) { g_calls.push_back("setCoins " + std::to_string(n)); }
  void fail(std::string) { throw InvalidOperationError("bridge broke"); }
  // Left out of Reflect below. If a message did reach it, the entry it adds would break the check
  // that g_calls stayed empty.
  void secret(std::string) { g_calls.push_back("secret"); }
  static void Reflect(TypeBuilder<Bridge>& t) {
    // Lookup goes by these strings and is case-sensitive: "loadScene" is found, while "LoadScene"
    // is reported as an unknown method.
    t.Method("loadScene", &Bridge::loadScene)
        .Method("ping", &Bridge::ping)
        .Method("setCoins", &Bridge::setCoins)
        .Method("fail", &Bridge::fail);
  }
};

// A second component with a method of the same name: it must never be reached while Bridge is
// first on the object.
class Shadow : public MonoBehaviour {
 public:
  void loadScene(std::string) { g_calls.push_back("Shadow loadScene"); }
  // Bridge has no method of this name, so a message for it shows that the search goes on to later
  // components of the object.
  void only(std::string s) { g_calls.push_back("Shadow only " + s); }
  static void Reflect(TypeBuilder<Shadow>& t) {
    t.Method("loadScene", &Shadow::loadScene).Method("only", &Shadow::only);
  }
};

}  // namespace hosttest

ENGINE_TEST_TYPE(hosttest::Bridge, engine::MonoBehaviour, "HostTestBridge")
ENGINE_TEST_TYPE(hosttest::Shadow, engine::MonoBehaviour, "HostTestShadow")

namespace {

using namespace engine;
using hosttest::g_calls;

class HostChannelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so that the scene and objects made below belong to the state it
    // prepares.
    EngineTest::SetUp();
    g_calls.clear();
    SceneManager::CreateScene("Host");
    GameObject* root = GameObject::Create("SceneRoot");
    // The order of these two lines matters: Bridge has to come before Shadow, because the first
    // component with a matching method takes the message. Swapped, "loadScene" would record
    // "Shadow loadScene".
    root->AddComponent<hosttest::Bridge>();
    root->AddComponent<hosttest::Shadow>();
    GameObject::Create("Hidden")->AddComponent<hosttest::Bridge>();
    // Switching the whole object off hides it from the host, and a message to it gives
    // UnknownObject. Sleeper below differs: only its component is disabled, the object stays
    // active, and its methods still run.
    GameObject::Find("Hidden")->SetActive(false);
    GameObject::Create("Sleeper")->AddComponent<hosttest::Bridge>()->SetEnabled(false);
  }
};

TEST_F(HostChannelTest, ARegisteredMethodOfTheNamedObjectIsCalled) {
  struct Case {
    HostMessage message;
    std::string call;
  };
  const Case cases[] = {
      {{"SceneRoot", "loadScene", "Earth"}, "SceneRoot loadScene Earth|"},
      {{"SceneRoot", "loadScene", "  two words  "}, "SceneRoot loadScene   two words  |"},
      {{"SceneRoot", "loadScene", ""}, "SceneRoot loadScene |"},
      {{"SceneRoot", "ping", "ignored"}, "SceneRoot ping"},              // no parameter: called without it
      {{"SceneRoot", "only", "x"}, "Shadow only x"},                     // found on a later component
      {{"Sleeper", "loadScene", "z"}, "Sleeper loadScene z|"},           // a disabled component hears it
  };
  for (const auto& c : cases) {
    // With an empty record, the comparison below proves exactly one call per message. Had Shadow
    // also received "loadScene", there would be two entries.
    g_calls.clear();
    EXPECT_EQ(HostChannel::Deliver(c.message), HostDelivery::Delivered) << c.call;
    EXPECT_EQ(g_calls, std::vector<std::string>{c.call});
  }
  EXPECT_EQ(CountLogOfType(LogType::Warning), 0) << LogText();
}

TEST_F(HostChannelTest, AnythingButARegisteredStringOrPlainMethodIsLoggedAndIgnored) {
  struct Case {
    HostMessage message;
    HostDelivery result;
    std::string logged;
  };
  const Case cases[] = {
      {{"Nobody", "loadScene", "Earth"}, HostDelivery::UnknownObject, "no active object 'Nobody'"},
      {{"Hidden", "loadScene", "Earth"}, HostDelivery::UnknownObject, "no active object 'Hidden'"},
      {{"SceneRoot", "secret", "x"}, HostDelivery::UnknownMethod, "has a callable method 'secret'"},
      {{"SceneRoot", "LoadScene", "x"}, HostDelivery::UnknownMethod, "has a callable method 'LoadScene'"},
      {{"SceneRoot", "setCoins", "12"}, HostDelivery::WrongParameter, "takes one int parameter, not a string"},
  };
  for (const auto& c : cases) {
    // Each row must produce one warning of its own, so those of earlier rows have to go before
    // counting.
    ClearLog();
    EXPECT_EQ(HostChannel::Deliver(c.message), c.result) << c.message.object << "." << c.message.method;
    EXPECT_EQ(CountLogOfType(LogType::Warning), 1) << LogText();
    EXPECT_TRUE(LogContains(c.logged)) << LogText();
  }
  // The streamed text is evaluated only when the check fails, that is, when there is at least one
  // entry, so front() is never called on an empty vector.
  EXPECT_TRUE(g_calls.empty()) << g_calls.front();
}

TEST_F(HostChannelTest, AThrowingMethodIsLoggedAndTheFrameGoesOn) {
  // Delivered means that the method was found and called, not that it succeeded. The exception
  // ends inside Deliver and only its text reaches the log.
  EXPECT_EQ(HostChannel::Deliver("SceneRoot", "fail", "x"), HostDelivery::Delivered);
  EXPECT_TRUE(LogContains("bridge broke"));
  // Both messages wait for the same frame, the throwing one first. "SceneRoot ping" in the record
  // shows that the exception did not take the rest of the queue with it.
  HostChannel::Post("SceneRoot", "fail", "again");
  HostChannel::Post("SceneRoot", "ping", "");
  StepFrames(1);
  EXPECT_EQ(g_calls, std::vector<std::string>{"SceneRoot ping"});
}

TEST_F(HostChannelTest, MessagesPostedFromAnotherThreadArriveInOrderOnTheMainLoop) {
  std::thread::id mainThread = std::this_thread::get_id();
  std::thread host([] {
    for (int i = 0; i < 50; ++i) HostChannel::Post("SceneRoot", "loadScene", std::to_string(i));
  });
  // Joining first means all 50 messages are queued before the checks, so the single frame below
  // has to drain them all. It also leaves no other thread running while g_calls is read.
  host.join();
  EXPECT_TRUE(g_calls.empty());  // nothing runs outside the frame
  StepFrames(1);
  // An assertion rather than an expectation, because the loop below indexes 50 entries and a
  // shorter vector would be read past its end.
  ASSERT_EQ(g_calls.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(g_calls[i], "SceneRoot loadScene " + std::to_string(i) + "|");
  EXPECT_EQ(std::this_thread::get_id(), mainThread);
}

TEST_F(HostChannelTest, SendRaisesTheBareMessageAndLogsIt) {
  std::vector<std::string> sent;
  HostChannel::messageSent += [&](const std::string& m) { sent.push_back(m); };
  // This listener throws on both sends. Send has to catch that, or the first exception would leave
  // the test before "GO_BACK" is sent.
  HostChannel::messageSent += [](const std::string&) { throw InvalidOperationError("listener broke"); };
  HostChannel::Send("SCENE_LOADED");
  HostChannel::Send("GO_BACK");
  EXPECT_EQ(sent, (std::vector<std::string>{"SCENE_LOADED", "GO_BACK"}));
  EXPECT_TRUE(LogContains("host message: SCENE_LOADED"));
  EXPECT_TRUE(LogContains("listener broke"));
}

TEST(HostChannelLineTest, LinesParseIntoObjectMethodAndArgument) {
  struct Case {
    std::string line;
    HostMessage message;
  };
  // Two forms are covered. Without a tab, runs of blanks separate object and method, and the rest
  // is the argument with its trailing blanks kept. With a tab, only tabs separate, so "Scene Root"
  // keeps its blank and the argument " Earth" its leading one. A carriage return at the end is
  // dropped, and a missing argument becomes an empty string.
  const Case cases[] = {
      {"SceneRoot loadScene Earth", {"SceneRoot", "loadScene", "Earth"}},
      {"  SceneRoot   loadScene   Earth and Moon ", {"SceneRoot", "loadScene", "Earth and Moon "}},
      {"SceneRoot getMuteStatus", {"SceneRoot", "getMuteStatus", ""}},
      {"SceneRoot loadScene Earth\r", {"SceneRoot", "loadScene", "Earth"}},
      {"Scene Root\tloadScene\t Earth", {"Scene Root", "loadScene", " Earth"}},
      {"SceneRoot\tgetIntegral\t", {"SceneRoot", "getIntegral", ""}},
      {"SceneRoot\tping", {"SceneRoot", "ping", ""}},
      {"Canvas/Panel show 地球 仪", {"Canvas/Panel", "show", "地球 仪"}},
  };
  for (const auto& c : cases) {
    Result<HostMessage> m = HostChannel::ParseLine(c.line);
    // The result may only be dereferenced when it holds a message, so a failed parse ends the test
    // here.
    ASSERT_TRUE(m) << c.line << ": " << m.Error();
    EXPECT_EQ(*m, c.message) << c.line;
  }
  // Refused are lines with no method, an empty object or method between tabs, a fourth tab field,
  // and a control character in a name. The hex escape ends at "01" because R is not a hex digit.
  for (std::string bad : std::vector<std::string>{"", "   ", "SceneRoot", "SceneRoot   ", "\tloadScene\tx", "SceneRoot\t\tx",
                          "a\tb\tc\td", std::string("Scene\x01Root m x")}) {
    Result<HostMessage> m = HostChannel::ParseLine(bad);
    EXPECT_FALSE(m) << bad;
    EXPECT_NE(m.Error(), "") << bad;
  }
}

}  // namespace

// Bound events: persistent calls before runtime listeners, listener removal, destroyed targets,
// the registry as the allow-list, fixed and dynamic arguments, exceptions reaching the caller.
#include <gtest/gtest.h>

#include "SceneFileTestTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using namespace sftest;

namespace {

using Calls = std::vector<std::string>;

// Events are built in two ways here, directly through BoundEvent and from scene data through
// LoadProbe, and then invoked. The registered methods and the listeners append to the shared
// g_log, so one comparison checks which calls ran, in what order and with which arguments.
// Persistent calls name a target and a method, while listeners are plain functions that may carry
// a HandlerKey for removal. Since g_log is global, it has to be cleared after any setup that logs
// and before the Invoke under test.
class BoundEventTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
    SceneManager::CreateScene("T");
    target = GameObject::Create("Target")->AddComponent<Other>();
    // Adding the component can log its own hooks, so the log is emptied a second time to leave
    // just what the test causes.
    g_log.clear();
  }
  // One object with a probe whose onValue event has the given calls, loaded from scene data.
  Probe* LoadProbe(const std::string& calls) {
    // The text in calls is pasted in as the JSON array of onValue. Its references can use id 1 for
    // the Host object and id 2 for the SfOther component on it.
    std::string text = R"({"objects": [ {"id": 1, "name": "Host", "components": [
        {"id": 2, "type": "SfOther"},
        {"type": "SfProbe", "fields": {"onValue": )" + calls + R"(}} ]} ]})";
    SceneFile::Loaded r = SceneFile::LoadText(text, "calls.scene");
    g_log.clear();  // the hooks of loading
    // Null means that no object was loaded; the tests assert on the result before using it.
    return r.Value().empty() ? nullptr : r.Value()[0]->GetComponent<Probe>();
  }
  Other* target = nullptr;
};

TEST_F(BoundEventTest, PersistentCallsRunFirstThenListenersInOrder) {
  BoundEvent<> e;
  e.AddListener([] { g_log.push_back("listener 1"); });
  e.AddPersistentListener(target, "Ping");
  e.AddListener([] { g_log.push_back("listener 2"); });
  e.AddPersistentListener(target, "Say", MethodArg::String("second"));
  e.Invoke();
  // The calls were added alternately, yet both persistent ones come first; within each group the
  // order of adding is kept.
  EXPECT_EQ(g_log, (Calls{"Ping Target", "Say second", "listener 1", "listener 2"}));
  EXPECT_EQ(e.GetPersistentEventCount(), 2);
  EXPECT_EQ(e.GetPersistentMethodName(1), "Say");
  // With two calls the valid indexes are 0 and 1, so 2 is the first that throws.
  EXPECT_THROW(e.GetPersistentMethodName(2), OutOfRangeError);
}

TEST_F(BoundEventTest, RemovingListenersNeverTouchesPersistentCalls) {
  BoundEvent<> e;
  e.AddPersistentListener(target, "Ping");
  // Two listeners share this key, and a single RemoveListener takes both away. The one added
  // without a key stays, even when an empty key is passed for removal.
  HandlerKey mine{this, 1};
  e.AddListener([] { g_log.push_back("mine a"); }, mine);
  e.AddListener([] { g_log.push_back("theirs"); });
  e.AddListener([] { g_log.push_back("mine b"); }, mine);
  e.RemoveListener(mine);
  e.RemoveListener({});  // an empty key names no listener
  e.Invoke();
  EXPECT_EQ(g_log, (Calls{"Ping Target", "theirs"}));
  g_log.clear();
  e.RemoveAllListeners();
  e.Invoke();
  EXPECT_EQ(g_log, (Calls{"Ping Target"}));
  EXPECT_EQ(e.GetPersistentEventCount(), 1);
}

TEST_F(BoundEventTest, ListenersAddedDuringInvokeRunFromTheNextInvoke) {
  BoundEvent<> e;
  // The listener adds to the event that is running it. The new one waits for the next Invoke, and
  // that Invoke adds one more in turn, which is why "added" appears once in the second log and not
  // twice.
  e.AddListener([&e] {
    g_log.push_back("first");
    e.AddListener([] { g_log.push_back("added"); });
  });
  e.Invoke();
  EXPECT_EQ(g_log, (Calls{"first"}));
  g_log.clear();
  e.Invoke();
  EXPECT_EQ(g_log, (Calls{"first", "added"}));
}

TEST_F(BoundEventTest, DestroyedTargetIsSkipped) {
  Other* gone = GameObject::Create("Gone")->AddComponent<Other>();
  g_log.clear();
  BoundEvent<> e;
  e.AddPersistentListener(gone, "Ping");
  e.AddPersistentListener(target, "Ping");
  // Destroying the object takes its component along. The entry keeps its place, with a null target
  // at index 0, and the call after it still runs.
  Object::DestroyImmediate(gone->gameObject());
  e.Invoke();
  EXPECT_EQ(g_log, (Calls{"Ping Target"}));
  EXPECT_EQ(e.GetPersistentTarget(0), nullptr);
}

TEST_F(BoundEventTest, OnlyRegisteredMethodsWithFittingArgumentsAreCalled) {
  // Four ways to fail: an unregistered name, a fixed argument of the wrong type, an event value of
  // the wrong type, and no argument where one is needed. Each is logged and skipped without
  // stopping the others.
  BoundEvent<float> e;
  e.AddPersistentListener(target, "NotDeclared");
  e.AddPersistentListener(target, "Count", MethodArg::Float(1));
  e.AddDynamicPersistentListener(target, "Say");
  e.AddPersistentListener(target, "Scale");
  e.Invoke(2);
  EXPECT_TRUE(g_log.empty());
  EXPECT_TRUE(LogContains("method 'NotDeclared' is not registered on SfOther 'Target'; the call is skipped"));
  EXPECT_TRUE(LogContains("method 'Count' takes an int argument, not a float argument"));
  EXPECT_TRUE(LogContains("method 'Say' takes a string argument, but the event passes a float argument"));
  EXPECT_TRUE(LogContains("method 'Scale' takes a float argument: give an \"argument\""));

  BoundEvent<> plain;
  plain.AddDynamicPersistentListener(target, "Ping");
  // There has been no Invoke on this event: a dynamic call on an event without arguments is
  // reported as soon as it is added.
  EXPECT_TRUE(LogContains("this event has no argument that can be passed on to 'Ping'"));
}

TEST_F(BoundEventTest, SceneDataGivesFixedOrDynamicArgumentsOfEveryKind) {
  // A target may be the component itself (ref 2) or a GameObject (ref 1), in which case
  // "component" picks the one to call. "dynamic" in place of an argument object passes on the
  // value given to Invoke.
  Probe* p = LoadProbe(R"([
      {"target": {"ref": 2}, "method": "Say", "argument": {"string": "hello"}},
      {"target": {"ref": 2}, "method": "Count", "argument": {"int": 4}},
      {"target": {"ref": 2}, "method": "Scale", "argument": {"float": 0.25}},
      {"target": {"ref": 2}, "method": "Toggle", "argument": {"bool": true}},
      {"target": {"ref": 2}, "method": "Take", "argument": {"object": {"ref": 1}}},
      {"target": {"ref": 2}, "method": "Scale", "argument": "dynamic"},
      {"target": {"ref": 1}, "component": "SfOther", "method": "Ping"}])");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  p->onValue.Invoke(7.5f);
  // The 7.5 reaches just the dynamic Scale entry; the fixed one keeps its 0.25. Floats are logged
  // with six decimals.
  EXPECT_EQ(g_log, (Calls{"Say hello", "Count 4", "Scale 0.250000", "Toggle true", "Take Host", "Scale 7.500000",
                          "Ping Host"}));
}

TEST_F(BoundEventTest, BadCallsInSceneDataAreReportedOnceAndSkipped) {
  Probe* p = LoadProbe(R"([
      {"target": {"ref": 2}, "method": "Count", "argument": {"int": 1.5}},
      {"target": {"ref": 2}, "method": "Count", "argument": {"long": 1}},
      {"target": {"ref": 2}},
      {"method": "Ping"},
      {"target": {"ref": 2}, "method": "Ping", "when": "always"},
      {"target": {"ref": 1}, "component": "SfMissing", "method": "Ping"},
      {"target": {"ref": 2}, "method": "Ping"}])");
  ASSERT_NE(p, nullptr);
  // One message for each of the first six entries, found by its index; the seventh entry is valid
  // and must survive its faulty neighbours.
  const char* expected[] = {
      "calls.scene: object 'Host': component 'SfProbe': field 'onValue[0].argument.int': expected a whole number",
      "field 'onValue[1].argument.long': unknown argument kind 'long'",
      "field 'onValue[2]': a call needs \"method\": \"Name\"",
      "field 'onValue[3]': a call needs a \"target\"",
      "field 'onValue[4]': unknown key 'when' in a call",
      "field 'onValue[5]': the target GameObject 'Host' has no component 'SfMissing'",
  };
  for (const char* text : expected) EXPECT_EQ(CountLog(text), 1) << text << "\n" << LogText();
  // The total equals the list, so there are no errors beyond those expected.
  EXPECT_EQ(CountLogOfType(LogType::Error), static_cast<int>(std::size(expected)));
  p->onValue.Invoke(1);
  p->onValue.Invoke(1);
  EXPECT_EQ(g_log, (Calls{"Ping Host", "Ping Host"}));
  // The count is unchanged after two Invokes: the faulty calls were reported while loading and are
  // not reported again when the event runs.
  EXPECT_EQ(CountLogOfType(LogType::Error), static_cast<int>(std::size(expected)));
}

TEST_F(BoundEventTest, ExceptionsReachTheCallerAndStopTheRest) {
  BoundEvent<> e;
  e.AddPersistentListener(target, "Fail");
  e.AddListener([] { g_log.push_back("after"); });
  EXPECT_THROW(e.Invoke(), InvalidOperationError);
  // The persistent call runs first and throws, so the listener behind it is not reached; Invoke
  // does not catch the exception.
  EXPECT_TRUE(g_log.empty());
}

}  // namespace

// String events: order, duplicates, removal, snapshots during a dispatch, failures, lifetime.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "frame/host/EventTypeName.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "frame/host/UEventDispatcher.h"

using namespace engine;
using globe::EventTypeName;
using globe::ObjectEventDispatcher;
using globe::UEvent;
using globe::UEventDispatcher;
using Delegate = globe::UEventListener::EventListenerDelegate;

namespace {

using Calls = std::vector<std::string>;
// Shared by free functions and scene components, which have no access to the fixture; SetUp
// empties it before each test.
Calls g_calls;

// A listener that records who heard what.
struct Ear {
  std::string name;
  // Records name, type and, if there is one, a non-empty text parameter, as in "a:go(Mars)". For a
  // parameter that is missing or of another type the pointer is null and the brackets are left
  // out.
  void Hear(UEvent& e) {
    const std::string* p = e.paramsAs<std::string>();
    g_calls.push_back(name + ":" + e.eventType + (p && !p->empty() ? "(" + *p + ")" : ""));
  }
  // A second method on the same object, needed to show that removal compares the method as well as
  // the object.
  void Other(UEvent&) { g_calls.push_back(name + ":other"); }
};

void FreeHear(UEvent& e) { g_calls.push_back("free:" + e.eventType); }
void FreeHearToo(UEvent& e) { g_calls.push_back("free2:" + e.eventType); }

// A scene component that listens while it is enabled, as the step scenes' components do.
class Planet : public MonoBehaviour {
 public:
  // The object and method given here are what OnDisable passes again to find this registration.
  // Both must name the same pair, or the removal would match nothing and the callback would pile
  // up with each enable.
  void OnEnable() override { ObjectEventDispatcher::dispatcher().addEventListener("stop_rotate", {this, &Planet::Stop}); }
  void OnDisable() override { ObjectEventDispatcher::dispatcher().removeEventListener("stop_rotate", {this, &Planet::Stop}); }
  void Stop(UEvent&) { g_calls.push_back(name() + " stops"); }
};

// The same, forgetting to remove itself.
class Careless : public MonoBehaviour {
 public:
  // Registered in Awake with no counterpart, so the entry is still in the dispatcher when the
  // component is destroyed.
  void Awake() override { ObjectEventDispatcher::dispatcher().addEventListener("stop_rotate", {this, &Careless::Stop}); }
  void Stop(UEvent&) { g_calls.push_back(name() + " stops"); }
};

// Fixture with a dispatcher of its own for each test and three named listeners. Only the tests on
// components and on scene changes use the process-wide one.
class UEventDispatcherTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
  UEventDispatcher d;
  Ear a{"a"}, b{"b"}, c{"c"};
};

TEST_F(UEventDispatcherTest, CallbacksRunInAddOrderOncePerRegistration) {
  d.addEventListener("go", {&a, &Ear::Hear});
  d.addEventListener("go", {&b, &Ear::Hear});
  d.addEventListener("go", FreeHear);
  d.addEventListener("go", {&a, &Ear::Hear});  // twice: heard twice
  d.addEventListener("other", {&c, &Ear::Hear});
  UEvent evt("go", std::string("Mars"));
  d.dispatchEvent(evt);
  // The second registration of `a` keeps its own place at the end instead of merging with the
  // first, and `c` hears nothing because it listens to another type.
  EXPECT_EQ(g_calls, (Calls{"a:go(Mars)", "b:go(Mars)", "free:go", "a:go(Mars)"}));
}

TEST_F(UEventDispatcherTest, RemovalTakesTheLastRegistrationOfThatCallbackOnly) {
  struct Case {
    const char* what;
    std::vector<Delegate> removed;
    Calls heard;
  };
  // Registered: a, b, a, free, a.Other. Identity is the object and the method, or the function.
  const std::vector<Case> cases = {
      {"the last of two", {{&a, &Ear::Hear}}, {"a:go", "b:go", "free:go", "a:other"}},
      {"both, one at a time", {{&a, &Ear::Hear}, {&a, &Ear::Hear}}, {"b:go", "free:go", "a:other"}},
      {"more often than added", {{&b, &Ear::Hear}, {&b, &Ear::Hear}}, {"a:go", "a:go", "free:go", "a:other"}},
      {"another method of the object", {{&a, &Ear::Other}}, {"a:go", "b:go", "a:go", "free:go"}},
      {"the method of another object", {{&c, &Ear::Hear}}, {"a:go", "b:go", "a:go", "free:go", "a:other"}},
      {"another function", {FreeHearToo}, {"a:go", "b:go", "a:go", "free:go", "a:other"}},
      {"the function", {FreeHear}, {"a:go", "b:go", "a:go", "a:other"}},
      {"an empty delegate", {Delegate()}, {"a:go", "b:go", "a:go", "free:go", "a:other"}},
  };
  for (const Case& k : cases) {
    // A new dispatcher for each row, since removals of one row would otherwise carry over into the
    // next.
    UEventDispatcher fresh;
    fresh.addEventListener("go", {&a, &Ear::Hear});
    fresh.addEventListener("go", {&b, &Ear::Hear});
    fresh.addEventListener("go", {&a, &Ear::Hear});
    fresh.addEventListener("go", FreeHear);
    fresh.addEventListener("go", {&a, &Ear::Other});
    for (const Delegate& r : k.removed) fresh.removeEventListener("go", r);
    fresh.removeEventListener("never", {&a, &Ear::Hear});  // a type without an entry: ignored
    g_calls.clear();
    fresh.dispatchEvent(UEvent("go"));
    EXPECT_EQ(g_calls, k.heard) << k.what;
    // Removing from an unknown type must not create an entry for it as a side effect.
    EXPECT_FALSE(fresh.hasListener("never")) << k.what;
  }
}

TEST_F(UEventDispatcherTest, KeyedCallbacksAreRemovedByKeyLastFirst) {
  // Lambdas cannot be compared with each other, so the key stands in for their identity. The two
  // keys share the object and differ in the number alone.
  const HandlerKey k1{&a, 1}, k2{&a, 2};
  d.addEventListener("go", {k1, [](UEvent&) { g_calls.push_back("first under k1"); }});
  d.addEventListener("go", {k2, [](UEvent&) { g_calls.push_back("under k2"); }});
  d.addEventListener("go", {k1, [](UEvent&) { g_calls.push_back("second under k1"); }});
  // The lambda passed here is a different one with an empty body; only k1 is compared. Of the two
  // callbacks under k1 the later one goes.
  d.removeEventListener("go", {k1, [](UEvent&) {}});
  d.dispatchEvent(UEvent("go"));
  EXPECT_EQ(g_calls, (Calls{"first under k1", "under k2"}));
}

TEST_F(UEventDispatcherTest, AnEntryStaysWhenItsLastCallbackGoes) {
  EXPECT_FALSE(d.hasListener("go"));
  d.addEventListener("go", {&a, &Ear::Hear});
  EXPECT_TRUE(d.hasListener("go"));
  d.removeEventListener("go", {&a, &Ear::Hear});
  // hasListener answers whether the type has an entry, not whether a callback would run. Code that
  // takes true to mean that somebody is listening would be wrong here.
  EXPECT_TRUE(d.hasListener("go"));
  // An empty entry still takes the target; a type that never had one does not.
  UEvent heard("go"), unheard("nobody");
  // The events are named variables because dispatchEvent writes the target into the event it is
  // given, and the checks below read it back afterwards.
  d.dispatchEvent(heard, std::string("sender"));
  d.dispatchEvent(unheard, std::string("sender"));
  ASSERT_NE(heard.targetAs<std::string>(), nullptr);
  EXPECT_EQ(*heard.targetAs<std::string>(), "sender");
  EXPECT_FALSE(unheard.target.has_value());
  // Dispatching does not create an entry either.
  EXPECT_FALSE(d.hasListener("nobody"));
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(UEventDispatcherTest, ListenersSeeTheTargetAndTheParameterAsSent) {
  std::string seenTarget;
  int seenParam = 0;
  // The pointers are null when the stored type differs from the one asked for. In that case the
  // start values stay and the checks after the dispatch fail, instead of the callback crashing.
  d.addEventListener("move_earth", {HandlerKey{&a, 0}, [&](UEvent& e) {
                                      if (auto* t = e.targetAs<std::string>()) seenTarget = *t;
                                      if (auto* p = e.paramsAs<int>()) seenParam = *p;
                                    }});
  d.dispatchEvent(UEvent("move_earth", 3), std::string("controller"));
  EXPECT_EQ(seenTarget, "controller");
  EXPECT_EQ(seenParam, 3);
  // A text literal arrives as std::string, the form every text parameter takes.
  EXPECT_NE(UEvent("x", "Earth").paramsAs<std::string>(), nullptr);
  // An empty text is still a parameter, while a null pointer yields an event with none at all.
  EXPECT_NE(UEvent("x", "").paramsAs<std::string>(), nullptr);
  EXPECT_FALSE(UEvent("x", static_cast<const char*>(nullptr)).eventParams.has_value());
}

TEST_F(UEventDispatcherTest, ChangesDuringADispatchTakeEffectFromTheNextOne) {
  // a removes b (not yet reached) and itself, and adds c: this dispatch still calls b, not c.
  bool first = true;
  d.addEventListener("go", {HandlerKey{&a, 0}, [&](UEvent&) {
                              g_calls.push_back("a");
                              // Would only be reached again if the removal below had failed; the
                              // second dispatch would then show an extra "a".
                              if (!first) return;
                              first = false;
                              d.removeEventListener("go", {&b, &Ear::Hear});
                              // Removes the very callback that is running. This works by the key,
                              // with another lambda as filler.
                              d.removeEventListener("go", {HandlerKey{&a, 0}, [](UEvent&) {}});
                              d.addEventListener("go", {&c, &Ear::Hear});
                            }});
  d.addEventListener("go", {&b, &Ear::Hear});
  d.dispatchEvent(UEvent("go"));
  // The set of callbacks is fixed when the dispatch starts, so neither the removal of b nor the
  // addition of c changes the run under way.
  EXPECT_EQ(g_calls, (Calls{"a", "b:go"}));
  g_calls.clear();
  d.dispatchEvent(UEvent("go"));
  EXPECT_EQ(g_calls, (Calls{"c:go"}));
}

TEST_F(UEventDispatcherTest, ACallbackMayDispatchFurtherEventsWhichRunToTheirEndFirst) {
  // As in the step scenes: a listener of one event sends another before the next listener runs.
  int depth = 0;
  d.addEventListener("panel_item_pressed", {HandlerKey{&a, 0}, [&](UEvent& e) {
                                              g_calls.push_back("position");
                                              // Runs to its end before the next line, so all
                                              // move_earth callbacks are recorded before "panel"
                                              // is.
                                              d.dispatchEvent(UEvent("move_earth"), std::string("position"));
                                              // The outer event keeps its own target.
                                              g_calls.push_back(*e.targetAs<std::string>());
                                            }});
  d.addEventListener("panel_item_pressed", {&b, &Ear::Hear});
  d.addEventListener("move_earth", {&c, &Ear::Hear});
  // Re-entry into the same type: the inner dispatch sees a callback added just before it.
  d.addEventListener("move_earth", {HandlerKey{&c, 1}, [&](UEvent&) {
                                      // Stops the recursion: the first call sees 0 and goes on,
                                      // the nested call sees 1 and returns before dispatching
                                      // again.
                                      if (depth++ > 0) return;
                                      d.addEventListener("move_earth", {&a, &Ear::Hear});
                                      d.dispatchEvent(UEvent("move_earth"));
                                    }});
  d.dispatchEvent(UEvent("panel_item_pressed"), std::string("panel"));
  // The outer move_earth calls c and then the keyed callback, which adds a and dispatches again.
  // That inner run calls c, the keyed callback (which returns at once) and a. The outer run ends
  // without a, since its list was fixed before the addition; "panel" and b follow.
  EXPECT_EQ(g_calls, (Calls{"position", "c:move_earth", "c:move_earth", "a:move_earth", "panel",
                            "b:panel_item_pressed"}));
}

TEST_F(UEventDispatcherTest, AThrowingCallbackEndsTheDispatchAndReachesTheSender) {
  d.addEventListener("go", {&a, &Ear::Hear});
  d.addEventListener("go", {HandlerKey{&b, 0}, [](UEvent&) { throw std::runtime_error("card missing"); }});
  d.addEventListener("go", {&c, &Ear::Hear});
  EXPECT_THROW(d.dispatchEvent(UEvent("go")), std::runtime_error);
  // c stands after the throwing callback and is not reached, whereas what a did before the throw
  // remains.
  EXPECT_EQ(g_calls, (Calls{"a:go"}));
  // Nothing is dropped: the next dispatch meets the same callbacks.
  g_calls.clear();
  EXPECT_THROW(d.dispatchEvent(UEvent("go")), std::runtime_error);
  EXPECT_EQ(g_calls, (Calls{"a:go"}));
}

TEST_F(UEventDispatcherTest, ComponentsListenWhileEnabledAndADestroyedOneIsNeverCalled) {
  auto& pd = ObjectEventDispatcher::dispatcher();
  SceneManager::CreateScene("Solar");
  GameObject* mars = GameObject::Create("Mars");
  mars->AddComponent<Planet>();
  GameObject* venus = GameObject::Create("Venus");
  venus->AddComponent<Careless>();
  // Mars registered in OnEnable and Venus in Awake, both within AddComponent, so they are heard in
  // the order they were added.
  pd.dispatchEvent(UEvent(EventTypeName::STOP_ROTATE, ""));
  EXPECT_EQ(g_calls, (Calls{"Mars stops", "Venus stops"}));

  g_calls.clear();
  // Runs OnDisable, which takes Mars out of the dispatcher; Venus below takes the other way and
  // leaves its registration behind.
  mars->SetActive(false);
  Object::DestroyImmediate(venus);  // went away without removing its callback
  pd.dispatchEvent(UEvent(EventTypeName::STOP_ROTATE, ""));
  EXPECT_TRUE(g_calls.empty());
  mars->SetActive(true);
  pd.dispatchEvent(UEvent(EventTypeName::STOP_ROTATE, ""));
  // Exactly one entry: had the earlier OnDisable not removed the callback, enabling again would
  // make Mars answer twice.
  EXPECT_EQ(g_calls, (Calls{"Mars stops"}));
}

TEST_F(UEventDispatcherTest, TheProcessWideDispatcherKeepsRegistrationsAcrossScenesUntilTheRunEnds) {
  auto& pd = ObjectEventDispatcher::dispatcher();
  EXPECT_EQ(&pd, &ObjectEventDispatcher::dispatcher());
  SceneManager::RegisterScene("One", [] {});
  SceneManager::RegisterScene("Two", [] {});
  SceneManager::LoadScene("One");
  // The listener is a member of the fixture and not a scene object, so loading another scene does
  // not end its life.
  pd.addEventListener(EventTypeName::MUTE_STATE, {&a, &Ear::Hear});
  SceneManager::LoadScene("Two");
  pd.dispatchEvent(UEvent(EventTypeName::MUTE_STATE, ""));
  EXPECT_EQ(g_calls, (Calls{"a:mute_state"}));

  engine::testing::ResetEngine();
  // The reset empties the dispatcher but keeps the object, so references taken before it stay
  // valid.
  EXPECT_EQ(&pd, &ObjectEventDispatcher::dispatcher());
  EXPECT_FALSE(pd.hasListener(EventTypeName::MUTE_STATE));
}

}  // namespace

// Stands outside the unnamed namespace, whose types can still be named here without a qualifier,
// within this source file only.
ENGINE_TEST_TYPE(Planet, engine::MonoBehaviour, "UEventDispatcherTest.Planet")
ENGINE_TEST_TYPE(Careless, engine::MonoBehaviour, "UEventDispatcherTest.Careless")

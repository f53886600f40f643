// The event-trigger listener: seven pointer and selection events as callbacks with the object.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/UI.h"
#include "frame/common/EventTriggerListenerCorvel.h"

using namespace engine;
using globe::EventTriggerListenerCorvel;

namespace {

// The engine fixture is enough as it stands: events are raised directly on the object, so no
// canvas or pointer input is set up.
class EventTriggerListenerTest : public engine::testing::EngineTest {};

TEST_F(EventTriggerListenerTest, GetAddsOneListenerAndThenReturnsIt) {
  GameObject* go = GameObject::Create("Button");
  EventTriggerListenerCorvel* listener = EventTriggerListenerCorvel::Get(go);
  ASSERT_NE(listener, nullptr);
  // The second call must find the existing component. A second listener on the object would not
  // have the callbacks that were set on the first.
  EXPECT_EQ(EventTriggerListenerCorvel::Get(go), listener);
  EXPECT_EQ(go->GetComponents<EventTriggerListenerCorvel>().size(), 1u);
}

TEST_F(EventTriggerListenerTest, EachEventCallsItsCallbackWithTheObjectInsteadOfTheTriggerEntries) {
  GameObject* go = GameObject::Create("Button");
  EventTriggerListenerCorvel* listener = EventTriggerListenerCorvel::Get(go);
  std::vector<std::string> calls;
  // The inner lambda copies `name` and `go`, because `name` is a parameter that is gone once
  // `record` returns, and refers to `calls`, which lives to the end of the test. A wrong sender is
  // recorded as a text that matches no case.
  auto record = [&](const char* name) {
    return [&calls, name, go](GameObject* sender) { calls.push_back(sender == go ? name : "wrong object"); };
  };
  listener->onClick += record("click");
  listener->onDown += record("down");
  listener->onEnter += record("enter");
  listener->onExit += record("exit");
  listener->onUp += record("up");
  listener->onSelect += record("select");
  listener->onUpdateSelect += record("updateSelect");
  int entries = 0;
  // The trigger gets an entry of its own for each of the seven events and one for Drag, which has
  // no callback in the listener. All share one counter, so any entry that runs is noticed.
  for (ui::EventTriggerType type :
       {ui::EventTriggerType::PointerClick, ui::EventTriggerType::PointerDown, ui::EventTriggerType::PointerEnter,
        ui::EventTriggerType::PointerExit, ui::EventTriggerType::PointerUp, ui::EventTriggerType::Select,
        ui::EventTriggerType::UpdateSelected, ui::EventTriggerType::Drag}) {
    listener->AddEntry(type).AddListener([&entries](ui::BaseEventData*) { ++entries; });
  }

  ui::PointerEventData pointer(nullptr);
  ui::BaseEventData base(nullptr);
  struct Case {
    const char* callback;
    std::function<void()> raise;
  };
  // Pointer events carry pointer data, while the two selection events carry the base type. The
  // lambdas refer to locals of this test and are run before it ends.
  const Case cases[] = {
      {"click", [&] { ui::ExecuteEvents::Execute(go, pointer, ui::ExecuteEvents::pointerClickHandler); }},
      {"down", [&] { ui::ExecuteEvents::Execute(go, pointer, ui::ExecuteEvents::pointerDownHandler); }},
      {"enter", [&] { ui::ExecuteEvents::Execute(go, pointer, ui::ExecuteEvents::pointerEnterHandler); }},
      {"exit", [&] { ui::ExecuteEvents::Execute(go, pointer, ui::ExecuteEvents::pointerExitHandler); }},
      {"up", [&] { ui::ExecuteEvents::Execute(go, pointer, ui::ExecuteEvents::pointerUpHandler); }},
      {"select", [&] { ui::ExecuteEvents::Execute(go, base, ui::ExecuteEvents::selectHandler); }},
      {"updateSelect", [&] { ui::ExecuteEvents::Execute(go, base, ui::ExecuteEvents::updateSelectedHandler); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.callback);
    calls.clear();
    c.raise();
    // Comparing the whole list catches a missing call, a double call and an event wired to another
    // event's callback.
    EXPECT_EQ(calls, (std::vector<std::string>{c.callback}));
  }
  // All seven events have been raised by now, so 0 means that the callbacks replace the entries
  // and do not run beside them.
  EXPECT_EQ(entries, 0) << "the trigger's own entries for these events do not run";

  // Other events keep the trigger's behaviour; unset callbacks are simply not called.
  ui::ExecuteEvents::Execute(go, pointer, ui::ExecuteEvents::dragHandler);
  // Drag reaches its entry, which moves the counter from 0 to 1 and also proves that the entries
  // were able to run all along.
  EXPECT_EQ(entries, 1);
  // Assigning null drops the callback added earlier; the click that follows must pass without a
  // call.
  listener->onClick = nullptr;
  calls.clear();
  ui::ExecuteEvents::Execute(go, pointer, ui::ExecuteEvents::pointerClickHandler);
  EXPECT_TRUE(calls.empty());
}

}  // namespace

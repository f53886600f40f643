// EventTriggerListenerCorvel: the pointer and selection events of one object as plain callbacks.
//
//   EventTriggerListenerCorvel::Get(button)->onClick += [](engine::GameObject* go) { ... };
//
// Each callback receives the listener's own object. The seven events it takes over (click, down,
// enter, exit, up, select, update selected) replace the event trigger's handling: entries of the
// base trigger for those events do not run. The other events (drags, drop, scroll, deselect,
// move, submit, cancel) keep the trigger's behaviour.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/EventTrigger.h"

namespace globe {

class EventTriggerListenerCorvel : public engine::ui::EventTrigger {
 public:
  ENGINE_TYPE_NAME("EventTriggerListenerCorvel")
  using VoidDelegate = engine::Event<engine::GameObject*>;

  VoidDelegate onClick;
  VoidDelegate onDown;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  VoidDelegate onUp;
  VoidDelegate onSelect;
  VoidDelegate onUpdateSelect;

  // The object's listener; one is added when it has none.
  static EventTriggerListenerCorvel* Get(engine::GameObject* go);

  void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  void OnUpdateSelected(engine::ui::BaseEventData& eventData) override;
  void OnSelect(engine::ui::BaseEventData& eventData) override;
};

}  // namespace globe

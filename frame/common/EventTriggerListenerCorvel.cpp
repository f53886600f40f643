#include "frame/common/EventTriggerListenerCorvel.h"

#include "engine/scene/GameObject.h"

namespace globe {

EventTriggerListenerCorvel* EventTriggerListenerCorvel::Get(engine::GameObject* go) {
  if (!go) return nullptr;
  if (auto* listener = go->GetComponent<EventTriggerListenerCorvel>()) return listener;
  return go->AddComponent<EventTriggerListenerCorvel>();
}

void EventTriggerListenerCorvel::OnPointerEnter(engine::ui::PointerEventData&) { onEnter(gameObject()); }
void EventTriggerListenerCorvel::OnPointerExit(engine::ui::PointerEventData&) { onExit(gameObject()); }
void EventTriggerListenerCorvel::OnPointerDown(engine::ui::PointerEventData&) { onDown(gameObject()); }
void EventTriggerListenerCorvel::OnPointerUp(engine::ui::PointerEventData&) { onUp(gameObject()); }
void EventTriggerListenerCorvel::OnPointerClick(engine::ui::PointerEventData&) { onClick(gameObject()); }
void EventTriggerListenerCorvel::OnUpdateSelected(engine::ui::BaseEventData&) { onUpdateSelect(gameObject()); }
void EventTriggerListenerCorvel::OnSelect(engine::ui::BaseEventData&) { onSelect(gameObject()); }

}  // namespace globe

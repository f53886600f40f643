/*
 * Funnels every event an object can receive into one search: each handler override passes its own
 * event type to Execute, which invokes the matching entries of triggers. The list is the only
 * state, shared between entries added in code through AddEntry and whatever else fills the public
 * vector.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/scene/Codecs.h"

namespace engine::ui {

void EventTrigger::Entry::Reflect(StructBuilder<Entry>& s) {
  s.Field("eventID", &Entry::eventID).Field("callback", &Entry::callback);
}

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) { t.Field("triggers", &EventTrigger::triggers); }

// The returned reference points into the triggers vector, so it holds only until the vector grows
// or shrinks; attach listeners before adding another entry.
EventTrigger::TriggerEvent& EventTrigger::AddEntry(EventTriggerType type) {
  triggers.push_back(Entry{type, {}});
  return triggers.back().callback;
}

// size() is read again on each pass, so an entry of the same type appended by a call still runs
// for the current event.
void EventTrigger::Execute(EventTriggerType id, BaseEventData& eventData) {
  // By index over copies: a call may append entries (and move the list).
  for (size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID != id) continue;
    TriggerEvent callback = triggers[i].callback;
    // Passes the address of the sender's own data, not a copy.
    callback.Invoke(&eventData);
  }
}

// Pointer and axis data arrive in Execute as BaseEventData, so a listener that needs position or
// similar fields must cast down.
void EventTrigger::OnPointerEnter(PointerEventData& e) { Execute(EventTriggerType::PointerEnter, e); }
void EventTrigger::OnPointerExit(PointerEventData& e) { Execute(EventTriggerType::PointerExit, e); }
void EventTrigger::OnPointerDown(PointerEventData& e) { Execute(EventTriggerType::PointerDown, e); }
void EventTrigger::OnPointerUp(PointerEventData& e) { Execute(EventTriggerType::PointerUp, e); }
void EventTrigger::OnPointerClick(PointerEventData& e) { Execute(EventTriggerType::PointerClick, e); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& e) { Execute(EventTriggerType::InitializePotentialDrag, e); }
void EventTrigger::OnBeginDrag(PointerEventData& e) { Execute(EventTriggerType::BeginDrag, e); }
void EventTrigger::OnDrag(PointerEventData& e) { Execute(EventTriggerType::Drag, e); }
void EventTrigger::OnEndDrag(PointerEventData& e) { Execute(EventTriggerType::EndDrag, e); }
void EventTrigger::OnDrop(PointerEventData& e) { Execute(EventTriggerType::Drop, e); }
void EventTrigger::OnScroll(PointerEventData& e) { Execute(EventTriggerType::Scroll, e); }
void EventTrigger::OnUpdateSelected(BaseEventData& e) { Execute(EventTriggerType::UpdateSelected, e); }
void EventTrigger::OnSelect(BaseEventData& e) { Execute(EventTriggerType::Select, e); }
void EventTrigger::OnDeselect(BaseEventData& e) { Execute(EventTriggerType::Deselect, e); }
void EventTrigger::OnMove(AxisEventData& e) { Execute(EventTriggerType::Move, e); }
void EventTrigger::OnSubmit(BaseEventData& e) { Execute(EventTriggerType::Submit, e); }
void EventTrigger::OnCancel(BaseEventData& e) { Execute(EventTriggerType::Cancel, e); }

}  // namespace engine::ui

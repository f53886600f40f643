// EventTrigger: per-event lists of calls on one object, set in scene data or appended by code.
//
// Each entry pairs an event type with a BoundEvent<BaseEventData*> (scene-bound calls and
// code-added listeners); when the object receives that event, every entry of that type runs, in
// list order, with the event's data (a PointerEventData for the pointer events). The handlers are
// virtual, so a subclass can take an event over: its override replaces the entries of that type
// unless it calls the base handler.
//
// As in the original, an EventTrigger handles every event type, drags included: one on an element
// inside a scroll view takes the drag from the scroll view.
#pragma once

#include <vector>

#include "engine/scene/BoundEvent.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

class EventTrigger : public MonoBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  ENGINE_TYPE_NAME("EventTrigger")
  using TriggerEvent = BoundEvent<BaseEventData*>;
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    TriggerEvent callback;
    static void Reflect(StructBuilder<Entry>& s);
  };

  std::vector<Entry> triggers;

  // Appends an entry and returns its event, for adding listeners.
  TriggerEvent& AddEntry(EventTriggerType type);

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnDrop(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;
  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnCancel(BaseEventData& eventData) override;

  static void Reflect(TypeBuilder<EventTrigger>& t);

 protected:
  // Runs the entries of one type.
  void Execute(EventTriggerType id, BaseEventData& eventData);
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::EventTriggerType, {engine::ui::EventTriggerType::PointerEnter, "PointerEnter"},
                  {engine::ui::EventTriggerType::PointerExit, "PointerExit"},
                  {engine::ui::EventTriggerType::PointerDown, "PointerDown"},
                  {engine::ui::EventTriggerType::PointerUp, "PointerUp"},
                  {engine::ui::EventTriggerType::PointerClick, "PointerClick"},
                  {engine::ui::EventTriggerType::Drag, "Drag"}, {engine::ui::EventTriggerType::Drop, "Drop"},
                  {engine::ui::EventTriggerType::Scroll, "Scroll"},
                  {engine::ui::EventTriggerType::UpdateSelected, "UpdateSelected"},
                  {engine::ui::EventTriggerType::Select, "Select"},
                  {engine::ui::EventTriggerType::Deselect, "Deselect"},
                  {engine::ui::EventTriggerType::Move, "Move"},
                  {engine::ui::EventTriggerType::InitializePotentialDrag, "InitializePotentialDrag"},
                  {engine::ui::EventTriggerType::BeginDrag, "BeginDrag"},
                  {engine::ui::EventTriggerType::EndDrag, "EndDrag"},
                  {engine::ui::EventTriggerType::Submit, "Submit"},
                  {engine::ui::EventTriggerType::Cancel, "Cancel"})

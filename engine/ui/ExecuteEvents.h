// The event handler interfaces and ExecuteEvents, which delivers an event to the handlers on an
// object (Execute) or on the first object up the hierarchy that has one (ExecuteHierarchy).
//
// A component receives an event when it implements the handler interface and, if it is a
// behaviour, is enabled and active. Every handler of the object gets the event, in component
// order; a handler that throws is logged with the object's name and the others still run, so an
// exception never leaves the event system. Handlers are collected before any is called, and a
// handler destroyed by an earlier one is skipped.
#pragma once

#include <exception>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& eventData) = 0;
};
class IUpdateSelectedHandler {
 public:
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};
class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;
  virtual void OnMove(AxisEventData& eventData) = 0;
};
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit(BaseEventData& eventData) = 0;
};
class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual void OnCancel(BaseEventData& eventData) = 0;
};

// How an event reaches one handler.
template <typename H>
using EventFunction = void (*)(H* handler, BaseEventData& eventData);

namespace ExecuteEvents {

// The event data as the handler's type; a mismatch is a programmer error (ArgumentError).
template <typename T>
T& ValidateEventData(BaseEventData& data) {
  auto* t = dynamic_cast<T*>(&data);
  if (!t) throw ArgumentError("Invalid type passed to event expecting another event data type");
  return *t;
}

inline constexpr EventFunction<IPointerEnterHandler> pointerEnterHandler =
    [](IPointerEnterHandler* h, BaseEventData& d) { h->OnPointerEnter(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IPointerExitHandler> pointerExitHandler =
    [](IPointerExitHandler* h, BaseEventData& d) { h->OnPointerExit(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IPointerDownHandler> pointerDownHandler =
    [](IPointerDownHandler* h, BaseEventData& d) { h->OnPointerDown(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IPointerUpHandler> pointerUpHandler =
    [](IPointerUpHandler* h, BaseEventData& d) { h->OnPointerUp(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IPointerClickHandler> pointerClickHandler =
    [](IPointerClickHandler* h, BaseEventData& d) { h->OnPointerClick(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IInitializePotentialDragHandler> initializePotentialDrag =
    [](IInitializePotentialDragHandler* h, BaseEventData& d) {
      h->OnInitializePotentialDrag(ValidateEventData<PointerEventData>(d));
    };
inline constexpr EventFunction<IBeginDragHandler> beginDragHandler =
    [](IBeginDragHandler* h, BaseEventData& d) { h->OnBeginDrag(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IDragHandler> dragHandler =
    [](IDragHandler* h, BaseEventData& d) { h->OnDrag(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IEndDragHandler> endDragHandler =
    [](IEndDragHandler* h, BaseEventData& d) { h->OnEndDrag(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IDropHandler> dropHandler =
    [](IDropHandler* h, BaseEventData& d) { h->OnDrop(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IScrollHandler> scrollHandler =
    [](IScrollHandler* h, BaseEventData& d) { h->OnScroll(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IUpdateSelectedHandler> updateSelectedHandler =
    [](IUpdateSelectedHandler* h, BaseEventData& d) { h->OnUpdateSelected(d); };
inline constexpr EventFunction<ISelectHandler> selectHandler = [](ISelectHandler* h, BaseEventData& d) { h->OnSelect(d); };
inline constexpr EventFunction<IDeselectHandler> deselectHandler =
    [](IDeselectHandler* h, BaseEventData& d) { h->OnDeselect(d); };
inline constexpr EventFunction<IMoveHandler> moveHandler =
    [](IMoveHandler* h, BaseEventData& d) { h->OnMove(ValidateEventData<AxisEventData>(d)); };
inline constexpr EventFunction<ISubmitHandler> submitHandler = [](ISubmitHandler* h, BaseEventData& d) { h->OnSubmit(d); };
inline constexpr EventFunction<ICancelHandler> cancelHandler = [](ICancelHandler* h, BaseEventData& d) { h->OnCancel(d); };

// The components of go that would receive an event of handler type H.
template <typename H>
std::vector<std::pair<Component*, H*>> GetEventList(GameObject* go) {
  std::vector<std::pair<Component*, H*>> out;
  if (!go || !go->alive() || !go->activeInHierarchy()) return out;
  for (Component* c : go->components()) {
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) out.emplace_back(c, h);
  }
  return out;
}

// Delivers the event to every handler on target; true if there was one.
template <typename H>
bool Execute(GameObject* target, BaseEventData& data, EventFunction<H> fn) {
  auto handlers = GetEventList<H>(target);
  for (auto& entry : handlers) {
    // Named, not a structured binding: clang 14 (the fuzz build's) cannot capture those.
    auto& component = entry.first;
    auto& handler = entry.second;
    if (!component->alive()) continue;
    Guard([&] { return component->TypeName() + " event handler"; },
          [&] { return component->alive() ? component->name() : std::string(); }, [&] { fn(handler, data); });
  }
  return !handlers.empty();
}

template <typename H>
bool CanHandleEvent(GameObject* go) {
  return !GetEventList<H>(go).empty();
}

// The first object from root upwards that has a handler of type H, or null.
template <typename H>
GameObject* GetEventHandler(GameObject* root) {
  if (!root) return nullptr;
  for (Transform* t = root->transform(); t; t = t->parent())
    if (CanHandleEvent<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Delivers the event to the first object from root upwards that handles it; returns that object.
// Stops early when a handler marked the event used.
template <typename H>
GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data, EventFunction<H> fn) {
  if (!root) return nullptr;
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = root->transform(); t; t = t->parent()) chain.emplace_back(t->gameObject());
  for (auto& go : chain) {
    if (!go) continue;
    if (Execute<H>(go.get(), data, fn)) return go.get();
    if (data.used()) break;
  }
  return nullptr;
}

}  // namespace ExecuteEvents
}  // namespace engine::ui

/*
 * Keeps one UEventListener per event type string in a map: registration and dispatch look the type
 * up here, while the listener found holds the callbacks and runs them.
 */
#include "frame/host/UEventDispatcher.h"

namespace globe {

void UEventDispatcher::addEventListener(const std::string& eventType, UEventListener::EventListenerDelegate callback) {
  // Indexing creates the entry before Add looks at the callback, so even an empty callback leaves
  // the type with an entry.
  eventListenerDict[eventType].Add(std::move(callback));
}

void UEventDispatcher::removeEventListener(const std::string& eventType,
                                           const UEventListener::EventListenerDelegate& callback) {
  auto it = eventListenerDict.find(eventType);
  if (it != eventListenerDict.end()) it->second.Remove(callback);
}

void UEventDispatcher::dispatchEvent(UEvent& evt, std::any target) {
  auto it = eventListenerDict.find(evt.eventType);
  if (it == eventListenerDict.end()) return;
  // Set only after the lookup succeeds, so an event whose type has no entry keeps its earlier
  // target.
  evt.target = std::move(target);
  // Map entries stay where they are when callbacks add types, and Excute works on its own copy.
  it->second.Excute(evt);
}

void UEventDispatcher::dispatchEvent(UEvent&& evt, std::any target) { dispatchEvent(evt, std::move(target)); }

bool UEventDispatcher::hasListener(const std::string& eventType) const {
  return eventListenerDict.count(eventType) > 0;
}

}  // namespace globe

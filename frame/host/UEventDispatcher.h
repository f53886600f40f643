// UEventDispatcher: string-keyed events between the components of a scene.
//
//   auto& d = ObjectEventDispatcher::dispatcher();
//   void OnEnable() override  { d.addEventListener(EventTypeName::STOP_ROTATE, {this, &Orbit::Pause}); }
//   void OnDisable() override { d.removeEventListener(EventTypeName::STOP_ROTATE, {this, &Orbit::Pause}); }
//   d.dispatchEvent(UEvent(EventTypeName::STOP_ROTATE, ""), engine::Ref<engine::Component>(this));
//
// One entry per event type, made when the first callback is added and never removed, even when
// its list runs empty (hasListener answers for the entry, not for its callbacks). Callbacks run
// synchronously inside dispatchEvent, in the order they were added, over a snapshot of the list
// (see frame/host/UEventListener.h): removal and addition inside a callback take effect from the
// next dispatch, and a callback may dispatch further events, which run to their end before it
// goes on. A throwing callback ends the dispatch and the exception reaches the sender. The
// dispatcher never drops a callback by itself: its owner removes it before it goes away. Main
// thread.
#pragma once

#include <any>
#include <map>
#include <string>

#include "frame/host/UEvent.h"
#include "frame/host/UEventListener.h"

namespace globe {

class UEventDispatcher {
 public:
  // Makes the type's entry on first use and appends the callback.
  void addEventListener(const std::string& eventType, UEventListener::EventListenerDelegate callback);
  // Removes the callback's last registration for the type; an unknown type or callback is ignored.
  void removeEventListener(const std::string& eventType, const UEventListener::EventListenerDelegate& callback);
  // When the type has an entry: sets evt.target and calls the type's callbacks. Otherwise nothing.
  void dispatchEvent(UEvent& evt, std::any target = {});
  void dispatchEvent(UEvent&& evt, std::any target = {});
  // Whether the type has an entry, even one whose callbacks have all been removed.
  bool hasListener(const std::string& eventType) const;

 protected:
  std::map<std::string, UEventListener> eventListenerDict;
};

}  // namespace globe

// UEvent: one string event of the dispatcher (frame/host/UEventDispatcher.h).
//
//   UEvent evt(EventTypeName::FOCUS_PLANET, std::string("Mars"));
//   ObjectEventDispatcher::dispatcher().dispatchEvent(evt, engine::Ref<engine::Component>(this));
//   ...
//   if (const std::string* planet = evt.paramsAs<std::string>()) FlyTo(*planet);
//
// The parameter is whatever the sender passes: a text, an enumeration or integer value, a bool,
// or an empty text when there is nothing to pass. A text literal is kept as std::string, so a
// listener reads every text parameter the same way. The target is set by dispatchEvent.
#pragma once

#include <any>
#include <string>

namespace globe {

struct UEvent {
  std::string eventType;
  std::any eventParams;  // may be empty
  std::any target;       // set when the event is dispatched

  UEvent(std::string eventType, std::any eventParams = {})
      : eventType(std::move(eventType)), eventParams(std::move(eventParams)) {}
  // A text parameter given as a literal is stored as std::string (a null pointer as nothing).
  UEvent(std::string eventType, const char* text) : eventType(std::move(eventType)) {
    if (text) eventParams = std::string(text);
  }

  // The parameter when it holds a T, else null.
  template <typename T>
  const T* paramsAs() const { return std::any_cast<T>(&eventParams); }
  // The target when it holds a T, else null.
  template <typename T>
  const T* targetAs() const { return std::any_cast<T>(&target); }
};

}  // namespace globe

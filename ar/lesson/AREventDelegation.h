// AREventDelegation: a process-wide relay of plain-AR, found and lost for AR lessons.
//
// Nothing in the system raises or listens to it today; it is kept for lessons that want the AR
// events without holding the hub. Raising a relay without subscribers does nothing. The
// subscribers outlive scenes (a lesson that subscribes removes itself, with a key, when it goes);
// a process reset drops them all.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace globe {

class AREventDelegation {
 public:
  AREventDelegation() = delete;

  static engine::Event<> plainAR;
  static engine::Event<std::string> found;
  static engine::Event<std::string> lost;

  // Raise plainAR, found(name) and lost(name).
  static void HandlePlainAR();
  static void HandleFound(const std::string& name);
  static void HandleLost(const std::string& name);
};

}  // namespace globe

#include "frame/host/ObjectEventDispatcher.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

UEventDispatcher& ObjectEventDispatcher::dispatcher() {
  static UEventDispatcher instance;
  static const bool registered = [] {
    // Emptied in place: whoever kept a reference still holds the one dispatcher.
    engine::RegisterProcessReset([] { instance = UEventDispatcher{}; });
    return true;
  }();
  (void)registered;
  return instance;
}

}  // namespace globe

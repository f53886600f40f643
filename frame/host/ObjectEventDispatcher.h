// ObjectEventDispatcher: the one process-wide UEventDispatcher.
//
// Made on first use and never replaced, so registrations stay until their owners remove them,
// across scene loads too. A process reset (the end of a test or of an embedded run) empties it.
// The class is a scene component only because the system's code names it as one; it is used for
// its static member alone. Registered as "ObjectEventDispatcher". Main thread.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/host/UEventDispatcher.h"

namespace globe {

class ObjectEventDispatcher : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ObjectEventDispatcher")

  static UEventDispatcher& dispatcher();
};

}  // namespace globe

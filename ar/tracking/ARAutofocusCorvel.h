// ARAutofocusCorvel: a scene component whose hooks do nothing; scenes still carry it. The AR
// engine's focus mode is set by ARInitialization when the engine has started.
//
// Registered as "ARAutofocusCorvel"; no fields.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class ARAutofocusCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ARAutofocusCorvel")
  static void Reflect(engine::TypeBuilder<ARAutofocusCorvel>&) {}
};

}  // namespace globe

// StopAutoAddARCameraCorvel: keeps the AR engine from attaching its camera behaviour to the main
// camera on every scene load. When created it removes the engine's own scene-loaded handler
// (a warning with the failure's text if that fails) and then destroys itself.
//
// Registered as "StopAutoAddARCameraCorvel"; no fields. Main loop only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class StopAutoAddARCameraCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("StopAutoAddARCameraCorvel")
  static void Reflect(engine::TypeBuilder<StopAutoAddARCameraCorvel>&) {}

  void Awake() override;
};

}  // namespace globe

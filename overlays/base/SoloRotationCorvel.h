// SoloRotationCorvel: turns its object about its own up axis by 10 degrees a second, to the left
// (positive) while LeftRotation is true, else to the right. Scene data places it on spacecraft;
// the solar-system overlay adds it at run time to the planet it shows.
//
//   planet->AddComponent<SoloRotationCorvel>()->LeftRotation = false;
//
// Registered as "SoloRotationCorvel" with the scene field LeftRotation.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class SoloRotationCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SoloRotationCorvel")
  static void Reflect(engine::TypeBuilder<SoloRotationCorvel>& t);

  static constexpr float DegreesPerSecond = 10;

  bool LeftRotation = true;

  void Update() override;
};

}  // namespace globe

/*
 * Turns an object about its y axis each frame, with the sign taken from LeftRotation.
 */
#include "overlays/base/SoloRotationCorvel.h"

#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace globe {

void SoloRotationCorvel::Reflect(engine::TypeBuilder<SoloRotationCorvel>& t) {
  t.Field("LeftRotation", &SoloRotationCorvel::LeftRotation);
}

void SoloRotationCorvel::Update() {
  // A frame of 0.1 s gives a step of 1 degree.
  const float step = DegreesPerSecond * engine::Time::deltaTime();
  transform()->Rotate(engine::Vector3(0, LeftRotation ? step : -step, 0));
}

}  // namespace globe

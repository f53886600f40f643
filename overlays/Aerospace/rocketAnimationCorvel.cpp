/*
 * Turns its object by a step scaled with frame time, so speed reads as degrees per second.
 */
#include "overlays/Aerospace/rocketAnimationCorvel.h"

#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace globe {

void rocketAnimationCorvel::Reflect(engine::TypeBuilder<rocketAnimationCorvel>& t) {
  t.Field("dir", &rocketAnimationCorvel::dir).Field("speed", &rocketAnimationCorvel::speed);
}

void rocketAnimationCorvel::Update() {
  if (dir.magnitude() < 0.00001f) return;
  // Default dir and speed over a 0.02 s frame give about 0.115 on each axis.
  transform()->Rotate(dir.normalized() * (engine::Time::deltaTime() * speed));
}

}  // namespace globe

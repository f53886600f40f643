// rocketAnimationCorvel: turns its object every frame about its own axes by the unit vector of
// dir x frame time x speed degrees (a rocket rolling as it climbs, a craft circling on a pivot).
// A dir shorter than 0.00001 turns nothing.
//
// Registered as "rocketAnimationCorvel" with the scene fields dir and speed.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class rocketAnimationCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("rocketAnimationCorvel")
  static void Reflect(engine::TypeBuilder<rocketAnimationCorvel>& t);

  engine::Vector3 dir = engine::Vector3(1, 1, 1);
  float speed = 10;

  void Update() override;
};

}  // namespace globe

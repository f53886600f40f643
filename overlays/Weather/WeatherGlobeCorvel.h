// WeatherGlobeCorvel: the live weather scene's hand-over of the globe it carries.
//
// The weather controller has no overlay start-up of its own, so the "Weather" scene holds its
// globe (with the marker sphere inside it) as scene objects and this component, on its first
// frame, does what the start-up does for the other overlays: it places the mode mask
// ("CorvelCommonPrefabs/ARModeMask.prefab", instance "ARModeMask"), gives the globe's surface
// "Earth002/polySurface4" and the globe itself to the scene's trackable handler and opens the
// overlay in 3-D mode. Without a handler or a globe nothing happens.
//
// Registered as "WeatherGlobeCorvel" with the field globe. Main loop only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class WeatherGlobeCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("WeatherGlobeCorvel")
  static void Reflect(engine::TypeBuilder<WeatherGlobeCorvel>& t);

  engine::Ref<engine::GameObject> globe;

  void Start() override;
};

}  // namespace globe

// SampleOverlayCorvel: the sample overlay scene's stand-in for an overlay controller.
//
// Test content: until the overlay controllers exist it does what their base does first, so the
// sample scene opens like an overlay. On start it loads the globe model from its content address,
// hands it to the scene's CorvelTrackableHandler (surface "Earth002/polySurface4", then the
// content) and enters 3-D mode; it loads the mode mask template and names the instance
// "ARModeMask". A failed load is logged and the scene stays empty.
//
// Registered as "SampleOverlayCorvel"; scene fields: modelGroup, modelName, maskGroup, maskName.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Prefab;
}

namespace globe {

class SampleOverlayCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SampleOverlayCorvel")
  static void Reflect(engine::TypeBuilder<SampleOverlayCorvel>& t);

  std::string modelGroup = "AerospaceModels/TargetModels/";
  std::string modelName = "Earth.prefab";
  std::string maskGroup = "CorvelCommonPrefabs/";
  std::string maskName = "ARModeMask.prefab";

  void Start() override;

 private:
  void PlaceGlobe(engine::Prefab* prefab);
  void PlaceMask(engine::Prefab* prefab);
};

}  // namespace globe

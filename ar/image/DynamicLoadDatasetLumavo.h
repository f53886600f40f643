// DynamicLoadDatasetLumavo: gives an image-target lesson scene the built-in AR camera rig in place
// of the scene's AR start-up object.
//
// When it is created (as its scene loads), the component switches off and destroys the scene
// object of the scene's "ARInitialization" component (the model-target start-up, found by its
// registered type name so that this library does not depend on the one that defines it; switched
// off so that it never starts before the end-of-frame destruction), places a copy of
// "Prefabs/ARCamera" named "ARCamera" as the first root object, and disables every active
// renderer below its own object (stand-ins that only show the target in the editor).
// Registered as "DynamicLoadDatasetLumavo".
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class DynamicLoadDatasetLumavo : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DynamicLoadDatasetLumavo")
  static void Reflect(engine::TypeBuilder<DynamicLoadDatasetLumavo>& t);

  static constexpr const char* kARInitializationType = "ARInitialization";
  static constexpr const char* kARCameraPath = "Prefabs/ARCamera";

  // The image targets' dataset, as the scene names it; a setting no operation reads.
  std::string dataSetName;

  void Awake() override;
};

}  // namespace globe

/*
 * Gives each entry of OverlayLayers its name, such as "dinosaurs" for 9.
 */
#include "overlays/base/OverlayLayersCorvel.h"

#include "engine/physics/Physics.h"

namespace globe {

void NameOverlayLayers() {
  for (const auto& [layer, name] : OverlayLayers) engine::LayerMask::SetLayerName(layer, name);
}

}  // namespace globe

// The project's layers of the overlays' globe models: each pickable kind of marker sits on a layer
// of its own, named here once for the whole application (layers 8 to 31 are the ones the pick ray
// of the touch handlers reaches).
//
//   NameOverlayLayers();                               // at start-up, before any scene loads
//   marker->SetLayer(LayerMask::NameToLayer("dinosaurs"));
#pragma once

#include <array>
#include <utility>

namespace globe {

inline constexpr std::array<std::pair<int, const char*>, 2> OverlayLayers = {{{9, "dinosaurs"}, {10, "POI"}}};

// Gives the overlay layers their names (engine::LayerMask::SetLayerName).
void NameOverlayLayers();

}  // namespace globe

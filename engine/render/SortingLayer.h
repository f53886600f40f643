// SortingLayer: the named layers that order 2-D renderers (sprites, lines, particles) and canvases.
//
// Layers are drawn in list order ("Default" is always there, value 0 unless layers are put
// before it); within a layer, lower sortingOrder first. A renderer names its layer; an unknown
// name counts as "Default". The list is project data: SetLayers replaces it (tests, start-up).
#pragma once

#include <string>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  // The layer names in drawing order.
  static std::vector<std::string> layers();
  // Replaces the list; "Default" is added at the end if missing.
  static void SetLayers(std::vector<std::string> names);
  // The drawing position of a layer relative to "Default" (negative: before it); 0 for unknown names.
  static int GetLayerValueFromName(const std::string& name);
  // Whether the name is a layer.
  static bool IsValid(const std::string& name);
};

}  // namespace engine

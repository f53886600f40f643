/*
 * Keeps the ordered list of sorting layer names and turns a name into a drawing position counted
 * from "Default".
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

std::vector<std::string>& L() {
  static std::vector<std::string> names{"Default"};
  static bool registered = [] {
    RegisterProcessReset([] { L() = {"Default"}; });
    return true;
  }();
  (void)registered;
  return names;
}

}  // namespace

std::vector<std::string> SortingLayer::layers() { return L(); }

// Appends "Default" when absent, because GetLayerValueFromName measures from it.
void SortingLayer::SetLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.push_back("Default");
  L() = std::move(names);
}

// With {"Back", "Default", "Front"}, "Back" gives 0 - 1 = -1 and "Front" 2 - 1 = 1. Unknown names
// give 0, like "Default"; IsValid tells them apart.
int SortingLayer::GetLayerValueFromName(const std::string& name) {
  auto& l = L();
  auto it = std::find(l.begin(), l.end(), name);
  auto def = std::find(l.begin(), l.end(), "Default");
  if (it == l.end()) return 0;
  return static_cast<int>(it - l.begin()) - static_cast<int>(def - l.begin());
}

bool SortingLayer::IsValid(const std::string& name) {
  auto& l = L();
  return std::find(l.begin(), l.end(), name) != l.end();
}

}  // namespace engine

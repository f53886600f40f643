// Finding components across the loaded scenes.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

namespace detail {
// The root objects of the loaded scenes (scene order; scenes still being built left out), then
// those kept alive across scene loads.
std::vector<GameObject*> LoadedSceneRoots();
}  // namespace detail

// Every live component of type T in the loaded scenes (scene order, then hierarchy order);
// components of inactive objects only with includeInactive.
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* root : detail::LoadedSceneRoots()) {
    if (!root->alive()) continue;
    for (T* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
  }
  return out;
}

// The first live component on an active object of type T, or null.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine

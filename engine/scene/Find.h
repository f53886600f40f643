// Finding components across the loaded scenes.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/SceneInternals.h"

namespace engine {

// Every live component of type T in the loaded scenes (scene order, then hierarchy order);
// components of inactive objects only with includeInactive.
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  auto visit = [&](SceneData& s) {
    for (GameObject* root : std::vector<GameObject*>(s.roots)) {
      if (!root->alive()) continue;
      for (T* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    }
  };
  for (auto& s : SceneInternals::Scenes())
    if (!s->loading) visit(*s);
  visit(SceneInternals::KeepAliveScene());
  return out;
}

// The first live component on an active object of type T, or null.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine

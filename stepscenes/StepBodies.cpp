/*
 * Keeps one process-wide list of references to body objects and answers name searches from it; the
 * wider search falls back to walking the loaded scenes when the list has no match.
 */
#include "stepscenes/StepBodies.h"

#include <algorithm>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace globe {

namespace {

// Allocated on first use together with its reset hook, so the hook is registered once. A reset
// empties the vector but keeps it, and references to it stay valid.
std::vector<engine::Ref<engine::GameObject>>& Bodies() {
  static auto* bodies = [] {
    auto* b = new std::vector<engine::Ref<engine::GameObject>>();
    engine::RegisterProcessReset([b] { b->clear(); });
    return b;
  }();
  return *bodies;
}

// Depth first, parent before children. The RectTransform test precedes the name test, so a button
// sharing a planet's name is passed over with everything under it.
engine::GameObject* Below(engine::Transform* t, const std::string& name) {
  if (dynamic_cast<engine::RectTransform*>(t)) return nullptr;
  if (t->gameObject()->name() == name) return t->gameObject();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* found = Below(t->GetChild(i), name)) return found;
  return nullptr;
}

}  // namespace

void StepBodies::Add(engine::GameObject* body) {
  if (body) Bodies().emplace_back(body);
}

void StepBodies::Remove(engine::GameObject* body) {
  auto& bodies = Bodies();
  // Takes out one entry only: an object added by two components stays findable until the second
  // Remove.
  auto it = std::find_if(bodies.begin(), bodies.end(), [body](const auto& b) { return b.get() == body; });
  if (it != bodies.end()) bodies.erase(it);
  bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const auto& b) { return !b; }), bodies.end());
}

engine::GameObject* StepBodies::Find(const std::string& name) {
  for (const auto& body : Bodies())
    if (body && body->name() == name) return body.get();
  return nullptr;
}

engine::GameObject* StepBodies::Find3D(const std::string& name) {
  if (engine::GameObject* body = Find(name)) return body;
  for (int s = 0; s < engine::SceneManager::sceneCount(); ++s)
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(s).GetRootGameObjects())
      if (engine::GameObject* found = Below(root->transform(), name)) return found;
  return nullptr;
}

}  // namespace globe

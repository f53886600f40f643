/*
 * Helpers for the overlay components: slide points, showing and hiding of content, shader swap and
 * path lookup. ContentAndDecorations builds a list without nulls, which SetObjectsVisible relies
 * on, as it dereferences each entry unchecked.
 */
#include "ar/tracking/detail/TrackingSteps.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Find.h"
#include "engine/scene/Transform.h"

namespace globe::trackingdetail {

using engine::GameObject;
using engine::Vector3;

ViewportSlide::ViewportSlide(Vector3 start, Vector3 target, float duration, float frameTime)
    : start_(start), target_(target) {
  // Written as !(x > 0) so that NaN is caught too; steps_ then stays 0.
  if (!(frameTime > 0) || !std::isfinite(frameTime) || !(duration > 0)) return;
  // In float, as the frame time is kept: 0.15 s at 60 frames per second is 9 steps, not 8.
  const float n = std::floor(duration / frameTime);
  // The cap comes before the cast, since converting a float too large for int is undefined.
  steps_ = n >= 1 ? static_cast<int>(std::min(n, 1e6f)) : 0;
}

Vector3 ViewportSlide::At(int i) const {
  // Avoids dividing by zero steps.
  if (steps_ == 0) return target_;
  // With 9 steps, i = 3 gives a third of the way and i = 9 the target; an index outside 0 to 9 is
  // held at the nearer end.
  const float t = std::clamp(static_cast<float>(i) / static_cast<float>(steps_), 0.0f, 1.0f);
  return start_ + (target_ - start_) * t;
}

std::vector<GameObject*> ContentAndDecorations(GameObject* content, const std::vector<engine::Ref<GameObject>>& decorations) {
  std::vector<GameObject*> out;
  if (content) out.push_back(content);
  for (const auto& d : decorations)
    if (GameObject* go = d.get()) out.push_back(go);
  return out;
}

void SetObjectsVisible(const std::vector<GameObject*>& objects, bool visible) {
  for (GameObject* go : objects) {
    // Activated even when hiding: visibility is switched through renderers and colliders alone, so
    // a hidden object stays active.
    go->SetActive(true);
    for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(/*includeInactive=*/true)) r->SetEnabled(visible);
    for (engine::Collider* c : go->GetComponentsInChildren<engine::Collider>(/*includeInactive=*/true)) c->SetEnabled(visible);
  }
}

void SetSurfaceShader(engine::Renderer* surface, const std::string& shaderName) {
  if (!surface || surface->materialCount() == 0) return;
  engine::Shader* shader = engine::Shader::Find(shaderName);
  if (!shader) return;
  for (engine::Material* m : surface->materials())
    if (m) m->SetShader(shader);
}

GameObject* FindPath(const std::string& path) {
  if (GameObject* go = GameObject::Find(path)) return go;
  const size_t slash = path.find('/');
  // The fallback needs a non-empty first name and a slash after it.
  if (slash == std::string::npos || slash == 0) return nullptr;
  const std::string first = path.substr(0, slash);
  const std::string rest = path.substr(slash + 1);
  // "ARModeMask/MaskBox/UI" looks for "MaskBox/UI" below each object named "ARModeMask". Where
  // several share that name, the search goes on until one has the rest of the path.
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
    if (t->gameObject()->name() != first) continue;
    if (engine::Transform* found = t->Find(rest)) return found->gameObject();
  }
  return nullptr;
}

}  // namespace globe::trackingdetail

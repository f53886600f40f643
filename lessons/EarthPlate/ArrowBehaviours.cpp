/*
 * Recolours arrow groups by walking the active renderers under a root and changing each material.
 * ArrowColor writes a whole colour at Start, while the controller's two methods and the animator
 * state write only the alpha, through SetArrowAlpha. The pulse is computed afresh from the state's
 * time on each update, so no progress is stored between steps.
 */
#include "lessons/EarthPlate/ArrowBehaviours.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace globe::earthplate {

namespace {
// Accepts a null root and passes over renderers without a material, so callers need no checks of
// their own.
template <class Fn>
void ForEachActiveMaterial(engine::GameObject* root, Fn fn) {
  if (!root) return;
  for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(false))
    if (engine::Material* m = r->material()) fn(m);
}
}  // namespace

float PulseAlpha(float normalizedTime) {
  // Subtracting the floor leaves the fraction of the current loop: 2.75 gives 0.75 and so alpha
  // 0.5, while exactly 3.0 gives 0 and starts the next pulse at alpha 0.
  const float t = normalizedTime - std::floor(normalizedTime);
  return t <= 0.5f ? 2 * t : 1 - 2 * (t - 0.5f);
}

void SetArrowAlpha(engine::GameObject* root, float alpha) {
  ForEachActiveMaterial(root, [alpha](engine::Material* m) {
    // The colour is read back first so that red, green and blue survive the change of alpha.
    engine::Color c = m->color();
    c.a = alpha;
    m->SetColor(c);
  });
}

void ArrowColor::Reflect(engine::TypeBuilder<ArrowColor>& t) {
  t.Field("color", &ArrowColor::color).Field("duration", &ArrowColor::duration);
}

void ArrowColor::Start() {
  // This writes all four channels, so the field's alpha replaces the material's as well.
  const engine::Color c = color;
  ForEachActiveMaterial(gameObject(), [c](engine::Material* m) { m->SetColor(c); });
}

void ArrowColorAlphaController::Reflect(engine::TypeBuilder<ArrowColorAlphaController>& t) {
  t.Method("ReduceAlpha", &ArrowColorAlphaController::ReduceAlpha)
      .Method("IncreseAlpha", &ArrowColorAlphaController::IncreseAlpha);
}

// Both methods set fixed values rather than scaling the current one, so calling ReduceAlpha twice
// still leaves 0.5.
void ArrowColorAlphaController::ReduceAlpha() { SetArrowAlpha(gameObject(), 0.5f); }
void ArrowColorAlphaController::IncreseAlpha() { SetArrowAlpha(gameObject(), 1.0f); }

void AlphaBehaviour::OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& info, int) {
  if (animator) SetArrowAlpha(animator->gameObject(), PulseAlpha(info.normalizedTime));
}

}  // namespace globe::earthplate

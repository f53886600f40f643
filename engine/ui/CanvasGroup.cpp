/*
 * Combines the canvas groups above an element by walking up the transform chain on each query, so
 * no combined value is stored that could go stale. The three static queries share that walk and
 * differ in how they fold a group's value and whether they stop early. The setters, OnEnable and
 * OnDisable work downwards instead, telling the active behaviours below that the answers may have
 * changed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Codecs.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

void CanvasRenderer::Reflect(TypeBuilder<CanvasRenderer>& t) {
  t.Field("cullTransparentMesh", &CanvasRenderer::cullTransparentMesh);
}

float CanvasRenderer::GetInheritedAlpha() const { return color_.a * CanvasGroup::AlphaAt(transform()); }

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

namespace {

// Visits the enabled groups from t upwards until one ignores its parents; stops early when fn
// returns false.
template <typename Fn>
void WalkGroups(const Transform* t, Fn fn) {
  for (; t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      // Tested before ignoreParentGroups, so a disabled group cannot cut off the groups above it.
      if (!g->enabled()) continue;
      if (!fn(g)) return;
      // Also ends the loop over this object, so later groups beside an ignoring one are skipped.
      if (g->ignoreParentGroups()) return;
    }
  }
}

}  // namespace

// Alpha 0.5 under a parent group of 0.4 gives 0.2; if the lower group ignores its parents the
// result stays 0.5. With no groups it is 1.
float CanvasGroup::AlphaAt(const Transform* t) {
  float a = 1.0f;
  WalkGroups(t, [&](CanvasGroup* g) {
    a *= g->alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const Transform* t) {
  bool ok = true;
  WalkGroups(t, [&](CanvasGroup* g) {
    // Plain assignment is enough: the walk stops at the first false, so a later group cannot
    // overwrite it with true.
    ok = g->interactable();
    return ok;
  });
  return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform* t) {
  bool ok = true;
  WalkGroups(t, [&](CanvasGroup* g) {
    ok = g->blocksRaycasts();
    return ok;
  });
  return ok;
}

bool CanvasGroup::IsRaycastLocationValid(Vector2, Camera*) const { return blocksRaycasts_; }

void CanvasGroup::NotifyChanged() {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  for (ui::UIBehaviour* b : gameObject()->GetComponentsInChildren<ui::UIBehaviour>())
    if (b->alive() && b->isActiveAndEnabled()) b->OnCanvasGroupChanged();
}

void CanvasGroup::SetAlpha(float a) {
  if (alpha_ == a) return;
  alpha_ = a;
  NotifyChanged();
}

void CanvasGroup::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  NotifyChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
  if (blocksRaycasts_ == on) return;
  blocksRaycasts_ = on;
  NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (ignoreParentGroups_ == on) return;
  ignoreParentGroups_ = on;
  NotifyChanged();
}

void CanvasGroup::OnEnable() { NotifyChanged(); }
void CanvasGroup::OnDisable() { NotifyChanged(); }

}  // namespace engine

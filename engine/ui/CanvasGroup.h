// CanvasGroup: alpha, interaction and raycast blocking for a whole subtree of UI.
//
// Groups nest: an element's alpha is the product of the alphas of the enabled groups above it
// (its own object included), interactable and blocksRaycasts hold only when every such group
// allows them. A group with ignoreParentGroups ends the walk upwards: the groups above it do not
// count. A disabled group counts for nothing.
//
// Alpha alone never stops raycasts, as in the original: a fully transparent panel still catches
// taps unless its group's blocksRaycasts is off. Faded-out panels therefore switch blocksRaycasts
// off (or deactivate) when they hide.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

class CanvasGroup : public Behaviour {
 public:
  ENGINE_TYPE_NAME("CanvasGroup")

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

  // The raycast filter of a group: its blocksRaycasts.
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const;

  // The combined values for an element at t (groups on t and above).
  static float AlphaAt(const Transform* t);
  static bool InteractableAt(const Transform* t);
  static bool BlocksRaycastsAt(const Transform* t);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<CanvasGroup>& t);

 private:
  void NotifyChanged();

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine

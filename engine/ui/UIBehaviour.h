// UIBehaviour: the base of the UI toolkit's components, with the notifications the layout
// sends them.
//
// The engine calls these hooks synchronously, in the call that caused them: a rectangle's size
// changed (OnRectTransformDimensionsChange, also when its parent's change stretched it), a canvas
// group above changed (OnCanvasGroupChanged), the object was moved under another parent
// (OnTransformParentChanged). Subclasses that override OnEnable/OnDisable call the base version,
// as the original's components do.
#pragma once

#include "engine/scene/GameObject.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class UIBehaviour : public MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("UIBehaviour")
  // Enabled and active in the hierarchy.
  virtual bool IsActive() const { return isActiveAndEnabled(); }
  // The object's rectangle transform (null if it has none).
  RectTransform* rectTransform() const;

  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnCanvasGroupChanged() {}
  virtual void OnCanvasHierarchyChanged() {}
};

}  // namespace engine::ui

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

class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;

namespace detail {
// Component::engineRoles bits of the UI layer.
constexpr uint8_t kRectTransformRole = 1;
constexpr uint8_t kUIBehaviourRole = 2;
}  // namespace detail

// The layout interfaces a UI behaviour implements (found once, on first use).
struct LayoutRoles {
  ILayoutElement* element = nullptr;
  ILayoutController* controller = nullptr;  // a group or a self controller
  bool selfController = false;
  bool group = false;
  ILayoutIgnorer* ignorer = nullptr;
};

class UIBehaviour : public MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("UIBehaviour")
  UIBehaviour() { engineRoles_ |= detail::kUIBehaviourRole; }
  // The component as a UI behaviour, or null (no cast: the UI layer marks its own).
  static UIBehaviour* From(Component* c) {
    return c && (c->engineRoles() & detail::kUIBehaviourRole) ? static_cast<UIBehaviour*>(c) : nullptr;
  }
  const LayoutRoles& layoutRoles() const;
  // The values of the public settings that shape the layout (a layout group's spacing, a
  // fitter's modes, ...), written to out (at most kMaxLayoutSettings); the UI pass compares
  // them between passes, as fields can be written without a setter.
  static constexpr int kMaxLayoutSettings = 16;
  virtual int LayoutSettings(float* /*out*/) const { return 0; }
  // Enabled and active in the hierarchy.
  virtual bool IsActive() const { return isActiveAndEnabled(); }
  // The object's rectangle transform (null if it has none).
  RectTransform* rectTransform() const;

  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnCanvasGroupChanged() {}
  virtual void OnCanvasHierarchyChanged() {}

 protected:
  // For layout controllers and elements with public settings: watched while enabled.
  void WatchLayoutSettings(bool on);

 private:
  mutable LayoutRoles roles_;
  mutable bool rolesKnown_ = false;
};

}  // namespace engine::ui

// The layout system: what elements report, what controllers set, and the rebuild.
//
// ILayoutElement    an element's min, preferred and flexible size per axis (Image, Text, layout
//                   groups, LayoutElement); a negative value means "no opinion"
// ILayoutController sets sizes and positions: layout groups (their children) and self
//                   controllers (ContentSizeFitter: its own rectangle)
// ILayoutIgnorer    LayoutElement.ignoreLayout takes a child out of its group's layout
//
// LayoutUtility reads an element's size as the original does: of the enabled ILayoutElement
// components on the object, the ones with the highest layoutPriority that give a value (>= 0)
// count, the largest of their values wins; preferred is at least min.
//
// A rebuild works on a layout root (the top of a chain of layout groups, or a lone controller):
// horizontal input bottom-up (children before parents), horizontal control top-down (self
// controllers before groups), then the same for the vertical axis. The UI pass rebuilds the layout
// roots of every canvas tree that changed (before the event system in the Input phase, and in the
// Render phase), so changes show in the same frame; ForceRebuildLayoutImmediate rebuilds one
// subtree now. Layout elements and controllers are found through the UI behaviours' cached
// layout roles, without casts.
#pragma once

#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  virtual int layoutPriority() const = 0;
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller of its children.
class ILayoutGroup : public ILayoutController {};
// A controller of its own rectangle.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

class LayoutUtility {
 public:
  // axis 0: horizontal, 1: vertical.
  static float GetMinSize(RectTransform* rect, int axis);
  static float GetPreferredSize(RectTransform* rect, int axis);
  static float GetFlexibleSize(RectTransform* rect, int axis);
  static float GetMinWidth(RectTransform* rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(RectTransform* rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(RectTransform* rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(RectTransform* rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(RectTransform* rect) { return GetFlexibleSize(rect, 1); }
  // The winning value of a property over the object's layout elements (see top of file).
  static float GetLayoutProperty(RectTransform* rect, float (*property)(const ILayoutElement&), float defaultValue);
};

class LayoutRebuilder {
 public:
  // Rebuilds the layout of rect and everything below it now (rect is taken as the root).
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Marks rect's canvas tree for the next UI pass (most changes mark it themselves); use
  // ForceRebuildLayoutImmediate to see the result at once.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Finds the layout roots below (and at) tree and rebuilds each (the UI pass).
  static void RebuildLayoutRoots(Transform* tree);
};

}  // namespace engine::ui
